/*
 * Reads a room's layout document into nested maps of shared records, from room to slot to skin to
 * item. Each constructor hands the JSON under a key to the level below, and a missing value or one
 * of the wrong kind leaves that level empty without an error. GetSlotCfg, GetSkinCfg and
 * CreateSkinItemCfg store a new record when the id is unknown, so asking can grow the maps, while
 * GetSkinItemCfg only looks. Callers that ask for the same id share one record and see each
 * other's edits.
 */
#include "tools/room_plot_editor/room/EditRoomCfg.h"

#include <algorithm>

#include "data/coding/JsonData.h"
#include "framework/text/CommonUtil.h"
#include "framework/text/VTString.h"

namespace lb::RoomEditor {
namespace {

// The fallback covers a missing key and a value that is not a string; a string is parsed whatever
// it holds.
glm::vec2 VectorAt(const JsonData& json, std::string_view key, glm::vec2 fallback) {
    const JsonData* value = json.Find(key);
    const std::string* text = value ? value->TryGetString() : nullptr;
    return text ? CommonUtil::Vector2FromString(*text) : fallback;
}

}  // namespace

// ---- items

EditSkinItemCfg::EditSkinItemCfg(int buildingID, int roomID, int slotID, int skinID, int idx)
    : BuildingID(buildingID), RoomID(roomID), SlotID(slotID), SkinID(skinID), Idx(idx) {}

EditSkinItemCfg::EditSkinItemCfg(int buildingID, int roomID, int slotID, int skinID, const JsonData& cfg)
    : BuildingID(buildingID), RoomID(roomID), SlotID(slotID), SkinID(skinID) {
    Idx = Json::TryToGetIntValue(&cfg, "Idx", 0);
    Position = VectorAt(cfg, "Pos", {0.0f, 0.0f});
    Pivot = VectorAt(cfg, "Pivot", {0.5f, 0.5f});
    ZOrder = Json::TryToGetIntValue(&cfg, "ZOrder", 0);
    // The key must be spelled as it is here; under another spelling the item keeps its default
    // animation settings.
    if (const JsonData* animation = cfg.Find("Aniamtion"); animation && animation->IsObject()) {
        AniamtionCfg = SkinAniamtionCfg(*animation);
    }
}

// ---- skins

EditSkinCfg::EditSkinCfg(int buildingID, int roomID, int slotID, int skinID)
    : BuildingID(buildingID), RoomID(roomID), SlotID(slotID), SkinID(skinID) {}

EditSkinCfg::EditSkinCfg(int buildingID, int roomID, int slotID, int skinID, const JsonData* cfg)
    : EditSkinCfg(buildingID, roomID, slotID, skinID) {
    const JsonElements* items = cfg ? cfg->TryGetArray() : nullptr;
    if (!items) {
        return;
    }
    for (const JsonDataPtr& element : *items) {
        if (element) {
            auto item = std::make_shared<EditSkinItemCfg>(buildingID, roomID, slotID, skinID, *element);
            // An item without "Idx" is stored under 0, so of two such items only the later one
            // remains.
            _items[item->Idx] = item;
        }
    }
}

std::shared_ptr<EditSkinItemCfg> EditSkinCfg::GetSkinItemCfg(int idx) const {
    auto found = _items.find(idx);
    return found == _items.end() ? nullptr : found->second;
}

// An existing item is returned as it is, with its edits, so repeated calls are harmless to it.
std::shared_ptr<EditSkinItemCfg> EditSkinCfg::CreateSkinItemCfg(int idx) {
    if (auto found = GetSkinItemCfg(idx)) {
        return found;
    }
    auto item = std::make_shared<EditSkinItemCfg>(BuildingID, RoomID, SlotID, SkinID, idx);
    _items[idx] = item;
    return item;
}

// ---- slots

EditSlotCfg::EditSlotCfg(int buildingID, int roomID, int slotID)
    : BuildingID(buildingID), RoomID(roomID), SlotID(slotID) {}

EditSlotCfg::EditSlotCfg(int buildingID, int roomID, int slotID, const JsonData* cfg, const JsonData* particleCfgJson)
    : EditSlotCfg(buildingID, roomID, slotID) {
    const JsonMembers* skins = cfg ? cfg->TryGetObject() : nullptr;
    if (!skins) {
        return;
    }
    for (const auto& [key, value] : *skins) {
        // Keys are text in the document and numbers in the map: "3" becomes skin 3. Two keys that
        // give the same number leave only the later skin.
        const int skinID = VTString::IntValue(key, 0);
        _skins[skinID] = std::make_shared<EditSkinCfg>(buildingID, roomID, slotID, skinID, value.get());
    }
    // Particles lie outside the slot's own JSON, in one object for the whole room, keyed by slot
    // id as text: slot 12 looks under "12".
    const JsonData* particles =
        particleCfgJson && particleCfgJson->IsObject() ? particleCfgJson->Find(std::to_string(slotID)) : nullptr;
    const JsonElements* list = particles ? particles->TryGetArray() : nullptr;
    if (!list) {
        return;
    }
    for (const JsonDataPtr& element : *list) {
        if (!element) {
            continue;
        }
        auto particle = std::make_shared<SlotParticleCfg>(*element);
        // Entries of type None are dropped, so their indexes count as free in CreateParticleCfg.
        if (particle->Type != SlotParticleType::None) {
            BuildParticles.push_back(particle);
        }
    }
}

// A skin the document lacks is added empty, and then also appears in SkinCfg().
std::shared_ptr<EditSkinCfg> EditSlotCfg::GetSkinCfg(int skinID) {
    if (auto found = _skins.find(skinID); found != _skins.end()) {
        return found->second;
    }
    auto skin = std::make_shared<EditSkinCfg>(BuildingID, RoomID, SlotID, skinID);
    _skins[skinID] = skin;
    return skin;
}

std::shared_ptr<SlotParticleCfg> EditSlotCfg::CreateParticleCfg() {
    int idx = 0;
    // With indexes 0, 1 and 3 in use, idx passes 0 and 1 and stops at 2. A deleted particle's
    // index can therefore return, and the list need not be in index order.
    while (std::any_of(BuildParticles.begin(), BuildParticles.end(),
                       [idx](const std::shared_ptr<SlotParticleCfg>& p) { return p && p->Idx == idx; })) {
        ++idx;
    }
    auto particle = std::make_shared<SlotParticleCfg>(idx);
    BuildParticles.push_back(particle);
    return particle;
}

void EditSlotCfg::DeleteParticleCfg(const std::shared_ptr<SlotParticleCfg>& particleCfg) {
    // A null argument would otherwise match, and erase, null entries in the public list.
    if (!particleCfg) {
        return;
    }
    // Compares pointers, so a copy with equal values removes nothing.
    std::erase(BuildParticles, particleCfg);
}

// ---- the room

EditRoomCfg::EditRoomCfg(int buildingID, int roomID) : BuildingID(buildingID), RoomID(roomID) {}

EditRoomCfg::EditRoomCfg(int buildingID, int roomID, const JsonData& cfg) : EditRoomCfg(buildingID, roomID) {
    const JsonData* slots = cfg.Find("SkinItemCfgs");
    const JsonMembers* members = slots ? slots->TryGetObject() : nullptr;
    if (!members) {
        return;
    }
    // May be null, which the slot constructor accepts. Every slot gets the whole object and picks
    // out its own list.
    const JsonData* particles = cfg.Find("Particles");
    for (const auto& [key, value] : *members) {
        const int slotID = VTString::IntValue(key, 0);
        _slots[slotID] = std::make_shared<EditSlotCfg>(buildingID, roomID, slotID, value.get(), particles);
    }
}

// A loop over SlotCfgs() that calls this with a new id changes the map it is walking.
std::shared_ptr<EditSlotCfg> EditRoomCfg::GetSlotCfg(int slotID) {
    if (auto found = _slots.find(slotID); found != _slots.end()) {
        return found->second;
    }
    auto slot = std::make_shared<EditSlotCfg>(BuildingID, RoomID, slotID);
    _slots[slotID] = slot;
    return slot;
}

}  // namespace lb::RoomEditor
