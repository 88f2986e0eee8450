#pragma once
// Counts heap allocations while asked to, so a benchmark or a frame test can hold a frame to "no allocation
// where nothing starts". Linking it replaces the global allocation functions; counting is off until asked.

namespace lb::dev {

void CountAllocations(bool on);
long AllocationCount();

}  // namespace lb::dev
