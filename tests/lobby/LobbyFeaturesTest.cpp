#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "framework/ui/AlertPieces.h"
#include "framework/ui/BaseUIPanel.h"
#include "lobby/LobbyFeatures.h"
#include "lobby/LobbyFixture.h"
#include "lobby/MainButtons.h"
#include "services/store/IAPProduct.h"

namespace lb {
namespace {

using Tag = MainLayer::ButtonTag;
using test::TestLobby;

// What the features registered below saw. The registrations replace the features' own for one test.
struct Seen {
    std::vector<int> asked;  // the slots in the order the chain asked them
    int roomGuideBefore = -1;
    TestLobby* tapped = nullptr;
    int taps = 0;
    bool retire = false;
};
Seen* g_seen = nullptr;

class LobbyFeatures : public test::LobbyFixture {
  protected:
    void SetUp() override {
        test::LobbyFixture::SetUp();
        g_seen = &seen;
    }
    void TearDown() override {
        g_seen = nullptr;
        test::LobbyFixture::TearDown();
    }
    Seen seen;
};

// Asks once in its slot, shows a popup the first time it is asked and passes on afterwards.
template <ChainSlot slot>
bool AskedOnce(MainScene& scene) {
    g_seen->asked.push_back(static_cast<int>(slot));
    if (slot == ChainSlot::MergeGuide) {
        g_seen->roomGuideBefore = static_cast<TestLobby&>(scene).roomGuideAsked;
    }
    const auto times = std::count(g_seen->asked.begin(), g_seen->asked.end(), static_cast<int>(slot));
    return times == 1 && scene.ShowChainAlert(ReconfirmAlert::Create(scene.GetWorld()), true);
}

TEST_F(LobbyFeatures, ARegisteredCheckRunsInItsSlotAndItsPopupResumesTheChain) {
    const LobbyChainCheck merge(ChainSlot::MergeGuide, AskedOnce<ChainSlot::MergeGuide>, Registration::Replacing);
    const LobbyChainCheck offer(ChainSlot::SpecialOffer, AskedOnce<ChainSlot::SpecialOffer>, Registration::Replacing);
    TestLobby& scene = Enter();
    Seconds(1.0f);
    // Slot 6 comes after the room guide (5) and stops the chain with its popup; slot 27 waits.
    EXPECT_EQ(seen.asked, (std::vector<int>{6}));
    EXPECT_EQ(seen.roomGuideBefore, 1);
    EXPECT_FALSE(scene.IsAutoPopupFinished());
    ASSERT_EQ(scene.ShowingGameAlertCount(), 1u);

    std::vector<ReconfirmAlert*> open;
    w.world.FindComponents(open, false);
    ASSERT_EQ(open.size(), 1u);
    open[0]->DismissAlert();
    Seconds(1.0f);
    // The resumed chain asks slot 6 again, then reaches 27, whose popup stops it once more.
    EXPECT_EQ(seen.asked, (std::vector<int>{6, 6, 27}));
    EXPECT_FALSE(scene.IsAutoPopupFinished());
}

TEST_F(LobbyFeatures, TheLiveEventsSlotsShowNothingInTheMagicChallengeScene) {
    const LobbyChainCheck race(ChainSlot::RaceChallenge, AskedOnce<ChainSlot::RaceChallenge>, Registration::Replacing);
    const LobbyChainCheck piggy(ChainSlot::PiggyBank, AskedOnce<ChainSlot::PiggyBank>, Registration::Replacing);
    Enter(SceneType::MagicChallenge);
    Seconds(0.5f);
    EXPECT_EQ(seen.asked, (std::vector<int>{static_cast<int>(ChainSlot::PiggyBank)}));
}

// The message button counts nothing down: only its title stands under its letter, not an empty count-down over it.
TEST_F(LobbyFeatures, TheMessageButtonShowsItsTitleAlone) {
    Enter();
    MessageButton* message = MessageButton::Create(w.world);
    ASSERT_NE(message, nullptr);
    EXPECT_TRUE(message->IsTitleShown());
    EXPECT_FALSE(message->IsTimeLabelShown());
}

// A race button made of the message button's template.
VTButton* BuildRace(MainLayer&, World& world) {
    return MessageButton::Create(world);
}
void RaceTapped(MainScene& scene) {
    g_seen->tapped = &static_cast<TestLobby&>(scene);
    ++g_seen->taps;
}
bool RaceOver(VTButton&, const IAPTransaction*) {
    return g_seen->retire;
}

TEST_F(LobbyFeatures, ARegisteredButtonStandsInItsColumnAndItsTapReachesItsHandler) {
    const LobbyHudButton button(Tag::RaceChallenge, BuildRace, RaceOver, Registration::Replacing);
    const LobbyTapHandler handler(Tag::RaceChallenge, RaceTapped, Registration::Replacing);
    TestLobby& scene = Enter();
    Seconds(0.5f);
    MainLayer* hud = scene.GetMainLayer();
    VTButton* race = hud->FeatureButton(Tag::RaceChallenge);
    ASSERT_NE(race, nullptr);
    EXPECT_EQ(race->GetObject().Parent(), &hud->LeftUI()->GetObject());
    const auto& left = hud->LeftActiveButtons();
    ASSERT_FALSE(left.empty());
    EXPECT_EQ(left.back().Get(), race);

    Tap(race->GetObject());
    EXPECT_EQ(scene.taps, (std::vector<Tag>{Tag::RaceChallenge}));
    EXPECT_EQ(seen.taps, 1);
    EXPECT_EQ(seen.tapped, &scene);

    // Under a lobby popup the tap reaches nobody.
    scene.ShowGameAlert(ReconfirmAlert::Create(w.world), false);
    Seconds(0.5f);
    hud->MainButtonAction(Tag::RaceChallenge);
    EXPECT_EQ(seen.taps, 1);

    // An ended race loses its button when the HUD shows again.
    hud->ShowUI(false);
    EXPECT_TRUE(race->GetObject().ActiveSelf());
    seen.retire = true;
    hud->ShowUI(false);
    EXPECT_FALSE(race->GetObject().ActiveSelf());
}

}  // namespace
}  // namespace lb
