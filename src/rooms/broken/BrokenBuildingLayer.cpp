#include "rooms/broken/BrokenBuildingLayer.h"

#include <fmt/format.h>

#include <algorithm>
#include <vector>

#include "engine/template/ComponentRegistry.h"
#include "engine/template/TemplateLoader.h"
#include "engine/ui/SpriteImage.h"
#include "rooms/model/RoomData.h"
#include "rooms/view/SkinItemNode.h"

namespace lb {
namespace {

// Which item a node shows and where it sorts; equal orders keep the later node behind.
class BrokenItemTag final : public Component {
  public:
    int slot = 0;
    int skin = 0;
    int idx = 0;
    int zOrder = 0;
};

constexpr const char* kItemTemplate = "MainScene/BuildingLayer/SkinItemNode.prefab";

std::string ItemName(int slot, int idx) {
    return idx == 0 ? std::to_string(slot) : fmt::format("{}_{}", slot, idx);
}

}  // namespace

std::string BrokenBuildingLayer::SkeletonAddress(const RoomData& room, int slot, int skin) {
    return fmt::format("Spine/Prefabs/BrokenRoom/Room_1_{}/{}_{}.prefab", room.RoomID(), skin, slot);
}

BrokenBuildingLayer* BrokenBuildingLayer::Create(std::shared_ptr<RoomData> room, Object& parent) {
    Object& object = parent.AddChild("BrokenBuildingLayer");
    object.EnsureRect();
    object.SetSizeDelta({kWidth, kHeight});
    auto& layer = object.Add<BrokenBuildingLayer>();
    layer.Init(std::move(room));
    return &layer;
}

void BrokenBuildingLayer::Init(std::shared_ptr<RoomData> room) {
    _room = std::move(room);
    Object& items = GetObject().AddChild("Items");
    items.EnsureRect();
    items.SetSizeDelta({kWidth, kHeight});
    _items = &items;
    Reload();
}

Object* BrokenBuildingLayer::ItemNode(int slot, int idx) const {
    return _items ? _items->Find(ItemName(slot, idx)) : nullptr;
}

void BrokenBuildingLayer::Reload() {
    if (!_room || !_items) {
        return;
    }
    auto cfg = _room->RoomCfg();
    if (!cfg) {
        return;
    }
    for (const auto& [slotID, slot] : _room->Slots()) {
        auto slotCfg = slot->SlotCfg();
        auto skin = slotCfg ? slotCfg->GetSkinCfg(slot->SelectedSkinID()) : nullptr;
        // Nodes of another skin go; a slot without that skin shows nothing rather than a wrong picture.
        for (std::size_t i = _items->ChildCount(); i-- > 0;) {
            Object& child = _items->Child(i);
            auto* tag = child.Get<BrokenItemTag>();
            if (tag && tag->slot == slotID && (!skin || tag->skin != slot->SelectedSkinID())) {
                child.Destroy();
                child.SetActive(false);
            }
        }
        if (!skin) {
            continue;
        }
        for (const auto& item : skin->SkinItemCfgs) {
            if (item) {
                ShowItem(slotID, slot->SelectedSkinID(), *item);
            }
        }
    }
    SortItems();
}

void BrokenBuildingLayer::ShowItem(int slot, int skin, const SkinItemCfg& item) {
    const std::string name = ItemName(slot, item.Idx);
    if (Object* shown = _items->Find(name)) {
        auto* tag = shown->Get<BrokenItemTag>();
        if (tag && tag->skin == skin && !shown->IsDestroyRequested()) {
            return;
        }
    }
    Object* node = nullptr;
    if (item.AniamtionCfg.AniType == SkinAniType::Spine) {
        node = TemplateLoader::HasInstance()
                   ? TemplateLoader::Instance().Instantiate(SkeletonAddress(*_room, slot, skin), GetWorld(), &*_items)
                   : nullptr;
        if (!node) {
            return;
        }
        node->EnsureRect();
    } else {
        // Pictures are the shared item view's: it loads, places and sizes them.
        node = TemplateLoader::HasInstance()
                   ? TemplateLoader::Instance().Instantiate(kItemTemplate, GetWorld(), &*_items)
                   : nullptr;
        auto* view = node ? node->Get<SkinItemNode>() : nullptr;
        if (!view) {
            if (node) {
                node->Destroy();
            }
            return;
        }
        auto cfg = std::make_shared<SkinItemCfg>(item);
        view->Init(_room->BuildingType(), _room->BuildingID(), _room->RoomID(), slot, skin, cfg);
        node->SetName(name);
        auto& tag = node->Add<BrokenItemTag>();
        tag.slot = slot;
        tag.skin = skin;
        tag.idx = item.Idx;
        tag.zOrder = item.ZOrder;
        return;
    }
    node->SetName(name);
    node->SetPivot(item.Pivot);
    node->SetAnchoredPosition(item.Position);
    node->SetLocalScale2D(glm::vec2(item.Scale));
    auto& tag = node->Add<BrokenItemTag>();
    tag.slot = slot;
    tag.skin = skin;
    tag.idx = item.Idx;
    tag.zOrder = item.ZOrder;
}

void BrokenBuildingLayer::SortItems() {
    std::vector<Object*> nodes;
    for (std::size_t i = 0; i < _items->ChildCount(); ++i) {
        nodes.push_back(&_items->Child(i));
    }
    std::stable_sort(nodes.begin(), nodes.end(), [](Object* a, Object* b) {
        auto* ta = a->Get<BrokenItemTag>();
        auto* tb = b->Get<BrokenItemTag>();
        return (ta ? ta->zOrder : 0) < (tb ? tb->zOrder : 0);
    });
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        nodes[i]->SetSiblingIndex(static_cast<int>(i));
    }
}

}  // namespace lb
