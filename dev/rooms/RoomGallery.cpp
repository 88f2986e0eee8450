// Gallery entry "rooms": each room of the main story drawn by its building layer, as the player finds it
// (old furniture and dirt), half done (the first half of its tasks done, on mixed skins), with every slot on skin
// 1, 2 and 3, with a mix, with the skin choice open, and with every task's button at once; at the gallery's screen
// size, fitted as the room scene fits it. The rooms are those the story line configures, building by building.
// Entry "room_tasks": each of those rooms with the price panel of every one of its tasks laid out over it, so that
// each task's name can be read, and checked for fit, in the gallery's language.

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "economy/views/RewardViews.h"
#include "engine/assets/Assets.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/ScreenSpace.h"
#include "engine/template/TemplateLoader.h"
#include "framework/localization/VTLanguage.h"
#include "framework/localization/VTLocalizedString.h"
#include "framework/ui/VTDeviceUtil.h"
#include "gallery/GalleryPlayer.h"
#include "gallery/SceneHost.h"
#include "gallery/SceneWorld.h"
#include "rooms/lobby/RoomScene.h"
#include "rooms/model/RoomData.h"
#include "rooms/model/StoryCfg.h"
#include "rooms/scene/BuildingLayer.h"
#include "rooms/view/BuildingRes.h"
#include "rooms/view/TaskButton.h"
#include "tool/Registry.h"

namespace lb::dev {
namespace {

constexpr int kSettleFrames = 90;  // 1.5 s
constexpr int kSheetFrames = 10;

struct Look {
    const char* name;
    int skin;  // -1: the old look with the dirt; 0: a mix of all three
    bool choose;
    bool design = false;
    bool allTasks = false;    // every task waits for payment: all buttons at once
    bool firstBuild = false;  // the chosen task's slot is still unbuilt: its choice has no cancel
    bool halfDone = false;    // only the first half of the tasks done, their slots on a mix
    bool taskNames = false;   // every task's price panel at once, in a grid over the room
};

// The price panels of the task names sheet: three a row, centred on the room.
constexpr int kPanelColumns = 3;
constexpr glm::vec2 kPanelCell{470.0f, 200.0f};

class RoomShot final : public FrameScene {
  public:
    explicit RoomShot(TextureStore& textures) : _scene(textures) {}
    ~RoomShot() override {
        StoryConfig::SetInstance(nullptr);
        VTLocalizedString::SetInstance(nullptr);
        VTLanguageManager::SetInstance(nullptr);
    }

    bool Build(glm::vec2 screen, const std::string& language, RoomKey key, const Look& look, std::string* error) {
        // The progress panel's chest previews the room's rewards.
        for (const char* atlas : {"ui/Kit.png", "MainScene/BuildingLayer/BuildingLayer.png", RewardNode::kAtlas}) {
            if (!_scene.assets.Atlases().Load(atlas)) {
                *error = std::string("the atlas is not baked: ") + atlas;
                return false;
            }
        }
        _scene.Register();
        VTLanguageManager::SetInstance(&_languages);
        _languages.SetGameLangauge(GalleryPlayer::LanguageOfCode(language));
        VTLocalizedString::SetInstance(&_texts);
        _config = std::make_unique<StoryConfig>([this](std::string_view path) -> std::optional<std::string> {
            // A file the story may or may not have (a room's exported layout) is none, not a fault.
            return _scene.assets.Exists(path) ? _scene.assets.LoadText(path) : std::nullopt;
        });
        StoryConfig::SetInstance(_config.get());
        _scene.world.Screen().SetScreenSize(screen);
        auto room = std::make_shared<RoomData>(key);
        if (!room->RoomCfg()) {
            *error = "the room has no configuration";
            return false;
        }
        int n = 0;
        const std::size_t half = (room->Tasks().size() + 1) / 2;
        std::size_t index = 0;
        for (const auto& [id, task] : room->Tasks()) {
            if (look.halfDone) {
                task->SetStatus(index++ < half ? TaskStatus::Completed : TaskStatus::Locking);
                if (task->Status() == TaskStatus::Completed && task->TaskCfg()) {
                    if (auto slot = room->GetSlotData(task->TaskCfg()->SlotID);
                        slot && task->TaskCfg()->Type == TaskType::Building) {
                        slot->SetSelectedSkinID(1 + (n++ % 3));
                    }
                }
            } else if (look.allTasks || look.taskNames) {
                task->SetStatus(TaskStatus::Unlocked);
            } else if (look.skin >= 0 || look.choose) {
                task->SetStatus(TaskStatus::Completed);
            }
        }
        if (look.choose) {
            room->GetTaskData(3)->SetStatus(TaskStatus::Activated);
        }
        for (const auto& [id, slot] : room->Slots()) {
            if (id == StoryConstant::BackgroundSlotID || id == StoryConstant::ShabbySlotID || look.halfDone) {
                continue;
            }
            if (look.skin > 0) {
                slot->SetSelectedSkinID(look.skin);
            } else if (look.skin == 0 || look.choose) {
                slot->SetSelectedSkinID(1 + (n++ % 3));
            }
        }
        if (auto* res = BuildingResManager::Instance()) {
            res->LoadRoomRes(room, false);
        }
        Object& canvas = _scene.world.CreateObject("BuildingCanvas");
        canvas.Add<Canvas>();
        BuildingLayer* layer = BuildingLayer::Create(room, &canvas);
        if (layer == nullptr) {
            *error = "the building layer did not build";
            return false;
        }
        // As the room scene fits it, so that every screen shows what the player sees.
        layer->SetScale(RoomScene::RoomScaleFor(VTDeviceUtil::GetFitWinWidth(), VTDeviceUtil::GetSafeHorizontalEdge()));
        if (look.choose) {
            if (look.firstBuild) {
                if (auto task = room->GetTaskData(3); task && task->TaskCfg()) {
                    if (auto slot = room->GetSlotData(task->TaskCfg()->SlotID)) {
                        slot->SetSelectedSkinID(0);
                    }
                }
            }
            layer->TaskButtonAction(room->GetTaskData(3));
        }
        if (look.design) {
            layer->SetDesignMode(true);
        }
        if (look.taskNames && !ShowTaskPanels(*room, *layer, error)) {
            return false;
        }
        return true;
    }

    double Frame(double realSeconds, DrawList& list) override {
        _scene.assets.Update();
        _scene.world.Tick(static_cast<float>(realSeconds));
        list.clearColor = {0.2f, 0.2f, 0.2f, 1.0f};
        _scene.world.Draw(list);
        return 0.0;
    }

  private:
    // A price panel for each task, as the room shows one when its task's button is tapped.
    bool ShowTaskPanels(RoomData& room, BuildingLayer& layer, std::string* error) {
        const int rows = (static_cast<int>(room.Tasks().size()) + kPanelColumns - 1) / kPanelColumns;
        int i = 0;
        for (const auto& [id, task] : room.Tasks()) {
            Object* copy = TemplateLoader::Instance().Instantiate(kTaskPanelAddress, _scene.world, &layer.GetObject());
            TaskPanel* panel = copy ? copy->Get<TaskPanel>() : nullptr;
            if (panel == nullptr) {
                *error = std::string("the task panel did not build: ") + kTaskPanelAddress;
                return false;
            }
            panel->Init();
            panel->Reload(task, {});
            const int column = i % kPanelColumns;
            const int row = i / kPanelColumns;
            panel->SetPosition2D({(column - (kPanelColumns - 1) / 2.0f) * kPanelCell.x,
                                  ((rows - 1) / 2.0f - static_cast<float>(row)) * kPanelCell.y});
            copy->SetActive(true);
            ++i;
        }
        return true;
    }

    static constexpr const char* kTaskPanelAddress = "MainScene/BuildingLayer/TaskPanel.prefab";
    SceneWorld _scene;
    VTLanguageManager _languages;
    VTLocalizedString _texts;
    std::unique_ptr<StoryConfig> _config;
};

std::vector<RoomKey> StoryRooms(GalleryContext& context) {
    std::vector<RoomKey> rooms;
    StoryConfig config([&context](std::string_view path) { return context.assets.LoadText(std::string(path)); });
    if (auto line = config.GetStoryBuildingCfg(StoryBuildingType::Main)) {
        for (const auto& building : line->BuildingCfgs) {
            for (int roomID : building->RoomIDs) {
                rooms.push_back({StoryBuildingType::Main, building->BuildingID, roomID});
            }
        }
    }
    return rooms;
}

// Draws each story room in each look, as "room_B_R_LOOK".
void DrawLooks(GalleryContext& context, const char* entry, std::span<const Look> looks, int frames = kSettleFrames) {
    const glm::vec2 screen(context.screenWidth, context.screenHeight);
    for (RoomKey key : StoryRooms(context)) {
        for (const Look& look : looks) {
            auto build = [&](TextureStore& textures, std::string* error) -> std::unique_ptr<FrameScene> {
                auto shot = std::make_unique<RoomShot>(textures);
                if (!shot->Build(screen, context.language, key, look, error)) {
                    return nullptr;
                }
                return shot;
            };
            const std::string name =
                "room_" + std::to_string(key.BuildingID) + "_" + std::to_string(key.RoomID) + "_" + look.name;
            if (!ShootScene(context, screen, entry, name, frames, build)) {
                return;
            }
        }
    }
}

void DrawRooms(GalleryContext& context) {
    const Look looks[] = {{"as_found", -1, false},
                          {.name = "half_done", .skin = -1, .choose = false, .halfDone = true},
                          {"skin_1", 1, false},
                          {"skin_2", 2, false},
                          {"skin_3", 3, false},
                          {"mixed", 0, false},
                          {"choose_skin", 0, true},
                          {"choose_first_skin", 0, true, false, false, true},
                          {"design_mode", 0, false, true},
                          {"all_tasks", -1, false, false, true}};
    DrawLooks(context, "gallery rooms", looks);
}

void DrawRoomTasks(GalleryContext& context) {
    const Look looks[] = {{.name = "task_names", .skin = -1, .choose = false, .taskNames = true}};
    // Nothing moves on the sheet: a few frames lay its texts out.
    DrawLooks(context, "gallery room_tasks", looks, kSheetFrames);
}

const GalleryRegistrar kRooms("rooms", DrawRooms);
const GalleryRegistrar kRoomTasks("room_tasks", DrawRoomTasks);

}  // namespace
}  // namespace lb::dev
