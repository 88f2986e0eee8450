// The unbox game on its shipped template over broken room 2's unbox task: boxes on the task's slots, taps
// that must begin and end on the same closed box, the pointing hand and its two-second return, the wait
// for the room after the last box, and the skip.
#include <vector>

#include "rooms/minigame/BrokenRoomUnboxSet.h"
#include "rooms_minigame/MiniGameFixture.h"

namespace lb::test {
namespace {

class UnboxGameTest : public MiniGameFixture {
  protected:
    BrokenRoomUnboxSet& StartUnbox() {
        MiniGameHost host = HostFor(2, 5);
        host.onBoxOpened = [this](int slot) {
            opened.push_back(slot);
            return answer;
        };
        auto* game = dynamic_cast<BrokenRoomUnboxSet*>(Start(TaskType::Unbox, host));
        EXPECT_NE(game, nullptr);
        return *game;
    }
    static UnboxInfo& Box(BrokenRoomUnboxSet& set, int slot) {
        for (const auto& box : set.Boxes()) {
            if (box->ItemNodeID() == slot) {
                return *box;
            }
        }
        throw std::runtime_error("no box");
    }
    static glm::vec2 At(UnboxInfo& box) { return box.GetObject().WorldPosition(); }

    std::vector<int> opened;
    float answer = 0.5f;
};

TEST_F(UnboxGameTest, EachTapOnABoxOpensItsSlotAndTheHandComesBackToAClosedBoxAfterTwoIdleSeconds) {
    BrokenRoomUnboxSet& set = StartUnbox();
    ASSERT_EQ(set.Boxes().size(), 2u);
    UnboxInfo& five = Box(set, 5);
    UnboxInfo& six = Box(set, 6);
    // Each box stands where the room shows the slot's packed box (room units at the room's scale).
    EXPECT_NEAR(five.GetObject().LocalPosition2D().x, 830.0f, 1e-3f);
    ASSERT_TRUE(set.IsGuideShown());
    ASSERT_NE(set.GuideTarget(), nullptr);
    Frames(1);

    Press(At(five));  // pressed on one box, released on the other: neither opens
    EXPECT_FALSE(set.IsGuideShown());
    Release(At(six));
    EXPECT_TRUE(opened.empty());

    Press({0.0f, 4.0f});  // a press on no box is refused
    Release({0.0f, 4.0f});
    Press(At(five));
    MoveTo({0.0f, 0.0f});  // leaving the box in between does not matter
    Release(At(five));
    EXPECT_EQ(opened, std::vector<int>{5});
    EXPECT_TRUE(five.IsOpened());
    Press(At(five));  // an open box takes no tap
    Release(At(five));
    EXPECT_EQ(opened, std::vector<int>{5});

    Seconds(1.8f);
    EXPECT_FALSE(set.IsGuideShown());
    Seconds(0.3f);
    ASSERT_TRUE(set.IsGuideShown());
    EXPECT_EQ(set.GuideTarget(), &six);  // the only closed box left

    answer = 1.2f;
    Press(At(six));
    Release(At(six));
    EXPECT_EQ(opened, (std::vector<int>{5, 6}));
    EXPECT_FALSE(set.UpdateInput());
    Seconds(1.1f);
    EXPECT_FALSE(set.Ending());
    Seconds(0.2f);
    EXPECT_TRUE(set.Ending());  // the title plays, then the end
    Seconds(2.2f);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(set.IsGuideShown());
}

TEST_F(UnboxGameTest, ASkipOpensEveryClosedBoxInOrderAndEndsOnceWithoutTheTitle) {
    BrokenRoomUnboxSet& set = StartUnbox();
    Press(At(Box(set, 6)));
    Release(At(Box(set, 6)));
    set.SkipButtonAction();
    EXPECT_EQ(opened, (std::vector<int>{6, 5}));
    Frames(2);
    EXPECT_EQ(ends, 1);
    set.SkipButtonAction();
    Frames(2);
    EXPECT_EQ(ends, 1);
}

TEST_F(UnboxGameTest, TheHandsIdleWaitEndsWithTheGame) {
    BrokenRoomUnboxSet& set = StartUnbox();
    Press(At(Box(set, 5)));
    Release(At(Box(set, 5)));  // the two-second wait starts
    set.GetObject().Destroy();
    Seconds(2.5f);  // nothing of the gone game runs: any use of it would be reported
    EXPECT_EQ(w.world.Find("BuildingCanvas/BrokenRoomUnboxSet", true), nullptr);
}

TEST_F(UnboxGameTest, AFinishedGameLeftOverTheRoomTakesNoTapsFromTheNextOne) {
    MiniGameHost host = HostFor(2, 5);
    std::vector<int> later;
    host.onBoxOpened = [&later](int slot) {
        later.push_back(slot);
        return 0.0f;
    };
    auto* next = dynamic_cast<BrokenRoomUnboxSet*>(CreateMiniGame(TaskType::Unbox, host));
    ASSERT_NE(next, nullptr);
    BrokenRoomUnboxSet& done = StartUnbox();  // drawn over the next game, its boxes in the same places
    done.SkipButtonAction();
    Frames(2);
    next->StartGame();
    Press(At(Box(*next, 5)));
    Release(At(Box(*next, 5)));
    EXPECT_EQ(later, std::vector<int>{5});
}

TEST_F(UnboxGameTest, ACellarOfFourPackedBoxesShowsAndOpensAllFour) {
    MiniGameHost host = HostFor(4, 5);
    host.onBoxOpened = [this](int slot) {
        opened.push_back(slot);
        return 0.0f;
    };
    auto* set = dynamic_cast<BrokenRoomUnboxSet*>(Start(TaskType::Unbox, host));
    ASSERT_NE(set, nullptr);
    ASSERT_EQ(set->Boxes().size(), 4u);
    for (int slot : {5, 6, 7, 8}) {
        Press(At(Box(*set, slot)));
        Release(At(Box(*set, slot)));
    }
    EXPECT_EQ(opened, (std::vector<int>{5, 6, 7, 8}));
    Seconds(2.5f);  // the success title, then the end
    EXPECT_EQ(ends, 1);
}

}  // namespace
}  // namespace lb::test
