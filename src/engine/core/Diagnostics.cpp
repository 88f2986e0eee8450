/*
 * Passes problems and log messages to replaceable process-wide sinks. Each call copies the sink
 * under the mutex and runs the copy after unlocking, so a sink may itself log, report or install
 * another sink without deadlocking.
 */
#include "engine/core/Diagnostics.h"

#include <atomic>
#include <mutex>

namespace lb {
namespace {

// The sinks are process-wide by design: problems may be reported from loader threads.
struct Sinks {
    std::mutex mutex;
    Diagnostics::ProblemSink problem;
    Diagnostics::LogSink log;
    std::atomic<int> count{0};
};

Sinks& TheSinks() {
    static Sinks sinks;  // NOLINT: the one process-wide diagnostics channel
    return sinks;
}

}  // namespace

void Diagnostics::SetProblemSink(ProblemSink sink) {
    std::lock_guard lock(TheSinks().mutex);
    TheSinks().problem = std::move(sink);
}

void Diagnostics::SetLogSink(LogSink sink) {
    std::lock_guard lock(TheSinks().mutex);
    TheSinks().log = std::move(sink);
}

void Diagnostics::Report(ProblemKind kind, std::string where, std::string message) {
    auto& sinks = TheSinks();
    // Counted before the sink is looked up, so a problem adds to the total even when no sink is
    // installed.
    sinks.count.fetch_add(1);
    ProblemSink sink;
    {
        std::lock_guard lock(sinks.mutex);
        sink = sinks.problem;
    }
    if (sink) {
        sink(Problem{kind, std::move(where), std::move(message)});
    }
}

void Diagnostics::Log(LogLevel level, std::string_view message) {
    LogSink sink;
    {
        std::lock_guard lock(TheSinks().mutex);
        sink = TheSinks().log;
    }
    if (sink) {
        sink(level, message);
    }
}

int Diagnostics::ProblemCount() {
    return TheSinks().count.load();
}

// Zeroes the count only; the installed sinks stay in place.
void Diagnostics::ResetCount() {
    TheSinks().count.store(0);
}

}  // namespace lb
