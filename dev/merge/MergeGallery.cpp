// Gallery entry "merge": the merge scene as the player finds it (the new-game board between the HUD sides),
// with a source picked, an item held over its twin, a tip over the board, the storage holding rewards and a
// later board with bubbles, boxes and cash; each at the gallery's screen size and in its language.

#include <functional>
#include <memory>

#include "bench/FrameScene.h"
#include "data/DataManager.h"
#include "data/user/UserData.h"
#include "engine/assets/Assets.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/ScreenSpace.h"
#include "framework/scenes/GameSceneManager.h"
#include "framework/scenes/SceneParam.h"
#include "gallery/GalleryPlayer.h"
#include "gallery/SceneHost.h"
#include "gallery/SceneWorld.h"
#include "merge/board/ItemNode.h"
#include "merge/board/MergeTilePageLayer.h"
#include "merge/core/board/MergeTilePage.h"
#include "merge/core/config/MergeConfig.h"
#include "merge/core/save/MergeData.h"
#include "merge/lobby/MergeScene.h"
#include "tool/Registry.h"

namespace lb::dev {
namespace {

using merge::MergeScene;
using merge::MergeTilePageLayer;

constexpr int kSettleFrames = 90;

// What a shot does to the scene once it has opened: touches on the board, a board of its own.
using Action = std::function<void(MergeScene&)>;

class MergeGalleryScene final : public FrameScene {
  public:
    explicit MergeGalleryScene(TextureStore& textures) : _scene(textures) {}
    ~MergeGalleryScene() override {
        _scene.world.DestroyAll();
        merge::MergeConfig::SetInstance(nullptr);
    }

    bool Build(glm::vec2 screen, const std::string& language, const std::string& board, Action before, Action after,
               std::string* error) {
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
        _merge->AutoPopupDidFinished();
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

glm::vec2 At(MergeScene& scene, int row, int col) {
    return scene.GetMergeTilePageLayer()->GetTilePositionToWorldPosition(row, col);
}

void Tap(MergeScene& scene, int row, int col) {
    MergeTilePageLayer* board = scene.GetMergeTilePageLayer();
    board->OnTouchBegan(At(scene, row, col));
    board->OnTouchEnded(At(scene, row, col));
}

// The green chest of the later board starts its countdown.
void UnlockGreenChest(MergeScene& scene) {
    MergeTilePageLayer* board = scene.GetMergeTilePageLayer();
    board->UnlockBoxItem(board->GetMergeTilePage()->GetItemData(2, 7));
}

// A later board: sources, an open and a counting box, bubbles, cash and energy, a greyed and a sealed item.
std::string LaterBoard() {
    return "1002#1=2#b=2:10,5003#1=1,5003#1=2,,502#1=1#a=2:5,,5004#1=3,5004#1=3#3=1,1001#1=4#b=2:16-"
           ",5001#1=2,5001#1=2#2=1,5001#1=3#2=2,,102#1=3,101#1=2,,-"
           "5002#1=1,5002#1=1,,1003#1=1#b=2:10,5005#1=2,5005#1=2#3=1,,503#1=1#a=2:5,-"
           ",,,,,,,,-"
           "5001#1=5,5001#1=6,5001#1=7,5001#1=8,5001#1=9,5001#1=10,,,-"
           ",,,,,,,,-"
           "1#1=1#c=1:5001+3*5002+2*5003+1,,,,,,,,";
}

void DrawMerge(GalleryContext& context) {
    const glm::vec2 screen(context.screenWidth, context.screenHeight);
    struct Shot {
        const char* name;
        std::string board;
        Action before;
        Action after;
        int frames = kSettleFrames;
    };
    const Shot shots[] = {
        {"board-new-player", "", nullptr, nullptr},
        {"source-selected", "", nullptr, [](MergeScene& s) { Tap(s, 3, 4); }},
        {"drag-over-twin", "", nullptr,
         [](MergeScene& s) {
             MergeTilePageLayer* board = s.GetMergeTilePageLayer();
             board->OnTouchBegan(At(s, 5, 3));
             board->OnTouchMoved(At(s, 5, 4) + glm::vec2{0.15f, 0.1f});
         }},
        {"tip-board-full", "", nullptr, [](MergeScene& s) { s.ShowMergeTip(merge::MergeTipType::BoardFull, 3, 4); },
         40},
        {"later-board", LaterBoard(), UnlockGreenChest, nullptr},
        {"later-board-tip-at-edge", LaterBoard(), UnlockGreenChest,
         [](MergeScene& s) { s.ShowMergeTip(merge::MergeTipType::Locked, 0, 8); }, 40},
    };
    for (const Shot& shot : shots) {
        auto build = [&](TextureStore& textures, std::string* error) -> std::unique_ptr<FrameScene> {
            auto scene = std::make_unique<MergeGalleryScene>(textures);
            if (!scene->Build(screen, context.language, shot.board, shot.before, shot.after, error)) {
                return nullptr;
            }
            return scene;
        };
        if (!ShootScene(context, screen, "gallery merge", shot.name, shot.frames, build)) {
            return;
        }
    }
}

const GalleryRegistrar kMerge("merge", DrawMerge);

}  // namespace
}  // namespace lb::dev
