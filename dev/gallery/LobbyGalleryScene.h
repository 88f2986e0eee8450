#pragma once
// A lobby for gallery pictures: a room or broken-room scene with its HUD over a room picture, in a world of its
// own with a player of its own, which the lobby's and the live events' entries draw their popups over.
// A lobby drawn for the gallery: a room picture under the HUD of a lobby scene, in a world of its own with a
// player of its own, set up by the shot before and after the HUD is made.

#include <functional>
#include <memory>
#include <string>

#include <glm/vec2.hpp>
#include <vector>

#include "bench/FrameScene.h"
#include "data/DataManager.h"
#include "data/user/UserData.h"
#include "economy/shop/CoinShopAlert.h"
#include "economy/shop/LifeShopAlert.h"
#include "economy/shop/PurchaseAlert.h"
#include "engine/assets/Assets.h"
#include "engine/assets/SpriteAtlases.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/ScreenSpace.h"
#include "engine/ui/SpriteImage.h"
#include "gallery/GalleryPlayer.h"
#include "gallery/SceneWorld.h"
#include "lobby/MainScene.h"
#include "services/promotion/PromoteManager.h"

namespace lb::dev {

class GalleryLobby final : public MainScene {
  public:
    void AwakeWithData(std::shared_ptr<SceneParam> data) override {
        _sceneType = data ? data->GetSceneType() : SceneType::Room;
        MainScene::AwakeWithData(data);
        CreateMainLayer();
    }
};

// A lobby in a world of its own with a player of its own; `prepare` sets up the player (without a scene) before
// the HUD is made and the HUD after.
// `prepare` sets up the player (without a scene) before the HUD is made and the HUD after; `atlases` are loaded
// beside the lobby's own.
class LobbyGalleryScene final : public FrameScene {
  public:
    explicit LobbyGalleryScene(TextureStore& textures) : _scene(textures) {}
    ~LobbyGalleryScene() override {
        _scene.world.DestroyAll();
        PromoteManager::SetInstance(nullptr);
    }

    bool Build(glm::vec2 screen, const std::string& language, SceneType type,
               const std::function<void(UserData&, MainScene*)>& prepare, std::string* error,
               const std::vector<const char*>& atlases = {}) {
        for (const char* atlas :
             {"ui/Kit.png", "MainScene/MainLayer.png", "Common/Reward.png", "Alert/LobbyAlerts.png",
              "Alert/Settings/Settings.png", CoinShopAlert::kAtlas, LifeShopAlert::kAtlas, PurchaseAlert::kAtlas,
              "Common/VideoAd.png", "BrokenRoom/BrokenTaskButton.png", "Common/Common.png"}) {
            if (!_scene.assets.Atlases().Load(atlas)) {
                *error = std::string("the atlas ") + atlas + " is not baked";
                return false;
            }
        }
        for (const char* atlas : atlases) {
            if (!_scene.assets.Atlases().Load(atlas)) {
                *error = std::string("the atlas ") + atlas + " is not baked";
                return false;
            }
        }
        _scene.Register();
        // The makers' other game is promoted and not installed here: its HUD button shows from its level.
        _promote = std::make_unique<PromoteManager>(_scene.assets.LoadText(PromoteManager::kConfigAddress));
        PromoteManager::SetInstance(_promote.get());
        _player.Start(_scene, language);
        _scene.world.Screen().SetScreenSize(screen);

        Object& canvas = _scene.world.CreateObject("UICanvas");
        canvas.Add<Canvas>();
        canvas.Add<VTNode>();
        Object& room = canvas.AddChild("Room");
        room.EnsureRect();
        room.Stretch();
        auto& picture = room.Add<RawImage>();
        picture.SetTexture(_scene.assets.LoadTexture(
            type == SceneType::BrokenRoom ? "Webp/LoadingSceneBg/BrokenRoom.bytes" : "Webp/LoadingSceneBg/1.bytes"));
        Object& alerts = canvas.AddChild("GameAlert");
        alerts.EnsureRect();
        alerts.Stretch();
        alerts.Add<VTNode>();

        auto user = DataManager::CurrentUser();
        if (prepare && user) {
            prepare(*user, nullptr);
        }
        if (type == SceneType::BrokenRoom) {
            VTSceneManager::SetCachedParamObject(std::make_shared<SceneParamBroken>(MainSource::AppLaunch));
        } else {
            VTSceneManager::SetCachedParamObject(std::make_shared<SceneParamRoom>(MainSource::AppLaunch));
        }
        auto& lobby = _scene.world.CreateObject("Lobby").Add<GalleryLobby>();
        if (prepare && user) {
            prepare(*user, &lobby);
        }
        lobby.AutoPopupDidFinished();
        return lobby.GetMainLayer() != nullptr;
    }

    double Frame(double realSeconds, DrawList& list) override {
        _scene.assets.Update();  // pictures loaded in the background
        _scene.world.Tick(static_cast<float>(realSeconds));
        list.clearColor = {0.99f, 0.91f, 0.81f, 1.0f};
        _scene.world.Draw(list);
        return 0.0;
    }

  private:
    SceneWorld _scene;
    std::unique_ptr<PromoteManager> _promote;
    GalleryPlayer _player;
};

}  // namespace lb::dev
