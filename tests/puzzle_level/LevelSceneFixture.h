#pragma once
// The game's records and services over a 1920x1080 test world with every scene registered, as start-up
// leaves them, so that a level opens through the same switch the lobby's play button uses.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "app/SplashScene.h"
#include "data/config/DataConfig.h"
#include "engine/assets/Assets.h"
#include "engine/assets/SpriteAtlases.h"
#include "engine/scene/SceneRegistry.h"
#include "engine/scene/ScreenSpace.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/template/TemplateLoader.h"
#include "framework/app/FrameworkServices.h"
#include "framework/system/VTHttpClient.h"  // FrameworkServices owns one
#include "support/FrameworkFakes.h"
#include "support/WorldFixture.h"

namespace lb::test {

class LevelSceneFixture : public ::testing::Test {
  protected:
    LevelSceneFixture() {
        w.world.Screen().SetScreenSize({1920, 1080});
        Assets::SetInstance(&assets);
        TemplateLoader::SetInstance(&loader);
        SkeletonLibrary::SetInstance(&skeletons);
        assets.Atlases().Load("ui/Kit.png");
        services = std::make_unique<FrameworkServices>(w.world, FrameworkSettings{});
        auto& splash = w.world.CreateObject("SplashScene").Add<SplashScene>(records);
        splash.OnEnterGame = [](SceneType) {};
        w.Run(1.0f / 60.0f);
        SceneRegistrar::RegisterAll(w.world);
    }
    ~LevelSceneFixture() override {
        w.world.DestroyAll();
        services.reset();
        DataConfig::SetInstance(nullptr);
        SkeletonLibrary::SetInstance(nullptr);
        TemplateLoader::SetInstance(nullptr);
        Assets::SetInstance(nullptr);
    }

    // Frames of 1/60 s until done answers true or the seconds have passed.
    void RunUntil(const std::function<bool()>& done, float seconds = 10.0f) {
        for (float t = 0.0f; t < seconds && !done(); t += 1.0f / 60.0f) {
            w.Run(1.0f / 60.0f);
        }
    }

    ScopedPlatform platform;
    ScopedWorld w;
    Assets assets{AssetsSettings{Assets::DefaultRoots(), nullptr}};
    TemplateLoader loader;
    SkeletonLibrary skeletons;
    std::unique_ptr<FrameworkServices> services;
    StartUpRecords records;
};

}  // namespace lb::test
