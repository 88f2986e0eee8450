#pragma once
// The merge scene drawn for the gallery: the player's merge records prepared, the scene built at the gallery's
// screen size and language, opened past its entry popups (or into the tutorial), and one action run on it
// once it has settled. The entries of the merge mode share it.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/FrameScene.h"
#include "data/DataManager.h"
#include "data/user/UserData.h"
#include "engine/assets/Assets.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/ScreenSpace.h"
#include "framework/scenes/GameSceneManager.h"
#include "framework/scenes/SceneParam.h"
#include "gallery/GalleryPlayer.h"
#include "gallery/SceneWorld.h"
#include "merge/board/ItemNode.h"
#include "merge/core/board/MergeTilePage.h"
#include "merge/core/config/MergeConfig.h"
#include "merge/core/save/InventoryData.h"
#include "merge/core/save/MergeData.h"
#include "merge/lobby/MergeScene.h"
#include "tool/Registry.h"

namespace lb::dev {

using merge::MergeScene;
using merge::MergeTilePageLayer;

inline constexpr int kSettleFrames = 90;

// What a shot does to the scene once it has opened: touches on the board, a board of its own.
using Action = std::function<void(MergeScene&)>;
// What a shot changes in the player's merge records before the scene is built.
using Prepare = std::function<void(merge::MergeData&)>;

// One picture of the merge scene: its name, the records it prepares and what it does once the scene has settled.
struct MergeShot {
    const char* name;
    Prepare prepare;
    Action after;
    int frames = kSettleFrames;
};
// Draws each shot the gallery asks for, at its screen size and in its language; stops at the first that fails.
void DrawMergeShots(GalleryContext& context, const std::vector<MergeShot>& shots);

class MergeGalleryScene final : public FrameScene {
  public:
    explicit MergeGalleryScene(TextureStore& textures) : _scene(textures) {}
    ~MergeGalleryScene() override {
        _scene.world.DestroyAll();
        merge::MergeConfig::SetInstance(nullptr);
    }

    bool Build(glm::vec2 screen, const std::string& language, const std::string& board, const Prepare& prepare,
               Action before, Action after, bool tutorial, std::string* error) {
        for (const char* atlas : {"ui/Kit.png", "MainScene/MainLayer.png", "Common/Reward.png"}) {
            if (!_scene.assets.Atlases().Load(atlas)) {
                *error = std::string("the atlas ") + atlas + " is not baked";
                return false;
            }
        }
        _scene.Register();
        // The merge records take their configuration when the player is made.
        merge::MergeConfig::SetInstance(std::make_shared<merge::MergeConfig>(
            [this](const std::string& address) { return _scene.assets.LoadText(address); }));
        _player.Start(_scene, language);
        _scene.world.Screen().SetScreenSize(screen);
        auto user = DataManager::CurrentUser();
        if (!user || !user->MergeData()) {
            *error = "no player";
            return false;
        }
        if (!board.empty()) {
            merge::MergeTilePage& page = user->MergeData()->GetMergeTilePage();
            page.ClearItems();
            page.Parse(*merge::MergeConfig::SharedInstance(), board);
        }
        if (!tutorial) {
            user->MergeData()->GetMergeGuideData().IsFinished = true;
        }
        if (prepare) {
            prepare(*user->MergeData());
        }
        // The scene wakes with its parameter as it is built, as after the lobby's switch.
        VTSceneManager::SetCachedParamObject(std::make_shared<SceneParamMerge>(MainSource::Room));
        MergeScene::Build(_scene.world);
        Object* canvas = _scene.world.Find(MainScene::kUICanvas, true);
        _merge = canvas ? canvas->Get<MergeScene>() : nullptr;
        if (!_merge) {
            *error = "the merge scene did not build";
            return false;
        }
        if (before) {
            before(*_merge);
        }
        _merge->TransitionDidFinish();
        if (!tutorial) {
            // Past the entry popups and the tutorial: the board as the player plays it.
            _merge->AutoPopupDidFinished();
        }
        _after = std::move(after);
        return _merge->GetMergeTilePageLayer() != nullptr;
    }

    double Frame(double realSeconds, DrawList& list) override {
        _scene.assets.Update();
        _scene.world.Tick(static_cast<float>(realSeconds));
        if (++_frames == kActionFrame && _after && _merge) {
            _after(*_merge);
        }
        list.clearColor = {0.55f, 0.8f, 0.95f, 1.0f};
        _scene.world.Draw(list);
        return 0.0;
    }

  private:
    static constexpr int kActionFrame = 20;

    SceneWorld _scene;
    GalleryPlayer _player;
    Handle<MergeScene> _merge;
    Action _after;
    int _frames = 0;
};

}  // namespace lb::dev
