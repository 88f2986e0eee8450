// The merge energy a won level pays, on the level's success popup: the row and the counter on its strip.

#include <gtest/gtest.h>

#include <string>

#include "data/user/UserData.h"
#include "engine/scene/ScreenSpace.h"
#include "framework/ui/VTButton.h"
#include "merge/MergeSceneFixture.h"
#include "merge/lobby/MergeLevelPanels.h"
#include "puzzle/level/alerts/GameSuccessAlert.h"
#include "puzzle/level/scene/LevelLauncher.h"
#include "puzzle/model/level/GameData.h"

namespace lb::merge {
namespace {

class MergeLevelEnergy : public test::MergeSceneFixture {
  protected:
    void SetUp() override {
        MergeSceneFixture::SetUp();
        w.world.Screen().SetScreenSize({1920, 1080});
        User().SetUnlockedLevelID(kLevel);
    }
    // A win as the level scene reports it, then its popup on screen.
    GameSuccessAlert* Win(std::shared_ptr<GameData> game) {
        User().LevelCompleted(game.get());
        GameSuccessAlert* alert = GameSuccessAlert::Create(game, {});
        EXPECT_NE(alert, nullptr);
        if (alert) {
            alert->ShowInNode(&Canvas(), AlertAnimation::ScaleUp);
            Seconds(GameSuccessAlert::kReadSeconds + 0.1f);
        }
        return alert;
    }
    Object& Canvas() {
        if (!_canvas) {
            Object& canvas = w.world.CreateObject("PopupCanvas");
            canvas.Add<lb::Canvas>();
            canvas.EnsureRect();
            _canvas = &canvas;
        }
        return *_canvas;
    }
    static EnergyPanel* Panel(GameSuccessAlert& alert) {
        Object* found = alert.GetObject().Find(GameSuccessAlert::kEnergyPanel);
        return found && found->ActiveSelf() ? found->Get<EnergyPanel>() : nullptr;
    }
    static std::string RowCount(GameSuccessAlert& alert) {
        Object* count = alert.GetObject().Find("Container/Bonus/BonusEnergy/Count");
        return count && count->Get<VTText>() ? count->Get<VTText>()->TextString() : "";
    }
    static constexpr int kLevel = 30;
    Handle<Object> _canvas;
};

// The counter shows the energy from before the level until the icons land, then counts up to the record; it
// neither counts down nor offers the shop there.
TEST_F(MergeLevelEnergy, TheCounterCountsTheLevelsEnergyUpWhenItsIconsLand) {
    Merge().SetIsUnlocked(true);
    EnergyData& energy = Merge().GetEnergyData();
    energy.Use(43);  // 57
    auto game = LevelLauncher::MakeGameData(kLevel);
    const int paid = game->EnergyReward().Count();
    ASSERT_GT(paid, 0);
    GameSuccessAlert* alert = Win(game);
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(energy.RealEnergy(), 57 + paid);
    EXPECT_EQ(energy.Energy(), 57);  // held back for the flight
    EnergyPanel* panel = Panel(*alert);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->EnergyText(), "57|100");
    EXPECT_EQ(RowCount(*alert), std::to_string(paid));
    EXPECT_FALSE(panel->IsTimeShown());
    EXPECT_FALSE(panel->IsOfflineShown());
    EXPECT_FALSE(panel->PlusIcon()->GetObject().ActiveSelf());
    EXPECT_FALSE(panel->Interactable());

    alert->OnAlertClicked();
    Seconds(GameSuccessAlert::kFlightSeconds - 0.1f);
    EXPECT_EQ(panel->EnergyText(), "57|100");  // the icons are still on their way
    Seconds(0.4f);
    EXPECT_EQ(panel->EnergyText(), std::to_string(57 + paid) + "|100");
    EXPECT_EQ(energy.Energy(), 57 + paid);
}

// Whatever ends the popup before its icons land, the held-back energy shows at once and only once; a doubled
// collect event pays and shows twice the multiplied amount.
TEST_F(MergeLevelEnergy, APopupGoneBeforeTheLandingReleasesTheEnergyOnce) {
    Merge().SetIsUnlocked(true);
    EnergyData& energy = Merge().GetEnergyData();
    energy.Use(50);
    auto game = LevelLauncher::MakeGameData(kLevel);
    game->CollectionDouble = true;
    const int paid = 2 * game->GetMultiple() * game->EnergyReward().Count();
    GameSuccessAlert* alert = Win(game);
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(RowCount(*alert), std::to_string(paid));
    EXPECT_EQ(energy.RealEnergy(), 50 + paid);
    alert->GetObject().Destroy();
    Frames(2);
    EXPECT_EQ(energy.Energy(), 50 + paid);
    energy.Use(1);
    EXPECT_EQ(energy.Energy(), 49 + paid);
}

// Without the merge board, and on a magic-challenge level, the popup shows no energy at all and the row keeps
// the wider spacing of two items.
TEST_F(MergeLevelEnergy, NoEnergyWithoutTheMergeBoard) {
    auto game = LevelLauncher::MakeGameData(kLevel);
    game->IsFirstTry = false;
    GameSuccessAlert* alert = Win(game);
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(Panel(*alert), nullptr);
    EXPECT_FALSE(alert->GetObject().Find("Container/Bonus/BonusEnergy")->ActiveSelf());
    EXPECT_EQ(alert->ShownEnergy(), 0);
    EXPECT_EQ(alert->CollectEnergyAction(), 0);
    EXPECT_EQ(Merge().GetEnergyData().RealEnergy(), EnergyData::MaxEnergyCount);
}

}  // namespace
}  // namespace lb::merge
