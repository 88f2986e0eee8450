#pragma once
// Read-only records of the story configuration: a file per story line listing its buildings and their rooms, and
// a file per room listing its slots (with skins and pictures), plots, tasks and completion rewards. Id maps keep
// the file's order, which the progress rules rely on.
#include <tsl/ordered_map.h>
#include <functional>
#include <glm/vec2.hpp>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/rewards/Reward.h"
#include "rooms/model/PlotCfg.h"
#include "rooms/model/StoryTypes.h"

namespace lb {

class JsonData;
class RoomCfg;

template <typename T>
using IdMap = tsl::ordered_map<int, std::shared_ptr<T>>;

struct SlotParticleCfg {
    int Idx = 0;
    SlotParticleType Type = SlotParticleType::Star_S;
    glm::vec2 Position{0.0f, 0.0f};
    float Delay = 0.0f;
    float Scale = 1.0f;

    SlotParticleCfg() = default;
    explicit SlotParticleCfg(int idx) : Idx(idx) {}
    explicit SlotParticleCfg(const JsonData& json);
    void Init() { *this = SlotParticleCfg(); }
};

struct SkinAniamtionCfg {
    SkinAniType AniType = SkinAniType::General;
    SkinBuildType BuildType = SkinBuildType::None;
    float BuildDelay = 0.0f;
    std::optional<std::string> EnterSpineName, ShowSpineName, IdleSpineName, StillSpineName, DisappearSpineName;
    lb::SkinDisappearType SkinDisappearType = lb::SkinDisappearType::None;
    lb::SkinIdleType SkinIdleType = lb::SkinIdleType::None;

    SkinAniamtionCfg() = default;
    explicit SkinAniamtionCfg(const JsonData& json);
    std::optional<std::string> GetSpineName(SkinSpineAniTiming timing) const;
    // "None" clears the name.
    void SetSpineName(SkinSpineAniTiming timing, std::string_view name);
    void Reset() { *this = SkinAniamtionCfg(); }
};

struct SkinItemCfg {
    int Idx = 0;
    glm::vec2 Position{0.0f, 0.0f};
    glm::vec2 Pivot{0.5f, 0.5f};
    float Scale = 1.0f;
    int ZOrder = 0;
    SkinAniamtionCfg AniamtionCfg;
    float CleanDelay = 0.0f;
    SlotCleanParticle CleanParticle = SlotCleanParticle::None;

    SkinItemCfg() = default;
    explicit SkinItemCfg(const JsonData& json);
    virtual ~SkinItemCfg() = default;
};

struct SkinCfg {
    int SkinID = 1;
    bool IsPremium = false;
    std::vector<std::shared_ptr<SkinItemCfg>> SkinItemCfgs;

    explicit SkinCfg(int skinID) : SkinID(skinID) {}
    explicit SkinCfg(const JsonData& json);
};

struct SlotCfg {
    int SlotID = 1;
    int TypeID = 1;
    std::vector<std::shared_ptr<SkinCfg>> SkinCfgs;
    std::vector<std::shared_ptr<SlotParticleCfg>> BuildParticles;

    explicit SlotCfg(int slotID) : SlotID(slotID) {}
    explicit SlotCfg(const JsonData& json);
    std::shared_ptr<SkinCfg> GetSkinCfg(int skinID) const;
};

struct TaskCfg {
    int ID = 0;
    std::vector<int> PreIDs;
    int Price = 0;
    TaskType Type = TaskType::None;
    int SlotID = 0;
    glm::vec2 Position{0.0f, 0.0f};
    lb::ChooseSkinPos ChooseSkinPos = lb::ChooseSkinPos::Bottom;
    std::vector<int> SubSlotIDs;

    TaskCfg() = default;
    explicit TaskCfg(const JsonData& json);
};

class RoomCfg {
  public:
    explicit RoomCfg(int roomID) : RoomID(roomID) {}
    explicit RoomCfg(const JsonData& json);

    // Takes what a room layout document names over the configured values: each listed picture's place, pivot,
    // scale, the animation settings its "Aniamtion" object holds and its clean settings; each listed slot's build
    // particles; each listed task's place (and where its skin choice opens, when the text says). Slots, skins,
    // pictures and tasks the room does not have are passed over, and what the document leaves out is kept.
    void ApplyLayout(const JsonData& layout);

    int RoomID = 1;
    IdMap<SlotCfg> SlotCfgs;
    IdMap<PlotCfg> PlotCfgs;
    IdMap<TaskCfg> TaskCfgs;
    std::vector<RewardPtr> Rewards;

    std::shared_ptr<SlotCfg> GetSlotCfg(int slotID) const;
    std::shared_ptr<PlotCfg> GetPlotCfg(int plotID) const;
    std::shared_ptr<TaskCfg> GetTaskCfg(int taskID) const;
};

class BuildingCfg {
  public:
    BuildingCfg(StoryBuildingType type, const JsonData& json);

    StoryBuildingType BuildingType = StoryBuildingType::Main;
    int BuildingID = 1;
    std::vector<int> RoomIDs;  // ascending
    IdMap<RoomCfg> RoomCfgs;   // filled on demand

    // A room this building does not list has no configuration here, even if its file exists.
    std::shared_ptr<RoomCfg> GetRoomCfg(int roomID);
};

class StoryBuildingCfg {
  public:
    explicit StoryBuildingCfg(StoryBuildingType type) : BuildingType(type) {}
    explicit StoryBuildingCfg(const JsonData& json);

    StoryBuildingType BuildingType = StoryBuildingType::Main;
    std::vector<std::shared_ptr<BuildingCfg>> BuildingCfgs;

    std::shared_ptr<BuildingCfg> GetBuildingCfg(int buildingID) const;
};

// Reads the story configuration files on first request and keeps them for the life of the process. A file that
// is missing or not JSON is logged and not cached, so the next request tries again.
class StoryConfig {
  public:
    using TextSource = std::function<std::optional<std::string>(std::string_view path)>;
    static constexpr std::string_view ConfigsKey_Building = "Configs/Buildings/StoryBuildingCfg_{0}.json";
    static constexpr std::string_view ConfigsKey_RoomCfg = "Configs/Buildings/RoomCfgs/RoomCfg_{0}_{1}_{2}.json";
    static constexpr std::string_view ConfigsKey_BrokenUnlockCfg = "Configs/Buildings/BrokenUnlockCfg.json";
    // A room's layout as the designers' room editor exports it, placed beside the room configuration.
    static constexpr std::string_view ConfigsKey_RoomLayout =
        "Configs/Buildings/RoomEditor/RoomEditorCfg_{0}_{1}_{2}.json";

    explicit StoryConfig(TextSource source) : _source(std::move(source)) {}

    // The configuration the running application registered; null when there is none.
    static StoryConfig* Instance();
    static void SetInstance(StoryConfig* config);

    std::shared_ptr<StoryBuildingCfg> GetStoryBuildingCfg(StoryBuildingType type);
    std::shared_ptr<BuildingCfg> GetBuildingCfg(StoryBuildingType type, int buildingID);
    std::shared_ptr<RoomCfg> GetRoomCfg(StoryBuildingType type, int buildingID, int roomID);
    std::shared_ptr<SlotCfg> GetSlotCfg(StoryBuildingType type, int buildingID, int roomID, int slotID);
    std::shared_ptr<SkinCfg> GetSkinCfg(StoryBuildingType type, int buildingID, int roomID, int slotID, int skinID);
    std::shared_ptr<TaskCfg> GetTaskCfg(StoryBuildingType type, int buildingID, int roomID, int taskID);
    std::shared_ptr<PlotCfg> GetPlotCfg(StoryBuildingType type, int buildingID, int roomID, int plotID);
    // The player level above which a broken room may unlock; 0 for rooms below 1, unlisted ones or a failed read.
    int GetBrokenRoomUnlockLevel(int roomID);

  private:
    bool Parse(const std::string& path, const std::function<void(const JsonData&)>& build);
    // An exported layout of the room, when one is packaged, over its configuration.
    void ApplyRoomLayout(StoryBuildingType type, int buildingID, int roomID, RoomCfg& room);

    TextSource _source;
    std::map<StoryBuildingType, std::shared_ptr<StoryBuildingCfg>> _storyBuildingCfgs;
    std::map<std::string, std::shared_ptr<RoomCfg>> _roomCfgs;
    std::optional<std::map<int, int>> _brokenUnlockLevels;
};

// Configuration lookups through the registered instance; null (or 0) when there is none.
namespace story_cfg {
std::shared_ptr<StoryBuildingCfg> StoryBuilding(StoryBuildingType type);
std::shared_ptr<BuildingCfg> Building(StoryBuildingType type, int buildingID);
std::shared_ptr<RoomCfg> Room(StoryBuildingType type, int buildingID, int roomID);
}  // namespace story_cfg

}  // namespace lb
