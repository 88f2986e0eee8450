#pragma once
// A lobby scene on the headless platform: a player with the shipped configuration, a 1920x1080 world with
// the interface canvas and its popup container, the templates and the lobby's atlases, and touches by
// canvas point. The scene is a small room-type subclass that records the taps it is given.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "economy/EconomyFixture.h"
#include "engine/assets/SpriteAtlases.h"
#include "engine/input/Input.h"
#include "engine/scene/ScreenSpace.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/template/TemplateLoader.h"
#include "framework/localization/VTLanguage.h"
#include "framework/localization/VTLocalizedString.h"
#include "lobby/MainScene.h"
#include "merge/core/save/InventoryData.h"
#include "merge/core/save/MergeData.h"
#include "puzzle/model/level/BoosterType.h"
#include "support/WorldFixture.h"

namespace lb::test {

// The rectangle an object covers on screen.
inline Rect ScreenBox(const Object& object) {
    const Rect local = object.LocalRect();
    Rect box{glm::vec2(1e9f), glm::vec2(-1e9f)};
    for (glm::vec2 corner :
         {local.min, local.max, glm::vec2(local.min.x, local.max.y), glm::vec2(local.max.x, local.min.y)}) {
        const glm::vec2 p = object.LocalToWorld(corner);
        box.min = glm::min(box.min, p);
        box.max = glm::max(box.max, p);
    }
    return box;
}

// Its type and source come from the scene parameter it wakes with; the treasure and magic challenges' HUDs are
// those features', so those scenes have none here.
class TestLobby final : public MainScene {
  public:
    void AwakeWithData(std::shared_ptr<SceneParam> data) override {
        if (auto* lobby = dynamic_cast<SceneParamLobby*>(data.get())) {
            _sceneType = lobby->GetSceneType();
            _mainSource = lobby->Source();
        }
        MainScene::AwakeWithData(data);
        if (_sceneType != SceneType::TreasureChallenge && _sceneType != SceneType::MagicChallenge) {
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
    // As the room does: the quit question when nothing else claims the key.
    bool OnKeyBackClicked() override {
        if (!IsShowingGameAlert()) {
            ShowQuitGameAlert();
        }
        return true;
    }
    bool CheckRoomGuide() override {
        ++roomGuideAsked;
        return roomGuide ? roomGuide() : false;
    }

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
        SkeletonLibrary::SetInstance(&skeletons);
        assets.Atlases().Load("ui/Kit.png");
        // "Common/Common.png" (the count-downs' unit words) is one of the atlases the game holds all the time.
        for (const char* atlas :
             {"MainScene/MainLayer.png", "Common/Reward.png", "Alert/LobbyAlerts.png", "Alert/Settings/Settings.png",
              "BrokenRoom/BrokenTaskButton.png", "Common/Common.png"}) {
            assets.Atlases().Load(atlas);
        }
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
        SkeletonLibrary::SetInstance(nullptr);
        VTLocalizedString::SetInstance(nullptr);
        VTLanguageManager::SetInstance(nullptr);
        TemplateLoader::SetInstance(nullptr);
        Assets::SetInstance(nullptr);
        EconomyFixture::TearDown();
    }

    TestLobby& Enter(SceneType type = SceneType::Room, MainSource source = MainSource::AppLaunch) {
        std::shared_ptr<SceneParam> param;
        if (type == SceneType::BrokenRoom) {
            param = std::make_shared<SceneParamBroken>(source);
        } else if (type == SceneType::TreasureChallenge) {
            param = std::make_shared<SceneParamTreasure>(source, nullptr, false);
        } else if (type == SceneType::MagicChallenge) {
            param = std::make_shared<SceneParamMagicChallenge>(source);
        } else {
            param = std::make_shared<SceneParamRoom>(source);
        }
        // The scene takes its parameter when it wakes, as after a switch.
        VTSceneManager::SetCachedParamObject(param);
        auto& scene = w.world.CreateObject("Lobby").Add<TestLobby>();
        scene.TransitionDidFinish();
        return scene;
    }

    // A player far into the game has seen the merge garden's unlock and every booster's long ago, so that the
    // entry chain reaches the later features' popups at once.
    void PassEarlierUnlocks() {
        if (auto merge = User().MergeData()) {
            merge->GetMergeGuideData().OnDidUnlockMerge();
        }
        while (User().CheckUnlockBooster() != BoosterType::None) {
        }
    }

    // The last component of the kind anywhere in the world (the popup on top, for a popup's class).
    template <class T>
    T* Showing() {
        std::vector<T*> found;
        for (std::size_t i = 0; i < w.world.RootCount(); ++i) {
            w.world.Root(i).GetAllInChildren<T>(found);
        }
        return found.empty() ? nullptr : found.back();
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
    void Back() {
        w.world.GetInput().KeyDown(Key::Back);
        Frames(1);
    }

    ScopedWorld w;
    Assets assets{AssetsSettings{Assets::DefaultRoots(), nullptr}};
    TemplateLoader loader;
    VTLanguageManager languages;
    VTLocalizedString texts;
    SkeletonLibrary skeletons;
};

}  // namespace lb::test
