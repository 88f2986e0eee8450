#pragma once
// Runs independent pieces of work in child processes, so that games, which share the registered world,
// run side by side without sharing anything.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace lb::dev {

// A child that writes no result for this long is taken as hung (a fork of a threaded, sanitized process can
// deadlock in the allocator): it is killed and a fresh child takes over the rest of its share.
constexpr int kForkStallSeconds = 600;

// Answers work(i) for every i in [0, count), computed in up to `jobs` child processes. A result must be
// one line (no newline). A child that dies, or hangs three times running, leaves its results empty.
std::vector<std::string> ForkMap(std::size_t count, int jobs, const std::function<std::string(std::size_t)>& work,
                                 int stallSeconds = kForkStallSeconds);

}  // namespace lb::dev
