/*
 * Builds the addresses of room pictures and keeps the item pictures of one room in the shared
 * texture cache. LoadRoomRes lists the files a room needs and loads them at once or in the
 * background, while PreloadSceneRoom starts the background way and returns a test to poll until it
 * is done. _webpTextureFiles is the record of what has to be given back, so the unload methods
 * work from it and must run before it is cleared. _generation ties each background answer to the
 * load that asked for it.
 */
#include "rooms/view/BuildingRes.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/assets/Assets.h"
#include "engine/core/Diagnostics.h"
#include "framework/core/PersistentService.h"
#include "framework/ui/VTRawImageWebp.h"
#include "rooms/model/RoomData.h"
#include "rooms/model/StoryData.h"

namespace lb {
namespace {

constexpr const char* kObjectName = "BuildingResManager";
constexpr int kFirstIconSkin = 1;
constexpr int kLastIconSkin = 3;

// The enum's number becomes part of every address, so renumbering StoryBuildingType would point at
// other files.
int TypeNumber(StoryBuildingType type) {
    return static_cast<int>(type);
}

// Slot 5 with skin 2 gives "Skin_2/5.bytes" for idx 0 and "Skin_2/5_1.bytes" for idx 1.
std::string ItemTail(int slotID, int skinID, int idx) {
    std::string tail = fmt::format("Skin_{}/{}", skinID, slotID);
    if (idx > 0) {
        tail += fmt::format("_{}", idx);
    }
    return tail + ".bytes";
}

// With `skeletons` false, items animated by Spine are left out. LoadRoomRes asks that way;
// UnloadSlotRes asks for all, since it skips unlisted files anyway.
std::vector<std::string> ItemFiles(const RoomData& room, const SkinCfg& skin, int slotID, bool skeletons) {
    std::vector<std::string> files;
    for (const auto& item : skin.SkinItemCfgs) {
        if (!item || (!skeletons && item->AniamtionCfg.AniType == SkinAniType::Spine)) {
            continue;
        }
        files.push_back(BuildingRes::GetSkinItemFile(room.BuildingType(), room.BuildingID(), room.RoomID(), slotID,
                                                     skin.SkinID, item->Idx));
    }
    return files;
}

}  // namespace

std::string BuildingRes::GetSkinItemFile(StoryBuildingType type, int buildingID, int roomID, int slotID, int skinID,
                                         int idx) {
    return fmt::format("Room_{}_{}_{}/", TypeNumber(type), buildingID, roomID) + ItemTail(slotID, skinID, idx);
}

// Differs from the overload above by one int argument, so leaving out the building still compiles
// and yields the shorter address.
std::string BuildingRes::GetSkinItemFile(StoryBuildingType type, int roomID, int slotID, int skinID, int idx) {
    return fmt::format("Room_{}_{}/", TypeNumber(type), roomID) + ItemTail(slotID, skinID, idx);
}

// Slot and skin are joined by a dash here, not an underscore: slot 4 with skin 2 ends in
// "SkinIcon/4-2.bytes".
std::string BuildingRes::GetSkinIconFile(StoryBuildingType type, int buildingID, int roomID, int slotID, int skinID) {
    return fmt::format("Room_{}_{}_{}/SkinIcon/{}-{}.bytes", TypeNumber(type), buildingID, roomID, slotID, skinID);
}

std::string BuildingRes::GetRoomIconFile(StoryBuildingType type, int buildingID, int roomID) {
    return fmt::format("RoomIcon/{}_{}_{}.bytes", TypeNumber(type), buildingID, roomID);
}

std::string BuildingRes::GetRoomDesignIconFile(StoryBuildingType type, int buildingID, int roomID) {
    return fmt::format("RoomDesignIcon/{}_{}_{}.bytes", TypeNumber(type), buildingID, roomID);
}

BuildingResManager* BuildingResManager::Instance() {
    return PersistentInstance<BuildingResManager>(kObjectName);
}

void BuildingResManager::LoadRoomRes(const std::shared_ptr<RoomData>& roomData, bool async) {
    // Compares the records by pointer. A room still loading in the background also returns here,
    // so a second call with `async` false does not wait for it.
    if (!roomData || roomData == _roomData) {
        return;
    }
    // The old room goes first, because its unload reads the file list that is cleared below.
    if (_roomData) {
        UnloadRoomRes();
    }
    CancelLoads();
    _roomData = roomData;
    _loadFinished = false;
    _loadedTextureCount = 0;
    _webpTextureFiles.clear();
    const bool cleaned = roomData->CheckCleanTaskCompleted();
    for (const auto& [slotID, slot] : roomData->Slots()) {
        // Once the cleaning task is completed the dirt is never shown again, so its pictures are
        // not loaded.
        if (!slot || (slotID == StoryConstant::ShabbySlotID && cleaned)) {
            continue;
        }
        auto slotCfg = slot->SlotCfg();
        if (!slotCfg) {
            continue;
        }
        for (const auto& skin : slotCfg->SkinCfgs) {
            // A slot with a chosen skin no longer shows its default look. With skin 2 selected the
            // default is left out and the other skins stay listed; with 0, nothing chosen yet, all
            // are listed.
            if (!skin || (skin->SkinID == StoryConstant::DefaultSkinID && slot->SelectedSkinID() != 0)) {
                continue;
            }
            auto files = ItemFiles(*roomData, *skin, slotID, false);
            _webpTextureFiles.insert(_webpTextureFiles.end(), files.begin(), files.end());
        }
    }
    // With no files no answer would ever arrive to set the flag, and a caller polling for the end
    // would wait forever.
    if (_webpTextureFiles.empty()) {
        _loadFinished = true;
        return;
    }
    auto* cache = VTWebpTextureCache::Instance();
    // Without the asset service even an async request is handled here, so the load is finished
    // when the method returns.
    if (!async || !Assets::HasInstance()) {
        for (const auto& file : _webpTextureFiles) {
            if (cache) {
                cache->LoadWebpTexture(file);
            }
            // Counted even without a cache, so the count still reaches the number of files.
            ++_loadedTextureCount;
        }
        _loadFinished = true;
        return;
    }
    const unsigned generation = _generation;
    // The list may shrink while loading (a slot given back), so the loads are counted against their own copy.
    const std::vector<std::string> files = _webpTextureFiles;
    const auto expected = static_cast<int>(files.size());
    // The callback holds a handle, not `this`, so an answer after the manager's destruction finds
    // null and stops.
    Handle<BuildingResManager> self(this);
    for (const auto& file : files) {
        _loads.push_back(Assets::Instance().LoadTextureAsync(file, [self, file, generation, expected](TexturePtr t) {
            BuildingResManager* manager = self.Get();
            // CancelLoads raises the generation, so an answer to an earlier load neither fills the
            // cache nor adds to the new room's count.
            if (manager == nullptr || manager->_generation != generation) {
                return;
            }
            if (t) {
                if (auto* textures = VTWebpTextureCache::Instance()) {
                    textures->LoadWebpTexture(file, std::move(t));
                }
            } else {
                Diagnostics::Log(LogLevel::Warning, "======Load Webp Texture File Fail: " + file);
            }
            // A failed file counts too: of 3 files, the third answer ends the load even if one was
            // only logged as failed. Otherwise one bad file would block the wait.
            if (++manager->_loadedTextureCount >= expected) {
                manager->_loadFinished = true;
                manager->_loads.clear();
            }
        }));
    }
}

std::function<bool()> BuildingResManager::PreloadSceneRoom(StoryData* story, SceneType scene) {
    if (story == nullptr || (scene != SceneType::Room && scene != SceneType::BrokenRoom)) {
        return {};
    }
    BuildingResManager* manager = Instance();
    auto room = story->CurrentRoom(scene == SceneType::Room ? StoryBuildingType::Main : StoryBuildingType::Broken);
    if (manager == nullptr || !room) {
        return {};
    }
    if (manager->_roomData != room) {
        manager->LoadRoomRes(room, true);
    }
    // The room is held weakly, so a test kept by the caller does not keep its record alive. The
    // finished flag is read anew on each call.
    return [self = Handle<BuildingResManager>(manager), held = std::weak_ptr<RoomData>(room)] {
        const BuildingResManager* m = self.Get();
        return m == nullptr || m->_roomData != held.lock() || m->_loadFinished;
    };
}

void BuildingResManager::CancelLoads() {
    // Raised before the cancelling, so an answer delivered while a load is being cancelled already
    // counts as stale.
    ++_generation;
    for (auto& load : _loads) {
        if (load) {
            load->Cancel();
        }
    }
    _loads.clear();
}

void BuildingResManager::UnloadRoomRes() {
    // Loads stop before the pictures are given back, so no late answer puts one into the cache
    // afterwards.
    CancelLoads();
    if (auto* cache = VTWebpTextureCache::Instance()) {
        for (const auto& file : _webpTextureFiles) {
            cache->UnloadWebpTexture(file);
        }
    }
    _webpTextureFiles.clear();
    _roomData.reset();
}

void BuildingResManager::UnloadSlotRes(int slotID, int skinID) {
    if (!_roomData) {
        return;
    }
    auto slot = _roomData->GetSlotData(slotID);
    auto slotCfg = slot ? slot->SlotCfg() : nullptr;
    auto skin = slotCfg ? slotCfg->GetSkinCfg(skinID) : nullptr;
    // Also covers a missing slot or slot configuration, since each lookup above passes null on.
    if (!skin) {
        return;
    }
    auto* cache = VTWebpTextureCache::Instance();
    for (const auto& file : ItemFiles(*_roomData, *skin, slotID, true)) {
        auto listed = std::find(_webpTextureFiles.begin(), _webpTextureFiles.end(), file);
        // Only what this manager took is given back; an unlisted picture belongs to someone else.
        if (listed == _webpTextureFiles.end()) {
            continue;
        }
        // Taken off the list as it is given back, so neither a repeated call nor UnloadRoomRes
        // releases the same entry again.
        _webpTextureFiles.erase(listed);
        if (cache) {
            cache->UnloadWebpTexture(file);
        }
    }
}

void BuildingResManager::UnloadShabbyRes(const RoomData* room) {
    // The null test matters: with no room loaded, a null `room` would equal the empty pointer.
    if (room != nullptr && room == _roomData.get()) {
        UnloadSlotRes(StoryConstant::ShabbySlotID, StoryConstant::DefaultSkinID);
    }
}

void BuildingResManager::LoadSkinIconRes() {
    if (!_roomData) {
        return;
    }
    for (const auto& [slotID, slot] : _roomData->Slots()) {
        // The background and the dirt are not furniture, so no icons are listed for them.
        if (slotID == StoryConstant::BackgroundSlotID || slotID == StoryConstant::ShabbySlotID) {
            continue;
        }
        for (int skin = kFirstIconSkin; skin <= kLastIconSkin; ++skin) {
            // Slot 4 adds "4-1", "4-2" and "4-3". These join the list UnloadRoomRes works through,
            // but a running load counts against its own copy and does not wait for them.
            _webpTextureFiles.push_back(BuildingRes::GetSkinIconFile(_roomData->BuildingType(), _roomData->BuildingID(),
                                                                     _roomData->RoomID(), slotID, skin));
        }
    }
}

void BuildingResManager::OnDestroy() {
    // Drops loads still under way, so none of their answers is handled for a manager being torn
    // down.
    CancelLoads();
}

}  // namespace lb
