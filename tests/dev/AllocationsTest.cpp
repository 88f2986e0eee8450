#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tool/Allocations.h"

namespace lb::dev {
namespace {

// The frame benchmark's "no allocation" figure is only as good as the counter under it.
TEST(Allocations, CountsOnlyWhileAsked) {
    long start = AllocationCount();
    auto before = std::make_unique<std::string>(64, 'x');
    EXPECT_EQ(AllocationCount(), start);
    CountAllocations(true);
    auto counted = std::make_unique<std::string>(64, 'y');
    CountAllocations(false);
    EXPECT_EQ(AllocationCount(), start + 2);  // the string object and its buffer
}

}  // namespace
}  // namespace lb::dev
