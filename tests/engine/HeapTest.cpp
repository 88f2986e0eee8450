#include <gtest/gtest.h>

#include <malloc.h>

#include <cstdlib>
#include <cstring>

#include "engine/core/Heap.h"

namespace lb {
namespace {

// Once a picture of 16 MB has come and gone, one of 4 MB is still mapped on its own, so that freeing it gives its
// memory back; with the C library's own growing threshold it would come from the heap and stay there.
TEST(Heap, ALargeBlockAfterALargerOneIsStillMapped) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer has its own allocator";
#else
    KeepLargeBlocksMapped();
    constexpr std::size_t kLarge = 16u << 20;
    constexpr std::size_t kPicture = 4u << 20;
    void* large = std::malloc(kLarge);
    ASSERT_NE(large, nullptr);
    std::memset(large, 1, kLarge);
    std::free(large);
    const std::size_t mappedBefore = mallinfo2().hblkhd;
    void* picture = std::malloc(kPicture);
    ASSERT_NE(picture, nullptr);
    std::memset(picture, 1, kPicture);
    EXPECT_GE(mallinfo2().hblkhd, mappedBefore + kPicture);
    std::free(picture);
    EXPECT_LE(mallinfo2().hblkhd, mappedBefore);
#endif
}

}  // namespace
}  // namespace lb
