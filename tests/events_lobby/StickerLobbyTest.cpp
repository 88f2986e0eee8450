// The sticker album as a player meets it in the lobby: its button by level, its announcements in the entry
// chain (the start leading into the album), its tap, and the state after a restart.

#include <gtest/gtest.h>

#include <vector>

#include "events/EventRecord.h"
#include "events/sticker/StickerEventData.h"
#include "events/sticker/lobby/SEAlbumAlerts.h"
#include "events/sticker/lobby/SEInfoAlerts.h"
#include "events/sticker/lobby/SEMainAlert.h"
#include "events/sticker/lobby/StickerEventButton.h"
#include "events_lobby/StickerFixture.h"
#include "framework/timers/TimePanel.h"
#include "framework/timers/TimerLabel.h"
#include "lobby/LobbyAlerts.h"
#include "lobby/MainLayer.h"

namespace lb::test {
namespace {

using Status = events::StickerEventData::EventStatus;

constexpr int kUnlockLevel = 18;  // "StickerEventLevel" as shipped
constexpr int kRunDays = 30;      // the calendar row's Duration

class StickerLobby : public StickerFixture {
  protected:
    // A new launch on the same files, with the records hung from the player as start-up does.
    void Relaunch() {
        Restart();
        RegisterFeatureRecords(User(), Config());
    }

    // The lobby entered again, as after a level: the old one gone, its chain run to its first popup.
    TestLobby& Reenter() {
        w.world.DestroyAll();
        SetUpCanvas();
        TestLobby& scene = Enter();
        Seconds(1.0f);
        return scene;
    }

    StickerEventButton* Button(TestLobby& scene) {
        VTButton* button = scene.GetMainLayer()->FeatureButton(MainButtonTag::StickerEvent);
        auto* sticker = dynamic_cast<StickerEventButton*>(button);
        return sticker && sticker->GetObject().ActiveSelf() ? sticker : nullptr;
    }

    // Closes the one open popup of its kind by its button, as the player would.
    template <class T>
    void CloseBy(const char* button) {
        auto open = Open<T>();
        ASSERT_EQ(open.size(), 1u);
        Object* pressed = open[0]->Container()->GetObject().Find(button);
        ASSERT_NE(pressed, nullptr);
        Tap(*pressed);
        Seconds(0.6f);
    }
};

TEST_F(StickerLobby, TheButtonWaitsLockedUntilTheUnlockLevelThenTheRunIsAnnouncedAndCountsDown) {
    User().SetUnlockedLevelID(14);
    TestLobby* scene = &Reenter();
    EXPECT_EQ(Button(*scene), nullptr);
    EXPECT_EQ(Sticker().Status(), Status::None);

    User().SetUnlockedLevelID(15);
    scene = &Reenter();
    StickerEventButton* button = Button(*scene);
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->IsLockedTextShown());
    EXPECT_FALSE(button->IsTimeLabelShown());
    SkipTo<SEInfoAlert>(false, 1.0f);
    EXPECT_TRUE(Open<SEInfoAlert>().empty());  // nothing to announce yet
    ASSERT_TRUE(scene->IsAutoPopupFinished());
    Tap(button->GetObject());
    Seconds(0.6f);
    auto locked = Open<SELockedAlert>();
    ASSERT_EQ(locked.size(), 1u);
    EXPECT_EQ(locked[0]->ButtonTitle(), "Opens at level 18");
    CloseBy<SELockedAlert>("Button");
    EXPECT_TRUE(Open<SELockedAlert>().empty());

    // Reaching the unlock level: the padlock comes off first, then the run is announced.
    User().SetUnlockedLevelID(kUnlockLevel);
    DataManager::SaveUserData();
    Relaunch();
    scene = &Reenter();
    EXPECT_EQ(Sticker().Status(), Status::PrepareActive);
    EXPECT_TRUE(Sticker().HasUnlockedEntry());
    Seconds(1.5f);
    SkipTo<SEInfoAlert>(false, 1.0f);
    auto start = Open<SEInfoAlert>();
    ASSERT_EQ(start.size(), 1u);
    EXPECT_FALSE(start[0]->IsEndAnnouncement());
    EXPECT_EQ(start[0]->InfoKey(), "StickerOfLove.info_1");
    EXPECT_TRUE(scene->IsAutoPopupFinished());  // the announcement is the last popup the visit's chain shows
    CloseBy<SEInfoAlert>("Button");
    EXPECT_EQ(Sticker().Status(), Status::Active);
    EXPECT_EQ(Sticker().GetRemainSeconds(), kRunDays * 86400);
    // The album follows, with its rules on this first visit of the run.
    Seconds(1.0f);
    ASSERT_EQ(Open<SEMainAlert>().size(), 1u);
    EXPECT_EQ(Open<SEHelpAlert>().size(), 1u);
    Seconds(1.5f);
    TapWorld({0.0f, 0.0f});
    Seconds(0.6f);
    EXPECT_TRUE(Open<SEHelpAlert>().empty());
    CloseBy<SEMainAlert>("CloseButton");
    EXPECT_TRUE(Open<SEMainAlert>().empty());
    // The rest of the day's popups wait for the next visit.
    Seconds(1.0f);
    EXPECT_FALSE(scene->HasPendingAutoPopup());
    EXPECT_TRUE(Open<VTAlertBase>().empty());
    button = Button(*scene);
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->IsTimeLabelShown());
    EXPECT_FALSE(button->IsLockedTextShown());

    // A restart keeps the run and announces nothing again.
    Relaunch();
    scene = &Reenter();
    EXPECT_EQ(Sticker().Status(), Status::Active);
    SkipTo<SEInfoAlert>(false, 1.0f);
    EXPECT_TRUE(Open<SEInfoAlert>().empty());
    EXPECT_NE(Button(*scene), nullptr);
}

// Mended: the lobby took the back key again when its chain ended with the start announcement, over the popup
// it had just shown, and the key did nothing there.
TEST_F(StickerLobby, TheBackKeyClosesTheStartAnnouncementThatEndsTheChain) {
    User().SetUnlockedLevelID(kUnlockLevel);
    TestLobby& scene = Reenter();
    Seconds(1.5f);
    SkipTo<SEInfoAlert>(false, 1.0f);
    ASSERT_EQ(Open<SEInfoAlert>().size(), 1u);
    ASSERT_TRUE(scene.IsAutoPopupFinished());
    Back();
    Seconds(0.6f);
    EXPECT_TRUE(Open<SEInfoAlert>().empty());
    EXPECT_EQ(Sticker().Status(), Status::Active);  // closed as by its button: the run begins
    EXPECT_TRUE(Open<QuitGameAlert>().empty());
    // The album follows with its rules over it: the key closes the rules, then the album.
    Seconds(1.5f);
    ASSERT_EQ(Open<SEMainAlert>().size(), 1u);
    ASSERT_EQ(Open<SEHelpAlert>().size(), 1u);
    Back();
    Seconds(0.6f);
    EXPECT_TRUE(Open<SEHelpAlert>().empty());
    EXPECT_EQ(Open<SEMainAlert>().size(), 1u);
    Back();
    Seconds(0.6f);
    EXPECT_TRUE(Open<SEMainAlert>().empty());
    EXPECT_TRUE(Open<QuitGameAlert>().empty());
}

TEST_F(StickerLobby, ARunThatEndsIsAnnouncedOnceAndTheButtonGoes) {
    User().SetUnlockedLevelID(20);  // before the merge garden's tour takes the chain
    Sticker().ActiveNewEvent(1);
    Clock().SetUtc(kInWindow + (kRunDays + 1) * 86400.0);  // past the run's end, well inside the window
    TestLobby* scene = &Reenter();
    SkipTo<SEInfoAlert>(false, 1.0f);
    auto end = Open<SEInfoAlert>();
    ASSERT_EQ(end.size(), 1u);
    EXPECT_TRUE(end[0]->IsEndAnnouncement());
    EXPECT_EQ(end[0]->InfoKey(), "StickerOfLove.info_2");
    // The back key closes it as its button does (the lobby, its chain ended, does not take it).
    Back();
    Seconds(0.6f);
    EXPECT_TRUE(Open<SEInfoAlert>().empty());
    EXPECT_EQ(Sticker().Status(), Status::Closed);
    EXPECT_EQ(Button(*scene), nullptr);

    // The calendar window is still open, but a player gets one run of it.
    Relaunch();
    scene = &Reenter();
    SkipTo<SEInfoAlert>(false, 1.0f);
    EXPECT_TRUE(Open<SEInfoAlert>().empty());
    EXPECT_EQ(Button(*scene), nullptr);
}

}  // namespace
}  // namespace lb::test
