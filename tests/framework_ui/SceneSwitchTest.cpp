#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/World.h"
#include "framework/scenes/GameSceneManager.h"
#include "support/ProblemCounter.h"
#include "support/WorldFixture.h"

namespace lb {
namespace {

std::vector<std::string>* g_log = nullptr;

class RoomSceneRoot final : public VTSceneBase {
  public:
    void AwakeWithData(std::shared_ptr<SceneParam> data) override {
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
    w.Run(1.15f);
    EXPECT_TRUE(log.empty());  // 1.2 s before the load
    w.Run(0.2f);
    EXPECT_EQ(log, std::vector<std::string>{"awake launch"});
    w.Run(0.8f);  // at least 0.5 s with the load, then 0.5 s of dismissal
    EXPECT_EQ(log, std::vector<std::string>{"awake launch"});
    w.Run(0.3f);
    EXPECT_EQ(log, (std::vector<std::string>{"awake launch", "finish"}));
    EXPECT_FALSE(LoadingScene::Instance().IsTransitioning());
    EXPECT_EQ(VTSceneManager::CachedParamObject(), nullptr);

    // The same picture again is not loaded again.
    GameSceneManager::LoadScene(std::make_shared<SceneParamRoom>(MainSource::PuzzleQuit));
    w.Run(2.6f);
    EXPECT_EQ(LoadingScene::Instance().BackgroundLoads(), 1);
    EXPECT_EQ(log.size(), 4u);
}

TEST_F(SceneSwitchTest, AParameterOfAnotherKindIsReportedNotCast) {
    int problems = test::CountProblems([&] {
        VTSceneManager::SetCachedParamObject(std::make_shared<SceneParamMerge>(MainSource::Room));
        w.world.LoadScene("RoomScene");
        w.Run(0.05f);
    });
    EXPECT_EQ(problems, 1);
    EXPECT_EQ(log, std::vector<std::string>{"awake other"});
}

TEST(SceneParamTest, NamesAndLoadingPictures) {
    EXPECT_EQ(SceneParam::SceneNameOf(SceneType::BrokenRoom), "BrokenRoomScene");
    EXPECT_EQ(SceneParam::SceneNameOf(SceneType::None), "");
    EXPECT_EQ(SceneParamPuzzle(12, 0, SceneParam::kSuperHardDifficulty).SceneBg(), 3);
    EXPECT_EQ(SceneParamPuzzle(12, 0, SceneParam::kHardDifficulty).SceneBg(), 2);
    EXPECT_EQ(SceneParamPuzzle(12, SceneParam::kOneShotLevelType, SceneParam::kHardDifficulty).SceneBg(), 4);
    EXPECT_EQ(SceneParamRoom(MainSource::Room).SceneBg(), 1);
}

}  // namespace
}  // namespace lb
