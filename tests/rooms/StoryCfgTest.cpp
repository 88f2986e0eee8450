/*
 * Checks how JSON texts become the configuration of rooms, buildings and plots, with most
 * attention on missing, repeated and malformed values. Most tests parse a literal and construct
 * the configuration object straight from it. The building test goes through StoryConfig instead,
 * whose reader function looks paths up in a local map. The last test lays an exported layout over
 * a room that has already been read and checks which values give way.
 */
#include <gtest/gtest.h>

#include "data/coding/JsonData.h"
#include "rooms/model/PlotCfg.h"
#include "rooms/model/StoryCfg.h"

namespace lb {
namespace {

// Reports invalid text with EXPECT, because ASSERT returns without a value and cannot be used in a
// function that returns one. Callers dereference the result at once, so the text has to be valid.
JsonDataPtr Parse(std::string_view text) {
    JsonDataPtr root;
    EXPECT_TRUE(JsonData::Parse(text, root));
    return root;
}

TEST(StoryCfg, RoomFileReadsTasksSlotsAndRewardsInFileOrder) {
    auto json = Parse(R"({"RoomID": 3,
      "SlotCfgs": [{"SlotID": 7, "TypeID": 2, "Particles": [{"Type": 0}, {"Type": 2, "Pos": "1,2"}, {"Idx": 1}],
                    "SkinCfgs": [{"SkinID": 1, "SkinItemCfgs": [{"Idx": 2}]}]}],
      "TaskCfgs": [{"ID": 5, "Pos": "10,20"}, {"ID": 2, "Pos": "1,1|2", "PreIDs": "3,,4"},
                   {"ID": 5, "Pos": "3,4|", "Price": 9, "SubSlotIDs": ""}],
      "RewardCfgs": ["1:200", 7, "20:1"]})");
    // The room has three task entries but only two IDs, and a number among its reward texts, which
    // is skipped.
    RoomCfg room(*json);
    EXPECT_EQ(room.RoomID, 3);
    ASSERT_EQ(room.TaskCfgs.size(), 2u);
    EXPECT_EQ(room.TaskCfgs.begin()->first, 5);  // a repeated id keeps its first place, with the later values
    auto five = room.GetTaskCfg(5);
    EXPECT_EQ(five->Price, 9);
    // The part of Pos after the bar gives the place of the skin choice. The second entry of task 5
    // ends in a bare bar, which leaves None; task 2 has 2 there, which is Middle.
    EXPECT_EQ(five->ChooseSkinPos, ChooseSkinPos::None);
    // An empty text gives an empty list, not a list with one zero.
    EXPECT_TRUE(five->SubSlotIDs.empty());
    auto two = room.GetTaskCfg(2);
    EXPECT_EQ(two->ChooseSkinPos, ChooseSkinPos::Middle);
    // An empty place between two commas reads as 0 and is not dropped.
    EXPECT_EQ(two->PreIDs, (std::vector<int>{3, 0, 4}));
    EXPECT_EQ(two->Position.x, 1.0f);

    auto slot = room.GetSlotCfg(7);
    // The particle of type 0 is dropped, and the one without a type becomes Star_S. Two of the
    // three entries remain, in file order.
    ASSERT_EQ(slot->BuildParticles.size(), 2u);
    EXPECT_EQ(slot->BuildParticles[0]->Type, SlotParticleType::Star_M);
    EXPECT_EQ(slot->BuildParticles[1]->Type, SlotParticleType::Star_S);
    EXPECT_EQ(slot->BuildParticles[0]->Scale, 1.0f);
    // Pictures are found by their place in the list: this one has Idx 2 and still sits at 0. What
    // its entry leaves out takes the defaults checked below.
    auto item = slot->GetSkinCfg(1)->SkinItemCfgs.at(0);
    EXPECT_EQ(item->Pivot.x, 0.5f);
    EXPECT_EQ(item->AniamtionCfg.BuildType, SkinBuildType::None);
    EXPECT_EQ(room.Rewards.size(), 2u);
    EXPECT_EQ(room.Rewards[0]->Count(), 200);
}

TEST(StoryCfg, ABuildingListsItsRoomsSortedAndOnlyThose) {
    std::map<std::string, std::string> texts{{"Configs/Buildings/StoryBuildingCfg_1.json",
                                              R"({"BuildingCfgs": [{"BuildingID": 2, "RoomCfgs": [3, 1, "x", 2]}]})"},
                                             {"Configs/Buildings/RoomCfgs/RoomCfg_1_2_1.json", R"({"RoomID": 1})"},
                                             {"Configs/Buildings/RoomCfgs/RoomCfg_1_2_4.json", R"({"RoomID": 4})"}};
    // The reader holds the map by reference, so a text added later is visible to the same
    // StoryConfig. An empty optional stands for a file that does not exist.
    StoryConfig config([&](std::string_view path) -> std::optional<std::string> {
        auto found = texts.find(std::string(path));
        return found == texts.end() ? std::nullopt : std::optional<std::string>(found->second);
    });
    StoryConfig::SetInstance(&config);
    auto building = config.GetBuildingCfg(StoryBuildingType::Main, 2);
    ASSERT_TRUE(building);
    // The text in the list is dropped and the numbers are sorted. Rooms 2 and 3 are listed
    // although they have no file of their own.
    EXPECT_EQ(building->RoomIDs, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(building->GetRoomCfg(1));
    EXPECT_FALSE(building->GetRoomCfg(4));  // its file exists, but the building does not list it
    EXPECT_FALSE(config.GetStoryBuildingCfg(StoryBuildingType::Pets));

    texts["Configs/Buildings/StoryBuildingCfg_2.json"] = "{}";  // a failed read is not cached
    EXPECT_TRUE(config.GetStoryBuildingCfg(StoryBuildingType::Pets));
    // Without an unlock file the level is 0.
    EXPECT_EQ(config.GetBrokenRoomUnlockLevel(2), 0);
    // The configuration is a local object, so the global pointer must not outlive it.
    StoryConfig::SetInstance(nullptr);
}

TEST(StoryCfg, SpineNamesAreSetAndClearedByMoment) {
    SkinAniamtionCfg animation;
    animation.SetSpineName(SkinSpineAniTiming::Idle, "Loop");
    EXPECT_EQ(animation.GetSpineName(SkinSpineAniTiming::Idle), "Loop");
    // The text None removes the name that was set before.
    animation.SetSpineName(SkinSpineAniTiming::Idle, "None");
    EXPECT_FALSE(animation.GetSpineName(SkinSpineAniTiming::Idle));
    // The moment None holds no name.
    EXPECT_FALSE(animation.GetSpineName(SkinSpineAniTiming::None));
}

TEST(PlotCfg, StepsRolesEventsAndSpeaker) {
    auto json = Parse(R"({"TaskIDs": "4,,5", "Steps": [
        {"Step": 1, "LeftRole1": "2:3", "RightRole1": "2:1", "ActiveRole": 2, "Event": "2:3:4"},
        {"Step": 2, "LeftRole1": "2:5", "RightRole1": "7", "ActiveRole": 9, "Event": "1:5"},
        {"Step": 3, "Event": "3"}, {"Step": 3, "Event": "0", "Shake": true}]})");
    PlotCfg plot(*json);
    // The text gives no ID, so this is the default.
    EXPECT_EQ(plot.ID, 1);
    EXPECT_EQ(plot.TaskIDs, (std::vector<int>{4, 0, 5}));
    auto one = plot.GetPlotStepCfg(1);
    // Role 2 stands on both sides, as 2:3 on the left and 2:1 on the right; the left one is taken.
    EXPECT_EQ(one->ActiveRole, one->LeftRole1);  // the first placement holding the speaker
    // Event 2:3:4 reads as the event, the name and the avatar of the caller.
    EXPECT_EQ(one->EventCfg->EventID, PlotEventID::Calling);
    EXPECT_EQ(one->EventCfg->CallNameID, 3);
    EXPECT_EQ(one->EventCfg->CallAvatarID, 4);
    auto two = plot.GetPlotStepCfg(2);
    // Role 9 is not placed in this step, so nobody speaks.
    EXPECT_FALSE(two->ActiveRole);
    EXPECT_EQ(two->RightRole1->RoleID, 0);  // a role without a face
    // Event 1 is not a call, so the 5 after it is not taken as a name.
    EXPECT_EQ(two->EventCfg->CallNameID, 0);
    auto three = plot.GetPlotStepCfg(3);
    EXPECT_TRUE(three->Shake);  // the later step of the same number wins
    // The step that won places no roles, and it cuts to black although its event is None.
    EXPECT_TRUE(three->IsCutToBlack());
    EXPECT_EQ(three->EventCfg->EventID, PlotEventID::None);
    // Lookup by side and number returns the same object as the field, not an equal copy.
    EXPECT_EQ(plot.GetPlotStepCfg(2)->GetPlotRoleCfg(RoleDirection::Right, 1), two->RightRole1);

    PlotStepCfg sameFaces(*Parse(R"({"LeftRole1": "2:9", "RightRole1": "2:2", "ActiveRole": 2})"));
    PlotStepCfg extraRole(*Parse(R"({"LeftRole1": "2:3", "RightRole1": "2:1", "RightRole2": "4:1", "ActiveRole": 2})"));
    // Both steps place role 2 on each side and let it speak. Only the faces differ, 3 and 1
    // against 9 and 2, and they do not count.
    EXPECT_TRUE(one->CheckTalkingRole(&sameFaces));
    // The extra role 4 on the right makes the line-up different, even with the same speaker.
    EXPECT_FALSE(one->CheckTalkingRole(&extraRole));
    EXPECT_FALSE(one->CheckTalkingRole(nullptr));
}

// A broken room's exported layout over its configuration: what the document names replaces the configured
// values, what it leaves out stays (but a listed picture without an animation object builds without one), and
// slots, pictures and tasks the room does not have are passed over.
TEST(StoryCfg, AnExportedLayoutTakesOverWhatItNames) {
    auto json = Parse(R"({"RoomID": 1,
      "SlotCfgs": [{"SlotID": 7, "Particles": [{"Idx": 0, "Type": 1, "Pos": "5,5"}], "SkinCfgs": [{"SkinID": 1,
          "SkinItemCfgs": [{"Idx": 0, "Pos": "10,20", "Pivot": "0,1", "Scale": 0.5,
                            "Aniamtion": {"BuildType": 1, "SkinDisappearType": 3, "IdleSpineName": "idle"}},
                           {"Idx": 2, "Pos": "1,1", "Aniamtion": {"BuildType": 2}}]}]},
                   {"SlotID": 8, "Particles": [{"Idx": 0, "Type": 2}], "SkinCfgs": [{"SkinID": 0}]}],
      "TaskCfgs": [{"ID": 1, "Pos": "0,0|1"}, {"ID": 2, "Pos": "3,3"}]})");
    RoomCfg room(*json);
    // Entries are matched by Idx, not by place, so Idx 9 finds no picture. Skin 3, slot 55 and
    // task 40 do not exist in this room either.
    auto layout = Parse(R"({"SkinItemCfgs": {"7": {"1": [
          {"Idx": 0, "Pos": "-40,60", "ZOrder": 0, "Aniamtion": {"AniType": 0, "BuildType": 5, "BuildDelay": 0.4}},
          {"Idx": 9, "Pos": "1,2"}], "3": [{"Idx": 0, "Pos": "1,2"}]}, "55": {"0": [{"Idx": 0, "Pos": "1,2"}]}},
      "TaskPosCfgs": {"1": "100,-20", "2": "7,8|2", "40": "1,1"},
      "Particles": {"7": [{"Idx": 1, "Type": 3, "Pos": "9,-9"}, {"Idx": 2, "Type": 0}]}})");
    room.ApplyLayout(*layout);
    const auto& items = room.GetSlotCfg(7)->GetSkinCfg(1)->SkinItemCfgs;
    EXPECT_EQ(items[0]->Position, glm::vec2(-40.0f, 60.0f));
    EXPECT_EQ(items[0]->Pivot, glm::vec2(0.5f));  // left out when centred
    EXPECT_EQ(items[0]->Scale, 1.0f);             // left out when 1
    EXPECT_EQ(items[0]->AniamtionCfg.BuildType, SkinBuildType::Grow);
    EXPECT_FLOAT_EQ(items[0]->AniamtionCfg.BuildDelay, 0.4f);
    // The layout's animation object does not name this value or the idle animation, so both keep
    // what the configuration gave them.
    EXPECT_EQ(items[0]->AniamtionCfg.SkinDisappearType, SkinDisappearType::FadeOut);
    EXPECT_EQ(items[0]->AniamtionCfg.IdleSpineName, std::optional<std::string>("idle"));
    EXPECT_EQ(items[1]->Position, glm::vec2(1.0f, 1.0f));  // not in the document
    EXPECT_EQ(items[1]->AniamtionCfg.BuildType, SkinBuildType::Scale);
    // A picture the editor set back to no build animation is listed without an animation object.
    RoomCfg still(*json);
    still.ApplyLayout(*Parse(R"({"SkinItemCfgs": {"7": {"1": [{"Idx": 0, "Pos": "1,2", "ZOrder": 3}]}}})"));
    EXPECT_EQ(still.GetSlotCfg(7)->GetSkinCfg(1)->SkinItemCfgs[0]->AniamtionCfg.BuildType, SkinBuildType::None);
    EXPECT_EQ(still.GetSlotCfg(7)->GetSkinCfg(1)->SkinItemCfgs[1]->AniamtionCfg.BuildType, SkinBuildType::Scale);
    // The slot's list is replaced as a whole: the configured star at Idx 0 is gone, and the new
    // entry of type 0 is dropped.
    ASSERT_EQ(room.GetSlotCfg(7)->BuildParticles.size(), 1u);
    EXPECT_EQ(room.GetSlotCfg(7)->BuildParticles[0]->Type, SlotParticleType::Star_L);
    EXPECT_EQ(room.GetSlotCfg(7)->BuildParticles[0]->Position, glm::vec2(9.0f, -9.0f));
    EXPECT_EQ(room.GetSlotCfg(8)->BuildParticles.size(), 1u);  // a slot without an entry keeps its stars
    EXPECT_EQ(room.GetTaskCfg(1)->Position, glm::vec2(100.0f, -20.0f));
    // The new position has no bar, so the configured 1 stays; task 2 brings its own 2.
    EXPECT_EQ(room.GetTaskCfg(1)->ChooseSkinPos, ChooseSkinPos::Bottom);
    EXPECT_EQ(room.GetTaskCfg(2)->ChooseSkinPos, ChooseSkinPos::Middle);
    EXPECT_EQ(room.GetSlotCfg(55), nullptr);
    EXPECT_EQ(room.GetTaskCfg(40), nullptr);
}

}  // namespace
}  // namespace lb
