// The room story's popups on the shipped rooms and the real templates: a finished room's chest, the finished
// design and the next room; too few stars; the room chooser; the design picture; the premium piece.
#include <gtest/gtest.h>

#include "data/app/AppInfo.h"
#include "economy/DelayedBalance.h"
#include "economy/shop/CoinShopAlert.h"
#include "engine/skeleton/SkeletonData.h"
#include "framework/animation/AnimationType.h"
#include "lobby/LobbyFixture.h"
#include "puzzle/level/alerts/GameStartAlert.h"
#include "rooms/ContentFixture.h"
#include "rooms/alerts/ChooseRoomAlert.h"
#include "rooms/alerts/DesignAlerts.h"
#include "rooms/alerts/PremiumDecorationAlert.h"
#include "rooms/alerts/RoomAlerts.h"
#include "rooms/lobby/RoomScene.h"
#include "rooms/model/StoryData.h"
#include "rooms/scene/BuildingLayer.h"
#include "services/ads/AdManager.h"
#include "services_ads/AdFixture.h"

namespace lb::test {
namespace {

class RoomAlertsTest : public LobbyFixture {
  protected:
    void SetUp() override {
        LobbyFixture::SetUp();
        SkeletonLibrary::SetInstance(&skeletons);
        storyConfig = std::make_unique<StoryConfig>(ShippedText);
        StoryConfig::SetInstance(storyConfig.get());
        w.world.CreateObject(RoomScene::kBuildingCanvas).Add<Canvas>();
        assets.Atlases().Load("Common/BoosterButton.png");  // the level start's
        User().StoryData()->RoomGuideData().DidFinished();
        User().StoryData()->BrokenGuideData().DidFinished();
    }
    void TearDown() override {
        w.world.DestroyAll();
        StoryConfig::SetInstance(nullptr);
        SkeletonLibrary::SetInstance(nullptr);
        LobbyFixture::TearDown();
    }
    std::shared_ptr<RoomData> Room() { return User().StoryData()->CurrentRoom(StoryBuildingType::Main); }
    // The first room with every plot played and, when asked, every task done.
    void PrepareRoom(bool finished) {
        auto room = Room();
        for (const auto& [id, plot] : room->Plots()) {
            plot->SetStatus(PlotStatus::Finished);
        }
        if (finished) {
            for (const auto& [id, task] : room->Tasks()) {
                task->SetStatus(TaskStatus::Completed);
            }
        }
        room->Save();
    }
    RoomScene& EnterRoom(MainSource source = MainSource::PuzzleQuit) {
        VTSceneManager::SetCachedParamObject(std::make_shared<SceneParamRoom>(source));
        auto& scene = w.world.CreateObject(RoomScene::kSceneName).Add<RoomScene>();
        scene.TransitionDidFinish();
        return scene;
    }
    template <class T>
    T* Open() {
        T* found = w.world.FindComponent<T>();
        return found != nullptr && found->GetObject().ActiveInHierarchy() && !found->IsDismissing() ? found : nullptr;
    }
    int Coins() { return User().CoinData()->Coins(); }

    SkeletonLibrary skeletons;
    std::unique_ptr<StoryConfig> storyConfig;
};

TEST_F(RoomAlertsTest, AFinishedRoomPaysByATapOnlyThenShowsItsDesignAndOffersTheNextRoom) {
    PrepareRoom(true);
    const int coins = Coins();
    RoomScene& scene = EnterRoom();
    Seconds(3.0f);
    DesignRewardAlert* chest = Open<DesignRewardAlert>();
    ASSERT_NE(chest, nullptr);
    // Neither the back key nor a tap outside closes it unpaid.
    EXPECT_FALSE(chest->AlertOptions().TouchOutsideClose);
    Back();
    Seconds(0.5f);
    EXPECT_EQ(Coins(), coins + 200);  // the back key claims as a tap does
    EXPECT_TRUE(Room()->DidClaimReward());
    Seconds(0.5f);
    EXPECT_EQ(Open<DesignRewardAlert>(), nullptr);

    // 1.3 s after the chest the chain unlocks the next room, made current and saved before it shows.
    Seconds(1.5f);
    NewRoomAlert* next = Open<NewRoomAlert>();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(User().StoryData()->MainBuildingID(), 2);
    EXPECT_EQ(User().StoryData()->MainRoomID(), 1);
    // During its reveal nothing closes it; afterwards still only the enter button.
    Back();
    Seconds(2.0f);
    EXPECT_TRUE(next->IsDidShow());
    Back();
    TapWorld(glm::vec2(900.0f, 500.0f) / kCanvasUnitsPerWorldUnit);  // far outside the container
    Seconds(0.5f);
    ASSERT_EQ(Open<NewRoomAlert>(), next);
    next->EnterAction();
    EXPECT_TRUE(scene.IsLeaving());
    EXPECT_EQ(Coins(), coins + 200);  // paid once
}

TEST_F(RoomAlertsTest, TheLastTaskLeadsThroughTheChestAndTheCompletedDesignToTheNewRoom) {
    PrepareRoom(true);
    auto room = Room();
    room->GetTaskData(room->Tasks().begin()->first)->SetStatus(TaskStatus::Activated);
    RoomScene& scene = EnterRoom();
    Seconds(2.0f);
    ASSERT_EQ(Open<DesignRewardAlert>(), nullptr);
    room->Tasks().begin()->second->SetStatus(TaskStatus::Completed);
    scene.GetBuildingLayer()->CheckDesignCompleted();
    Frames(2);
    DesignRewardAlert* chest = Open<DesignRewardAlert>();
    ASSERT_NE(chest, nullptr);
    Seconds(2.5f);
    chest->OnAlertClicked();
    Seconds(0.6f);
    EXPECT_TRUE(room->DidClaimReward());
    Seconds(1.0f);
    EXPECT_EQ(Open<DesignCompletedAlert>(), nullptr);
    Seconds(0.5f);
    DesignCompletedAlert* done = Open<DesignCompletedAlert>();
    ASSERT_NE(done, nullptr);
    // It needs no input: shown 1 s, then 0.5 s, then the light covers it in 1.5 s.
    Seconds(1.6f);
    EXPECT_TRUE(done->Sweep().IsRunning());
    Seconds(1.8f);
    EXPECT_EQ(Open<DesignCompletedAlert>(), nullptr);
    ASSERT_NE(Open<NewRoomAlert>(), nullptr);
    EXPECT_EQ(User().StoryData()->MainBuildingID(), 2);
}

TEST_F(RoomAlertsTest, TooFewStarsOpenThePopupWhosePlayButtonLeadsToTheLevelStart) {
    PrepareRoom(false);
    RoomScene& scene = EnterRoom();
    Seconds(2.0f);
    ASSERT_TRUE(scene.IsAutoPopupFinished());
    BuildingLayer* layer = scene.GetBuildingLayer();
    User().StarData()->Use(User().StarData()->Stars(), false);
    const int stars = 0;
    std::shared_ptr<TaskData> dear;
    for (const auto& [id, task] : Room()->Tasks()) {
        if (task->Status() == TaskStatus::Unlocked && task->TaskCfg()->Price > stars) {
            dear = task;
            break;
        }
    }
    ASSERT_NE(dear, nullptr);
    for (bool play : {false, true}) {
        layer->TaskButtonAction(dear);
        layer->TaskPanelAction();
        Seconds(0.6f);
        MoreStarsAlert* alert = Open<MoreStarsAlert>();
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(dear->Status(), TaskStatus::Unlocked);  // nothing spent
        EXPECT_EQ(User().StarData()->Stars(), stars);
        if (play) {
            alert->PlayAction();
        } else {
            alert->CloseButtonAction();
        }
        Seconds(0.6f);
        EXPECT_EQ(Open<MoreStarsAlert>(), nullptr);
        EXPECT_EQ(Open<GameStartAlert>() != nullptr, play);
    }
    Open<GameStartAlert>()->CloseButtonAction();
    Seconds(0.6f);

    // In design mode the marker of a task not done yet paints why instead of opening the skins.
    scene.OnClickMainButton(MainLayer::ButtonTag::DesignModeOn);
    Seconds(0.5f);
    layer->DesignTaskButtonAction(dear);
    auto* tip = w.world.FindComponent<LockedRoomHintTip>();
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(tip->IsPlayingAnimation());
    EXPECT_EQ(tip->Text()->LocalizedKey(), "SlotSelect.tip_1");
}

TEST_F(RoomAlertsTest, TheChooserPagesChaptersAndEntersOnlyUnlockedRooms) {
    PrepareRoom(true);
    RoomScene& scene = EnterRoom();
    Seconds(0.1f);
    ChooseRoomAlert* chooser = ChooseRoomAlert::Create();
    ASSERT_NE(chooser, nullptr);
    int entered = 0;
    chooser->OnDidEnterRoom.Add(&scene, [&entered] { ++entered; });
    scene.ShowGameAlert(chooser, false);
    Seconds(1.0f);
    EXPECT_EQ(chooser->BuildingPanels().size(), 9u);
    EXPECT_EQ(chooser->CurrentBuildingID(), 0);  // no tab chosen yet: the shown chapter's tab reloads it
    EXPECT_EQ(chooser->NumberOfPage(), 1);
    EXPECT_FLOAT_EQ(chooser->ContentX(), 0.0f);
    chooser->OnClickBuildingPanel(1);
    EXPECT_FALSE(chooser->IsEnabled());
    Seconds(0.6f);
    EXPECT_EQ(chooser->CurrentBuildingID(), 1);
    EXPECT_TRUE(chooser->IsEnabled());
    chooser->OnClickBuildingPanel(1);  // now it is the chosen one
    EXPECT_TRUE(chooser->IsEnabled());

    // Chapter 3: three cards, locked, centred page by page; paging is clamped at both ends.
    chooser->OnClickBuildingPanel(3);
    Seconds(0.6f);
    ASSERT_EQ(chooser->RoomPanels().size(), 3u);
    EXPECT_EQ(chooser->PageIndices().size(), 3u);
    const float w = chooser->RoomPanelWidth();
    struct Case {
        float x;
        int page;
    } cases[] = {{0, 0}, {-0.49f * w, 0}, {-0.51f * w, 1}, {-1.4f * w, 1}, {-9 * w, 2}, {300, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(chooser->PageForPositionX(c.x), c.page) << c.x;
    }
    chooser->ScrollToPage(7, false);
    EXPECT_EQ(chooser->CurrentPage(), 2);
    EXPECT_FLOAT_EQ(chooser->ContentX(), -2 * w);
    chooser->ScrollToPage(-3, false);
    EXPECT_EQ(chooser->CurrentPage(), 0);

    // A locked card plays the hint; a second tap while it plays changes nothing.
    RoomPanel* locked = chooser->RoomPanels()[1];
    ASSERT_TRUE(locked->IsLocked());
    locked->OnRoomPanelClicked();
    LockedRoomHintTip* tip = chooser->GetLockedRoomHintTip();
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(tip->IsPlayingAnimation());
    Seconds(0.3f);
    const float fill = tip->FillAmount();
    locked->OnRoomPanelClicked();
    EXPECT_FLOAT_EQ(tip->FillAmount(), fill);
    Seconds(2.0f);
    EXPECT_FALSE(tip->IsPlayingAnimation());
    EXPECT_EQ(entered, 0);

    // Chapter 8, the last, shows its rooms and then the coming-soon page; the coming-soon tab shows only that page.
    for (int id : {8, 9}) {
        chooser->OnClickBuildingPanel(id);
        Seconds(0.6f);
        const size_t rooms = chooser->RoomPanels().size();
        EXPECT_EQ(id == 8, !chooser->RoomPanels().empty()) << id;
        EXPECT_EQ(chooser->NumberOfPage(), static_cast<int>(rooms) + 1) << id;
        EXPECT_TRUE(chooser->ComingSoonPanel()->GetObject().ActiveSelf());
    }

    // Another unlocked room becomes current and saved; the current one just closes.
    auto second = User().StoryData()->GetStoryBuilding(StoryBuildingType::Main)->GetBuildingData(2)->GetRoomData(1);
    second->Unlock();
    chooser->OnClickBuildingPanel(2);
    Seconds(0.6f);
    chooser->RoomPanels()[0]->OnRoomPanelClicked();
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(User().StoryData()->MainBuildingID(), 2);
    EXPECT_FALSE(chooser->IsEnabled());
}

TEST_F(RoomAlertsTest, TheDesignPictureIsUncoveredBeforeATapClosesIt) {
    PrepareRoom(false);
    RoomScene& scene = EnterRoom();
    Seconds(2.0f);
    ASSERT_TRUE(scene.IsAutoPopupFinished());
    scene.OnClickMainButton(MainLayer::ButtonTag::Design);  // the design layer's button
    DesignAlert* alert = Open<DesignAlert>();
    ASSERT_NE(alert, nullptr);
    Seconds(0.5f);
    EXPECT_NEAR(alert->Sweep().Progress(), 0.5f, 0.05f);
    alert->OnAlertClicked();  // too early: ignored
    EXPECT_FALSE(alert->IsDismissing());
    Seconds(0.8f);
    EXPECT_FLOAT_EQ(alert->Sweep().Progress(), 1.0f);
    alert->OnAlertClicked();
    EXPECT_TRUE(alert->IsDismissing());
}

TEST_F(RoomAlertsTest, TheCompletedTitleFallsBackToEnglish) {
    struct Case {
        VTLanguageType language;
        AnimationType type;
    } cases[] = {{VTLanguageType::German, AnimationType::DesignCompleted_De},
                 {VTLanguageType::Filipino, AnimationType::DesignCompleted_Fil},
                 {VTLanguageType::Dutch, AnimationType::DesignCompleted_En},
                 {VTLanguageType::None, AnimationType::DesignCompleted_En}};
    for (const auto& c : cases) {
        EXPECT_EQ(DesignCompletedAlert::TitleAnimationFor(c.language), c.type);
    }
}

// Coins buy the piece once; short of them nothing is taken and the coin shop opens inside the popup; a watched
// video gives it; closing it untouched cancels.
TEST_F(RoomAlertsTest, APremiumPieceIsBoughtOnceOrGivenForAVideoAndShortOfCoinsOpensTheShop) {
    test::AdRig rig;
    AdManager::SetInstance(rig.ads.get());
    User().SetUnlockedLevelID(30);
    DataManager::SharedAppInfo()->SetIsAdSuccessCached(true);
    PrepareRoom(true);
    RoomScene& scene = EnterRoom();
    auto slot = Room()->Slots().begin()->second;
    const int price = PremiumDecorationAlert::Price();
    ASSERT_GT(price, 0);
    enum class Act { Buy, Watch, Close };
    struct Case {
        int coins;
        Act act;
        int bought, watched, cancelled, left;
        bool shop;
    } cases[] = {
        {price + 100, Act::Buy, 1, 0, 0, 100, false},
        {price - 100, Act::Buy, 0, 0, 1, price - 100, true},
        {price, Act::Close, 0, 0, 1, price, false},
        {0, Act::Watch, 0, 1, 0, 0, false},
    };
    for (const auto& c : cases) {
        auto coins = User().CoinData();
        coins->Use(coins->Coins(), false);
        coins->Add(c.coins, false);
        PremiumDecorationAlert* alert = PremiumDecorationAlert::Create(slot, 2);
        ASSERT_NE(alert, nullptr);
        int bought = 0, watched = 0, cancelled = 0;
        alert->OnPremiumDecorationDidBuy.Add(alert, [&bought] { ++bought; });
        alert->OnPremiumDecorationDidWatch.Add(alert, [&watched] { ++watched; });
        alert->OnPremiumDecorationCancel.Add(alert, [&cancelled] { ++cancelled; });
        Handle<PremiumDecorationAlert> open(alert);
        scene.ShowGameAlert(alert, false);
        rig.RunWith(w.world, 1.0);
        if (c.act == Act::Buy) {
            open->BuyAction();
            open->BuyAction();
        } else if (c.act == Act::Watch) {
            open->VideoAction();
            EXPECT_TRUE(open->VideoPlaying());
            Back();  // the video has the screen: the popup stays
            ASSERT_TRUE(open);
            EXPECT_FALSE(open->IsDismissing());
            rig.network->Finish(true);
        }
        rig.RunWith(w.world, 1.0);
        EXPECT_EQ(open && open->CoinShop() != nullptr, c.shop) << c.coins;
        if (open && open->CoinShop() != nullptr) {
            open->CoinShop()->CloseButtonAction();
            rig.RunWith(w.world, 1.0);
            EXPECT_EQ(open->CoinShop(), nullptr);
        }
        if (open && !open->IsDismissing()) {
            open->CloseButtonAction();
        }
        rig.RunWith(w.world, 1.0);
        EXPECT_EQ(bought, c.bought) << c.coins;
        EXPECT_EQ(watched, c.watched) << c.coins;
        EXPECT_EQ(cancelled, c.cancelled) << c.coins;
        EXPECT_EQ(coins->Coins(), c.left) << c.coins;
    }
    AdManager::SetInstance(nullptr);
}

}  // namespace
}  // namespace lb::test
