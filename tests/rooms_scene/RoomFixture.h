#pragma once
// A world with the story configuration of one small room, its progress record, and an assets folder of its own
// into which a test writes the pictures it wants to exist (small PNGs under the rooms' picture addresses).
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

#include "engine/assets/Assets.h"
#include "engine/render/Renderer.h"
#include "engine/scene/World.h"
#include "rooms/StoryFixture.h"
#include "rooms/model/RoomData.h"
#include "rooms/view/BuildingRes.h"
#include "support/WorldFixture.h"

namespace lb::test {

// Slot 101 (dirt, three pictures), slot 3 with four skins (skin 1 has a skeleton item, skin 2 two pictures),
// slot 4 with three; task 1 cleans, task 2 builds slot 3 and task 3 slot 4.
inline std::string PictureRoom() {
    return R"({"RoomID": 1,
      "SlotCfgs": [
        {"SlotID": 100, "TypeID": 0, "SkinCfgs": [{"SkinID": 0, "SkinItemCfgs": [{"Idx": 0, "ZOrder": -100}]}]},
        {"SlotID": 101, "TypeID": 0, "SkinCfgs": [{"SkinID": 0, "SkinItemCfgs": [
            {"Idx": 0, "ZOrder": 90}, {"Idx": 1, "ZOrder": 91, "CleanAniamtion": {"Delay": 0.2}},
            {"Idx": 2, "ZOrder": 92, "CleanAniamtion": {"Delay": 0.4}}]}]},
        {"SlotID": 3, "TypeID": 7, "SkinCfgs": [
            {"SkinID": 0, "SkinItemCfgs": [{"Idx": 0, "ZOrder": 5, "Pos": "-200,100"}]},
            {"SkinID": 1, "SkinItemCfgs": [{"Idx": 0, "ZOrder": 5, "Aniamtion": {"BuildType": 1}},
                                           {"Idx": 1, "ZOrder": 6, "Aniamtion": {"AniType": 1}}]},
            {"SkinID": 2, "Premium": true, "SkinItemCfgs": [{"Idx": 0, "ZOrder": 5, "Aniamtion": {"BuildType": 3, "BuildDelay": 0.5}},
                                                            {"Idx": 2, "ZOrder": 1}]},
            {"SkinID": 3, "SkinItemCfgs": [{"Idx": 0, "ZOrder": 5}]}]},
        {"SlotID": 4, "TypeID": 8, "SkinCfgs": [
            {"SkinID": 0, "SkinItemCfgs": [{"Idx": 0, "ZOrder": 5}, {"Idx": 1, "ZOrder": 1}, {"Idx": 2, "ZOrder": 5}]},
            {"SkinID": 1, "SkinItemCfgs": [{"Idx": 0, "ZOrder": 2}]},
            {"SkinID": 2, "SkinItemCfgs": [{"Idx": 0, "ZOrder": 2}]},
            {"SkinID": 3, "SkinItemCfgs": [{"Idx": 0, "ZOrder": 2}]}]}],
      "PlotCfgs": [],
      "TaskCfgs": [{"ID": 1, "Type": 2, "SlotID": 101, "Price": 1, "Pos": "-700,-300"},
                   {"ID": 2, "Type": 1, "SlotID": 3, "Price": 1, "Pos": "850,200", "PreIDs": "1"},
                   {"ID": 3, "Type": 1, "SlotID": 4, "Price": 2, "Pos": "-900,-340|2"}],
      "RewardCfgs": ["1:200"]})";
}

class RoomFixture : public StoryFixture {
  protected:
    void SetUp() override {
        StoryFixture::SetUp();
        SetRoom("1_1_1", PictureRoom());
        // Tests run as parallel processes whose objects may sit at the same address: the folder is the process's.
        _root = std::filesystem::temp_directory_path() / ("lb_rooms_" + std::to_string(::getpid()) + "_" +
                                                          std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        std::filesystem::create_directories(_root);
        _assets = std::make_unique<Assets>(AssetsSettings{{_root}, nullptr});
        Assets::SetInstance(_assets.get());
        _room = std::make_shared<RoomData>(RoomKey{StoryBuildingType::Main, 1, 1});
    }
    void TearDown() override {
        _world.reset();
        Assets::SetInstance(nullptr);
        _assets.reset();
        std::error_code ec;
        std::filesystem::remove_all(_root, ec);
        StoryFixture::TearDown();
    }
    // A small picture of the given size at the address.
    void Picture(const std::string& address, int width = 40, int height = 20) {
        FramePixels pixels{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width * height * 4), 200)};
        auto path = _root / address;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << EncodePng(pixels);
    }
    // Every item picture and skin icon of the room.
    void AllPictures() {
        for (const auto& [slotID, slot] : _room->Slots()) {
            for (const auto& skin : slot->SlotCfg()->SkinCfgs) {
                for (const auto& item : skin->SkinItemCfgs) {
                    Picture(
                        BuildingRes::GetSkinItemFile(StoryBuildingType::Main, 1, 1, slotID, skin->SkinID, item->Idx));
                }
                Picture(BuildingRes::GetSkinIconFile(StoryBuildingType::Main, 1, 1, slotID, skin->SkinID));
            }
        }
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            _assets->Finish();
            _world->world.Tick(1.0f / 60.0f);
        }
    }
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }

    std::unique_ptr<ScopedWorld> _world = std::make_unique<ScopedWorld>();
    std::filesystem::path _root;
    std::unique_ptr<Assets> _assets;
    std::shared_ptr<RoomData> _room;
};

}  // namespace lb::test
