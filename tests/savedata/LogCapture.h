#pragma once
// Collects the game's log lines during one test, so that a test can check which warnings a step gave.

#include <string>
#include <vector>

#include "engine/core/Diagnostics.h"

namespace lb::test {

class LogCapture {
  public:
    LogCapture() {
        Diagnostics::SetLogSink([this](LogLevel, std::string_view line) { _lines.emplace_back(line); });
    }
    ~LogCapture() { Diagnostics::SetLogSink(nullptr); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& Lines() const { return _lines; }
    int Count(const std::string& line) const {
        int count = 0;
        for (const auto& each : _lines) {
            count += each == line ? 1 : 0;
        }
        return count;
    }

  private:
    std::vector<std::string> _lines;
};

}  // namespace lb::test
