// Gallery entry "minigames": each broken room's mini-game over its room, as the player sees it a moment after
// it starts and in the middle of play (the log board before and after its guide, the spray over a fire, ...).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/DataManager.h"
#include "data/config/DataConfig.h"
#include "engine/assets/SpriteAtlases.h"
#include "engine/input/Input.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/ScreenSpace.h"
#include "engine/skeleton/SkeletonData.h"
#include "framework/app/FrameworkServices.h"
#include "framework/system/VTHttpClient.h"
#include "framework/time/VTDateOnline.h"
#include "framework/ui/VTButton.h"
#include "framework/ui/VTNode.h"
#include "gallery/SceneHost.h"
#include "gallery/SceneWorld.h"
#include "puzzle/level/guide/LevelGuideLayer.h"
#include "rooms/broken/BrokenBuildingLayer.h"
#include "rooms/minigame/BrokenActivity.h"
#include "rooms/minigame/BrokenRoomJigsawSet.h"
#include "rooms/minigame/BrokenRoomMatchSet.h"
#include "rooms/minigame/BrokenRoomOffFireSet.h"
#include "rooms/minigame/BrokenRoomUnboxSet.h"
#include "rooms/minigame/MiniGames.h"
#include "rooms/model/RoomData.h"
#include "rooms/model/StoryCfg.h"
#include "rooms/view/BuildingRes.h"
#include "tool/Registry.h"

namespace lb::dev {
namespace {

// The room layer is scaled by this value and the mini-game is told the same value through its
// host, so both must come from this one constant.
constexpr float kRoomScale = 0.83f;

// What a shot does to the running game: called every frame with the frame's number.
using Script = std::function<void(int frame, World& world, BrokenActivity* game)>;

// `frames` is the length handed to ShootScene, and a script's frame numbers count from 0 within
// it: a script set for a frame at or past that length would not show in the picture. `script` may
// be null for a game left to run by itself.
struct Shot {
    const char* name;
    int room;
    TaskType type;
    int taskID;
    int frames;
    Script script;
};

// Scripts find their targets by world position while the input takes screen points, so the result
// depends on the screen size that Build sets.
glm::vec2 ToPixels(World& world, glm::vec2 worldPoint) {
    return world.Screen().WorldToScreen(worldPoint);
}

// One shot's own world, data and running game. Build must succeed before Frame is called. Build
// also installs the shared DataConfig, StoryConfig and SkeletonLibrary instances, so two of these
// scenes alive at once would replace each other's.
class MiniGameShot final : public FrameScene {
  public:
    explicit MiniGameShot(TextureStore& textures) : _scene(textures) {}
    ~MiniGameShot() override {
        // The objects go first, while the configuration, data and services they were built with
        // still exist; left to the members' own destruction, the world would outlive all of those.
        _scene.world.DestroyAll();
        _data.reset();
        // The shared instances point at members that die right after this body, so they are
        // cleared here to leave no dangling pointers for the next shot.
        DataConfig::SetInstance(nullptr);
        StoryConfig::SetInstance(nullptr);
        SkeletonLibrary::SetInstance(nullptr);
    }

    // Returns false with `error` set when a step fails. Instances installed up to then stay set
    // until the destructor clears them, which happens as soon as the caller drops the failed
    // scene.
    bool Build(glm::vec2 screen, const Shot& shot, const std::string& language, std::string* error) {
        _scene.Register();
        SkeletonLibrary::SetInstance(&_skeletons);
        _services = std::make_unique<FrameworkServices>(_scene.world, FrameworkSettings{});
        _services->Languages().SetGameLangauge(GalleryLanguage(language));
        for (const char* atlas : {"ui/Kit.png", "BrokenRoom/BuildingLayer.png", "MainScene/MainLayer.png",
                                  "BrokenRoom/BrokenTaskButton.png", "Common/Guide.png"}) {
            // A missing atlas ends the shot here with its name in the message, before any object
            // is created.
            if (!_scene.assets.Atlases().Load(atlas)) {
                *error = std::string("the atlas is not baked: ") + atlas;
                return false;
            }
        }
        _config = std::make_unique<DataConfig>(_scene.assets);
        DataConfig::SetInstance(_config.get());
        _data = DataManager::Start();
        // The loader captures `this` and reads through _scene's assets whenever it is called, so
        // _scene has to outlive _story.
        _story = std::make_unique<StoryConfig>([this](std::string_view path) -> std::optional<std::string> {
            // A file the story may or may not have (a room's exported layout) is none, not a fault.
            return _scene.assets.Exists(path) ? _scene.assets.LoadText(path) : std::nullopt;
        });
        StoryConfig::SetInstance(_story.get());
        _scene.world.Screen().SetScreenSize(screen);
        auto room = std::make_shared<RoomData>(RoomKey{StoryBuildingType::Broken, 1, shot.room});
        // Checked before the layer is created, so a wrong room number in the shot table ends as an
        // error message.
        if (!room->RoomCfg()) {
            *error = "the room has no configuration";
            return false;
        }
        if (auto* res = BuildingResManager::Instance()) {
            res->LoadRoomRes(room, false);
        }
        Object& building = _scene.world.CreateObject("BuildingCanvas");
        building.Add<Canvas>().SetOrder(0);
        building.Add<VTNode>();
        BrokenBuildingLayer* layer = BrokenBuildingLayer::Create(room, building);
        layer->GetObject().SetLocalScale2D(glm::vec2(kRoomScale));
        Object& ui = _scene.world.CreateObject("UICanvas");
        // Order 10 against the room canvas's 0 keeps the mini-game and its alerts in front of the
        // room.
        ui.Add<Canvas>().SetOrder(10);
        ui.Add<VTNode>();
        Object& alerts = ui.AddChild("GameAlert");
        alerts.EnsureRect();
        alerts.Stretch();
        alerts.Add<VTNode>();

        // The host gives the game what it needs from its surroundings. The three callbacks below
        // return a fixed 0.5 and change nothing in the room, so the room does not react through
        // them when a fire goes out, a box opens or the jigsaw is finished.
        MiniGameHost host;
        host.room = room;
        host.task = room->GetTaskData(shot.taskID);
        host.uiRoot = &ui;
        host.buildingCanvas = &building;
        host.alertContainer = &alerts;
        host.extinguisher = layer->ItemNode(8);
        host.buildingLayerScale = kRoomScale;
        host.onFireAreaOff = [](int) { return 0.5f; };
        host.onBoxOpened = [](int) { return 0.5f; };
        host.onJigsawFinished = [] { return 0.5f; };
        BrokenActivity* game = CreateMiniGame(shot.type, host);
        if (!game) {
            *error = "the mini-game did not build";
            return false;
        }
        // Held as a Handle and looked up again each frame, since a script may end the game while
        // the shot goes on; scripts therefore have to accept null.
        _game = Handle<BrokenActivity>(game);
        game->StartGame();
        _script = shot.script;
        return true;
    }

    // The script runs before the tick, so input it sends is already there when the world advances
    // in the same frame. It sees the number before the increment: the first call gets 0.
    double Frame(double realSeconds, DrawList& list) override {
        // A shot listed with nullptr has an empty function, and calling that would throw.
        if (_script) {
            _script(_frame, _scene.world, _game.Get());
        }
        ++_frame;
        _scene.assets.Update();
        _scene.world.Tick(static_cast<float>(realSeconds));
        list.clearColor = {0.2f, 0.2f, 0.2f, 1.0f};
        _scene.world.Draw(list);
        return 0.0;
    }

  private:
    // Declared first and so destroyed last: the services, the configuration and the story loader
    // below all refer to its world or assets.
    SceneWorld _scene;
    SkeletonLibrary _skeletons;
    std::unique_ptr<FrameworkServices> _services;
    std::unique_ptr<DataConfig> _config;
    std::unique_ptr<DataManager> _data;
    std::unique_ptr<StoryConfig> _story;
    Handle<BrokenActivity> _game;
    Script _script;
    int _frame = 0;
};

// The log board's guide ends at once, as if the player had read it.
Script EndLogGuide(int atFrame) {
    return [atFrame](int frame, World&, BrokenActivity* game) {
        // The cast gives null for a null game as well as for another kind of game, so one test
        // covers both.
        auto* set = dynamic_cast<BrokenRoomMatchSet*>(game);
        // Tried at this one frame: if the guide layer is not up by then, the guide is left
        // running.
        if (frame == atFrame && set && set->GuideLayer()) {
            set->GuideLayer()->EndGuide();
        }
    };
}

// The finger goes down on fire `number` and stays there.
Script SprayFire(int number, int atFrame) {
    return [number, atFrame](int frame, World& world, BrokenActivity* game) {
        auto* set = dynamic_cast<BrokenRoomOffFireSet*>(game);
        // One press is enough, because no release follows and pointer 0 stays down to the end of
        // the shot. fire_out presses at 45 like fire_spray but runs to 80 instead of 62, so its
        // fire gets 18 more frames of spray.
        if (frame != atFrame || !set) {
            return;
        }
        for (const auto& fire : set->FireAreas()) {
            if (fire && fire->FireAreaCount() == number) {
                // The small offset is in world units, so it is added before the conversion to
                // pixels.
                world.GetInput().PointerDown(
                    0, ToPixels(world, fire->GetObject().WorldPosition() + glm::vec2(0.3f, 0.2f)));
            }
        }
    };
}

// A tap on the box of `slot`.
Script TapBox(int slot, int atFrame) {
    return [slot, atFrame](int frame, World& world, BrokenActivity* game) {
        auto* set = dynamic_cast<BrokenRoomUnboxSet*>(game);
        // Press and release are two frames apart, such as 30 and 32, so the world ticks with the
        // finger down before it lifts.
        if (!set || (frame != atFrame && frame != atFrame + 2)) {
            return;
        }
        for (const auto& box : set->Boxes()) {
            if (box && box->ItemNodeID() == slot) {
                const glm::vec2 at = ToPixels(world, box->GetObject().WorldPosition());
                if (frame == atFrame) {
                    world.GetInput().PointerDown(0, at);
                } else {
                    world.GetInput().PointerUp(0, at);
                }
            }
        }
    };
}

// Drags the first `placed` pieces onto their places, 8 frames each, then holds the next one half way.
Script DragPieces(int placed, int fromFrame) {
    return [placed, fromFrame](int frame, World& world, BrokenActivity* game) {
        auto* set = dynamic_cast<BrokenRoomJigsawSet*>(game);
        // Each piece has 8 frames: with fromFrame 40, frame 75 gives step 4 and phase 3. Division
        // rounds toward zero, so frame 39 would also give step 0 and frame 32 step -1; the test on
        // fromFrame below keeps such frames out and the index from going negative.
        const int step = (frame - fromFrame) / 8;
        const int phase = (frame - fromFrame) % 8;
        // Step `placed` itself is let through, as it is the piece held half way. When no piece is
        // left after the placed ones, the size test ends the script instead.
        if (!set || frame < fromFrame || step > placed || step >= static_cast<int>(set->Pieces().size())) {
            return;
        }
        BrokenJigsawPiece* piece = set->Pieces()[static_cast<std::size_t>(step)].Get();
        Object* board = set->Frame();
        if (!piece || !board) {
            return;
        }
        // The piece's Position is in the board's local space, hence the way through the board to
        // world and then to pixels.
        const glm::vec2 place = ToPixels(world, board->LocalToWorld(piece->Position()));
        // Press, move and release fall on phases 0, 3 and 5, with ticks between them for the game
        // to follow the finger.
        if (phase == 0) {
            world.GetInput().PointerDown(0, ToPixels(world, piece->GetObject().WorldPosition()));
        } else if (phase == 3) {
            const glm::vec2 from = ToPixels(world, piece->GetObject().WorldPosition());
            // A piece to be placed goes all the way; the last one goes to the midpoint, and as
            // phase 5 skips it, it is never released.
            world.GetInput().PointerMove(0, step < placed ? place : (from + place) * 0.5f);
        } else if (phase == 5 && step < placed) {
            world.GetInput().PointerUp(0, place);
        }
    };
}

// The game ends as a win at the frame: its success title plays.
Script Win(int atFrame) {
    return [atFrame](int frame, World&, BrokenActivity* game) {
        // The game may already be gone by this frame, in which case nothing happens.
        if (frame == atFrame && game) {
            game->EndGame(true);
        }
    };
}

// The skip button is pressed at the frame: the game ends without its title and leaves nothing behind.
Script Skip(int atFrame) {
    return [atFrame](int frame, World&, BrokenActivity* game) {
        if (frame == atFrame && game) {
            game->SkipButtonAction();
        }
    };
}

void DrawMiniGames(GalleryContext& context) {
    const glm::vec2 screen(context.screenWidth, context.screenHeight);
    // Shots of one game share room, type and task and differ in script and length. Each is built
    // afresh, so none starts from what an earlier one left.
    const Shot shots[] = {
        {"log_guide", 1, TaskType::CollectLog, 1, 80, nullptr},
        {"log_play", 1, TaskType::CollectLog, 1, 160, EndLogGuide(60)},
        {"fire_start", 2, TaskType::OffFire, 1, 40, nullptr},
        {"fire_spray", 2, TaskType::OffFire, 1, 62, SprayFire(1, 45)},
        {"fire_out", 2, TaskType::OffFire, 1, 80, SprayFire(3, 45)},
        {"fire_title", 2, TaskType::OffFire, 1, 75, Win(40)},
        {"fire_skipped", 2, TaskType::OffFire, 1, 100, Skip(45)},
        {"unbox_start", 2, TaskType::Unbox, 5, 40, nullptr},
        {"unbox_open", 2, TaskType::Unbox, 5, 40, TapBox(5, 30)},
        {"unbox_skipped", 2, TaskType::Unbox, 5, 120, Skip(30)},
        {"jigsaw_start", 3, TaskType::Jigsaw, 1, 40, nullptr},
        {"jigsaw_drag", 3, TaskType::Jigsaw, 1, 84, DragPieces(4, 40)},
        {"jigsaw_repair", 3, TaskType::Jigsaw, 1, 118, DragPieces(6, 40)},
        {"jigsaw_skipped", 3, TaskType::Jigsaw, 1, 240, Skip(60)},
    };
    for (const Shot& shot : shots) {
        // Captures the loop's shot by reference, so it must not be kept beyond this pass of the
        // loop.
        auto build = [&](TextureStore& textures, std::string* error) -> std::unique_ptr<FrameScene> {
            auto scene = std::make_unique<MiniGameShot>(textures);
            if (!scene->Build(screen, shot, context.language, error)) {
                return nullptr;
            }
            return scene;
        };
        // The first shot that fails ends the entry, and the shots after it are not taken.
        if (!ShootScene(context, screen, "gallery minigames", shot.name, shot.frames, build)) {
            return;
        }
    }
}

const GalleryRegistrar kMiniGames("minigames", DrawMiniGames);

}  // namespace
}  // namespace lb::dev
