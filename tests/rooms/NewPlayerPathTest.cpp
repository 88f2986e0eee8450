// A brand-new player from the first launch to the first ordinary room, on the shipped configuration, with the
// game restarted after every step: each step must find what the step before it saved.
#include <gtest/gtest.h>

#include "data/coding/VTDecoder.h"
#include "data/coding/VTEncoder.h"
#include "economy/DelayedBalance.h"
#include "economy/TulipData.h"
#include "rooms/ContentFixture.h"
#include "rooms/model/StoryData.h"
#include "rooms/model/TaskRules.h"

namespace lb::test {
namespace {

class NewPlayerPath : public ContentFixture {
  protected:
    // A restart: the configuration and the story are read again, the wallets through their saved form.
    void Restart() {
        _story.reset();
        NewConfig();
        _story = StoryData::Load();
        _tulips = RoundTrip(_tulips);
        _stars = RoundTrip(_stars);
    }
    template <typename T>
    static T RoundTrip(const T& record) {
        VTEncoder encoder;
        record.EncodeWithCoder(encoder);
        JsonDataPtr root;
        EXPECT_TRUE(JsonData::Parse(WriteCodedJson(encoder.EncodeDic()).value_or("{}"), root));
        T read;
        read.InitWithCoder(VTDecoder(root.get()));
        return read;
    }
    std::shared_ptr<RoomData> Broken() { return _story->CurrentRoom(StoryBuildingType::Broken); }
    std::shared_ptr<TaskData> Task(int id) { return Broken()->GetTaskData(id); }
    PayResult Pay(int id) {
        return TaskRules::PayTask(*Broken(), *Task(id), _tulips, [] {});
    }

    std::shared_ptr<StoryData> _story = StoryData::Load();
    TulipData _tulips;
    StarData _stars;
};

TEST_F(NewPlayerPath, SurvivesARestartAfterEveryStep) {
    // First launch: the player begins in broken room 1.
    _story = StoryData::Load();
    EXPECT_EQ(_tulips.Tulips(), 6);
    EXPECT_EQ(_stars.Stars(), 1);
    _story->BrokenGuideData().BegunWithBroken();
    _story->SetCurrentBuildingType(StoryBuildingType::Broken);
    ASSERT_TRUE(_story->Save());
    Restart();
    ASSERT_EQ(_story->BuildingType(), StoryBuildingType::Broken);
    ASSERT_TRUE(_story->BrokenGuideData().IsBeginingScene());

    // Set-up of the scene: the room is unlocked and written; the opening plot is pending.
    Broken()->SyncSlot();
    ASSERT_TRUE(Broken()->Unlock());
    Restart();
    ASSERT_TRUE(Broken()->IsUnlock());
    ASSERT_EQ(Broken()->GetPlotData(0)->Status(), PlotStatus::None);
    Broken()->GetPlotData(0)->SetStatus(PlotStatus::Skipped);
    ASSERT_TRUE(Broken()->Save());
    Restart();
    ASSERT_EQ(Broken()->GetPlotData(0)->Status(), PlotStatus::Skipped);

    // Task 1 is the free log game; quitting during it replays it without payment and with the old pictures.
    ASSERT_TRUE(TaskRules::IsFreeStart(*Task(1)));
    ASSERT_TRUE(TaskRules::StartTask(*Broken(), *Task(1)));
    Restart();
    ASSERT_EQ(Task(1)->Status(), TaskStatus::Activated);
    Broken()->SyncSlot();
    EXPECT_EQ(Broken()->GetSlotData(Task(1)->TaskCfg()->SlotID)->SelectedSkinID(), 0);
    ASSERT_TRUE(TaskRules::StartTask(*Broken(), *Task(1)));
    TaskRules::CompleteTask(*Broken(), *Task(1));
    EXPECT_EQ(TaskRules::CheckBrokenRoomEnd(*Broken(), _story->BrokenGuideData(), _tulips.Tulips(), 1),
              BrokenRoomEnd::LogActivityCompleted);
    Restart();
    ASSERT_EQ(Task(1)->Status(), TaskStatus::Completed);
    Broken()->SyncSlot();
    EXPECT_EQ(Broken()->GetSlotData(Task(1)->TaskCfg()->SlotID)->SelectedSkinID(), 1);

    // The priced tasks spend the six tulips; the last of them leaves none and the play hint is due.
    int paid = 0;
    while (_tulips.Tulips() > 0) {
        auto next = std::find_if(Broken()->Tasks().begin(), Broken()->Tasks().end(),
                                 [](const auto& entry) { return entry.second->Status() == TaskStatus::Unlocked; });
        ASSERT_NE(next, Broken()->Tasks().end());
        int id = next->first;
        ASSERT_EQ(Pay(id), PayResult::Paid) << id;
        ++paid;
        Restart();
        ASSERT_EQ(Task(id)->Status(), TaskStatus::Completed) << id;
    }
    EXPECT_EQ(paid, 3);
    EXPECT_EQ(TaskRules::CheckBrokenRoomEnd(*Broken(), _story->BrokenGuideData(), _tulips.Tulips(), 0),
              BrokenRoomEnd::ShowLevelHint);

    // The play button: indicated, then the level started; each is kept.
    _story->BrokenGuideData().SetStep(BrokenRoomGuideStep::StartLevel);
    _story->BrokenGuideData().DidIndicateStartLevel();
    ASSERT_TRUE(_story->Save());
    Restart();
    ASSERT_TRUE(_story->BrokenGuideData().IndicatedStartLevel());
    _story->BrokenGuideData().DidStartLevel();
    ASSERT_TRUE(_story->Save());
    Restart();
    ASSERT_TRUE(_story->BrokenGuideData().StartedLevel());

    // Wins pay tulips and stars until the room is done; the reward is claimed once.
    for (int guard = 0; guard < 40 && !Broken()->CheckCompletedAllTasks(); ++guard) {
        _tulips.Add(2, false);
        _stars.Add(1, false);
        for (const auto& [id, task] : Broken()->Tasks()) {
            if (task->Status() == TaskStatus::Unlocked && task->TaskCfg()->Price <= _tulips.Tulips()) {
                ASSERT_EQ(Pay(id), PayResult::Paid);
                break;
            }
        }
        Restart();
    }
    ASSERT_TRUE(Broken()->CheckCompletedAllTasks());
    EXPECT_EQ(TaskRules::CheckBrokenRoomEnd(*Broken(), _story->BrokenGuideData(), 0, 500),
              BrokenRoomEnd::DesignCompleted);
    int grants = 0;
    Broken()->ClaimReward([&](const std::vector<RewardPtr>& rewards) { grants += static_cast<int>(rewards.size()); });
    Restart();
    ASSERT_TRUE(Broken()->DidClaimReward());
    EXPECT_GT(grants, 0);
    EXPECT_FALSE(_story->CheckUnlockNewBrokenRoom(Broken(), 1));  // room 2 waits for its level

    // The exit: the main line and its first room, where the room tutorial is due.
    _story->BrokenGuideData().DidFinished();
    _story->SetCurrentRoom(StoryBuildingType::Main, 1, 1);
    ASSERT_TRUE(_story->Save());
    Restart();
    ASSERT_EQ(_story->BuildingType(), StoryBuildingType::Main);
    ASSERT_TRUE(_story->BrokenGuideData().IsFinished());
    auto room = _story->CurrentRoom(StoryBuildingType::Main);
    ASSERT_TRUE(room->IsUnlock());
    ASSERT_FALSE(_story->RoomGuideData().IsFinished());
    auto guideTask = room->GetTaskData(_story->RoomGuideData().GuideTaskID());
    ASSERT_EQ(guideTask->Status(), TaskStatus::Unlocked);
    ASSERT_GE(_stars.Stars(), guideTask->TaskCfg()->Price);

    // The room tutorial: pay task 3, choose a skin, then the play button finishes it.
    ASSERT_EQ(TaskRules::PayTask(*room, *guideTask, _stars, [] {}), PayResult::Paid);
    Restart();
    room = _story->CurrentRoom(StoryBuildingType::Main);
    guideTask = room->GetTaskData(3);
    ASSERT_EQ(guideTask->Status(), TaskStatus::Activated);
    room->GetSlotData(guideTask->TaskCfg()->SlotID)->SetSelectedSkinID(1);
    TaskRules::CompleteTask(*room, *guideTask);
    _story->RoomGuideData().DidFinished();
    ASSERT_TRUE(_story->Save());
    Restart();
    room = _story->CurrentRoom(StoryBuildingType::Main);
    EXPECT_EQ(room->GetTaskData(3)->Status(), TaskStatus::Completed);
    EXPECT_EQ(room->GetSlotData(room->GetTaskData(3)->TaskCfg()->SlotID)->SelectedSkinID(), 1);
    EXPECT_TRUE(_story->RoomGuideData().IsFinished());
}

}  // namespace
}  // namespace lb::test
