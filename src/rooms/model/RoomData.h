#pragma once
// The player's progress in one room: unlocked and rewarded flags, the skin each slot shows, unlocked premium
// skins, and the status of each task and plot. Built from the room's configuration and overlaid with the room's
// own save file; it carries the renovation rules (task unlocking, plot choice, progress counts, broken-room skins).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/coding/VTCoding.h"
#include "framework/rewards/Reward.h"
#include "rooms/model/StoryCfg.h"
#include "rooms/model/StoryTypes.h"

namespace lb {

class VTDecoder;
class VTEncoder;

// Where a record sits: story line, building and room.
struct RoomKey {
    StoryBuildingType Type = StoryBuildingType::Main;
    int BuildingID = 1;
    int RoomID = 1;
    bool operator==(const RoomKey&) const = default;
};

class SkinData : public VTCoding {
  public:
    SkinData() = default;
    SkinData(RoomKey room, int slotID, int skinID) : _room(room), _slotID(slotID), _skinID(skinID) {}

    int SkinID() const { return _skinID; }
    bool VideoWatched() const { return _videoWatched; }
    bool DidBuy() const { return _didBuy; }
    void SetVideoWatched();
    void SetDidBuy();
    std::shared_ptr<lb::SkinCfg> SkinCfg() const;
    // Not premium, or unlocked by a video or a purchase.
    bool IsActive() const;

    void EncodeWithCoder(VTEncoder& aCoder) const override;
    void InitWithCoder(const VTDecoder& aDecoder) override;

  private:
    RoomKey _room;
    int _slotID = 0;
    int _skinID = 0;
    bool _videoWatched = false;
    bool _didBuy = false;
};

class SlotData : public VTCoding {
  public:
    SlotData() = default;
    SlotData(RoomKey room, int slotID);

    int SlotID() const { return _slotID; }
    const RoomKey& Key() const { return _room; }
    int SelectedSkinID() const { return _selectedSkinID; }
    // Marks the slot changed only when the id differs.
    void SetSelectedSkinID(int skinID);
    // One skin further, as a broken room does after each task that builds the slot.
    void RiseSelectedSkinID();
    const IdMap<SkinData>& Skins() const { return _skins; }
    std::shared_ptr<SkinData> GetSkinData(int skinID) const;
    std::shared_ptr<lb::SlotCfg> SlotCfg() const;
    bool IsDirty() const;
    void MarkWritten();

    void EncodeWithCoder(VTEncoder& aCoder) const override;
    void InitWithCoder(const VTDecoder& aDecoder) override;

  private:
    friend class RoomData;
    RoomKey _room;
    int _slotID = 0;
    int _selectedSkinID = StoryConstant::DefaultSkinID;
    IdMap<SkinData> _skins;
};

class TaskData : public VTCoding {
  public:
    TaskData() = default;
    TaskData(RoomKey room, int taskID, TaskStatus status) : _room(room), _taskID(taskID), _status(status) {}

    int TaskID() const { return _taskID; }
    TaskStatus Status() const { return _status; }
    // Marks the task changed only when the status differs.
    void SetStatus(TaskStatus status);
    std::shared_ptr<lb::TaskCfg> TaskCfg() const;
    // The text key of the task's name; empty for types without a name.
    std::string TaskNameKey() const;
    // The atlas sprite of the task's icon; empty when there is none.
    std::string TaskAtlasName() const;

    void EncodeWithCoder(VTEncoder& aCoder) const override;
    void InitWithCoder(const VTDecoder& aDecoder) override;

  private:
    RoomKey _room;
    int _taskID = 0;
    TaskStatus _status = TaskStatus::Locking;
};

class PlotData : public VTCoding {
  public:
    PlotData() = default;
    PlotData(RoomKey room, int plotID) : _room(room), _plotID(plotID) {}

    const RoomKey& Room() const { return _room; }
    int PlotID() const { return _plotID; }
    PlotStatus Status() const { return _status; }
    void SetStatus(PlotStatus status);
    std::shared_ptr<lb::PlotCfg> PlotCfg() const;

    void EncodeWithCoder(VTEncoder& aCoder) const override;
    void InitWithCoder(const VTDecoder& aDecoder) override;

  private:
    RoomKey _room;
    int _plotID = 0;
    PlotStatus _status = PlotStatus::None;
};

class RoomData : public VTCoding {
  public:
    using GrantRewards = std::function<void(const std::vector<RewardPtr>& rewards)>;

    // Only for reading a record from its file.
    RoomData() = default;
    explicit RoomData(RoomKey room) { Init(room); }
    // From an older save's copy of the room: its flags, skins, task and plot states, over the configuration.
    RoomData(RoomKey room, const RoomData& old);

    void Init(RoomKey room);

    const RoomKey& Key() const { return _room; }
    StoryBuildingType BuildingType() const { return _room.Type; }
    int BuildingID() const { return _room.BuildingID; }
    int RoomID() const { return _room.RoomID; }
    bool IsUnlock() const { return _isUnlock; }
    bool DidClaimReward() const { return _didClaimReward; }
    // Null when the room has no configuration.
    std::shared_ptr<lb::RoomCfg> RoomCfg() const;

    const IdMap<SlotData>& Slots() const { return _slots; }
    const IdMap<TaskData>& Tasks() const { return _tasks; }
    const IdMap<PlotData>& Plots() const { return _plots; }
    std::shared_ptr<SlotData> GetSlotData(int slotID) const;
    std::shared_ptr<TaskData> GetTaskData(int taskID) const;
    std::shared_ptr<PlotData> GetPlotData(int plotID) const;

    // Writes the room file when something changed or the file is missing, then copies it over the backup. A locked
    // room is not written (true); a room without configuration is never written (false), so a missing file cannot
    // overwrite good progress. Changed flags are cleared only after a good write.
    bool Save();
    // Unlocks and saves at once.
    bool Unlock();
    // Grants the completion rewards once and saves. Nothing without configuration.
    void ClaimReward(const GrantRewards& grant);

    bool IsTaskCompleted(int taskID) const;
    // The Locking tasks that this completion unlocked, in order.
    std::vector<std::shared_ptr<TaskData>> CheckUnlockTasks(int taskID);
    std::shared_ptr<PlotData> CheckTaskPlot(const std::shared_ptr<TaskData>& task) const;
    // False for a room without configuration: such a room never counts as finished.
    bool CheckCompletedAllTasks() const;
    bool CheckCompletedAnyTasks() const;
    int GetBuildingTaskCount() const;
    int GetActivedBuildingTask() const;
    bool CheckCleanTaskCompleted() const;
    // Broken rooms: each slot shows skin n after n completed tasks built it.
    void SyncSlot();

    static int GetTAEventRoomID(int buildingID, int roomID, StoryBuildingType type);
    int EventRoomID() const;

    bool IsDirty() const;
    void MarkWritten();

    void EncodeWithCoder(VTEncoder& aCoder) const override;
    void InitWithCoder(const VTDecoder& aDecoder) override;

  private:
    static bool FreshUnlock(const RoomKey& room);
    static TaskStatus StartingStatus(const lb::TaskCfg* cfg);
    bool PreTasksCompleted(const std::vector<int>& ids) const;
    // Tasks whose pre-tasks were completed before they were configured start unlocked.
    void UnlockReadyTasks();

    RoomKey _room;
    bool _isUnlock = false;
    bool _didClaimReward = false;
    IdMap<SlotData> _slots;
    IdMap<TaskData> _tasks;
    IdMap<PlotData> _plots;
    mutable std::shared_ptr<lb::RoomCfg> _roomCfg;
};

}  // namespace lb
