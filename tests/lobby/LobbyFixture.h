#pragma once
// A lobby scene on the headless platform: a player with the shipped configuration, a 1920x1080 world with
// the interface canvas and its popup container, the templates and the lobby's atlases, and touches by
// canvas point. The scene is a small room-type subclass that records the taps it is given.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "economy/EconomyFixture.h"
#include "engine/assets/SpriteAtlases.h"
#include "engine/input/Input.h"
#include "engine/scene/ScreenSpace.h"
#include "engine/template/TemplateLoader.h"
#include "framework/core/VTScheduler.h"
#include "framework/localization/VTLanguage.h"
#include "framework/localization/VTLocalizedString.h"
#include "lobby/MainScene.h"
#include "support/WorldFixture.h"

namespace lb::test {

class TestLobby final : public MainScene {
  public:
    void Setup(SceneType type, MainSource source) {
        _sceneType = type;
        _mainSource = source;
    }
    void AwakeWithData(std::shared_ptr<SceneParam> data) override {
        MainScene::AwakeWithData(data);
        if (withHud) {
            CreateMainLayer();
        }
    }
    void TransitionDidFinish() override {
        MainScene::TransitionDidFinish();
        _autoPopupFinished = false;
        DelayCheckAutoPopup(kChainResumeSeconds);
    }
    void OnClickMainButton(MainLayer::ButtonTag tag) override {
        taps.push_back(tag);
        MainScene::OnClickMainButton(tag);
    }
    bool CheckRoomGuide() override {
        ++roomGuideAsked;
        return roomGuide ? roomGuide() : false;
    }

    bool withHud = true;
    std::vector<MainLayer::ButtonTag> taps;
    std::function<bool()> roomGuide;
    int roomGuideAsked = 0;
};

class LobbyFixture : public EconomyFixture {
  protected:
    void SetUp() override {
        EconomyFixture::SetUp();
        w.world.Screen().SetScreenSize({1920, 1080});
        Assets::SetInstance(&assets);
        TemplateLoader::SetInstance(&loader);
        VTLanguageManager::SetInstance(&languages);
        VTLocalizedString::SetInstance(&texts);
        assets.Atlases().Load("ui/Kit.png");
        assets.Atlases().Load("MainScene/MainLayer.png");
        SetUpCanvas();
    }
    void SetUpCanvas() {
        Object& canvas = w.world.CreateObject("UICanvas");
        canvas.Add<Canvas>();
        canvas.Add<VTNode>();
        Object& alerts = canvas.AddChild("GameAlert");
        alerts.EnsureRect();
        alerts.Stretch();
        alerts.Add<VTNode>();
    }
    void TearDown() override {
        w.world.DestroyAll();
        VTLocalizedString::SetInstance(nullptr);
        VTLanguageManager::SetInstance(nullptr);
        TemplateLoader::SetInstance(nullptr);
        Assets::SetInstance(nullptr);
        EconomyFixture::TearDown();
    }

    TestLobby& Enter(SceneType type = SceneType::Room, MainSource source = MainSource::AppLaunch, bool hud = true) {
        Object& root = w.world.CreateObject("Lobby");
        auto& scene = root.Add<TestLobby>();
        scene.Setup(type, source);
        scene.withHud = hud;
        scene.AwakeWithData(std::make_shared<SceneParamRoom>(source));
        scene.TransitionDidFinish();
        return scene;
    }

    static glm::vec2 Px(glm::vec2 canvas) { return {960 + canvas.x, 540 - canvas.y}; }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            w.world.Tick(1.0f / 60.0f);
        }
    }
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
    void TapWorld(glm::vec2 world) {
        const glm::vec2 canvas = world * kCanvasUnitsPerWorldUnit;
        w.world.GetInput().PointerDown(0, Px(canvas));
        Frames(1);
        w.world.GetInput().PointerUp(0, Px(canvas));
        Frames(2);
    }
    void Tap(const Object& object) { TapWorld(object.WorldPosition()); }

    ScopedWorld w;
    Assets assets{AssetsSettings{Assets::DefaultRoots(), nullptr}};
    TemplateLoader loader;
    VTLanguageManager languages;
    VTLocalizedString texts;
};

}  // namespace lb::test
