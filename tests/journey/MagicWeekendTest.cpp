// A magic-challenge weekend at level 101: on Thursday morning the room's start popup counts down to the end of
// Sunday, and its play leads into the challenge's garden, whose rules show once; three challenge levels won by the
// bot grow the flower and open the first box, while the main level, the main lives and the collect event stay as
// they were; a lost level takes a hat; the game closed and opened again keeps the challenge where it was; on
// Saturday the rest of the ladder opens the second and the third box, and the end popup follows the last.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/user/UserData.h"
#include "economy/LivesData.h"
#include "events/collect/CollectEventData.h"
#include "journey/MagicGarden.h"

namespace lb::dev {
namespace {

class MagicWeekend : public MagicGarden {};

TEST_F(MagicWeekend, ThursdaysStartPopupThreeWinsAndABoxALostHatAndSaturdaysLastBoxes) {
    Play([&] {
        // Thursday 10:00.
        Do("clock +" + std::to_string(static_cast<int>(3 * kDay)));
        StartAt({.level = 101, .coins = 1500, .stars = 0, .building = 3, .room = 1, .tasksDone = 2});
        WaitFor("the room", [](const Screen& s) { return s.scene == kRoom; });
        const Screen start =
            AnswerPopupsUntil("the challenge's start popup", [](const Screen& s) { return s.Has(kStartPlay); });
        Snap("magic-start");
        EXPECT_EQ(Magic().ChallengeID(), 1);
        EXPECT_EQ(Magic().CurrentLife(), 3);
        EXPECT_EQ(Magic().CurrentLevelID(), 1);
        EXPECT_NEAR(Magic().GetRemainSeconds(), kWindow, 120.0);
        ExpectNoRawTexts(start);
        Tap(kStartPlay);
        WaitFor("the garden", [](const Screen& s) { return s.scene == kMagicScene; });
        SettleGarden();
        EXPECT_EQ(_helps, 1);
        Snap("magic-garden");
        const int mainLevel = User().UnlockedLevelID();
        const int32_t mainLives = User().LivesData()->Lives();
        const int collected = User().CollectEventData() ? User().CollectEventData()->CurrentCollect() : 0;
        for (int won = 1; won <= 3; ++won) {
            PlayChallengeLevel(true);
            SettleGarden();
            EXPECT_EQ(FlowerClip(), "Collect_" + std::to_string(won));
            Snap("magic-garden-after-" + std::to_string(won));
        }
        EXPECT_EQ(_boxes, std::vector<int>{1});
        EXPECT_EQ(User().UnlockedLevelID(), mainLevel);
        EXPECT_EQ(User().LivesData()->Lives(), mainLives);
        EXPECT_EQ(User().CollectEventData() ? User().CollectEventData()->CurrentCollect() : 0, collected);
        PlayChallengeLevel(false);
        Tap("GameFailAlertMC/Container/CloseButton");
        WaitFor("back in the garden", [](const Screen& s) { return s.scene == kMagicScene; });
        SettleGarden();
        EXPECT_EQ(Magic().CurrentLife(), 2);
        EXPECT_EQ(User().LivesData()->Lives(), mainLives);
        Snap("magic-garden-two-hats");

        // Closed and opened again an hour later: the room, and the challenge where it was.
        Do("clock +3600");
        Do("restart");
        WaitFor("the room after the restart", [](const Screen& s) { return s.scene == kRoom; });
        SettleLobby();
        Tap(kMagicButton);
        WaitFor("the garden again", [](const Screen& s) { return s.scene == kMagicScene; });
        SettleGarden();
        EXPECT_EQ(_helps, 1);
        EXPECT_EQ(Magic().CurrentLevelID(), 4);
        EXPECT_EQ(Magic().CurrentLife(), 2);
        EXPECT_EQ(FlowerClip(), "Idle_3");
        EXPECT_EQ(Map()->GiftBoxes().size(), 2u);
        EXPECT_TRUE(Look().Shows("Level 4"));
        Snap("magic-garden-after-restart");
        Tap("MainLayer/BottomUI/BackButton");
        WaitFor("the room", [](const Screen& s) { return s.scene == kRoom; });
        SettleLobby();

        // Saturday: the rest of the ladder; boxes after levels 6 and 8, and the end popup a second after the last.
        Do("clock +" + std::to_string(static_cast<int>(2 * kDay - 3600)));
        Do("restart");
        WaitFor("the room on Saturday", [](const Screen& s) { return s.scene == kRoom; });
        SettleLobby();
        Tap(kMagicButton);
        WaitFor("the garden on Saturday", [](const Screen& s) { return s.scene == kMagicScene; });
        SettleGarden();
        for (int level = 4; level <= 8; ++level) {
            PlayChallengeLevel(true);
            SettleGarden();
        }
        EXPECT_EQ(_boxes, (std::vector<int>{1, 2, 3}));
        EXPECT_EQ(Magic().CurrentLevelID(), 9);
        const Screen end = WaitForControl("MCEndAlert/Container/CloseButton");
        Wait(1);
        Snap("magic-end");
        EXPECT_TRUE(end.Shows("The magic challenge is over. A new one begins on Thursday!")) << end.Describe();
        Tap("MCEndAlert/Container/CloseButton");
        WaitFor("the room after the challenge", [](const Screen& s) { return s.scene == kRoom; });
        SettleLobby();
        EXPECT_FALSE(Look().Has(kMagicButton));
        EXPECT_EQ(User().UnlockedLevelID(), mainLevel);
        Snap("room-after-the-challenge");

        // Sunday, and the next Thursday: the finished challenge stays over to the end of its window, and the next
        // one plays the second set of levels.
        Do("clock +" + std::to_string(static_cast<int>(kDay)));
        Do("restart");
        WaitFor("the room on Sunday", [](const Screen& s) { return s.scene == kRoom; });
        SettleLobby();
        EXPECT_FALSE(Look().Has(kMagicButton));
        Do("clock +" + std::to_string(static_cast<int>(4 * kDay)));
        Do("restart");
        WaitFor("the room next Thursday", [](const Screen& s) { return s.scene == kRoom; });
        AnswerPopupsUntil("the next challenge's start popup", [](const Screen& s) { return s.Has(kStartPlay); });
        EXPECT_EQ(Magic().ChallengeID(), 2);
        EXPECT_EQ(Magic().CurrentLife(), 3);
        EXPECT_FALSE(Magic().CanClaimReward());
        Snap("magic-next-thursday");
    });
}
}  // namespace
}  // namespace lb::dev
