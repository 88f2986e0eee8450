/*
 * These tests run the promotion of another game through a real lobby, with a fake host that
 * answers whether that game is installed and records what it is asked to open. The manager and the
 * host are reached through static instances, so the fixture sets both before a lobby is entered
 * and clears them afterwards. Return() replaces lobby and manager together, so the day's showing
 * and the last figure must carry over outside the manager object.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Label.h"
#include "framework/ui/VTButton.h"
#include "framework/ui/VTRawImageWebp.h"
#include "lobby/LobbyFixture.h"
#include "lobby/MainLayer.h"
#include "services/promotion/PromoteAlert.h"
#include "services/promotion/PromoteManager.h"

namespace lb {
namespace {

using test::TestLobby;

// The host's answers about the other game, and what was asked of it.
struct FakeApps final : PromoteApps {
    // Read on each query, so a test can change the answer between two lobbies.
    bool installed = false;
    // One entry per request, verb first, such as "store games.plum"; the store call's flag is not
    // recorded.
    std::vector<std::string> calls;
    bool IsInstallApp(const std::string&) override { return installed; }
    void OpenInstalledApp(const std::string& scheme) override { calls.push_back("open " + scheme); }
    void ShowStore(const std::string& id, bool) override { calls.push_back("store " + id); }
};

class Promotion : public test::LobbyFixture {
  protected:
    void SetUp() override {
        LobbyFixture::SetUp();
        _manager = std::make_unique<PromoteManager>(
            std::string(R"([{"AppID": "games.plum", "UrlScheme": "plum", "Image": "plumbook"}])"));
        PromoteManager::SetInstance(_manager.get());
        PromoteApps::SetInstance(&apps);
    }
    // The instances are cleared before the manager is freed and the base fixture goes down, so
    // neither is left pointing at a dead object.
    void TearDown() override {
        PromoteApps::SetInstance(nullptr);
        PromoteManager::SetInstance(nullptr);
        _manager.reset();
        LobbyFixture::TearDown();
    }
    // A fresh lobby after a level, on a new manager over the same files, as after a restart.
    TestLobby& Return() {
        // Everything from the earlier lobby dies here, so scene, alert and button pointers taken
        // before this call must not be used after it.
        w.world.DestroyAll();
        Frames(1);
        SetUpCanvas();
        _manager = std::make_unique<PromoteManager>(
            std::string(R"([{"AppID": "games.plum", "UrlScheme": "plum", "Image": "plumbook"}])"));
        // The assignment above freed the old manager, so the instance has to move to the new one
        // before Enter() builds a lobby.
        PromoteManager::SetInstance(_manager.get());
        TestLobby& scene = Enter();
        Seconds(1.0f);
        return scene;
    }
    // Returns the first promotion popup in the container, or null. One that is still closing
    // counts too, which is why the tests wait a second after closing before they look again.
    PromoteAlert* Showing(const TestLobby& scene) {
        Object& alerts = scene.GameAlertContainer()->GetObject();
        for (std::size_t i = 0; i < alerts.ChildCount(); ++i) {
            if (auto* alert = alerts.Child(i).Get<PromoteAlert>()) {
                return alert;
            }
        }
        return nullptr;
    }
    // A wrong path or a node without a label gives an empty text instead of a crash.
    static std::string TextOf(const PromoteAlert& alert, const char* path) {
        Object* node = alert.Container()->GetObject().Find(path);
        Label* label = node ? node->Get<Label>() : nullptr;
        return label ? label->Text() : std::string();
    }

    FakeApps apps;

  private:
    std::unique_ptr<PromoteManager> _manager;
};

TEST_F(Promotion, ThePopupBuildsCleanlyWithItsPicturesAndTexts) {
    EXPECT_EQ(loader.Check(PromoteAlert::kAddress), 0);
    for (int figure : {1, 2}) {
        SCOPED_TRACE(figure);
        PromoteAlert* alert = PromoteAlert::Create(w.world, figure);
        ASSERT_NE(alert, nullptr);
        auto* picture = alert->Container()->GetObject().Find("Figure")->Get<VTRawImageWebp>();
        EXPECT_EQ(picture->WebpAssetKey(), PromoteAlert::FigureAddress(figure));
        EXPECT_NE(picture->Texture(), nullptr);
        EXPECT_NE(alert->Container()->GetObject().Find("Bg")->Get<VTRawImageWebp>()->Texture(), nullptr);
        const std::string info = TextOf(*alert, "Info");
        // The placeholder must have been filled in, while the size tag stays in the text.
        EXPECT_EQ(info.find("{0}"), std::string::npos) << info;
        EXPECT_NE(info.find("<size=56>"), std::string::npos) << info;
        EXPECT_EQ(TextOf(*alert, "TitlePlate/TitleLabel").find("Promote."), std::string::npos);
        EXPECT_EQ(TextOf(*alert, "PlayNowButton/ButtonTitle").find("Promote."), std::string::npos);
        alert->GetObject().Destroy();
    }
}

TEST_F(Promotion, PopsAtLevelFifteenOnceADayWithTheOtherFigureAndTheButtonShowsItAnyTime) {
    // Level 14 is the last one below the threshold: neither the popup nor its button may show.
    User().SetUnlockedLevelID(14);
    TestLobby& early = Enter();
    Seconds(1.0f);
    EXPECT_EQ(Showing(early), nullptr);
    EXPECT_FALSE(early.GetMainLayer()->PromoteButton()->GetObject().ActiveSelf());

    User().SetUnlockedLevelID(15);
    TestLobby& scene = Return();
    PromoteAlert* alert = Showing(scene);
    ASSERT_NE(alert, nullptr);
    const int first = alert->FigureID();
    alert->PlayNowAction();
    EXPECT_EQ(apps.calls, std::vector<std::string>{"store games.plum"});
    EXPECT_EQ(Showing(scene), alert);  // the popup stays open
    alert->CloseButtonAction();
    Seconds(1.0f);
    EXPECT_EQ(Showing(scene), nullptr);

    TestLobby& again = Return();  // the same day: no second showing by itself
    EXPECT_EQ(Showing(again), nullptr);
    VTButton* button = again.GetMainLayer()->PromoteButton();
    ASSERT_TRUE(button->GetObject().ActiveSelf());
    again.OnClickMainButton(MainLayer::ButtonTag::Promote);
    Seconds(1.0f);
    ASSERT_NE(Showing(again), nullptr);
    const int manual = Showing(again)->FigureID();
    // The figures are 1 and 2, so 3 minus one gives the other: after 1 comes 2, after 2 comes 1.
    EXPECT_EQ(manual, 3 - first);
    Showing(again)->CloseButtonAction();
    Seconds(1.0f);

    Clock().Advance(12 * 3600);  // past local midnight
    TestLobby& tomorrow = Return();
    ASSERT_NE(Showing(tomorrow), nullptr);
    // The showing by button counts in the alternation as well: with 1 first and 2 by hand, the
    // next day brings 1 again.
    EXPECT_EQ(Showing(tomorrow)->FigureID(), 3 - manual);

    apps.installed = true;  // once the other game is there, it is no longer promoted
    TestLobby& installed = Return();
    EXPECT_FALSE(installed.GetMainLayer()->PromoteButton()->GetObject().ActiveSelf());
}

}  // namespace
}  // namespace lb
