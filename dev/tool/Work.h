#pragma once
// Helpers every long command shares: a progress line on standard error and a parallel loop over all cores
// (LOFTBOOK_JOBS caps the number of threads).

#include <atomic>
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>

namespace lb::dev {

int WorkerCount();

// Runs body(i) for i in [0, count) on WorkerCount() threads; returns when all are done.
void ParallelFor(std::size_t count, const std::function<void(std::size_t)>& body);

// "[ 12/340] bake: button_green", redrawn in place on a terminal, a line each quarter of the way otherwise.
class Progress {
  public:
    Progress(std::string title, std::size_t total);
    ~Progress();
    void Step(std::string_view item);  // thread-safe

  private:
    std::string _title;
    std::size_t _total;
    std::atomic<std::size_t> _done{0};
    std::mutex _mutex;
    bool _terminal;
    std::size_t _lastTenth = 0;
    std::chrono::steady_clock::time_point _lastDraw{};
};

// The bytes of a file; empty when it is missing or cannot be read.
std::string ReadWholeFile(const std::filesystem::path& path);

// Writes bytes to path through a temporary file, flushed and renamed; false (and `error`) on failure.
bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string* error = nullptr);

}  // namespace lb::dev
