/*
 * Runs the splash scene against the assets in the source tree and checks what start-up leaves
 * ready. One test times the move from the logo to the first scene; the other starts twice in one
 * process to see that a saved language comes back.
 */
#include <gtest/gtest.h>
#include "engine/core/SourceTree.h"

#include <filesystem>
#include <optional>

#include "app/SplashScene.h"
#include "data/DataManager.h"
#include "data/app/AppSettings.h"
#include "data/config/DataConfig.h"
#include "engine/assets/Assets.h"
#include "framework/app/FrameworkServices.h"
#include "framework/localization/VTLanguage.h"
#include "framework/scenes/SceneType.h"
#include "framework/system/VTHttpClient.h"
#include "support/FrameworkFakes.h"
#include "support/WorldFixture.h"

namespace lb {
namespace {

TEST(StartUpTest, LoadsInTheFirstFrameAndKeepsTheLogoASecond) {
    test::ScopedPlatform platform;
    test::ScopedWorld w;
    Assets assets(AssetsSettings{{std::filesystem::path(::lb::SourceTreeDir()) / "assets"}, nullptr});
    Assets::SetInstance(&assets);
    {
        // The inner block ends the services before the assets instance they were started with is
        // cleared.
        FrameworkServices services(w.world, FrameworkSettings{});
        StartUpRecords records;
        auto& splash = w.world.CreateObject("SplashScene").Add<SplashScene>(records);
        std::optional<double> enteredAt;
        std::optional<SceneType> first;
        splash.OnEnterGame = [&](SceneType scene) {
            enteredAt = w.world.Time().realSeconds;
            first = scene;
        };
        // A single frame must be enough to load everything, yet the game may not be entered in it.
        w.Run(1.0f / 60.0f);
        EXPECT_TRUE(splash.DidInit());
        ASSERT_NE(DataManager::Instance(), nullptr);
        ASSERT_NE(DataConfig::Instance(), nullptr);
        EXPECT_EQ(VTLanguageManager::CurrentGameLanguage(), VTLanguageType::English);
        EXPECT_FALSE(enteredAt);
        w.Run(1.2f);
        ASSERT_TRUE(enteredAt);
        EXPECT_GE(*enteredAt, 1.0);
        // The run goes on to about 1.2 s, so this bound catches an entry that comes late but still
        // within the run.
        EXPECT_LT(*enteredAt, 1.1);
        EXPECT_EQ(first, SceneType::BrokenRoom);  // a fresh install
        // The splash goes first, since its callback writes to locals of this block.
        w.world.DestroyAll();
        DataConfig::SetInstance(nullptr);
    }
    Assets::SetInstance(nullptr);
}

// A chosen language is the game's language again at the next start, from the settings' "d".
TEST(StartUpTest, TheChosenLanguageSurvivesARestart) {
    test::ScopedPlatform platform;
    test::ScopedWorld w;
    Assets assets(AssetsSettings{{std::filesystem::path(::lb::SourceTreeDir()) / "assets"}, nullptr});
    Assets::SetInstance(&assets);
    // The first pass expects the default, then picks and saves Korean. The second pass builds new
    // services and records, so Korean has to come from the saved data. The platform stays outside
    // the loop to span both starts.
    for (VTLanguageType expected : {VTLanguageType::English, VTLanguageType::Korean}) {
        FrameworkServices services(w.world, FrameworkSettings{});
        StartUpRecords records;
        auto& splash = w.world.CreateObject("SplashScene").Add<SplashScene>(records);
        splash.OnEnterGame = [](SceneType) {};
        w.Run(1.0f / 60.0f);
        EXPECT_EQ(VTLanguageManager::CurrentGameLanguage(), expected);
        // The settings' language list: language, setting, save.
        VTLanguageManager::Instance()->SetGameLangauge(VTLanguageType::Korean);
        DataManager::SharedAppSettings()->SetLanguageSetting(VTLanguageType::Korean);
        DataManager::SaveAppData();
        w.world.DestroyAll();
        w.Run(1.0f / 60.0f);
        DataConfig::SetInstance(nullptr);
    }
    Assets::SetInstance(nullptr);
}

}  // namespace
}  // namespace lb
