#include "engine/core/Handle.h"

#include <vector>

namespace lb {
namespace {

struct Slot {
    Tracked* target = nullptr;
    std::uint32_t generation = 1;
    std::uint32_t nextFree = 0;
};

// One table for the process, so that a handle stays answerable (false) even after its world is gone.
// Engine objects live on the main thread only.
struct SlotTable {
    std::vector<Slot> slots{Slot{}};  // slot 0 is never handed out
    std::uint32_t freeHead = 0;
};

SlotTable& Table() {
    // Never destroyed, so that an engine object held by a static (the application's listener) may still end at exit.
    static SlotTable* table = new SlotTable;  // NOLINT: the identity table of live engine objects, not game state
    return *table;
}

}  // namespace

Tracked::Tracked() {
    auto& table = Table();
    if (table.freeHead != 0) {
        _slot = table.freeHead;
        table.freeHead = table.slots[_slot].nextFree;
    } else {
        _slot = static_cast<std::uint32_t>(table.slots.size());
        table.slots.emplace_back();
    }
    Slot& slot = table.slots[_slot];
    slot.target = this;
    _generation = slot.generation;
}

Tracked::Tracked(const Tracked&) : Tracked() {}

Tracked::~Tracked() {
    auto& table = Table();
    Slot& slot = table.slots[_slot];
    slot.target = nullptr;
    slot.generation = slot.generation == UINT32_MAX ? 1 : slot.generation + 1;
    slot.nextFree = table.freeHead;
    table.freeHead = _slot;
}

namespace detail {

Tracked* ResolveSlot(std::uint32_t slot, std::uint32_t generation) {
    const auto& slots = Table().slots;
    if (slot >= slots.size() || slots[slot].generation != generation) {
        return nullptr;
    }
    return slots[slot].target;
}

void ThrowEmptyHandle(const char* typeName) {
    throw EmptyHandleError(std::string("use of an empty handle to ") + typeName);
}

}  // namespace detail
}  // namespace lb
