/*
 * Follows scene switches from the request to the last callback, on a simulated clock. A request
 * passes through the loading screen or the black fade, the world builds the registered scene, and
 * the scene's root gets its parameter and later hears that the transition has finished. Roots and
 * helper objects append words to one shared log, so the tests check order and count as well as
 * timing. Requests made during a switch are dropped, and a scene without a registration is
 * reported.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/TextureStore.h"
#include "engine/scene/World.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"
#include "framework/animation/AnimationPools.h"
#include "framework/scenes/GameSceneManager.h"
#include "framework/scenes/VTTransition.h"
#include "framework/ui/VTImage.h"
#include "framework_ui/AtlasFixture.h"
#include "support/ProblemCounter.h"
#include "support/WorldFixture.h"

namespace lb {
namespace {

// Scene roots are created by the world and cannot be handed a fixture, so they reach the current
// test's log through this pointer. Each fixture sets it before registering its scenes and clears
// it at the end.
std::vector<std::string>* g_log = nullptr;

class RoomSceneRoot final : public VTSceneBase {
  public:
    void AwakeWithData(std::shared_ptr<SceneParam> data) override {
        // Gives null when the parameter is of another kind. That logs "other", as does a room
        // parameter with a source other than AppLaunch.
        auto* room = ParamAs<SceneParamRoom>(data);
        g_log->push_back(std::string("awake ") +
                         (room && room->Source() == MainSource::AppLaunch ? "launch" : "other"));
    }
    void TransitionDidFinish() override { g_log->push_back("finish"); }
};

class SceneSwitchTest : public ::testing::Test {
  protected:
    SceneSwitchTest() {
        g_log = &log;
        w.world.RegisterScene("RoomScene", [](World& world) { world.CreateObject("Room").Add<RoomSceneRoot>(); });
    }
    ~SceneSwitchTest() override { g_log = nullptr; }

    test::ScopedWorld w;
    std::vector<std::string> log;
};

TEST_F(SceneSwitchTest, TheParameterArrivesOnceUnderTheLoadingScreen) {
    GameSceneManager::LoadScene(std::make_shared<SceneParamRoom>(MainSource::AppLaunch));
    GameSceneManager::LoadScene(std::make_shared<SceneParamBroken>(MainSource::AppLaunch));  // ignored
    EXPECT_TRUE(LoadingScene::Instance().IsTransitioning());
    // The screen takes 1.2 s to come up, so the log is still empty at 1.15 s and has its first
    // entry by 1.35 s. With 0.5 s of loading and 0.5 s of dismissal the end falls near 2.2 s,
    // between the checks at 2.15 s and 2.45 s.
    w.Run(1.15f);
    EXPECT_TRUE(log.empty());  // 1.2 s before the load
    w.Run(0.2f);
    EXPECT_EQ(log, std::vector<std::string>{"awake launch"});
    w.Run(0.8f);  // at least 0.5 s with the load, then 0.5 s of dismissal
    EXPECT_EQ(log, std::vector<std::string>{"awake launch"});
    w.Run(0.3f);
    EXPECT_EQ(log, (std::vector<std::string>{"awake launch", "finish"}));
    EXPECT_FALSE(LoadingScene::Instance().IsTransitioning());
    // The waiting parameter has been used up, so a later scene cannot receive it again.
    EXPECT_EQ(VTSceneManager::CachedParamObject(), nullptr);

    // The same picture again is not loaded again.
    GameSceneManager::LoadScene(std::make_shared<SceneParamRoom>(MainSource::PuzzleQuit));
    w.Run(2.6f);
    EXPECT_EQ(LoadingScene::Instance().BackgroundLoads(), 1);
    // Two entries for each of the two switches; the ignored request left none.
    EXPECT_EQ(log.size(), 4u);
}

TEST_F(SceneSwitchTest, ARoomSceneWakesOnlyOnceItsPicturesHaveArrived) {
    std::vector<SceneType> asked;
    bool arrived = false;
    bool nothingToWaitFor = false;
    // The preload is asked once per switch, with the scene's type. It returns a function that is
    // polled until it says true, or an empty one when there is nothing to wait for.
    LoadingScene::Instance().SetRoomPreload([&](SceneType type) -> std::function<bool()> {
        asked.push_back(type);
        if (nothingToWaitFor) {
            return {};
        }
        return [&] { return arrived; };
    });
    GameSceneManager::LoadScene(std::make_shared<SceneParamRoom>(MainSource::AppLaunch));
    w.Run(1.15f);
    EXPECT_TRUE(asked.empty());  // asked after the screen has come up
    // Now at 1.75 s: the preload has been asked, but the scene stays unbuilt for as long as the
    // poll answers false.
    w.Run(0.6f);
    EXPECT_EQ(asked, std::vector<SceneType>{SceneType::Room});
    EXPECT_TRUE(log.empty());
    arrived = true;
    w.Run(0.05f);
    EXPECT_EQ(log, std::vector<std::string>{"awake launch"});
    // The wait for the pictures counts in the 0.5 s of loading, so only the dismissal is left.
    w.Run(0.55f);
    EXPECT_EQ(log, (std::vector<std::string>{"awake launch", "finish"}));

    // Nothing to wait for (no such room): the switch goes on at once with the usual timings.
    nothingToWaitFor = true;
    GameSceneManager::LoadScene(std::make_shared<SceneParamRoom>(MainSource::PuzzleQuit));
    w.Run(1.3f);
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_EQ(log.size(), 3u);
    w.Run(1.0f);
    EXPECT_EQ(log.size(), 4u);
    EXPECT_FALSE(LoadingScene::Instance().IsTransitioning());
}

// An object of the scene shown before a switch.
class OldSceneObject final : public Component {
  public:
    void OnDestroy() override { g_log->push_back("old scene gone"); }
};

// Notes when the texture space left empty is given back.
class NotingTextureStore final : public TextureStore {
  public:
    TextureId Create(int, int, std::span<const std::uint8_t>, TextureFilter) override { return 0; }
    void Update(TextureId, int, int, int, int, std::span<const std::uint8_t>) override {}
    void Destroy(TextureId) override {}
    glm::ivec2 Size(TextureId) const override { return glm::ivec2(0); }
    int Count() const override { return 0; }
    void ReleaseUnused() override { g_log->push_back("texture space given back"); }
};

TEST_F(SceneSwitchTest, TheSceneShownGoesBeforeTheNextRoomsPicturesLoad) {
    NotingTextureStore store;
    // There may be no store installed, in which case null is what gets put back.
    TextureStore* installed = TextureStore::HasInstance() ? &TextureStore::Instance() : nullptr;
    TextureStore::Install(&store);
    // Puts the previous store back on leaving the test. Declared after the local store, it is
    // destroyed first, so the local one is no longer installed when it dies.
    struct Restore {
        TextureStore* store;
        ~Restore() { TextureStore::Install(store); }
    } restore{installed};
    LoadingScene::Instance().SetRoomPreload([&](SceneType) -> std::function<bool()> {
        log.push_back("preload");
        return {};
    });
    w.world.CreateObject("Old").Add<OldSceneObject>();
    // This build has no broken-room scene, so nothing would replace the scene shown: it stays.
    const int problems = test::CountProblems([&] {
        GameSceneManager::LoadScene(std::make_shared<SceneParamBroken>(MainSource::AppLaunch));
        w.Run(3.0f);
    });
    EXPECT_EQ(problems, 1);
    // The preload and the release of texture space still happen, but the old scene's farewell is
    // absent.
    EXPECT_EQ(log, (std::vector<std::string>{"preload", "texture space given back"}));
    EXPECT_NE(w.world.Find("Old"), nullptr);

    log.clear();
    GameSceneManager::LoadScene(std::make_shared<SceneParamRoom>(MainSource::AppLaunch));
    w.Run(3.0f);
    // The old scene goes before the preload, so its pictures and the next room's need not be in
    // memory together; unused space is given back before the new root wakes.
    EXPECT_EQ(log, (std::vector<std::string>{"old scene gone", "preload", "texture space given back", "awake launch",
                                             "finish"}));
    EXPECT_EQ(w.world.Find("Old"), nullptr);
    EXPECT_NE(w.world.Find("Room"), nullptr);
}

TEST_F(SceneSwitchTest, ASceneThisBuildLacksIsReportedAndTheSceneShownHearsNothing) {
    GameSceneManager::LoadScene(std::make_shared<SceneParamRoom>(MainSource::AppLaunch));
    w.Run(2.5f);
    ASSERT_EQ(log, (std::vector<std::string>{"awake launch", "finish"}));
    const int problems = test::CountProblems([&] {
        // No merge scene is registered in this fixture. The switch still runs to its end, but the
        // room must not get a second "finish" for a scene that never came.
        GameSceneManager::LoadScene(std::make_shared<SceneParamMerge>(MainSource::Room));
        w.Run(2.5f);
    });
    EXPECT_EQ(problems, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"awake launch", "finish"}));
    EXPECT_FALSE(LoadingScene::Instance().IsTransitioning());
    EXPECT_EQ(VTSceneManager::CachedParamObject(), nullptr);
}

TEST_F(SceneSwitchTest, AParameterOfAnotherKindIsReportedNotCast) {
    int problems = test::CountProblems([&] {
        // Sets the parameter by hand and loads through the world directly, past the loading
        // screen. The short run suffices because there is no transition to wait for.
        VTSceneManager::SetCachedParamObject(std::make_shared<SceneParamMerge>(MainSource::Room));
        w.world.LoadScene("RoomScene");
        w.Run(0.05f);
    });
    EXPECT_EQ(problems, 1);
    // The root still wakes, with null in place of the mismatched parameter.
    EXPECT_EQ(log, std::vector<std::string>{"awake other"});
}

// The designers' scenes open without a parameter.
class ToolSceneRoot final : public VTSceneBase {
  public:
    // The two words tell a left-over parameter from none at all.
    void AwakeWithData(std::shared_ptr<SceneParam> data) override { g_log->push_back(data ? "awake with" : "awake"); }
    void TransitionDidFinish() override { g_log->push_back("finish"); }
};

// Counts the fades still alive. A destroyed fade can stay among the canvas's children until the
// frame ends, so dying ones are left out.
int FadeCount() {
    Object& canvas = VTTransitionCanvas::Instance().GetObject();
    int count = 0;
    for (std::size_t i = 0; i < canvas.ChildCount(); ++i) {
        count += canvas.Child(i).Name() == VTTransitionFade::kName && !canvas.Child(i).IsDying() ? 1 : 0;
    }
    return count;
}

TEST_F(SceneSwitchTest, TheBlackFadeCoversTheSwitchAndTellsTheNewSceneOnce) {
    w.world.RegisterScene("RoomList", [](World& world) { world.CreateObject("Tool").Add<ToolSceneRoot>(); });
    VTSceneManager::LoadScene("RoomList");
    VTSceneManager::LoadScene("RoomList");  // ignored while the first fade runs
    GameSceneManager::LoadScene(std::make_shared<SceneParamRoom>(MainSource::AppLaunch));  // ignored too
    // Both further requests were dropped, whichever manager they came through.
    ASSERT_EQ(FadeCount(), 1);
    auto* fade = VTTransitionCanvas::Instance().GetObject().GetInChildren<VTTransitionFade>();
    ASSERT_NE(fade, nullptr);
    ASSERT_TRUE(fade->_overlayImage);
    const Handle<VTImage> overlay = fade->_overlayImage;
    auto alpha = [&] { return overlay->Image().Color().a; };
    EXPECT_EQ(overlay->GetObject().Name(), VTTransitionFade::kOverlayName);
    EXPECT_FLOAT_EQ(alpha(), 0.0f);
    EXPECT_EQ(overlay->Image().Color().r, 0.0f);

    w.Run(0.125f);  // half way to black over the old scene
    // Black is reached after 0.25 s, so 0.125 s is half way. The tolerance allows for a frame more
    // or less: at 60 frames a second one frame moves the alpha by about 0.067.
    EXPECT_NEAR(alpha(), 0.5f, 0.08f);
    EXPECT_TRUE(log.empty());
    w.Run(0.16f);  // black: the new scene has woken under it
    EXPECT_EQ(log, std::vector<std::string>{"awake"});
    // By 0.285 s the overlay may have begun to clear, so the bound is below full black.
    EXPECT_GE(alpha(), 0.7f);
    w.Run(0.1f);  // clearing over the new scene
    // At 0.385 s the clearing is a little over half done, which puts the alpha near 0.46.
    EXPECT_LT(alpha(), 0.6f);
    EXPECT_EQ(log, std::vector<std::string>{"awake"});
    w.Run(0.2f);
    EXPECT_EQ(log, (std::vector<std::string>{"awake", "finish"}));
    EXPECT_EQ(FadeCount(), 0);
    // Waits well past the end to show that "finish" does not come a second time.
    w.Run(0.5f);
    EXPECT_EQ(log, (std::vector<std::string>{"awake", "finish"}));

    // A name the build has no scene for is reported; the fade still ends and the scene shown hears nothing.
    const int problems = test::CountProblems([&] {
        VTSceneManager::LoadScene("NoSuchTool");
        w.Run(0.7f);
    });
    EXPECT_EQ(problems, 1);
    EXPECT_EQ(log.size(), 2u);
    EXPECT_EQ(FadeCount(), 0);
}

TEST(SceneParamTest, NamesAndLoadingPictures) {
    EXPECT_EQ(SceneParam::SceneNameOf(SceneType::BrokenRoom), "BrokenRoomScene");
    EXPECT_EQ(SceneParam::SceneNameOf(SceneType::None), "");
    EXPECT_EQ(SceneParamPuzzle(12, 0, SceneParam::kSuperHardDifficulty).SceneBg(), 3);
    EXPECT_EQ(SceneParamPuzzle(12, 0, SceneParam::kHardDifficulty).SceneBg(), 2);
    // The one-shot level type decides the picture before the difficulty does: a hard level gives 2
    // otherwise and 4 here.
    EXPECT_EQ(SceneParamPuzzle(12, SceneParam::kOneShotLevelType, SceneParam::kHardDifficulty).SceneBg(), 4);
    EXPECT_EQ(SceneParamRoom(MainSource::Room).SceneBg(), 1);
}

class AnySceneRoot final : public VTSceneBase {
  public:
    void AwakeWithData(std::shared_ptr<SceneParam> data) override {
        // A plain cast, since this root serves several scene kinds: a parameter that is not a
        // lobby one, or none, simply logs "awake" with no problem reported. Broken-room parameters
        // pass the cast.
        auto* lobby = dynamic_cast<SceneParamLobby*>(data.get());
        g_log->push_back(lobby && lobby->Source() == MainSource::AppLaunch ? "awake launch" : "awake");
    }
    void TransitionDidFinish() override { g_log->push_back("finish"); }
};

// The game's loading screen from its template, with each scene kind a root that logs.
class LoadingScreenTest : public test::AtlasFixture {
  protected:
    LoadingScreenTest() {
        g_log = &log;
        assets.Atlases().Load("ui/Kit.png");  // start-up loads the kit
        SkeletonLibrary::SetInstance(&skeletons);
        for (const char* name : {"RoomScene", "BrokenRoomScene", "MergeScene", "GameScene"}) {
            w.world.RegisterScene(name, [](World& world) { world.CreateObject("Root").Add<AnySceneRoot>(); });
        }
    }
    ~LoadingScreenTest() override {
        // Scene objects end while the skeleton library is installed and the log can still be
        // written to.
        w.world.DestroyAll();
        SkeletonLibrary::SetInstance(nullptr);
        g_log = nullptr;
    }

    // Runs the switch to its end; the seconds from the request to TransitionDidFinish.
    float Switch(std::shared_ptr<SceneParam> param) {
        log.clear();
        GameSceneManager::LoadScene(std::move(param));
        float seconds = 0.0f;
        while (log.size() < 2 && seconds < 10.0f) {
            w.Run(kFrame);
            seconds += kFrame;
        }
        return seconds;
    }
    LoadingScene& Screen() { return LoadingScene::Instance(); }
    // Prefers the skeleton on the animation child and falls back to the object's own only when
    // there is no such child. An empty handle gives null.
    Skeleton* SkeletonOf(const Handle<Object>& o) {
        Object* child = o ? o->Find(AnimationNode::kAnimationChild) : nullptr;
        return child ? child->Get<SkeletonGraphic>() : (o ? o->Get<SkeletonGraphic>() : nullptr);
    }

    static constexpr float kFrame = 1.0f / 60.0f;
    SkeletonLibrary skeletons;
    std::vector<std::string> log;
};

TEST_F(LoadingScreenTest, TheFirstBrokenRoomArrivesThroughTheDustAndLaterSwitchesTurnTheTips) {
    int brokenRoom = 1;
    // Captured by reference, so changing the variable further down changes what the screen is told
    // at the next switch.
    Screen().SetBrokenRoomNumber([&] { return brokenRoom; });
    ASSERT_TRUE(Screen()._brokenAnimation && Screen()._mergeLoadingTip && Screen()._brokenItemImage);

    GameSceneManager::LoadScene(std::make_shared<SceneParamBroken>(MainSource::AppLaunch));
    EXPECT_FALSE(Screen()._tipAnimation->ActiveSelf());
    EXPECT_TRUE(Screen()._brokenItemImage->ActiveSelf());
    EXPECT_FLOAT_EQ(Screen()._brokenItemImage->LocalScale().x, 2.2f);  // twice the tips' 1.1
    w.Run(1.25f);
    EXPECT_EQ(log, std::vector<std::string>{"awake launch"});
    // Now at 1.8 s, 0.1 s into the dismissal: the dust is still gathering and no clip plays yet.
    // At 2.3 s the 0.5 s of gathering are over and "Dismiss" runs.
    w.Run(0.55f);  // the dismissal started at 1.7 s: the dust gathers for 0.5 s, then blows apart
    EXPECT_FLOAT_EQ(Screen().DismissDuration(), LoadingScene::kDustDismissSeconds);
    EXPECT_EQ(SkeletonOf(Screen()._brokenAnimation)->CurrentClip(), "");
    w.Run(0.5f);
    EXPECT_EQ(SkeletonOf(Screen()._brokenAnimation)->CurrentClip(), "Dismiss");
    w.Run(0.8f);
    EXPECT_EQ(log.size(), 1u) << "the dust takes 1.5 s";
    // From 1.7 s the dust needs until 3.2 s; the check before was at 3.1 s and this one is at 3.3
    // s.
    w.Run(0.2f);
    EXPECT_EQ(log.size(), 2u);

    // Later broken rooms and every other scene dismiss in 0.5 s; five tips in turn, then the first again.
    brokenRoom = 2;
    // The usual switch takes about 2.2 s; with the dust it would be 3.2 s, so the bound tells the
    // two apart.
    EXPECT_LT(Switch(std::make_shared<SceneParamBroken>(MainSource::Room)), 2.3f);
    log.clear();
    for (int tip : {1, 2, 3, 4, 5, 1}) {
        GameSceneManager::LoadScene(std::make_shared<SceneParamPuzzle>(101, 0, SceneParam::kHardDifficulty));
        w.Run(0.3f);
        EXPECT_EQ(Screen().BackgroundIndex(), 2);
        EXPECT_TRUE(Screen()._tipAnimation->ActiveSelf());
        EXPECT_EQ(SkeletonOf(Screen()._tipAnimation)->CurrentClip(), "LoadingTip_" + std::to_string(tip));
        // Together with the 0.3 s above this makes 2.5 s, enough to finish before the next
        // request, which would otherwise be ignored.
        w.Run(2.2f);
        EXPECT_EQ(log.size(), 2u);
        log.clear();
    }
    const int loads = Screen().BackgroundLoads();
    // Another level number with the same difficulty leads to the same background.
    Switch(std::make_shared<SceneParamPuzzle>(102, 0, SceneParam::kHardDifficulty));
    EXPECT_EQ(Screen().BackgroundLoads(), loads) << "the same picture is not decoded again";

    GameSceneManager::LoadScene(std::make_shared<SceneParamMerge>(MainSource::Room));
    w.Run(0.3f);
    // The merge scene has a tip of its own, shown in place of the turning ones.
    EXPECT_TRUE(Screen()._mergeLoadingTip->ActiveSelf());
    EXPECT_FALSE(Screen()._tipAnimation->ActiveSelf());
}

// Counts the pictures held at once.
struct PeakUploader final : TextureUploader {
    TextureId Upload(const Image&, const std::string&) override {
        peak = std::max(peak, ++live);
        return ++next;
    }
    void Release(TextureId) override { --live; }
    int live = 0;
    int peak = 0;
    TextureId next = 0;
};

// Full-screen pictures are the largest textures the game holds: the screen never holds its old one beside the next.
TEST_F(LoadingScreenTest, ANewBackgroundLoadsOnlyAfterTheOldOneIsLetGo) {
    auto uploader = std::make_shared<PeakUploader>();
    // A second set of assets, the same folder but with the counting uploader. It has its own
    // atlases, so the kit is loaded again.
    Assets pictures{AssetsSettings{Roots(root), uploader}};
    Assets::SetInstance(&pictures);
    pictures.Atlases().Load("ui/Kit.png");
    Switch(std::make_shared<SceneParamPuzzle>(101, 0, 0));
    ASSERT_EQ(Screen().BackgroundIndex(), 1);
    const int held = uploader->live;
    // Forgets the peaks of start-up and the first switch, leaving only the change of background to
    // be measured.
    uploader->peak = held;
    Switch(std::make_shared<SceneParamPuzzle>(102, 0, SceneParam::kHardDifficulty));
    EXPECT_EQ(Screen().BackgroundIndex(), 2);
    EXPECT_EQ(uploader->live, held);
    // Letting go first takes the count from held to held - 1 and back. Loading first would have
    // reached held + 1.
    EXPECT_EQ(uploader->peak, held);
    // The local assets die with this test, so the fixture's are installed again for its clean-up.
    Assets::SetInstance(&assets);
}

}  // namespace
}  // namespace lb
