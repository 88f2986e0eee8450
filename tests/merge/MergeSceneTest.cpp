// The merge scene on the headless platform: entry, layout by screen width, touches through the world's input,
// tips, the energy panel and the way back.

#include "merge/MergeSceneFixture.h"

#include "engine/render/TextureStore.h"
#include "engine/text/pango/PangoTextShaper.h"
#include "framework/animation/AnimationPools.h"
#include "framework/time/VTDateOnline.h"
#include "framework/ui/VTRawImageWebp.h"
#include "merge/album/AlbumPictures.h"
#include "merge/album/ProgressAlbumAlert.h"
#include "merge/scene/MergeHud.h"
#include "merge/shop/EnergyShopAlert.h"
#include "merge/shop/MergeClaimAlerts.h"
#include "support/BlockShaper.h"

namespace lb::merge {
namespace {

using MergeSceneTest = test::MergeSceneFixture;

TEST_F(MergeSceneTest, EntryStartsTheFirstAlbumAndTakesTouchesOnlyOnceOpen) {
    MergeScene& scene = Enter(MainSource::Room);
    EXPECT_EQ(Merge().GetAlbumData().AlbumID(), 1);
    ASSERT_NE(scene.GetMergeTilePageLayer(), nullptr);
    ASSERT_NE(scene.GetMergeLeftUI(), nullptr);
    ASSERT_NE(scene.GetMergeRightUI(), nullptr);
    EXPECT_FALSE(scene.IsTouchRouted());
    Open(scene);
    EXPECT_TRUE(scene.IsTouchRouted());
    EXPECT_TRUE(scene.OnKeyBackClicked()) << "the back key is taken and does nothing";
    // A real tap on the board's oven selects it.
    MergeTilePageLayer& board = *scene.GetMergeTilePageLayer();
    TapWorld(board.GetTilePositionToWorldPosition(3, 4));
    ASSERT_NE(board.SelectedNode(), nullptr);
    EXPECT_EQ(board.SelectedNode()->GetItemID(), ItemID::Oven);
}

TEST_F(MergeSceneTest, TheShopAndTheAlbumFindTheirPicturesLoadedAndClosingThemKeepsThem) {
    MergeScene& scene = Enter(MainSource::Room);
    Open(scene);
    const std::string picture = AlbumPictureAddress(Merge().GetAlbumData().AlbumID());
    auto held = [&] {
        VTWebpTextureCache* cache = VTWebpTextureCache::Instance();
        return assets.Atlases().IsLoaded(EnergyShopAlert::kAtlas) &&
               assets.Atlases().IsLoaded(ProgressAlbumAlert::kAtlas) && cache && cache->Contains(picture);
    };
    EXPECT_TRUE(held());
    // Each popup lets its own references go as it closes; the scene's stay, so a second opening loads nothing.
    scene.ShowEnergyShopAlert();
    ASSERT_NE(Showing<EnergyShopAlert>(), nullptr);
    Seconds(1.0f);
    Showing<EnergyShopAlert>()->DismissAlert();
    Seconds(1.0f);
    scene.ShowProgressAlbumAlert();
    ASSERT_NE(Showing<ProgressAlbumAlert>(), nullptr);
    Seconds(1.0f);
    Showing<ProgressAlbumAlert>()->DismissAlert();
    Seconds(1.0f);
    EXPECT_EQ(Showing<EnergyShopAlert>(), nullptr);
    EXPECT_EQ(Showing<ProgressAlbumAlert>(), nullptr);
    EXPECT_TRUE(held());
    // The first merge's shine is built already.
    if (AnimationPools* pools = AnimationPools::Instance()) {
        const PrefabObjectPool* shine = pools->PoolOf(AnimationType::ItemMergeShine);
        EXPECT_TRUE(shine && shine->Prefab());
    }
}

TEST_F(MergeSceneTest, TheLayoutScalesOnNarrowScreensAndSpreadsOnWideOnes) {
    struct Case {
        glm::vec2 screen;
        float scale;
        float boardX;
    };
    // 1920 design units: 1920 / 2100 rounds to 0.91, shifted by 0.33 x 0.91; 2560: spread at scale 1.
    const float margin = (2560.0f - 1233.3334f - 400.0f - 333.33334f) * 0.25f;
    const Case cases[] = {{{1920, 1080}, 0.91f, 0.33f * 0.91f},
                          {{1280, 720}, 0.91f, 0.33f * 0.91f},
                          {{2560, 1080}, 1.0f, (2.0f * margin + 400.0f + 616.6667f - 1280.0f) / 100.0f}};
    for (const Case& c : cases) {
        MergeScene& scene = Enter(MainSource::Room, c.screen);
        EXPECT_FLOAT_EQ(scene.TilePageLayerScale(), c.scale) << c.screen.x;
        EXPECT_NEAR(scene.GetMergeTilePageLayer()->PositionX(), c.boardX, 1e-3) << c.screen.x;
        w.world.DestroyAll();
        Frames(1);
    }
}

TEST_F(MergeSceneTest, TheBackButtonReturnsWhereThePlayerCameFrom) {
    struct Case {
        MainSource source;
        SceneType back;
    };
    // Any other source still leads somewhere with input: the room.
    const Case cases[] = {{MainSource::Room, SceneType::Room},
                          {MainSource::NightMare, SceneType::BrokenRoom},
                          {MainSource::TreasureChallenge, SceneType::TreasureChallenge},
                          {MainSource::AppLaunch, SceneType::Room}};
    for (const Case& c : cases) {
        MergeScene& scene = Enter(c.source);
        Open(scene);
        scene.ReplaceScene();
        auto param = std::dynamic_pointer_cast<SceneParamLobby>(VTSceneManager::CachedParamObject());
        ASSERT_NE(param, nullptr);
        EXPECT_EQ(param->GetSceneType(), c.back);
        EXPECT_EQ(param->Source(), MainSource::MergeScene);
        EXPECT_FALSE(scene.IsTouchRouted());
        VTSceneManager::ClearCachedParamObject();
        w.world.DestroyAll();
        Frames(1);
    }
}

TEST_F(MergeSceneTest, ATipStaysOnScreenClearOfTheHudAndGoesAway) {
    // The tip's height decides where it fits: its text is laid out with the game's fonts.
    HeadlessTextureStore store;
    TextShaperOptions options;
    options.fontFiles = DefaultFontFiles();
    std::string error;
    std::unique_ptr<PangoTextShaper> shaper = PangoTextShaper::Create(store, options, &error);
    ASSERT_NE(shaper, nullptr) << error;
    TextShaper::Install(shaper.get());
    struct Uninstall {
        ~Uninstall() { TextShaper::Install(nullptr); }
    } uninstall;
    // Scaled down to fit 1920 wide, at full size with the board reaching near the screen's top at 2560.
    for (const glm::vec2 screen : {glm::vec2{1920, 1080}, glm::vec2{2560, 1080}}) {
        SCOPED_TRACE(screen.x);
        MergeScene& scene = Enter(MainSource::Room, screen);
        Open(scene);
        const MergeTilePageLayer& board = *scene.GetMergeTilePageLayer();
        const float boardTop =
            board.GetTilePositionToWorldPosition(0, 8).y +
            (board.GetTilePositionToWorldPosition(0, 8).y - board.GetTilePositionToWorldPosition(1, 8).y) / 2;
        // A tip over the top row would reach the HUD's corner: it shows below its tile; lower down it shows above.
        for (const auto& [row, below] : {std::pair{0, true}, std::pair{3, false}}) {
            SCOPED_TRACE(row);
            scene.ShowMergeTip(MergeTipType::BoardFull, row, 8);
            std::vector<MergeTip*> tips;
            w.world.Find("AnimationLayer", true)->GetAllInChildren(tips, true);
            ASSERT_FALSE(tips.empty());
            MergeTip* tip = tips.back();  // the newest
            EXPECT_TRUE(tip->IsShowing());
            EXPECT_EQ(tip->IsBelow(), below);
            Seconds(0.5f);  // settled
            const glm::vec2 at = tip->GetObject().WorldPosition();
            const float tileY = board.GetTilePositionToWorldPosition(row, 8).y;
            EXPECT_EQ(at.y < tileY, below);
            EXPECT_LT(at.y, boardTop);
            const float halfScreen = w.world.Screen().CanvasSize().x / 200.0f;
            EXPECT_LE(at.x, halfScreen);
        }
        scene.ShowMergeTip(MergeTipType::BoardFull, 7, 0);  // off the board: nothing
        Seconds(2.0f);
        EXPECT_EQ(w.world.Find("AnimationLayer", true)->GetInChildren<MergeTip>(true), nullptr);
        w.world.DestroyAll();
        Frames(1);
    }
}

// The files the player's records were read from, counting the writes of one of them.
class CountingFiles final : public FileSystem {
  public:
    CountingFiles(std::map<std::string, std::string> files, std::string counted)
        : _files(std::move(files)), _counted(std::move(counted)) {}
    int Writes() const { return _writes; }

    bool Exists(const std::string& path) const override { return _files.contains(path); }
    std::optional<std::string> Read(const std::string& path) const override {
        auto found = _files.find(path);
        return found == _files.end() ? std::nullopt : std::optional<std::string>(found->second);
    }
    FileResult Write(const std::string& path, std::string_view bytes) override {
        _writes += path.ends_with(_counted) ? 1 : 0;
        _files[path] = std::string(bytes);
        return FileResult::Success();
    }
    FileResult Copy(const std::string& from, const std::string& to) override {
        auto found = _files.find(from);
        if (found == _files.end()) {
            return FileResult::Failure(FileError::NotFound, "no " + from);
        }
        _files[to] = found->second;
        return FileResult::Success();
    }
    FileResult Remove(const std::string& path) override {
        _files.erase(path);
        return FileResult::Success();
    }
    std::vector<std::string> List(const std::string&) const override { return {}; }

  private:
    std::map<std::string, std::string> _files;
    std::string _counted;
    int _writes = 0;
};

TEST_F(MergeSceneTest, EnteringWritesTheMergeSaveOnce) {
    auto files = std::make_unique<CountingFiles>(Files().Contents(), "/MergeData.bin");
    CountingFiles& counted = *files;
    _headless.platform->SetFiles(std::move(files));
    _files = nullptr;
    // A new player has no merge save yet; the second entry finds the one the first wrote.
    for (const char* player : {"new", "returning"}) {
        SCOPED_TRACE(player);
        const int before = counted.Writes();
        MergeScene& scene = Enter(MainSource::Room);
        EXPECT_LE(counted.Writes() - before, 1);
        Open(scene);
        EXPECT_LE(counted.Writes() - before, 1);
        w.world.DestroyAll();
        Frames(1);
    }
}

TEST_F(MergeSceneTest, CollectedEnergyFliesToItsCounterAndItsViewGoesBackToThePool) {
    MergeTilePage& page = Merge().GetMergeTilePage();
    page.RemoveItem(page.GetItemData(0, 0));
    ItemFactory factory(Merge().Config());
    ItemPtr energy = factory.Create("101#1=1");
    energy->SetTilePos(0, 0);
    page.SetItem(energy);
    MergeScene& scene = Enter(MainSource::Room);
    Open(scene);
    MergeTilePageLayer& board = *scene.GetMergeTilePageLayer();
    TapWorld(board.GetTilePositionToWorldPosition(0, 0));
    TapWorld(board.GetTilePositionToWorldPosition(0, 0));
    EXPECT_EQ(page.GetItemData(0, 0), nullptr);
    EXPECT_EQ(Merge().GetEnergyData().RealEnergy(), 101);
    Seconds(1.0f);
    EXPECT_EQ(board.Pools().IdleCount(ItemType::Currency), 1);
    EXPECT_EQ(scene.GetMergeRightUI()->GetEnergyPanel()->EnergyText(), "101|100");
}

TEST_F(MergeSceneTest, AClaimedLifeFliesToTheBackButtonWhichPulsesAsItArrives) {
    MergeScene& scene = Enter(MainSource::Room);
    Open(scene);
    MergeRewardNode* life =
        MergeRewardNode::Create(w.world, MergeReward(static_cast<int32_t>(RewardType::Life), 1), true);
    ASSERT_NE(life, nullptr);
    life->GetObject().SetParent(w.world.Find("GameAlert", true), false);
    const Object& back = scene.GetMergeLeftUI()->BackButton()->GetObject();
    scene.CollectMergeRewardsAction({Handle<MergeRewardNode>(life)}, 1.0f);
    Seconds(0.3f);
    EXPECT_NEAR(back.LocalScale().x, 1.0f, 1e-3);
    Seconds(0.15f);
    EXPECT_GT(back.LocalScale().x, 1.02f);
    Seconds(0.6f);
    EXPECT_NEAR(back.LocalScale().x, 1.0f, 1e-3);
}

// A tip's bubble keeps its width for a line that fits and grows with a longer one, so that the line is not set
// smaller, up to its widest; the next tip starts from the template's width again.
TEST_F(MergeSceneTest, ATipsBubbleGrowsWithALongLineUpToItsWidest) {
    // Each character is as wide as the text's size (40), so a line of n characters wants 40 n.
    MergeScene& scene = Enter(MainSource::Room);
    Open(scene);
    Object* built =
        TemplateLoader::Instance().Instantiate(MergeTip::kTemplate, w.world, w.world.Find("AnimationLayer", true));
    MergeTip& tip = *built->Get<MergeTip>();
    lb::test::BlockShaper shaper;
    TextShaper::Install(&shaper);
    const Object& label = *built->Find("TipLabel");
    struct Case {
        const char* key;
        float labelWidth;
    };
    // The template: a bubble 480 wide round a line box of 440; the widest bubble 760.
    for (const Case& c : {Case{"ClickInfo_4", 440.0f},     // "New item!": 360, fits
                          Case{"ClickInfo_8", 720.0f},     // "Nothing stored yet": 720
                          Case{"ClickInfo_6", 720.0f},     // "Another chest is opening": 960, the widest
                          Case{"ClickInfo_5", 440.0f}}) {  // "Opening…": 400, short again
        tip.Reload(c.key);
        EXPECT_FLOAT_EQ(label.SizeDelta().x, c.labelWidth) << c.key;
        EXPECT_FLOAT_EQ(tip.GetObject().SizeDelta().x, c.labelWidth + 40.0f) << c.key;
    }
    TextShaper::Install(nullptr);
}

TEST_F(MergeSceneTest, AKilledTipStaysAsItIsAndCallsNobody) {
    MergeScene& scene = Enter(MainSource::Room);
    Open(scene);
    Object* built =
        TemplateLoader::Instance().Instantiate(MergeTip::kTemplate, w.world, w.world.Find("AnimationLayer", true));
    MergeTip& tip = *built->Get<MergeTip>();
    tip.Reload("ClickInfo_1");
    int done = 0;
    tip.ShowAction({0.0f, 0.0f}, [&] { ++done; });
    Seconds(0.2f);
    tip.ShowAction({1.0f, 0.0f}, [&] { ++done; });  // again: from the start, at the new place
    Seconds(0.1f);
    tip.Kill();
    Seconds(2.0f);
    EXPECT_EQ(done, 0);
    EXPECT_TRUE(tip.GetObject().ActiveSelf());
    EXPECT_FALSE(tip.IsShowing());
}

TEST_F(MergeSceneTest, TheEnergyPanelCountsUpWithoutEverPassingTheRecord) {
    Merge().GetEnergyData().Use(40);  // 60 left
    MergeScene& scene = Enter(MainSource::Room);
    Open(scene);
    EnergyPanel& panel = *scene.GetMergeRightUI()->GetEnergyPanel();
    EXPECT_EQ(panel.EnergyText(), "60|100");
    EXPECT_TRUE(panel.IsRefreshing());
    // Energy won while icons fly: the record holds it at once, the panel catches up on landing.
    Merge().GetEnergyData().Gain(25);
    panel.AddDisplayCount(25, 0.2f);
    Seconds(0.3f);
    EXPECT_EQ(panel.EnergyText(), "85|100");
    Merge().GetEnergyData().AddTempEnergy(25);
    // Another gain whose count a refresh shows before its icons land: the landing adds nothing beyond the record.
    Merge().GetEnergyData().Gain(10);
    Merge().GetEnergyData().AddTempEnergy(10);
    panel.UpdatePanel();
    panel.AddDisplayCount(10, 0.0f);
    EXPECT_EQ(panel.DisplayCount(), 95);
    EXPECT_EQ(panel.EnergyText(), "95|100");
    // Binding again keeps one refresh routine.
    panel.Init();
    EXPECT_TRUE(panel.IsRefreshing());
}

// In Arabic the merge HUD's counters read from the right, as the lobby's top bar does: the energy's bolt at its
// right end with the bar filling leftwards and the plus at its left, the offline note's bolt at its right, and the
// coin at the coin counter's right end.
TEST_F(MergeSceneTest, InArabicTheCountersReadFromTheRight) {
    Merge().GetEnergyData().Use(40);
    for (VTLanguageType language : {VTLanguageType::English, VTLanguageType::Arabic}) {
        languages.SetGameLangauge(language);
        const bool arabic = language == VTLanguageType::Arabic;
        MergeScene& scene = Enter(MainSource::Room);
        Open(scene);
        Object& energy = scene.GetMergeRightUI()->GetEnergyPanel()->GetObject();
        Object& coins = *scene.GetMergeLeftUI()->GetObject().Find("CoinPanel");
        energy.Find("Offline")->SetActive(true);
        const auto x = [](Object& in, const char* path) {
            const Object* o = in.Find(path);
            EXPECT_NE(o, nullptr) << path;
            return o ? o->WorldPosition().x : 0.0f;
        };
        const char* where = arabic ? "Ar" : "En";
        EXPECT_EQ(x(energy, "Icon") > x(energy, "CountLabel"), arabic) << where;
        EXPECT_EQ(x(energy, "Icon") > x(energy, "AddIcon"), arabic) << where;
        EXPECT_EQ(x(energy, "Offline/OfflineIcon") > x(energy, "Offline/OfflineText"), arabic) << where;
        // The bar's fill grows from its start: the right end in Arabic.
        const Object& bar = *energy.Find("Progress");
        EXPECT_EQ(bar.LocalToWorld({1.0f, 0.0f}).x < bar.LocalToWorld({0.0f, 0.0f}).x, arabic) << where;
        EXPECT_EQ(x(coins, "Icon") > x(coins, "CountLabel"), arabic) << where;
        w.world.DestroyAll();
        Frames(1);
    }
    languages.SetGameLangauge(VTLanguageType::English);
}

TEST_F(MergeSceneTest, ACountSetDuringACountUpIsTheOneThatStays) {
    Merge().GetEnergyData().Use(40);  // 60 left
    MergeScene& scene = Enter(MainSource::Room);
    Open(scene);
    EnergyPanel& panel = *scene.GetMergeRightUI()->GetEnergyPanel();
    // Icons of 3 points land and the count heads from 60 to 63; halfway a source tap spends one of them.
    Merge().GetEnergyData().Gain(3);
    Merge().GetEnergyData().AddTempEnergy(3);
    panel.AddDisplayCount(3, 0.2f);
    Seconds(0.1f);
    ASSERT_TRUE(Merge().GetEnergyData().Use(1));
    panel.UpdatePanel();
    EXPECT_EQ(panel.EnergyText(), "62|100");
    Seconds(2.0f);
    EXPECT_EQ(panel.EnergyText(), "62|100");
    EXPECT_EQ(panel.ShownCount(), 62);
    EXPECT_FLOAT_EQ(panel.ProgressValue(), 0.62f);
    // A second landing while the first still counts: the count ends on the sum, not on the first target.
    Merge().GetEnergyData().Gain(8);
    Merge().GetEnergyData().AddTempEnergy(8);
    panel.AddDisplayCount(5, 0.2f);
    Seconds(0.05f);
    panel.AddDisplayCount(3, 0.2f);
    Seconds(2.0f);
    EXPECT_EQ(panel.EnergyText(), "70|100");
    EXPECT_EQ(panel.ShownCount(), 70);
}

TEST_F(MergeSceneTest, APointRefilledWhileEnergyIsCollectedShowsOnTheCounter) {
    // No time service: the device clock stands for the server's, so energy refills.
    struct ServerTime {
        VTDateOnline online{{}, nullptr, nullptr};
        ServerTime() {
            VTDateOnline::SetInstance(&online);
            VTDateOnline::UpdateServerTime();
        }
        ~ServerTime() { VTDateOnline::SetInstance(nullptr); }
    } serverTime;
    Merge().GetEnergyData().Use(40);  // 60 left, the next point due in 120 s
    MergeScene& scene = Enter(MainSource::Room);
    Open(scene);
    EnergyPanel& panel = *scene.GetMergeRightUI()->GetEnergyPanel();
    ASSERT_EQ(panel.EnergyText(), "60|100");
    // The point falls due and, before the counter's next look, collected energy takes it in with its own 5.
    Clock().Advance(125.0);
    Merge().GainCurrency(ItemID::Energy, 5);
    ASSERT_EQ(Merge().GetEnergyData().Energy(), 66);
    panel.AddDisplayCount(5, 0.2f);  // the icons land
    Seconds(2.0f);
    EXPECT_EQ(panel.EnergyText(), "66|100");
    EXPECT_EQ(panel.DisplayCount(), 66);
}

TEST_F(MergeSceneTest, TheLobbyButtonShowsTheLockThenShakesItOffOnceAndShowsEnergy) {
    w.world.Screen().SetScreenSize({1920, 1080});
    assets.Atlases().Load("MainScene/MainLayer.png");
    MergeButton* button = MergeButton::Create(w.world);
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->IsLevelTextShown());
    EXPECT_FALSE(button->IsEnergyShown());
    const float length = button->Unlock();
    EXPECT_GT(length, 0.5f);
    EXPECT_TRUE(Merge().GetMergeGuideData().HasUnlocked);
    EXPECT_EQ(button->Unlock(), 0.0f);  // a second time plays nothing
    Seconds(0.4f);
    EXPECT_FALSE(button->IsLevelTextShown());
    ASSERT_TRUE(button->IsEnergyShown());
    EXPECT_TRUE(button->IsFullShown());  // 100: "Full", never a number
    // Set up again later with energy spent: the number, refreshed every second.
    Merge().GetEnergyData().Use(63);
    button->Init();
    EXPECT_FALSE(button->IsFullShown());
    EXPECT_EQ(button->EnergyText(), "37");
    EXPECT_TRUE(button->IsTimerRunning());
}

TEST_F(MergeSceneTest, TheLockedNoticeNamesTheLevelAndFitsNarrowScreens) {
    struct Case {
        glm::vec2 screen;
        float scale;
    };
    // 1440 x 1080 is 1440 design units wide: 1440 / 1760 rounds to 0.82.
    const Case cases[] = {{{1920, 1080}, 1.0f}, {{1440, 1080}, 0.82f}};
    for (const Case& c : cases) {
        w.world.Screen().SetScreenSize(c.screen);
        MergeLockedAlert* alert = MergeLockedAlert::Create();
        ASSERT_NE(alert, nullptr);
        EXPECT_FLOAT_EQ(alert->FitScale(), c.scale);
        ASSERT_NE(alert->Character(), nullptr);
        EXPECT_NEAR(alert->Character()->PositionX(), c.scale * MergeLockedAlert::kRoleX, 1e-3);
        auto* info = alert->GetObject().Find("Container/Info")->Get<VTLocalizedText>();
        EXPECT_NE(info->TextValue().find("23"), std::string::npos) << info->TextValue();
        alert->GetObject().Destroy();
        Frames(1);
    }
}

}  // namespace
}  // namespace lb::merge
