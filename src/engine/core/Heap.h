#pragma once
// How the process heap treats large blocks. Decoded pictures (a room's background is 15 MB) and the software
// graphics driver's texture storage are large and come and go with scenes; left to itself, the C library raises
// the size from which it maps a block on its own each time such a block is freed, so the next ones come from
// the heap of the thread that made them (the picture decoder's, the driver's) and stay resident there once freed.

namespace lb {

// Blocks from 1 MB on are mapped one by one and go back to the system when freed. Idempotent; call it before the
// first large allocation.
void KeepLargeBlocksMapped();

// Hands the heap's free pages back to the system. The small blocks a scene leaves when it ends are free but stay
// resident in the heap's arenas, and the next scene's loads do not always reuse them (another thread's arena, a
// different size); called when a scene switch is through, under the loading screen, so a long session does not
// keep the memory of every scene it has seen.
void ReturnFreeHeap();

}  // namespace lb
