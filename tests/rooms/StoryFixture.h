/*
 * Supplies the room texts and the fixture that the room and story tests build on. The fixture
 * keeps a map from path to text, and the installed StoryConfig reads through it on demand. Since a
 * configuration keeps what it has read, a changed text counts only after NewConfig, which SetRoom
 * calls itself.
 */
#pragma once
// Saves in memory and a story configuration served from texts that each test sets, with a small main line
// (building 1 with rooms 1 and 2, building 2 with room 1) and a broken line of two rooms.
#include <map>
#include <string>

#include "rooms/model/StoryCfg.h"
#include "savedata/SaveFixture.h"

namespace lb::test {

// The tasks are pasted in as they are, so they must be a JSON array, and their slots should be
// among 3, 4, 5 and 100. The rewards are 50 coins and 2 stars.
inline std::string SmallRoom(int roomID, const std::string& tasks) {
    return R"({"RoomID": )" + std::to_string(roomID) + R"(,
      "SlotCfgs": [
        {"SlotID": 100, "TypeID": 0, "SkinCfgs": [{"SkinID": 0}]},
        {"SlotID": 3, "TypeID": 7, "SkinCfgs": [{"SkinID": 0}, {"SkinID": 1}, {"SkinID": 2, "Premium": true}, {"SkinID": 3}]},
        {"SlotID": 4, "TypeID": 8, "SkinCfgs": [{"SkinID": 0}, {"SkinID": 1}, {"SkinID": 2}]},
        {"SlotID": 5, "TypeID": 9, "SkinCfgs": [{"SkinID": 0}, {"SkinID": 1}]}],
      "PlotCfgs": [{"ID": 0, "Steps": [{"Step": 1, "LeftRole1": "1:1", "ActiveRole": 1}]}],
      "TaskCfgs": )" +
           tasks + R"(,
      "RewardCfgs": ["1:50", "50:2"]})";
}

class StoryFixture : public SaveFixture {
  protected:
    void SetUp() override {
        SaveFixture::SetUp();
        _texts["Configs/Buildings/StoryBuildingCfg_1.json"] =
            R"({"BuildingType": 1, "BuildingCfgs": [{"BuildingID": 1, "RoomCfgs": [2, 1]}, {"BuildingID": 2, "RoomCfgs": [1]}]})";
        _texts["Configs/Buildings/StoryBuildingCfg_4.json"] =
            R"({"BuildingType": 4, "BuildingCfgs": [{"BuildingID": 1, "RoomCfgs": [1, 2]}]})";
        std::string twoTasks =
            R"([{"ID": 1, "Type": 1, "SlotID": 3, "Price": 1}, {"ID": 2, "Type": 1, "SlotID": 4, "PreIDs": "1", "Price": 2}])";
        // The names read as type, building and room. The room number is the character at index 4,
        // which works only while each part has one digit.
        for (const char* room : {"1_1_1", "1_1_2", "1_2_1", "4_1_1", "4_1_2"}) {
            int roomID = room[4] - '0';
            _texts[std::string("Configs/Buildings/RoomCfgs/RoomCfg_") + room + ".json"] = SmallRoom(roomID, twoTasks);
        }
        // Only room 2 of the broken line has an unlock level.
        _texts["Configs/Buildings/BrokenUnlockCfg.json"] = R"({"UnlockCfgs": [{"RoomID": 2, "Level": 10}]})";
        NewConfig();
    }
    void TearDown() override {
        // The configuration lives until the fixture is destroyed, so the global pointer is cleared
        // first.
        StoryConfig::SetInstance(nullptr);
        SaveFixture::TearDown();
    }
    // A fresh configuration cache, as after a restart of the game.
    void NewConfig() {
        _config = std::make_unique<StoryConfig>([this](std::string_view path) -> std::optional<std::string> {
            auto found = _texts.find(std::string(path));
            return found == _texts.end() ? std::nullopt : std::optional<std::string>(found->second);
        });
        // The assignment above destroyed the previous configuration, so the global pointer must be
        // moved to the new one before anything reads it.
        StoryConfig::SetInstance(_config.get());
    }
    // Call this before building the room that should see the text.
    void SetRoom(const std::string& room, const std::string& json) {
        _texts["Configs/Buildings/RoomCfgs/RoomCfg_" + room + ".json"] = json;
        NewConfig();
    }

    // Declared before the configuration, so it is destroyed after it and the reader never outlives
    // its map.
    std::map<std::string, std::string> _texts;
    std::unique_ptr<StoryConfig> _config;
};

}  // namespace lb::test
