#pragma once
// Room pictures by address, and the preloader of the current room's item pictures. The addresses are the
// packaged assets' names: every room view builds them here. The preloader decodes every item picture of the
// room that can still be shown or previewed into the shared picture cache before the room scene opens, and
// gives back the pictures that can no longer be seen (a built slot's old look, the cleaned dirt).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "framework/scenes/SceneType.h"
#include "rooms/model/StoryTypes.h"

namespace lb {

class AssetLoad;
class RoomData;
class StoryData;

struct BuildingRes {
    // "Room_{t}_{b}_{r}/Skin_{skin}/{slot}[_{idx}].bytes"; the suffix only for idx above 0.
    static std::string GetSkinItemFile(StoryBuildingType type, int buildingID, int roomID, int slotID, int skinID,
                                       int idx);
    // The same without the building: "Room_{t}_{r}/...".
    static std::string GetSkinItemFile(StoryBuildingType type, int roomID, int slotID, int skinID, int idx);
    static std::string GetSkinIconFile(StoryBuildingType type, int buildingID, int roomID, int slotID, int skinID);
    static std::string GetRoomIconFile(StoryBuildingType type, int buildingID, int roomID);
    static std::string GetRoomDesignIconFile(StoryBuildingType type, int buildingID, int roomID);
};

class BuildingResManager : public Component {
  public:
    // The manager of the registered world, made on first use; null when no world runs.
    static BuildingResManager* Instance();

    const std::shared_ptr<RoomData>& GetRoomData() const { return _roomData; }
    bool LoadFinished() const { return _loadFinished; }
    const std::vector<std::string>& TextureFiles() const { return _webpTextureFiles; }
    int LoadedTextureCount() const { return _loadedTextureCount; }

    // Makes the room the loaded one and decodes its item pictures. The very record already loaded is left
    // alone; another record (even an equal one) replaces it.
    void LoadRoomRes(const std::shared_ptr<RoomData>& roomData, bool async);
    // Gives back every picture of the list and forgets the room; loads still under way are dropped.
    void UnloadRoomRes();
    // Gives back the listed pictures of one skin of one slot of the loaded room.
    void UnloadSlotRes(int slotID, int skinID);
    // The dirt's pictures, once it was cleaned; only when `room` is still the loaded room.
    void UnloadShabbyRes(const RoomData* room);
    // Lists the skin icons of skins 1 to 3 of every furniture slot; loads nothing by itself.
    void LoadSkinIconRes();
    // For a switch to the room or broken-room scene: starts the background load of the story's current room
    // of that line unless it is the room held, and gives the test that ends the wait for it (the pictures
    // have arrived, or the manager holds another room or is gone). None for another scene, a missing story
    // or manager, or a line without a room.
    static std::function<bool()> PreloadSceneRoom(StoryData* story, SceneType scene);

    void OnDestroy() override;

  private:
    void CancelLoads();
    void OnLoaded(unsigned generation);

    std::shared_ptr<RoomData> _roomData;
    std::vector<std::string> _webpTextureFiles;
    int _loadedTextureCount = 0;
    bool _loadFinished = false;
    // Each load has its own number, so that a late answer of an earlier room never counts for this one.
    unsigned _generation = 0;
    std::vector<std::shared_ptr<AssetLoad>> _loads;
};

}  // namespace lb
