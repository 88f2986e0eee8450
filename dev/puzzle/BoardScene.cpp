/*
 * Builds a playable board in a world of its own and draws it frame by frame. The factory
 * constructs the scene and runs its build step, which parses the level, wires the model into a
 * controller and a view on one object, and fits the view to the screen. Only a scene whose build
 * succeeded is handed out, so the accessors can dereference their handles. Each frame then ticks
 * the world before drawing it.
 */
#include "puzzle/BoardScene.h"

#include "engine/assets/Assets.h"
#include "engine/scene/ScreenSpace.h"
#include "engine/scene/World.h"
#include "engine/skeleton/SkeletonData.h"
#include "gallery/SceneWorld.h"
#include "puzzle/model/board/TilePage.h"
#include "puzzle/model/core/BoardRandom.h"
#include "puzzle/model/level/GameData.h"
#include "puzzle/model/level/LevelCfg.h"
#include "puzzle/play/controller/TilePageLayer.h"
#include "puzzle/play/view/BoardView.h"

namespace lb::dev {
namespace {

constexpr float kScreenUnits = 10.8f;  // the screen's height in world units
constexpr float kMargin = 0.35f;

class BoardSceneImpl final : public BoardScene {
  public:
    explicit BoardSceneImpl(TextureStore& textures) : _scene(textures) {}
    ~BoardSceneImpl() override {
        // The instance is cleared only while it still points at this scene's library, so a scene
        // built later that has installed its own keeps it.
        if (SkeletonLibrary::HasInstance() && &SkeletonLibrary::Instance() == &_skeletons) {
            SkeletonLibrary::SetInstance(nullptr);
        }
    }
    BoardSceneImpl(const BoardSceneImpl&) = delete;
    BoardSceneImpl& operator=(const BoardSceneImpl&) = delete;

    bool Build(glm::vec2 screen, const std::string& levelJson, unsigned seed, bool start, std::string* error) {
        _scene.Register();
        SkeletonLibrary::SetInstance(&_skeletons);
        _world.Screen().SetScreenSize(screen);
        auto level = std::make_shared<LevelCfg>(1, LevelType::Main);
        // The library is already installed when this fails; the caller then drops the scene, and
        // its destructor takes the pointer back.
        if (!level->Parse(levelJson) || !level->CurrentTilePageCfg()) {
            *error = "the level does not read";
            return false;
        }
        auto random = std::make_shared<BoardRandom>(seed);
        auto gameData = std::make_shared<GameData>(level, false, nullptr);
        auto page = std::make_shared<TilePage>(level->CurrentTilePageCfg(), level, random);
        Object& object = _world.CreateObject("Board");
        auto& board = object.Add<TilePageLayer>();
        board.Init(gameData, page);
        auto& view = object.Add<BoardView>();
        view.Init();
        // The margin comes off top and bottom, 10.8 - 0.7 = 10.1 units, and the width follows the
        // screen's aspect: a 2:1 screen gives 20.2.
        float height = kScreenUnits - 2 * kMargin;
        float width = height * screen.x / screen.y;
        view.FitInto(Rect{{-width / 2, -height / 2}, {width / 2, height / 2}});
        // Goal icons fly to where a level's goal panel stands, at the left of the screen.
        view.SetGoalTarget(
            [width](GoalType) -> std::optional<glm::vec2> { return glm::vec2(-width / 2 - 0.5f, 3.0f); });
        _board = &board;
        _view = &view;
        if (start) {
            board.StartGame(false);
        }
        return true;
    }

    double Frame(double realSeconds, DrawList& list) override {
        _world.Tick(static_cast<float>(realSeconds));
        list.clearColor = {0.80f, 0.70f, 0.62f, 1.0f};
        _world.Draw(list);
        return 0.0;
    }

    TilePageLayer& Board() override { return *_board; }
    BoardView& View() override { return *_view; }
    World& GetWorld() override { return _world; }

  private:
    SceneWorld _scene;
    SkeletonLibrary _skeletons;
    // Bound to a member of _scene, so _scene has to stay declared above it.
    World& _world = _scene.world;
    Handle<TilePageLayer> _board;
    Handle<BoardView> _view;
};

}  // namespace

std::unique_ptr<BoardScene> MakeBoardScene(TextureStore& textures, glm::vec2 screen, const std::string& levelJson,
                                           unsigned seed, bool start, std::string* error) {
    auto scene = std::make_unique<BoardSceneImpl>(textures);
    if (!scene->Build(screen, levelJson, seed, start, error)) {
        return nullptr;
    }
    return scene;
}

}  // namespace lb::dev
