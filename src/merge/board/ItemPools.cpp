/*
 * Lends out item views by kind and takes them back: Spawn reuses an idle view or builds one, and
 * Recycle ends the view's work and parks it. Both choose the list through PoolKind, so a view
 * returns to the list it can later be drawn from.
 */
#include "merge/board/ItemPools.h"

#include <algorithm>

#include "merge/board/ItemNode.h"
#include "merge/board/ItemRes.h"

namespace lb::merge {

namespace {
std::string KindName(ItemType type) {
    switch (type) {
        case ItemType::Source:
            return "Source";
        case ItemType::Currency:
            return "Currency";
        case ItemType::Box:
            return "Box";
        case ItemType::Storage:
            return "Storage";
        default:
            return "Base";
    }
}
ItemType PoolKind(const ItemData* item) {
    // No item, or an item of kind None, shares the Base pool.
    const ItemType type = item ? item->GetItemType() : ItemType::None;
    return type == ItemType::None ? ItemType::Base : type;
}
}  // namespace

Object& ItemPools::ParkingOf(ItemType type) {
    Handle<Object>& parking = _parking[type];
    if (!parking) {
        Object& made = GetObject().AddChild(KindName(type));
        made.SetActive(false);
        parking = &made;
    }
    return *parking;
}

ItemNode& ItemPools::Spawn(const ItemPtr& item, Object* parent) {
    ItemNode* view = nullptr;
    const ItemType kind = PoolKind(item.get());
    auto& idle = _idle[kind];
    // A handle whose view has been destroyed yields null and is dropped, and the search goes on to
    // the next one.
    while (!idle.empty() && !view) {
        view = idle.back().Get();
        idle.pop_back();
    }
    if (view) {
        view->GetObject().SetParent(parent, false);
        view->GetObject().SetActive(true);
        // The host goes in before Init, so that Init can already read it.
        view->SetHost(_host);
        view->Init(item);
    } else {
        view = &ItemNode::Create(item, parent, _host);
    }
    if (item) {
        item->SetAnimationStatus(AnimationStatus::None);
    }
    return *view;
}

void ItemPools::Recycle(ItemNode* view) {
    if (!view) {
        return;
    }
    // The kind is read from the view's item before OnRecycle runs.
    const ItemType kind = PoolKind(view->GetItemData().get());
    auto& idle = _idle[kind];
    if (std::any_of(idle.begin(), idle.end(), [view](const Handle<ItemNode>& h) { return h.Get() == view; })) {
        return;
    }
    view->OnRecycle();
    view->GetObject().EndOwnedWork();
    // The size is taken before adding: with 20 idle views, a further one is destroyed.
    if (static_cast<int>(idle.size()) >= kPoolMaxSize) {
        view->GetObject().Destroy();
        return;
    }
    view->GetObject().SetParent(&ParkingOf(kind), false);
    idle.emplace_back(view);
}

int ItemPools::IdleCount(ItemType type) const {
    auto it = _idle.find(type);
    return it == _idle.end() ? 0 : static_cast<int>(it->second.size());
}

}  // namespace lb::merge
