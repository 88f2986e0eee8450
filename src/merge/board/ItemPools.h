#pragma once
// Pools of item views, one per item kind, parked inactive under one object. The board owns its pools, so
// idle views, and whatever a view still held, end with the scene that made them.

#include <map>
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "merge/core/items/ItemData.h"

namespace lb::merge {

class ItemNode;

class ItemPools final : public Component {
  public:
    static constexpr int kPoolMaxSize = 20;

    void SetHost(std::shared_ptr<ItemHost> host) { _host = std::move(host); }
    // A view of the item's kind, set up for it, its item at rest; made new when none waits.
    ItemNode& Spawn(const ItemPtr& item, Object* parent = nullptr);
    // Ends everything the view ran for its item and parks it; a view already parked is left alone.
    void Recycle(ItemNode* view);
    int IdleCount(ItemType type) const;
    static int GetPoolMaxSize() { return kPoolMaxSize; }

  private:
    Object& ParkingOf(ItemType type);

    std::shared_ptr<ItemHost> _host;
    std::map<ItemType, std::vector<Handle<ItemNode>>> _idle;
    std::map<ItemType, Handle<Object>> _parking;
};

}  // namespace lb::merge
