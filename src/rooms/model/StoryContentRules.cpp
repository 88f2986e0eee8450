#include "rooms/model/StoryContentRules.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <map>
#include <memory>
#include <numeric>
#include <set>

#include <fmt/format.h>

#include "data/config/DataConfig.h"
#include "framework/localization/LocalizedConstant.h"
#include "framework/localization/VTLocalizedString.h"
#include "rooms/model/PlotCast.h"
#include "rooms/model/RoomData.h"
#include "rooms/model/StoryCfg.h"
#include "rooms/plot/PlotPicture.h"

namespace lb {

namespace {

// The unbox game's boxes: how many its template holds and the half size of each one's tap area (room units).
constexpr std::size_t kUnboxBoxCount = 4;
constexpr float kUnboxHalfWidth = 125.0f;
constexpr float kUnboxHalfHeight = 115.0f;
// What every screen shows of a broken room around its centre: the width a 4:3 screen keeps (the room at 0.75)
// and the height a 21:9 one keeps (the room unscaled).
constexpr float kVisibleHalfWidth = 960.0f;
constexpr float kVisibleHalfHeight = 540.0f;
// Task buttons: a screen narrower than 1800 (4:3 to 5:3) pulls them in to x = +-700, where they show; a wider one
// keeps them where they stand and shows at least this much either side (the room at 0.78 on 1800).
constexpr float kWideVisibleHalfWidth = 1150.0f;
constexpr float kPadTaskX = 700.0f;
// Half the size of a task button: the room's, the broken room's.
constexpr glm::vec2 kTaskButtonHalf{75.0f, 80.0f};
constexpr glm::vec2 kBrokenTaskButtonHalf{85.0f, 90.0f};

struct RoomCheck {
    std::string name;
    std::vector<std::string>& problems;
    void Fail(const std::string& text) const { problems.push_back(name + ": " + text); }
};

std::string RoomName(StoryBuildingType type, int building, int room) {
    return "room " + std::to_string(static_cast<int>(type)) + "_" + std::to_string(building) + "_" +
           std::to_string(room);
}

void CheckPlots(const RoomCfg& room, const RoomCheck& check) {
    auto opening = room.GetPlotCfg(StoryConstant::BeginningPlotID);
    if (!opening || !opening->TaskIDs.empty()) {
        check.Fail("needs plot 0 without task ids as its opening");
    }
    for (const auto& [id, plot] : room.PlotCfgs) {
        int expected = 1;
        for (const auto& [number, step] : plot->PlotStepCfgs) {
            if (number != expected++) {
                check.Fail("plot " + std::to_string(id) + " has steps that do not run 1, 2, 3, ...");
                break;
            }
            if (step->EventCfg && step->GetRoleCount() == 0) {
                check.Fail("plot " + std::to_string(id) + " step " + std::to_string(number) +
                           " has an event without a portrait");
            }
        }
        for (int task : plot->TaskIDs) {
            if (!room.GetTaskCfg(task)) {
                check.Fail("plot " + std::to_string(id) + " names missing task " + std::to_string(task));
            }
        }
    }
}

// Every role a plot places or gives the word is in the cast, placed with a face it has, and drawn with that face
// and named in every language. Each lack is told once for a room, at the first step that shows it.
class CastCheck {
  public:
    CastCheck(const PlotAssets& assets, std::vector<std::string>& problems) : _assets(assets), _problems(problems) {}

    void Room(const RoomCfg& room, const std::string& file) {
        std::set<std::string> told;
        for (const auto& [plotID, plot] : room.PlotCfgs) {
            for (const auto& [number, step] : plot->PlotStepCfgs) {
                auto fail = [&](const std::string& what) {
                    if (told.insert(what).second) {
                        _problems.push_back(fmt::format("{} plot {} step {}: {}", file, plotID, number, what));
                    }
                };
                Step(*step, fail);
            }
        }
    }

  private:
    template <class Fail>
    void Step(const PlotStepCfg& step, const Fail& fail) {
        std::vector<int> named;
        const std::pair<const char*, const std::shared_ptr<PlotRoleCfg>*> places[] = {
            {"LeftRole1", &step.LeftRole1},
            {"LeftRole2", &step.LeftRole2},
            {"RightRole1", &step.RightRole1},
            {"RightRole2", &step.RightRole2},
        };
        for (const auto& [place, placed] : places) {
            if (!*placed) {
                continue;
            }
            const int role = (*placed)->RoleID;
            const int face = (*placed)->FaceID;
            if (!PlotCast::HasRole(role)) {
                fail(fmt::format("{} places role {}, which is not in the cast", place, role));
                continue;
            }
            named.push_back(role);
            if (!PlotCast::HasFace(role, face)) {
                fail(fmt::format("{} gives role {} face {}, but the role has faces 1 to {}", place, role, face,
                                 PlotCast::FaceCount(role)));
            } else if (const std::string picture = PlotPicture::RoleAddress(role, face); !_assets.exists(picture)) {
                fail(fmt::format("role {} face {} has no portrait {}", role, face, picture));
            }
        }
        if (step.ActiveRoleID != 0) {
            if (PlotCast::HasRole(step.ActiveRoleID)) {
                named.push_back(step.ActiveRoleID);
            } else {
                fail(fmt::format("the speaker is role {}, which is not in the cast", step.ActiveRoleID));
            }
        }
        for (int role : named) {
            const std::string key = "Role_" + std::to_string(role);
            for (VTLanguageType language : VTLanguage::DefaultSupportLanguages()) {
                const std::string names = VTLocalizedFile::GetLocalizedFile(LocalizedConstant::RoleTextFile, language);
                if (!Names(names).HasString(key)) {
                    fail(fmt::format("role {} has no name {} in {}", role, key, names));
                }
            }
        }
    }

    // A text file's strings, read once; none for a missing file.
    const VTLocalizedTextFile& Names(const std::string& address) {
        auto& file = _names[address];
        if (!file) {
            file = std::make_unique<VTLocalizedTextFile>(address);
            if (auto text = _assets.text(address)) {
                file->Parse(*text, address);
            }
        }
        return *file;
    }

    const PlotAssets& _assets;
    std::vector<std::string>& _problems;
    std::map<std::string, std::unique_ptr<VTLocalizedTextFile>> _names;
};

void CheckPreTasks(const RoomCfg& room, const RoomCheck& check) {
    for (const auto& [id, task] : room.TaskCfgs) {
        for (int pre : task->PreIDs) {
            if (!room.GetTaskCfg(pre)) {
                check.Fail("task " + std::to_string(id) + " waits for missing task " + std::to_string(pre));
            }
        }
        if (task->Price < 0) {
            check.Fail("task " + std::to_string(id) + " has a negative price");
        }
    }
}

void CheckMainRoom(const RoomCfg& room, int building, const RoomCheck& check) {
    int cleans = 0;
    for (const auto& [id, task] : room.TaskCfgs) {
        if (task->Type == TaskType::Clean) {
            ++cleans;
        } else if (task->Type != TaskType::Building) {
            check.Fail("task " + std::to_string(id) + " is neither a building nor a clean task");
        }
        if (!task->SubSlotIDs.empty()) {
            check.Fail("task " + std::to_string(id) + " has sub-slots");
        }
        if (task->Type == TaskType::Building) {
            auto slot = room.GetSlotCfg(task->SlotID);
            for (int skin : {1, 2, 3}) {
                if (!slot || !slot->GetSkinCfg(skin)) {
                    check.Fail("slot " + std::to_string(task->SlotID) + " lacks skin " + std::to_string(skin));
                }
            }
        }
    }
    if (cleans > 1) {
        check.Fail("has more than one clean task");
    } else if (cleans == 0) {
        check.Fail("needs a clean task");
    }
    if (room.TaskCfgs.size() < 8 || room.TaskCfgs.size() > 10) {
        check.Fail("needs 8 to 10 tasks");
    }
    for (const auto& [id, slot] : room.SlotCfgs) {
        if ((id == StoryConstant::BackgroundSlotID || id == StoryConstant::ShabbySlotID) && !slot->GetSkinCfg(0)) {
            check.Fail("slot " + std::to_string(id) + " needs skin 0");
        }
        for (const auto& skin : slot->SkinCfgs) {
            for (const auto& item : skin->SkinItemCfgs) {
                auto build = item->AniamtionCfg.BuildType;
                if (item->AniamtionCfg.AniType == SkinAniType::Spine || build == SkinBuildType::Brush ||
                    build == SkinBuildType::FadeIn) {
                    check.Fail("slot " + std::to_string(id) + " uses a skeleton, brush or fade-in picture");
                }
            }
        }
    }
    if (room.Rewards.size() > 4) {
        check.Fail("has more than four rewards");
    }
    for (const auto& reward : room.Rewards) {
        int type = static_cast<int>(reward->Type());
        bool allowed = type == 1 || type == 20 || type == 21 || (type >= 31 && type <= 36);
        if (!allowed) {
            check.Fail("has a reward that is not coins, lives or boosters");
        }
    }
    if (building == 1 && room.RoomID == 1) {
        auto guide = room.GetTaskCfg(3);
        bool last = !room.TaskCfgs.empty() && std::prev(room.TaskCfgs.end())->first == 3;
        if (!guide || guide->Type != TaskType::Building || !guide->PreIDs.empty() || guide->Price != 1 || last) {
            check.Fail("the tutorial needs task 3: building, no pre-tasks, price 1, not the last");
        }
    }
}

// Each box stands where the room shows its slot's first picture and must be tappable on every screen.
void CheckUnboxBoxes(const RoomCfg& room, const RoomCheck& check) {
    for (const auto& [id, task] : room.TaskCfgs) {
        if (task->Type != TaskType::Unbox) {
            continue;
        }
        std::vector<int> slots{task->SlotID};
        slots.insert(slots.end(), task->SubSlotIDs.begin(), task->SubSlotIDs.end());
        if (slots.size() > kUnboxBoxCount) {
            check.Fail("task " + std::to_string(id) + " unboxes more slots than the game has boxes");
        }
        for (int slotID : slots) {
            auto slot = room.GetSlotCfg(slotID);
            auto skin = slot ? slot->GetSkinCfg(0) : nullptr;
            auto item = skin && !skin->SkinItemCfgs.empty() ? skin->SkinItemCfgs.front() : nullptr;
            if (!item) {
                continue;
            }
            const glm::vec2 at = item->Position;
            if (std::abs(at.x) + kUnboxHalfWidth > kVisibleHalfWidth ||
                std::abs(at.y) + kUnboxHalfHeight > kVisibleHalfHeight) {
                check.Fail("task " + std::to_string(id) + "'s box on slot " + std::to_string(slotID) +
                           " is not wholly on screen");
            }
        }
    }
}

// Every task button stands wholly on every screen from 4:3 to 21:9 and clear of the others, also where a narrow
// screen pulls it in.
void CheckTaskButtons(const RoomCfg& room, glm::vec2 half, const RoomCheck& check) {
    std::vector<std::pair<int, glm::vec2>> placed;
    for (const auto& [id, task] : room.TaskCfgs) {
        const glm::vec2 at = task->Position;
        if (std::abs(at.x) + half.x > kWideVisibleHalfWidth || std::abs(at.y) + half.y > kVisibleHalfHeight) {
            check.Fail("task " + std::to_string(id) + "'s button is not wholly on screen");
        }
        placed.emplace_back(id, at);
    }
    auto overlap = [&](glm::vec2 a, glm::vec2 b) {
        return std::abs(a.x - b.x) < 2.0f * half.x && std::abs(a.y - b.y) < 2.0f * half.y;
    };
    auto pulledIn = [](glm::vec2 at) { return glm::vec2(std::clamp(at.x, -kPadTaskX, kPadTaskX), at.y); };
    for (std::size_t a = 0; a < placed.size(); ++a) {
        for (std::size_t b = a + 1; b < placed.size(); ++b) {
            if (overlap(placed[a].second, placed[b].second) ||
                overlap(pulledIn(placed[a].second), pulledIn(placed[b].second))) {
                check.Fail("task " + std::to_string(placed[a].first) + "'s button covers task " +
                           std::to_string(placed[b].first) + "'s");
            }
        }
    }
}

// The room scene's HUD, in design units of a 1080-high screen: x from the screen's left edge, centre or right
// edge (anchor 0, 0.5, 1), y from the top, or from the foot for an area below the middle. In the lobby: counters
// along the top, the gift and wheel column on the left, the design, room and broken-room buttons (and the offer
// beside them) bottom left, the merge and play buttons bottom right (with some air over them, so that no button rests
// on their top edge). In design mode: the progress plate and the picture button at the top, the way back bottom
// left.
struct HudArea {
    float anchor, left, top, right, bottom;
};
constexpr HudArea kRoomHud[] = {
    {0.0f, 0.0f, 0.0f, 725.0f, 150.0f},    {1.0f, -540.0f, 0.0f, 0.0f, 150.0f},    {0.0f, 0.0f, 150.0f, 185.0f, 505.0f},
    {0.0f, 0.0f, 880.0f, 740.0f, 1080.0f}, {1.0f, -680.0f, 860.0f, 0.0f, 1080.0f},
};
// The lobby's event column on the right, as long as it can grow, whichever events run: the piggy bank, the special
// offer, the holiday sale and the mystery gift (the message hides when it would be a fifth), at full size, each 170
// high from 245 down, 110 from the edge, with its title 200 wide under it. A task button stays clear of it on every
// screen; the price panel, open while the HUD takes no taps, on the screens that do not pull the buttons in (on a
// 4:3 one a panel by the right edge would have to stand a third of the room away from its piece).
constexpr HudArea kEventColumn[] = {{1.0f, -210.0f, 160.0f, 0.0f, 840.0f}};
constexpr HudArea kDesignHud[] = {{0.5f, -410.0f, 0.0f, 595.0f, 160.0f}, {0.0f, 55.0f, 900.0f, 205.0f, 1050.0f}};
// The screens the main room scene is laid out for: 4:3 (the HUD at 0.75, the buttons pulled in), 16:9, 21:9;
// the room's scale on each, as the scene fits it.
struct RoomScreen {
    float width, roomScale, hudScale;
    bool pulledIn;
};
constexpr RoomScreen kRoomScreens[] = {
    {1440.0f, 0.75f, 0.75f, true}, {1920.0f, 0.83f, 1.0f, false}, {2560.0f, 1.0f, 1.0f, false}};

// A tapped task's price panel: its half size, and where it opens, under the button for a task above y 160,
// else over it.
constexpr glm::vec2 kTaskPanelHalf{210.0f, 85.0f};
constexpr float kTaskPanelOffset = 175.0f;
constexpr float kTaskPanelBelowFromY = 160.0f;
// Half the size of a building task's marker in design mode.
constexpr glm::vec2 kDesignMarkerHalf{65.0f, 70.0f};

// Whether a box of the room (its centre and half size in room units) lies under one of the HUD's areas on the
// screen.
template <std::size_t N>
bool UnderHud(glm::vec2 at, glm::vec2 half, const RoomScreen& screen, const HudArea (&areas)[N]) {
    const glm::vec2 centre{screen.width / 2.0f + at.x * screen.roomScale, kVisibleHalfHeight - at.y * screen.roomScale};
    const glm::vec2 scaled = half * screen.roomScale;
    const float h = 2.0f * kVisibleHalfHeight;
    for (const HudArea& area : areas) {
        // Panels scale towards their own edge of the screen.
        const bool fromBottom = area.top >= kVisibleHalfHeight;
        auto sx = [&](float v) { return area.anchor * screen.width + v * screen.hudScale; };
        auto sy = [&](float v) { return fromBottom ? h - (h - v) * screen.hudScale : v * screen.hudScale; };
        if (centre.x + scaled.x > sx(area.left) && centre.x - scaled.x < sx(area.right) &&
            centre.y + scaled.y > sy(area.top) && centre.y - scaled.y < sy(area.bottom)) {
            return true;
        }
    }
    return false;
}

// Every task button of a main room, and the price panel it opens, stays clear of the HUD on each of those
// screens, and in design mode its marker stays clear of the design bars.
void CheckTaskButtonsClearOfHud(const RoomCfg& room, const RoomCheck& check) {
    for (const auto& [id, task] : room.TaskCfgs) {
        for (const RoomScreen& screen : kRoomScreens) {
            glm::vec2 at = task->Position;
            if (screen.pulledIn) {
                at.x = std::clamp(at.x, -kPadTaskX, kPadTaskX);
            }
            const float panelY = at.y > kTaskPanelBelowFromY ? at.y - kTaskPanelOffset : at.y + kTaskPanelOffset;
            const std::string where = " on a screen " + std::to_string(static_cast<int>(screen.width)) + " wide";
            if (UnderHud(at, kTaskButtonHalf, screen, kRoomHud)) {
                check.Fail("task " + std::to_string(id) + "'s button lies under the HUD" + where);
            } else if (UnderHud(at, kTaskButtonHalf, screen, kEventColumn)) {
                check.Fail("task " + std::to_string(id) + "'s button lies under the event column" + where);
            } else if (UnderHud({at.x, panelY}, kTaskPanelHalf, screen, kRoomHud)) {
                check.Fail("task " + std::to_string(id) + "'s price panel opens under the HUD" + where);
            } else if (!screen.pulledIn && UnderHud({at.x, panelY}, kTaskPanelHalf, screen, kEventColumn)) {
                check.Fail("task " + std::to_string(id) + "'s price panel opens under the event column" + where);
            }
            if (task->Type == TaskType::Building && UnderHud(at, kDesignMarkerHalf, screen, kDesignHud)) {
                check.Fail("task " + std::to_string(id) + "'s design marker lies under the design bars" + where);
            }
        }
    }
}

void CheckBrokenRoom(const RoomCfg& room, const RoomCheck& check) {
    if (room.TaskCfgs.empty() || room.TaskCfgs.size() > 10) {
        check.Fail("needs 1 to 10 tasks");
    }
    std::map<int, int> builds;
    for (const auto& [id, task] : room.TaskCfgs) {
        if (task->Type != TaskType::Building && !IsMiniGameTaskType(task->Type)) {
            check.Fail("task " + std::to_string(id) + " is neither a building task nor a mini-game");
        }
        if (!room.GetSlotCfg(task->SlotID)) {
            check.Fail("task " + std::to_string(id) + " builds missing slot " + std::to_string(task->SlotID));
        }
        ++builds[task->SlotID];
        for (int sub : task->SubSlotIDs) {
            ++builds[sub];
        }
    }
    for (const auto& [slotID, count] : builds) {
        auto slot = room.GetSlotCfg(slotID);
        for (int skin = 0; slot && skin <= count; ++skin) {
            if (!slot->GetSkinCfg(skin)) {
                check.Fail("slot " + std::to_string(slotID) + " lacks skin " + std::to_string(skin));
            }
        }
    }
    CheckUnboxBoxes(room, check);
    auto task = [&](int id) { return room.GetTaskCfg(id); };
    auto slotsOf = [](const TaskCfg& cfg) {
        std::set<int> slots(cfg.SubSlotIDs.begin(), cfg.SubSlotIDs.end());
        slots.insert(cfg.SlotID);
        return slots;
    };
    switch (room.RoomID) {
        case 1: {
            auto first = task(1);
            if (!first || first->Type != TaskType::CollectLog || first->Price != 0 || !first->PreIDs.empty()) {
                check.Fail("task 1 must be a free log collection without pre-tasks");
            }
            if (!task(StoryConstant::GuideTaskID2)) {
                check.Fail("needs task 6, which the tutorial arrow points at");
            }
            if (room.TaskCfgs.empty() || std::prev(room.TaskCfgs.end())->first != 500) {
                check.Fail("task 500 stops the snow and must be the last");
            }
            // The starting tulips must run out exactly part-way, or the play hint never shows.
            int spent = 0;
            bool exact = false;
            size_t index = 0;
            for (const auto& [id, cfg] : room.TaskCfgs) {
                spent += cfg->Price;
                if (spent == 6 && ++index < room.TaskCfgs.size()) {
                    exact = true;
                    break;
                }
                ++index;
            }
            if (!exact) {
                check.Fail("the prices must spend exactly the 6 starting tulips before the last task");
            }
            break;
        }
        case 2: {
            auto fire = task(1);
            if (!fire || fire->Type != TaskType::OffFire || slotsOf(*fire) != std::set<int>{1, 7, 9, 10, 11}) {
                check.Fail("task 1 must put out the fires on slots 1, 9, 10, 7 and 11");
            }
            auto slot = room.GetSlotCfg(8);
            auto skin = slot ? slot->GetSkinCfg(0) : nullptr;
            auto item = skin && !skin->SkinItemCfgs.empty() ? skin->SkinItemCfgs.front() : nullptr;
            if (!item || item->AniamtionCfg.AniType != SkinAniType::Spine) {
                check.Fail("slot 8's first picture must be the extinguisher skeleton");
            }
            break;
        }
        case 3:
            if (!task(500)) {
                check.Fail("needs task 500");
            }
            break;
        case 4:
            if (!task(1) || !task(8)) {
                check.Fail("needs task 1 (the water) and task 8 (the rain)");
            }
            break;
        default:
            break;
    }
}

// The main rooms in story order hold to the star curve, and their places to the analytics room numbers.
class StarCurveCheck {
  public:
    void Room(const RoomCfg& room, int building, int roomID, const RoomCheck& check) {
        ++_place;
        const int stars = std::accumulate(room.TaskCfgs.begin(), room.TaskCfgs.end(), 0,
                                          [](int sum, const auto& task) { return sum + task.second->Price; });
        _running += stars;
        const int number = RoomData::GetTAEventRoomID(building, roomID, StoryBuildingType::Main);
        if (number != _place) {
            check.Fail("is room " + std::to_string(_place) + " of the story, but analytics numbers it " +
                       std::to_string(number) + " (a building before it has too many or too few rooms)");
        }
        if (_place > StarCurve::kRooms) {
            return;  // past the curve's last room: nothing to hold it to
        }
        auto outside = [](float value, float target, float band) {
            return value < target * (1.0f - band) - 0.5f || value > target * (1.0f + band) + 0.5f;
        };
        const float target = StarCurve::RoomStars(_place);
        if (outside(static_cast<float>(stars), target, StarCurve::kRoomBand)) {
            check.Fail("its tasks cost " + std::to_string(stars) + " stars, not within " +
                       std::to_string(static_cast<int>(StarCurve::kRoomBand * 100)) + "% of the " +
                       std::to_string(static_cast<int>(std::lround(target))) + " of room " + std::to_string(_place) +
                       " on the star curve");
        }
        const float through = StarCurve::StarsThrough(_place);
        if (outside(static_cast<float>(_running), through, StarCurve::kRunningBand)) {
            check.Fail("the rooms up to it cost " + std::to_string(_running) + " stars, not within " +
                       std::to_string(static_cast<int>(StarCurve::kRunningBand * 100)) + "% of the curve's " +
                       std::to_string(static_cast<int>(std::lround(through))));
        }
    }

  private:
    int _place = 0;
    int _running = 0;
};

}  // namespace

std::vector<std::string> CheckStoryContent(StoryConfig& config, const PlotAssets& assets) {
    std::vector<std::string> problems;
    CastCheck cast(assets, problems);
    for (StoryBuildingType type : {StoryBuildingType::Main, StoryBuildingType::Broken}) {
        auto line = config.GetStoryBuildingCfg(type);
        if (!line) {
            problems.push_back("story line " + std::to_string(static_cast<int>(type)) + " has no configuration");
            continue;
        }
        StarCurveCheck curve;
        for (const auto& building : line->BuildingCfgs) {
            for (int roomID : building->RoomIDs) {
                RoomCheck check{RoomName(type, building->BuildingID, roomID), problems};
                auto room = config.GetRoomCfg(type, building->BuildingID, roomID);
                if (!room) {
                    check.Fail("has no configuration");
                    continue;
                }
                CheckPreTasks(*room, check);
                CheckPlots(*room, check);
                cast.Room(*room, DataConfig::FormatPath(StoryConfig::ConfigsKey_RoomCfg,
                                                        {static_cast<int>(type), building->BuildingID, roomID}));
                if (type == StoryBuildingType::Main) {
                    curve.Room(*room, building->BuildingID, roomID, check);
                    CheckMainRoom(*room, building->BuildingID, check);
                    CheckTaskButtons(*room, kTaskButtonHalf, check);
                    CheckTaskButtonsClearOfHud(*room, check);
                } else {
                    CheckBrokenRoom(*room, check);
                    CheckTaskButtons(*room, kBrokenTaskButtonHalf, check);
                }
            }
        }
    }
    return problems;
}

}  // namespace lb
