#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "framework/localization/LocalizedConstant.h"
#include "framework/localization/VTLocalizedString.h"
#include "rooms/ContentFixture.h"
#include "rooms/model/StoryContentRules.h"

namespace lb::test {
namespace {

using StoryContent = ContentFixture;

// The story check over a set of files given by address (configuration, portraits and name texts alike); the
// result answers whether any problem holds a piece of text.
std::function<bool(const std::string&)> ProblemsOf(const std::map<std::string, std::string>& texts) {
    auto text = [&](std::string_view path) -> std::optional<std::string> {
        auto found = texts.find(std::string(path));
        return found == texts.end() ? std::nullopt : std::optional<std::string>(found->second);
    };
    StoryConfig config(text);
    const PlotAssets assets{[&](const std::string& path) { return texts.contains(path); }, text};
    return [problems = CheckStoryContent(config, assets)](const std::string& part) {
        return std::any_of(problems.begin(), problems.end(),
                           [&](const std::string& p) { return p.find(part) != std::string::npos; });
    };
}

TEST_F(StoryContent, ShippedRoomsKeepEveryRule) {
    // A portrait is baked from the drawing of the same name.
    const PlotAssets assets{[](const std::string& path) { return ShippedText(path + ".svg").has_value(); },
                            ShippedText};
    auto problems = CheckStoryContent(*_config, assets);
    for (const auto& problem : problems) {
        ADD_FAILURE() << problem;
    }
    EXPECT_EQ(_config->GetBuildingCfg(StoryBuildingType::Main, 3)->RoomIDs.size(), 3u);
    EXPECT_EQ(_config->GetBuildingCfg(StoryBuildingType::Broken, 1)->RoomIDs.size(), 4u);
    EXPECT_EQ(_config->GetBrokenRoomUnlockLevel(2), 10);
}

TEST_F(StoryContent, EveryPlotLineAndTaskNameHasItsEnglishText) {
    auto tasks = ShippedText("TaskText/TaskText-En.xml").value_or("");
    for (StoryBuildingType type : {StoryBuildingType::Main, StoryBuildingType::Broken}) {
        for (const auto& building : _config->GetStoryBuildingCfg(type)->BuildingCfgs) {
            for (int roomID : building->RoomIDs) {
                std::string key = std::to_string(static_cast<int>(type)) + "_" + std::to_string(building->BuildingID) +
                                  "_" + std::to_string(roomID);
                auto lines = ShippedText("PlotText/PlotText_" + key + "/PlotText_" + key + "-En.xml");
                ASSERT_TRUE(lines) << key;
                auto room = _config->GetRoomCfg(type, building->BuildingID, roomID);
                EXPECT_GE(room->PlotCfgs.size(), 2u) << key;
                for (const auto& [plotID, plot] : room->PlotCfgs) {
                    for (const auto& [step, cfg] : plot->PlotStepCfgs) {
                        std::string line = key + "_" + std::to_string(plotID) + "_" + std::to_string(step);
                        EXPECT_NE(lines->find("key=\"" + line + "\""), std::string::npos) << line;
                    }
                }
                for (const auto& [taskID, task] : room->TaskCfgs) {
                    if (type == StoryBuildingType::Main && task->Type == TaskType::Building) {
                        std::string name = key + "_" + std::to_string(task->SlotID);
                        EXPECT_NE(tasks.find("key=\"" + name + "\""), std::string::npos) << name;
                    }
                }
            }
        }
    }
}

// Every task's button finds its icon among the drawings of its atlas, and in the broken rooms, where one
// sprite stands for one kind of slot, no two different slots share a kind.
TEST_F(StoryContent, EveryTaskIconIsDrawnAndBrokenSlotKindsAreDistinct) {
    std::map<int, std::string> brokenKinds;
    for (StoryBuildingType type : {StoryBuildingType::Main, StoryBuildingType::Broken}) {
        const bool broken = type == StoryBuildingType::Broken;
        const std::string atlas = broken ? "BrokenRoom/BrokenTaskButton.atlas/BrokenTaskButton-Icon-"
                                         : "MainScene/BuildingLayer/BuildingLayer.atlas/TaskButton-Icon-";
        for (const auto& building : _config->GetStoryBuildingCfg(type)->BuildingCfgs) {
            for (int roomID : building->RoomIDs) {
                auto room = _config->GetRoomCfg(type, building->BuildingID, roomID);
                const std::string key = std::to_string(building->BuildingID) + "_" + std::to_string(roomID);
                for (const auto& [taskID, task] : room->TaskCfgs) {
                    auto slot = task->Type == TaskType::Clean ? nullptr : room->GetSlotCfg(task->SlotID);
                    const int kind = task->Type == TaskType::Clean ? 101 : (slot ? slot->TypeID : -1);
                    EXPECT_TRUE(ShippedText(atlas + std::to_string(kind) + ".svg")) << key << " task " << taskID;
                    if (broken && slot) {
                        const std::string where = key + " slot " + std::to_string(slot->SlotID);
                        auto [at, added] = brokenKinds.emplace(kind, where);
                        EXPECT_TRUE(added || at->second == where) << where << " and " << at->second << ": " << kind;
                    }
                }
            }
        }
    }
}

TEST(StoryContentRules, BrokenRulesAreNamed) {
    std::map<std::string, std::string> texts{
        {"Configs/Buildings/StoryBuildingCfg_1.json", R"({"BuildingCfgs": [{"BuildingID": 1, "RoomCfgs": [1]}]})"},
        {"Configs/Buildings/StoryBuildingCfg_4.json", R"({"BuildingCfgs": [{"BuildingID": 1, "RoomCfgs": [1]}]})"},
        {"Configs/Buildings/RoomCfgs/RoomCfg_1_1_1.json",
         R"({"SlotCfgs": [{"SlotID": 2, "SkinCfgs": [{"SkinID": 1}]}],
             "TaskCfgs": [{"ID": 3, "Type": 1, "SlotID": 2, "Price": 2}, {"ID": 4, "Type": 2, "Pos": "1100,0"},
                          {"ID": 5, "Type": 2, "Pos": "-200,-470"}, {"ID": 6, "Type": 3, "Pos": "900,0"},
                          {"ID": 7, "Type": 2, "Pos": "-1000,120"}, {"ID": 8, "Type": 2, "Pos": "930,-300"},
                          {"ID": 9, "Type": 2, "Pos": "-830,100"}, {"ID": 11, "Type": 2, "Pos": "400,-330"},
                          {"ID": 10, "Type": 1, "SlotID": 2, "Price": 1, "PreIDs": "3", "Pos": "250,430"}],
             "PlotCfgs": [{"ID": 0, "Steps": [{"Step": 1, "Event": "3:1"}]}, {"ID": 1, "Steps": [{"Step": 2}]}]})"},
        {"Configs/Buildings/RoomCfgs/RoomCfg_4_1_1.json",
         R"({"SlotCfgs": [{"SlotID": 1, "SkinCfgs": [{"SkinID": 0}]},
                          {"SlotID": 3, "SkinCfgs": [{"SkinID": 0, "SkinItemCfgs": [{"Idx": 0, "Pos": "-1100,-420"}]}]},
                          {"SlotID": 4, "SkinCfgs": [{"SkinID": 0, "SkinItemCfgs": [{"Idx": 0, "Pos": "760,-545"}]}]},
                          {"SlotID": 5, "SkinCfgs": [{"SkinID": 0, "SkinItemCfgs": [{"Idx": 0, "Pos": "830,-420"}]}]}],
             "TaskCfgs": [{"ID": 1, "Type": 101, "SlotID": 1, "Price": 7, "Pos": "1070,0"},
                          {"ID": 2, "Type": 2, "SlotID": 9},
                          {"ID": 3, "Type": 103, "SlotID": 3, "SubSlotIDs": "4,5,5,5", "Pos": "0,200"}],
             "PlotCfgs": [{"ID": 0, "TaskIDs": "1"}]})"}};
    const auto has = ProblemsOf(texts);
    EXPECT_TRUE(has("room 1_1_1: task 6 is neither"));
    EXPECT_TRUE(has("more than one clean"));
    EXPECT_TRUE(has("slot 2 lacks skin 2"));
    EXPECT_TRUE(has("steps that do not run"));
    EXPECT_TRUE(has("event without a portrait"));
    EXPECT_TRUE(has("tutorial needs task 3"));
    EXPECT_TRUE(has("room 4_1_1: task 1 must be a free log"));
    EXPECT_TRUE(has("task 2 builds missing slot 9"));
    EXPECT_TRUE(has("slot 1 lacks skin 1"));
    EXPECT_TRUE(has("plot 0 without task ids"));
    EXPECT_TRUE(has("exactly the 6 starting tulips"));
    EXPECT_TRUE(has("task 3's box on slot 3 is not wholly on screen"));  // past a 4:3 screen's side
    EXPECT_TRUE(has("task 3's box on slot 4 is not wholly on screen"));  // below a 21:9 screen's foot
    EXPECT_FALSE(has("box on slot 5"));
    EXPECT_TRUE(has("task 3 unboxes more slots than the game has boxes"));
    // Task buttons: past a 16:9 screen's side, below a 21:9 screen's foot, or on another where a 4:3 screen pulls
    // both in to its side; the broken room's buttons are the larger.
    EXPECT_TRUE(has("room 1_1_1: task 4's button is not wholly on screen"));
    EXPECT_TRUE(has("room 1_1_1: task 5's button is not wholly on screen"));
    EXPECT_FALSE(has("task 3's button is not"));
    EXPECT_TRUE(has("room 1_1_1: task 4's button covers task 6's"));
    EXPECT_FALSE(has("task 3's button covers"));
    EXPECT_TRUE(has("room 4_1_1: task 1's button is not wholly on screen"));
    EXPECT_FALSE(has("room 4_1_1: task 2's button"));
    // A main room's buttons stay clear of its HUD: the gift and wheel column on the left of a 16:9 screen, the
    // play button of a 21:9 one, where the room stands larger; the broken rooms have a HUD of their own.
    EXPECT_TRUE(has("room 1_1_1: task 7's button lies under the HUD on a screen 1920 wide"));
    EXPECT_TRUE(has("room 1_1_1: task 8's button lies under the HUD on a screen 2560 wide"));
    EXPECT_FALSE(has("task 8's button lies under the HUD on a screen 1920"));
    // The bottom bar on the right holds the merge button beside the play button: a button over it, or resting on
    // its top edge, is under the HUD too.
    EXPECT_TRUE(has("room 1_1_1: task 11's button lies under the HUD on a screen 1920 wide"));
    EXPECT_FALSE(has("task 3's button lies under"));
    // Clear itself, a button by the wheel opens its price panel over the button and so under the wheel.
    EXPECT_TRUE(has("room 1_1_1: task 9's price panel opens under the HUD on a screen 1920 wide"));
    EXPECT_FALSE(has("task 9's button lies under"));
    // High in the middle, clear of the lobby's HUD, a building task's marker sits under design mode's top bar.
    EXPECT_TRUE(has("room 1_1_1: task 10's design marker lies under the design bars on a screen 1920 wide"));
    EXPECT_FALSE(has("task 10's button lies under"));
    EXPECT_FALSE(has("task 9's design marker"));
    EXPECT_FALSE(has("room 4_1_1: task 1's button lies under"));
}

// Every role a plot step names is in the cast with a face it has, drawn, and named in every language; each lack
// names the room file and the first step that shows it.
TEST(StoryContentRules, PlotsKeepToTheCast) {
    std::map<std::string, std::string> texts{
        {"Configs/Buildings/StoryBuildingCfg_1.json", R"({"BuildingCfgs": [{"BuildingID": 1, "RoomCfgs": [1]}]})"},
        {"Configs/Buildings/StoryBuildingCfg_4.json", R"({"BuildingCfgs": []})"},
        {"Configs/Buildings/RoomCfgs/RoomCfg_1_1_1.json",
         R"({"PlotCfgs": [{"ID": 0, "Steps": [
               {"Step": 1, "LeftRole1": "1:2", "RightRole1": "3:1", "ActiveRole": 1},
               {"Step": 2, "LeftRole1": "1:2", "RightRole2": "16:1", "ActiveRole": 16},
               {"Step": 3, "LeftRole2": "4:2", "RightRole1": "3:4", "ActiveRole": 3},
               {"Step": 4, "LeftRole1": "1:2", "RightRole1": "2:0", "ActiveRole": 1}]}]})"},
        {"Webp/PlotRole/1_2.bytes", "portrait"},
        {"Webp/PlotRole/3_1.bytes", "portrait"},
    };
    for (VTLanguageType language : VTLanguage::DefaultSupportLanguages()) {
        const bool german = language == VTLanguageType::German;
        texts[VTLocalizedFile::GetLocalizedFile(LocalizedConstant::RoleTextFile, language)] =
            std::string(R"(<strings><string key="Role_1">June</string><string key="Role_2">Pip</string>)") +
            (german ? "" : R"(<string key="Role_3">Bram</string>)") + "</strings>";
    }
    const auto has = ProblemsOf(texts);
    const std::string step = "Configs/Buildings/RoomCfgs/RoomCfg_1_1_1.json plot 0 step ";
    EXPECT_FALSE(has(step + "1: role 1"));
    EXPECT_TRUE(has(step + "1: role 3 has no name Role_3 in RoleText/RoleText-De.xml"));
    EXPECT_FALSE(has("role 3 has no name Role_3 in RoleText/RoleText-En.xml"));
    EXPECT_TRUE(has(step + "2: RightRole2 places role 16, which is not in the cast"));
    EXPECT_TRUE(has(step + "2: the speaker is role 16, which is not in the cast"));
    EXPECT_TRUE(has(step + "3: LeftRole2 gives role 4 face 2, but the role has faces 1 to 1"));
    EXPECT_TRUE(has(step + "3: role 3 face 4 has no portrait Webp/PlotRole/3_4.bytes"));
    EXPECT_FALSE(has(step + "3: role 3 has no name"));  // told once, at step 1
    EXPECT_TRUE(has(step + "4: RightRole1 gives role 2 face 0, but the role has faces 1 to 8"));
    EXPECT_FALSE(has("Role_2"));
}

// The event column on the right is held as long as it can grow, whichever events run: a button by the right edge
// of a 16:9 screen lies under its fourth button, and where a 4:3 screen pulls it in, under the second; a low
// button's price panel opens over the column. A 21:9 screen has room beside it.
TEST(StoryContentRules, TaskButtonsStayClearOfTheFullEventColumn) {
    std::map<std::string, std::string> texts{
        {"Configs/Buildings/StoryBuildingCfg_1.json", R"({"BuildingCfgs": [{"BuildingID": 1, "RoomCfgs": [1]}]})"},
        {"Configs/Buildings/RoomCfgs/RoomCfg_1_1_1.json",
         R"({"TaskCfgs": [{"ID": 1, "Type": 2, "Pos": "880,120"}, {"ID": 2, "Type": 2, "Pos": "760,-220"},
                          {"ID": 3, "Type": 2, "Pos": "670,120"}, {"ID": 4, "Type": 2, "Pos": "880,-220"}],
             "PlotCfgs": [{"ID": 0}]})"}};
    const auto has = ProblemsOf(texts);
    EXPECT_TRUE(has("task 1's button lies under the event column on a screen 1920 wide"));
    EXPECT_TRUE(has("task 1's button lies under the event column on a screen 1440 wide"));
    EXPECT_FALSE(has("task 1's button lies under the event column on a screen 2560 wide"));
    EXPECT_TRUE(has("task 2's price panel opens under the event column on a screen 1920 wide"));
    EXPECT_FALSE(has("task 2's button lies under"));
    EXPECT_FALSE(has("task 3's button lies under"));
    EXPECT_FALSE(has("task 3's price panel"));
    EXPECT_TRUE(has("task 4's button lies under the event column on a screen 1920 wide"));
    EXPECT_FALSE(has("task 4's button lies under the event column on a screen 1440 wide"));
}

// The curve pays the last of the thirty rooms at about level 1800, one star a won level, rising room by room; a
// room priced off its place, or rooms together drifting off the curve, or a building with the wrong number of rooms
// for the analytics numbering that follows it, is named.
TEST(StoryContentRules, TheStarCurveHoldsEachRoomToItsPlace) {
    EXPECT_NEAR(StarCurve::StarsThrough(StarCurve::kRooms), 1800.0f, 18.0f);
    EXPECT_GT(StarCurve::RoomStars(StarCurve::kRooms), StarCurve::RoomStars(1));
    auto room = [](int stars) {
        return R"({"TaskCfgs": [{"ID": 1, "Type": 2, "SlotID": 101, "Price": )" + std::to_string(stars) +
               R"(}], "PlotCfgs": [{"ID": 0}]})";
    };
    std::map<std::string, std::string> texts{
        {"Configs/Buildings/StoryBuildingCfg_1.json",
         R"({"BuildingCfgs": [{"BuildingID": 1, "RoomCfgs": [1]}, {"BuildingID": 2, "RoomCfgs": [1, 2, 3]},
                              {"BuildingID": 3, "RoomCfgs": [1]}]})"},
        {"Configs/Buildings/StoryBuildingCfg_4.json", R"({"BuildingCfgs": []})"},
        {"Configs/Buildings/RoomCfgs/RoomCfg_1_1_1.json", room(20)},
        {"Configs/Buildings/RoomCfgs/RoomCfg_1_2_1.json", room(10)},
        {"Configs/Buildings/RoomCfgs/RoomCfg_1_2_2.json", room(60)},
        {"Configs/Buildings/RoomCfgs/RoomCfg_1_2_3.json", room(28)},
        {"Configs/Buildings/RoomCfgs/RoomCfg_1_3_1.json", room(31)}};
    const auto has = ProblemsOf(texts);
    EXPECT_FALSE(has("room 1_1_1: its tasks cost"));
    EXPECT_TRUE(has("room 1_1_1: needs 8 to 10 tasks"));  // a room of one clean-up is too short
    EXPECT_FALSE(has("room 1_1_1: needs a clean task"));
    EXPECT_TRUE(has("room 1_2_1: its tasks cost 10 stars, not within 20% of the 23 of room 2"));
    EXPECT_TRUE(has("room 1_2_2: the rooms up to it cost 90 stars, not within 12% of the curve's 68"));
    EXPECT_FALSE(has("room 1_2_3: its tasks cost"));
    // Building 2 has a room too many: building 3's first room is the story's fifth, but analytics counts it fourth.
    EXPECT_TRUE(has("room 1_3_1: is room 5 of the story, but analytics numbers it 4"));
    EXPECT_FALSE(has("room 1_2_3: is room"));
}

}  // namespace
}  // namespace lb::test
