#pragma once
// Counts the tool's heap allocations while asked to, so a benchmark can hold a frame to "no allocation
// where nothing starts". The tool replaces the global allocation functions for this; counting is off
// unless a benchmark turns it on.

namespace lb::dev {

void CountAllocations(bool on);
long AllocationCount();

}  // namespace lb::dev
