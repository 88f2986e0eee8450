#include <gtest/gtest.h>

#include "engine/core/Diagnostics.h"

// Any problem the engine or the game reports during a test fails that test.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    lb::Diagnostics::SetProblemSink([](const lb::Problem& problem) {
        ADD_FAILURE() << "reported problem at " << problem.where << ": " << problem.message;
    });
    return RUN_ALL_TESTS();
}
