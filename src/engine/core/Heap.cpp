#include "engine/core/Heap.h"

#include <malloc.h>

namespace lb {

void KeepLargeBlocksMapped() {
    // Setting the threshold also ends its growth.
    constexpr int kMappedFromBytes = 1 << 20;
    mallopt(M_MMAP_THRESHOLD, kMappedFromBytes);
}

void ReturnFreeHeap() {
    malloc_trim(0);
}

}  // namespace lb
