#pragma once
// The room layout editor's records of the one room it edits: the room, its slots, each slot's skins and each
// skin's item pictures, and each slot's build particles. They are read from the room's layout document (a JSON
// object, "SkinItemCfgs" and "Particles") and made lazily for the pictures that the document does not name.

#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "rooms/model/StoryCfg.h"

namespace lb {

class JsonData;

namespace RoomEditor {

class EditSkinItemCfg {
  public:
    EditSkinItemCfg(int buildingID, int roomID, int slotID, int skinID, int idx);
    // One item object of the document: "Idx", "Pos", "Pivot" (0.5, 0.5 when missing), "ZOrder", "Aniamtion".
    EditSkinItemCfg(int buildingID, int roomID, int slotID, int skinID, const JsonData& cfg);

    int BuildingID = 0;
    int RoomID = 0;
    int SlotID = 0;
    int SkinID = 0;
    int Idx = 0;
    glm::vec2 Position{0.0f, 0.0f};
    glm::vec2 Pivot{0.0f, 0.0f};
    int ZOrder = 0;
    SkinAniamtionCfg AniamtionCfg;
};

class EditSkinCfg {
  public:
    EditSkinCfg(int buildingID, int roomID, int slotID, int skinID);
    // An array of item objects; a later item with the same index replaces the earlier one.
    EditSkinCfg(int buildingID, int roomID, int slotID, int skinID, const JsonData* cfg);

    int BuildingID = 0;
    int RoomID = 0;
    int SlotID = 0;
    int SkinID = 0;
    const IdMap<EditSkinItemCfg>& SkinItemCfg() const { return _items; }

    std::shared_ptr<EditSkinItemCfg> GetSkinItemCfg(int idx) const;
    std::shared_ptr<EditSkinItemCfg> CreateSkinItemCfg(int idx);

  private:
    IdMap<EditSkinItemCfg> _items;
};

class EditSlotCfg {
  public:
    EditSlotCfg(int buildingID, int roomID, int slotID);
    // The slot's skins from `cfg` (skin id -> item array) and its particles from the document's "Particles".
    EditSlotCfg(int buildingID, int roomID, int slotID, const JsonData* cfg, const JsonData* particleCfgJson);

    int BuildingID = 0;
    int RoomID = 0;
    int SlotID = 0;
    const IdMap<EditSkinCfg>& SkinCfg() const { return _skins; }
    std::vector<std::shared_ptr<SlotParticleCfg>> BuildParticles;

    std::shared_ptr<EditSkinCfg> GetSkinCfg(int skinID);
    // A new particle with the lowest index no particle of the slot has, appended.
    std::shared_ptr<SlotParticleCfg> CreateParticleCfg();
    // Removes that particle (the same record); any other changes nothing.
    void DeleteParticleCfg(const std::shared_ptr<SlotParticleCfg>& particleCfg);

  private:
    IdMap<EditSkinCfg> _skins;
};

class EditRoomCfg {
  public:
    EditRoomCfg(int buildingID, int roomID);
    // The room layout document.
    EditRoomCfg(int buildingID, int roomID, const JsonData& cfg);

    int BuildingID = 0;
    int RoomID = 0;
    const IdMap<EditSlotCfg>& SlotCfgs() const { return _slots; }

    // The slot, made empty when missing.
    std::shared_ptr<EditSlotCfg> GetSlotCfg(int slotID);

  private:
    IdMap<EditSlotCfg> _slots;
};

}  // namespace RoomEditor
}  // namespace lb
