#pragma once
// Counts the problems an action reports instead of failing the test on them, for tests of reporting.

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Diagnostics.h"

namespace lb::test {

inline int CountProblems(const std::function<void()>& action) {
    int reports = 0;
    Diagnostics::SetProblemSink([&](const Problem&) { ++reports; });
    action();
    Diagnostics::SetProblemSink([](const Problem& problem) {
        ADD_FAILURE() << "reported problem at " << problem.where << ": " << problem.message;
    });
    return reports;
}

}  // namespace lb::test
