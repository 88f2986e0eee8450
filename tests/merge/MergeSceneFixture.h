#pragma once
// The merge scene on the headless platform: the shipped configuration, templates, texts and skeletons, a
// player, and a world to enter the scene in and touch it.

#include <gtest/gtest.h>

#include "economy/EconomyFixture.h"
#include "engine/input/Input.h"
#include "engine/scene/ScreenSpace.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/template/TemplateLoader.h"
#include "framework/localization/VTLanguage.h"
#include "framework/localization/VTLocalizedString.h"
#include "framework/scenes/GameSceneManager.h"
#include "merge/MergeTestSupport.h"
#include "merge/board/ItemNode.h"
#include "merge/core/board/MergeTilePage.h"
#include "merge/core/items/ItemFactory.h"
#include "merge/core/save/AlbumData.h"
#include "merge/core/save/EnergyData.h"
#include "merge/core/save/InventoryData.h"
#include "merge/core/save/MergeData.h"
#include "merge/lobby/MergeButton.h"
#include "merge/lobby/MergeScene.h"
#include "merge/scene/EnergyPanel.h"
#include "merge/scene/MergeLockedAlert.h"
#include "merge/scene/MergeTip.h"
#include "support/WorldFixture.h"

namespace lb::merge::test {

class MergeSceneFixture : public lb::test::EconomyFixture {
  protected:
    void SetUp() override {
        MergeConfig::SetInstance(ShippedConfig());
        lb::test::EconomyFixture::SetUp();
        Assets::SetInstance(&assets);
        TemplateLoader::SetInstance(&loader);
        VTLanguageManager::SetInstance(&languages);
        VTLocalizedString::SetInstance(&texts);
        SkeletonLibrary::SetInstance(&skeletons);
        // What the game holds loaded for every scene, and the lobby's popups the scene base warms.
        // A player past the tutorial, unless the test is about it.
        if (!_withTutorial) {
            User().MergeData()->GetMergeGuideData().IsFinished = true;
        }
        for (const char* atlas : {"ui/Kit.png", "MainScene/MainLayer.png", "Common/Reward.png", "Alert/LobbyAlerts.png",
                                  "Alert/Settings/Settings.png"}) {
            assets.Atlases().Load(atlas);
        }
    }
    void TearDown() override {
        w.world.DestroyAll();
        SkeletonLibrary::SetInstance(nullptr);
        VTLocalizedString::SetInstance(nullptr);
        VTLanguageManager::SetInstance(nullptr);
        TemplateLoader::SetInstance(nullptr);
        Assets::SetInstance(nullptr);
        lb::test::EconomyFixture::TearDown();
        MergeConfig::SetInstance(nullptr);
    }

    MergeScene& Enter(MainSource source, glm::vec2 screen = {1920, 1080}) {
        w.world.Screen().SetScreenSize(screen);
        VTSceneManager::SetCachedParamObject(std::make_shared<SceneParamMerge>(source));
        MergeScene::Build(w.world);
        Object* canvas = w.world.Find(MainScene::kUICanvas, true);
        MergeScene* scene = canvas ? canvas->Get<MergeScene>() : nullptr;
        EXPECT_NE(scene, nullptr);
        return *scene;
    }
    void Open(MergeScene& scene) {
        scene.TransitionDidFinish();
        Seconds(0.6f);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            w.world.Tick(1.0f / 60.0f);
        }
    }
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
    glm::vec2 Pixel(glm::vec2 world) { return w.world.Screen().WorldToScreen(world); }
    void TapWorld(glm::vec2 world) {
        w.world.GetInput().PointerDown(0, Pixel(world));
        Frames(1);
        w.world.GetInput().PointerUp(0, Pixel(world));
        Frames(2);
    }
    MergeData& Merge() { return *User().MergeData(); }
    // A new launch on the files as they were when the game died (every operation failing since `FailFrom`).
    void StartAgain() {
        Files().FailOperation(-1);
        w.world.DestroyAll();
        Frames(1);
        Restart();
    }
    // The popup of that kind on screen and not closing, else null.
    template <class T>
    T* Showing() {
        std::vector<T*> found;
        w.world.FindComponents<T>(found);
        for (T* alert : found) {
            if (alert->GetObject().ActiveInHierarchy() && !alert->IsDismissing()) {
                return alert;
            }
        }
        return nullptr;
    }

    bool _withTutorial = false;
    lb::test::ScopedWorld w;
    Assets assets{AssetsSettings{Assets::DefaultRoots(), nullptr}};
    TemplateLoader loader;
    VTLanguageManager languages;
    VTLocalizedString texts;
    SkeletonLibrary skeletons;
};

}  // namespace lb::merge::test
