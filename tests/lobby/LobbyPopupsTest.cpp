/*
 * Drives the lobby's popups through the calls their buttons make and checks what is stored, paid,
 * posted or opened as a result. Most tests prepare the user or app data, enter a test lobby, let
 * simulated time run so that the popup appears, and then look it up in the scene's alert
 * container. The language list is tested in a bare parent without a lobby, and the mail and link
 * checks need no popup at all. Ads, analytics and the exit handler are process-wide, so a test
 * that sets one puts it back before it ends.
 */
#include <gtest/gtest.h>

#include "data/DataConstant.h"
#include "data/app/AppInfo.h"
#include "data/app/AppSettings.h"
#include "data/config/DataConfig.h"
#include "economy/DelayedBalance.h"
#include "economy/views/CurrencyPanels.h"
#include "engine/ui/Label.h"
#include "framework/app/VTAppUtil.h"
#include "framework/system/LobbyLinks.h"
#include "framework/system/VTAppHelper.h"
#include "framework/ui/VTImage.h"
#include "lobby/LobbyAlerts.h"
#include "lobby/LobbyFixture.h"
#include "lobby/SettingsAlerts.h"
#include "platform/desktop/DesktopAnalytics.h"
#include "puzzle/level/Booster.h"
#include "puzzle/level/alerts/UnlockBoosterAlert.h"
#include "services/analytics/TAManager.h"
#include "services_ads/AdFixture.h"

namespace lb {
namespace {

using test::TestLobby;

class LobbyPopups : public test::LobbyFixture {
  protected:
    // Walks the direct children of the alert container and returns the first that carries a T, or
    // null when there is none. A popup being dismissed may still be found until its object has
    // gone, so tests let time run before they expect null.
    template <class T>
    T* Showing(const TestLobby& scene) {
        for (std::size_t i = 0; i < scene.GameAlertContainer()->GetObject().ChildCount(); ++i) {
            if (T* alert = scene.GameAlertContainer()->GetObject().Child(i).Get<T>()) {
                return alert;
            }
        }
        return nullptr;
    }
    // The language list with every offered language, shown on its own.
    LanguagesAlert* ShowLanguageList() {
        // The offered languages are set before the list is created, because showing it later does
        // not fill it again.
        languages.SetDefaultSupportLanguages();
        LanguagesAlert* list = LanguagesAlert::Create(w.world);
        if (list) {
            Object& parent = w.world.CreateObject("Parent");
            parent.EnsureRect();
            list->ShowInNode(&parent, AlertAnimation::None);  // showing does not list the languages a second time
        }
        return list;
    }
};

TEST_F(LobbyPopups, EveryTemplateBuildsCleanly) {
    for (const char* address :
         {QuitGameAlert::kAddress, NoNetworkAlert::kAddress, UpdateRemindAlert::kAddress, UpdateRewardAlert::kAddress,
          MainSettingsAlert::kAddress, LanguagesAlert::kAddress, AboutGameAlert::kAddress}) {
        // Zero is the result of a template that builds without problems; the address is streamed
        // so that a failure names the template.
        EXPECT_EQ(loader.Check(address), 0) << address;
    }
}

TEST_F(LobbyPopups, TheBackKeyInAnIdleLobbyAsksAndQuittingSavesFirst) {
    TestLobby& scene = Enter();
    Seconds(0.5f);
    bool exited = false;
    // The handler replaces the real exit, so QuitAction can run to its end inside the test
    // process.
    VTAppUtil::SetExitHandler([&] { exited = true; });
    Back();
    auto* quit = Showing<QuitGameAlert>(scene);
    ASSERT_NE(quit, nullptr);
    Seconds(0.5f);
    Back();  // a second press closes the question
    Seconds(0.5f);
    EXPECT_FALSE(scene.IsShowingGameAlert());
    Back();
    Seconds(0.5f);
    // The first popup went with the second press, so the pointer is looked up anew instead of
    // being reused.
    quit = Showing<QuitGameAlert>(scene);
    ASSERT_NE(quit, nullptr);
    User().CoinData()->Add(7, false);
    // Emptied after the coins change and just before quitting, so both files found below must have
    // been written by QuitAction itself.
    Files().Contents().clear();
    quit->QuitAction();
    EXPECT_TRUE(exited);
    EXPECT_TRUE(Files().Contents().count(FileConfigNew::UserDataFile()));
    EXPECT_TRUE(Files().Contents().count(FileConfigNew::AppDataFile()));
    // The handler captures a local variable by reference and must be gone before this test
    // returns.
    VTAppUtil::SetExitHandler(nullptr);
    VTAppUtil::ResetQuitting();
}

TEST_F(LobbyPopups, ABoosterUnlockedAtThisLevelIsAnnouncedOnceWithItsPictureAndWhatItDoes) {
    // The level comes from the configuration, so moving the hammer's unlock does not break the
    // test. It is set before Enter because the announcement is opened by the checks that run on
    // entering.
    const int hammerLevel = DataConfig::Instance()->GetBoosterCfg(BoosterType::Hammer)->UnlockLevelID;
    User().SetUnlockedLevelID(hammerLevel);
    TestLobby& scene = Enter();
    Seconds(0.3f);
    auto* alert = Showing<UnlockBoosterAlert>(scene);
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->Type(), BoosterType::Hammer);
    Object& popup = alert->GetObject();
    EXPECT_EQ(popup.Find("Container/BoosterBg/BoosterIcon")->Get<VTImage>()->AtlasName(),
              std::optional<std::string>("BoosterButton-Icon-11"));
    EXPECT_EQ(popup.Find("Container/NameLabel")->Get<VTText>()->TextString(), "Hammer");
    EXPECT_EQ(popup.Find(UnlockBoosterAlert::kTitle)->Get<VTText>()->TextString(), "New booster!");
    // The three hammers are already owned while the popup is still up, so they do not depend on
    // ContinueAction.
    EXPECT_EQ(User().GetBoosterWithType(BoosterType::Hammer)->Count(), 3);
    Seconds(0.5f);
    alert->ContinueAction();
    Seconds(1.0f);
    // With the popup gone and the chain finished, nothing has announced the hammer a second time.
    EXPECT_EQ(Showing<UnlockBoosterAlert>(scene), nullptr);
    EXPECT_TRUE(scene.IsAutoPopupFinished());
    EXPECT_EQ(loader.Check(UnlockBoosterAlert::kAddress), 0);
}

TEST_F(LobbyPopups, TheUpdateRewardPaysOnceAndIsNoLongerDue) {
    auto app = DataManager::SharedAppInfo();
    // Two versions are reported in turn, so the second is a step from 1.2.0 to 1.3.0, and that
    // makes the reward claimable.
    app->UpdateVersion("1.2.0");
    app->UpdateVersion("1.3.0");
    ASSERT_TRUE(app->CanClaimUpdateReward());
    TestLobby& scene = Enter();
    Seconds(0.3f);
    auto* reward = Showing<UpdateRewardAlert>(scene);
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->CoinCount(), 300);
    Seconds(2.0f);
    reward->ClaimAction();
    // The second claim stands for a double tap. The balance is compared with 300 outright, so the
    // test relies on starting from zero coins; a double payment would show 600.
    reward->ClaimAction();
    EXPECT_EQ(User().CoinData()->Coins(), 300);
    EXPECT_FALSE(app->CanClaimUpdateReward());
    Seconds(2.0f);
    // The stored balance is right at once, while the label in the top bar is read only after two
    // more seconds, when it has caught up.
    EXPECT_EQ(scene.GetMainLayer()->CoinPanel()->CountLabel()->TextString(), "300");
    EXPECT_TRUE(scene.IsAutoPopupFinished());
}

TEST_F(LobbyPopups, SwitchesAreStoredAtOnceAndConfirmedByATip) {
    test::AdRig rig;
    AdManager::SetInstance(rig.ads.get());
    // Declared after the rig and so destroyed before it: the global pointer is cleared while the
    // ads still exist, even when a failed ASSERT leaves the test early.
    struct Unset {
        ~Unset() { AdManager::SetInstance(nullptr); }
    } unset;
    TestLobby& scene = Enter();
    Seconds(0.5f);
    scene.OnClickMainButton(MainLayer::ButtonTag::Settings);
    auto* settings = Showing<MainSettingsAlert>(scene);
    ASSERT_NE(settings, nullptr);
    Seconds(0.6f);
    auto app = DataManager::SharedAppSettings();
    ASSERT_TRUE(app->IsBackgroundSoundOn());
    auto* music = settings->GetObject().Find("Container/Settings/DownButton/BackgroundSound")->Get<VTToggleButton>();
    music->Switch(false);
    // Read with no time advanced in between, so the setting cannot be waiting for the popup to
    // close.
    EXPECT_FALSE(app->IsBackgroundSoundOn());
    EXPECT_EQ(settings->TipText()->TextString(), "Music off");
    EXPECT_FALSE(rig.ads->IsMute());  // the ads' mute flag takes the music state
    music->Switch(true);
    EXPECT_TRUE(app->IsBackgroundSoundOn());
    EXPECT_EQ(settings->TipText()->TextString(), "Music on");
    EXPECT_TRUE(rig.ads->IsMute());
    settings->NotificationsAction();
    EXPECT_FALSE(app->IsNotificationOn());
    // A tip cut short by the language list does not stay over the switches when the settings come back.
    music->Switch(false);
    // The tip is the parent of its text; its own active flag is what shows or hides it.
    Object& tip = *settings->TipText()->GetObject().Parent();
    ASSERT_TRUE(tip.ActiveSelf());
    settings->LanguagesAction();
    Seconds(1.0f);
    auto* languages = Showing<LanguagesAlert>(scene);
    ASSERT_NE(languages, nullptr);
    languages->CloseButtonAction();
    Seconds(1.0f);
    // The same settings object comes back after the list closes. As it is active in the hierarchy,
    // the tip's inactive flag below is the tip's own state and not that of a hidden parent.
    EXPECT_TRUE(settings->GetObject().ActiveInHierarchy());
    EXPECT_FALSE(tip.ActiveSelf());

    // The ordinary space becomes a no-break space, which keeps both parts of the name on one line.
    EXPECT_EQ(MainSettingsAlert::ShownName("Anna Maria"), "Anna\u00a0Maria");
    EXPECT_EQ(MainSettingsAlert::ShownName(""), "Player");
}

TEST_F(LobbyPopups, TheLanguageListNamesAllEighteenAndSwitchesOnce) {
    LanguagesAlert* list = ShowLanguageList();
    ASSERT_NE(list, nullptr);
    // An ASSERT, because front() below needs a list that is not empty.
    ASSERT_EQ(list->Buttons().size(), 18u);
    Object* grid = list->GetObject().Find("Container/List");
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->ChildCount(), 18u + 1u);       // and the hidden template
    EXPECT_TRUE(list->Buttons().front()->IsOn());  // English, the current one
    auto posts = Record(DataConstant::CustomEvent_UpdatedLanguage);
    // Choosing the language already in use posts no event, so the count is still 0 here and the
    // Arabic choice alone brings it to 1.
    list->LanguagesAction(VTLanguageManager::CurrentGameLanguage());
    Frames(2);
    EXPECT_EQ(posts->plain, 0);
    list->LanguagesAction(VTLanguageType::Arabic);
    Frames(2);
    EXPECT_EQ(posts->plain, 1);
    // Both the stored setting and the language in use must change, or the choice would be lost at
    // the next start or not be seen now.
    EXPECT_EQ(DataManager::SharedAppSettings()->LanguageSetting(), VTLanguageType::Arabic);
    EXPECT_EQ(VTLanguageManager::CurrentGameLanguage(), VTLanguageType::Arabic);
}

// The list stays open after a choice, and its own title speaks the new language with the rest.
TEST_F(LobbyPopups, TheLanguageListsTitleFollowsTheChoiceAtOnce) {
    LanguagesAlert* list = ShowLanguageList();
    ASSERT_NE(list, nullptr);
    // Fetched once and read twice: the same label must change its text, without the popup being
    // rebuilt.
    const Label* title = list->GetObject().Find("Container/TitlePlate/TitleLabel")->Get<Label>();
    Frames(2);
    EXPECT_EQ(title->Text(), "Language");
    list->LanguagesAction(VTLanguageType::French);
    Frames(2);
    EXPECT_EQ(title->Text(), "Langue");
}

TEST_F(LobbyPopups, MailDraftsAreEncodedAndOnlyPlainAddressesOpen) {
    // Space, &, =, line feed and ? become %20, %26, %3D, %0A and %3F. Left as they are, the &
    // would end the subject and start another field.
    EXPECT_EQ(VTAppHelper::MailTo("help@loftbook.games", "Hi & bye", "a=b\nc?"),
              "mailto:help@loftbook.games?subject=Hi%20%26%20bye&body=a%3Db%0Ac%3F");
    // An address that brings its own query gives an empty result, as its cc field would add a
    // recipient to the draft.
    EXPECT_EQ(VTAppHelper::MailTo("x@y.z?cc=evil@z", "s", "b"), "");
    EXPECT_EQ(VTAppHelper::MailTo("", "s", "b"), "");
    const std::string body = MainSettingsAlert::SupportBody();
    EXPECT_NE(body.find(std::string(23, '-')), std::string::npos);
    EXPECT_TRUE(body.ends_with("\nID: \n")) << body;  // analytics not started
    {
        auto analytics = std::make_unique<DesktopAnalytics>(Files(), "/save");
        // The id is read before the move below hands the analytics object to the manager.
        const std::string id = analytics->DistinctId();
        ASSERT_FALSE(id.empty());
        TAManager manager(std::move(analytics));
        TAManager::SetInstance(&manager);
        TAManager::AppLaunch(true, 1, 1, 0);
        EXPECT_TRUE(MainSettingsAlert::SupportBody().ends_with("\nID: " + id + "\n"));
        // The manager is a local of this block, so the global pointer is cleared before it is
        // destroyed.
        TAManager::SetInstance(nullptr);
    }

    // Only secure pages and mail drafts leave the game, whatever the settings file names.
    const std::pair<const char*, bool> addresses[] = {
        {"https://loftbook.games/terms", true},
        {"HTTPS://loftbook.games/terms", true},
        {"mailto:help@loftbook.games", true},
        {"http://loftbook.games/terms", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"loftbook.games/terms", false},
        {"https://", false},
        {"", false},
    };
    for (const auto& [address, opens] : addresses) {
        EXPECT_EQ(LobbyLinks::Open(address), opens) << address;
    }
    // Three rows of the table are true and the opener received exactly three addresses, so the
    // refused ones never reached it.
    EXPECT_EQ(_headless.opener->Opened().size(), 3u);
}

TEST_F(LobbyPopups, TheDailyBonusWithoutTheDateExplains) {
    TestLobby& scene = Enter();
    Seconds(0.5f);
    // The explanation belongs only to an unknown date; with a known one the button would take
    // another path, so the test is skipped and does not fail.
    if (VTDateOnline::IsUpdated()) {
        GTEST_SKIP() << "the online date is known in this run";
    }
    scene.OnClickMainButton(MainLayer::ButtonTag::DailyBonus);
    EXPECT_NE(Showing<NoNetworkAlert>(scene), nullptr);
}

}  // namespace
}  // namespace lb
