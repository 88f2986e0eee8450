/*
 * Keeps a room's saved progress and applies the rules for unlocking tasks, choosing plots and
 * claiming the reward. RoomData builds its slots, tasks and plots from the configuration, then
 * lays saved values over them, so the configuration decides which entries exist. Setters mark only
 * their own object as changed; Save gathers those marks, writes the whole room and clears them
 * after success. Completing a task is expected to go through SetStatus first, since
 * CheckUnlockTasks and CheckTaskPlot both read the stored status.
 */
#include "rooms/model/RoomData.h"

#include <algorithm>

#include "data/archive/FileConfig.h"
#include "data/archive/SaveFilePair.h"
#include "data/coding/VTDecoder.h"
#include "data/coding/VTEncoder.h"
#include "engine/core/Diagnostics.h"
#include "services/analytics/TAManager.h"

namespace lb {

namespace {

// Keys need to be unique only within one object. "3" is the slot dictionary in a room and the
// selected skin in a slot, and the two never meet because slots are nested. Changing a key loses
// that value from existing saves.
constexpr const char* kKeyType = "a";
constexpr const char* kKeyBuilding = "b";
constexpr const char* kKeyRoom = "c";
constexpr const char* kKeyUnlock = "2";
constexpr const char* kKeySlots = "3";
constexpr const char* kKeyTasks = "4";
constexpr const char* kKeyPlots = "5";
constexpr const char* kKeyClaimed = "6";
constexpr const char* kKeySelectedSkin = "3";
constexpr const char* kKeySkins = "4";
constexpr const char* kKeyDidBuy = "4";
constexpr const char* kKeyVideo = "5";
constexpr const char* kKeyStatus = "2";

StoryConfig* Config() {
    return StoryConfig::Instance();
}

// Null for an unknown id, which callers use to skip saved entries that the configuration no longer
// has.
template <typename T>
std::shared_ptr<T> Find(const IdMap<T>& map, int id) {
    auto found = map.find(id);
    return found == map.end() ? nullptr : found->second;
}

SaveFilePair RoomFiles(const RoomKey& room) {
    int type = static_cast<int>(room.Type);
    return SaveFilePair(FileConfigNew::GetRoomDataFileName(type, room.BuildingID, room.RoomID),
                        FileConfigNew::GetRoomDataBackupFileName(type, room.BuildingID, room.RoomID),
                        BackupPolicy::CopyOnSave);
}

}  // namespace

// ---- SkinData

void SkinData::SetVideoWatched() {
    if (!_videoWatched) {
        _videoWatched = true;
        DataChanged();
    }
}

void SkinData::SetDidBuy() {
    if (!_didBuy) {
        _didBuy = true;
        DataChanged();
    }
}

std::shared_ptr<SkinCfg> SkinData::SkinCfg() const {
    return Config() ? Config()->GetSkinCfg(_room.Type, _room.BuildingID, _room.RoomID, _slotID, _skinID) : nullptr;
}

// A skin is usable unless it is premium and neither watched nor bought. One without configuration
// also counts as usable.
bool SkinData::IsActive() const {
    auto cfg = SkinCfg();
    return !cfg || !cfg->IsPremium || _videoWatched || _didBuy;
}

// Only raised flags are written; InitWithCoder reads a missing key as false.
void SkinData::EncodeWithCoder(VTEncoder& aCoder) const {
    if (_videoWatched) {
        aCoder.EncodeBoolForKey(true, kKeyVideo);
    }
    if (_didBuy) {
        aCoder.EncodeBoolForKey(true, kKeyDidBuy);
    }
}

void SkinData::InitWithCoder(const VTDecoder& aDecoder) {
    _videoWatched = aDecoder.DecodeBoolForKey(kKeyVideo, false);
    _didBuy = aDecoder.DecodeBoolForKey(kKeyDidBuy, false);
}

// ---- SlotData

SlotData::SlotData(RoomKey room, int slotID) : _room(room), _slotID(slotID) {
    // Skins exist only for configured entries, so a slot without configuration has none and
    // GetSkinData returns null for every id.
    if (auto cfg = SlotCfg()) {
        for (const auto& skin : cfg->SkinCfgs) {
            _skins[skin->SkinID] = std::make_shared<SkinData>(room, slotID, skin->SkinID);
        }
    }
}

void SlotData::SetSelectedSkinID(int skinID) {
    if (_selectedSkinID != skinID) {
        _selectedSkinID = skinID;
        DataChanged();
    }
}

// Unlike SetSelectedSkinID this always reports a change. SyncSlot calls it once for each completed
// task that names the slot.
void SlotData::RiseSelectedSkinID() {
    ++_selectedSkinID;
    DataChanged();
}

std::shared_ptr<SkinData> SlotData::GetSkinData(int skinID) const {
    return Find(_skins, skinID);
}

std::shared_ptr<SlotCfg> SlotData::SlotCfg() const {
    return Config() ? Config()->GetSlotCfg(_room.Type, _room.BuildingID, _room.RoomID, _slotID) : nullptr;
}

// A skin's change does not mark its slot, so both levels must be asked.
bool SlotData::IsDirty() const {
    return IsCoderNeed() ||
           std::any_of(_skins.begin(), _skins.end(), [](const auto& e) { return e.second->IsCoderNeed(); });
}

void SlotData::MarkWritten() {
    CoderCompleted();
    for (const auto& [id, skin] : _skins) {
        skin->CoderCompleted();
    }
}

void SlotData::EncodeWithCoder(VTEncoder& aCoder) const {
    aCoder.EncodeIntForKey(_selectedSkinID, kKeySelectedSkin);
    aCoder.EncodeDictionaryForKey(_skins, kKeySkins);
}

void SlotData::InitWithCoder(const VTDecoder& aDecoder) {
    _selectedSkinID = aDecoder.DecodeIntForKey(kKeySelectedSkin, _selectedSkinID);
    if (auto skins = aDecoder.GetDecoderIntDictionary(kKeySkins)) {
        for (const auto& [skinID, decoder] : *skins) {
            // Saved skins that are not configured are skipped, and so vanish at the next save.
            if (auto skin = GetSkinData(skinID)) {
                skin->InitWithCoder(decoder);
            }
        }
    }
}

// ---- TaskData

void TaskData::SetStatus(TaskStatus status) {
    if (_status != status) {
        _status = status;
        DataChanged();
    }
}

std::shared_ptr<TaskCfg> TaskData::TaskCfg() const {
    return Config() ? Config()->GetTaskCfg(_room.Type, _room.BuildingID, _room.RoomID, _taskID) : nullptr;
}

// For a building task the key is type, building, room and slot: building 2, room 3, slot 4 gives
// the type number followed by "_2_3_4". Clean tasks share one key, and other types get an empty
// text.
std::string TaskData::TaskNameKey() const {
    auto cfg = TaskCfg();
    if (!cfg) {
        return {};
    }
    if (cfg->Type == TaskType::Building) {
        return std::to_string(static_cast<int>(_room.Type)) + "_" + std::to_string(_room.BuildingID) + "_" +
               std::to_string(_room.RoomID) + "_" + std::to_string(cfg->SlotID);
    }
    return cfg->Type == TaskType::Clean ? "Clean" : "";
}

// Picks the icon by the slot's TypeID, so slots of the same type share one. An empty result means
// there is no icon.
std::string TaskData::TaskAtlasName() const {
    auto cfg = TaskCfg();
    if (!cfg) {
        return {};
    }
    bool broken = _room.Type == StoryBuildingType::Broken;
    if (_room.Type != StoryBuildingType::Main && !broken) {
        return {};
    }
    std::string prefix = broken ? "BrokenTaskButton-Icon-" : "TaskButton-Icon-";
    if (cfg->Type == TaskType::Clean) {
        return prefix + "101";
    }
    // Main rooms have slot icons for building tasks only. Broken rooms go on with the other types
    // too, since those tasks also name a slot.
    if (!broken && cfg->Type != TaskType::Building) {
        return {};
    }
    // Config() cannot be null here, because TaskCfg above was found through it.
    auto slot = Config()->GetSlotCfg(_room.Type, _room.BuildingID, _room.RoomID, cfg->SlotID);
    if (!slot) {
        Diagnostics::Log(LogLevel::Warning, "Did not find slotCfg for TaskButton: " + std::to_string(_taskID));
        return {};
    }
    return prefix + std::to_string(slot->TypeID);
}

void TaskData::EncodeWithCoder(VTEncoder& aCoder) const {
    aCoder.EncodeIntForKey(static_cast<int>(_status), kKeyStatus);
}

void TaskData::InitWithCoder(const VTDecoder& aDecoder) {
    int status = aDecoder.DecodeIntForKey(kKeyStatus, static_cast<int>(_status));
    // An undefined number from the save is ignored, so the task keeps the status it was built
    // with.
    if (IsDefinedValue(static_cast<TaskStatus>(status))) {
        _status = static_cast<TaskStatus>(status);
    }
}

// ---- PlotData

void PlotData::SetStatus(PlotStatus status) {
    if (_status != status) {
        _status = status;
        DataChanged();
    }
}

std::shared_ptr<PlotCfg> PlotData::PlotCfg() const {
    return Config() ? Config()->GetPlotCfg(_room.Type, _room.BuildingID, _room.RoomID, _plotID) : nullptr;
}

void PlotData::EncodeWithCoder(VTEncoder& aCoder) const {
    aCoder.EncodeIntForKey(static_cast<int>(_status), kKeyStatus);
}

void PlotData::InitWithCoder(const VTDecoder& aDecoder) {
    int status = aDecoder.DecodeIntForKey(kKeyStatus, static_cast<int>(_status));
    if (IsDefinedValue(static_cast<PlotStatus>(status))) {
        _status = static_cast<PlotStatus>(status);
    }
}

// ---- RoomData

bool RoomData::FreshUnlock(const RoomKey& room) {
    // Only the first room of the first main building starts open; every other room waits for
    // Unlock.
    return room.Type == StoryBuildingType::Main && room.BuildingID == 1 && room.RoomID == 1;
}

TaskStatus RoomData::StartingStatus(const lb::TaskCfg* cfg) {
    // The condition covers both tests, so a missing configuration gives Locking. Only a configured
    // task without prerequisites starts unlocked.
    return cfg && cfg->PreIDs.empty() ? TaskStatus::Unlocked : TaskStatus::Locking;
}

void RoomData::Init(RoomKey room) {
    _room = room;
    // The cached configuration belongs to the previous key. It must be dropped before RoomCfg() is
    // called below, or the room would be built from the old one.
    _roomCfg = nullptr;
    _isUnlock = FreshUnlock(room);
    _didClaimReward = false;
    auto cfg = RoomCfg();
    // Without configuration the flags are reset but the three maps are left as they were.
    if (!cfg) {
        return;
    }
    _slots.clear();
    for (const auto& [id, slot] : cfg->SlotCfgs) {
        _slots[id] = std::make_shared<SlotData>(room, id);
    }
    _tasks.clear();
    for (const auto& [id, task] : cfg->TaskCfgs) {
        _tasks[id] = std::make_shared<TaskData>(room, id, StartingStatus(task.get()));
    }
    _plots.clear();
    for (const auto& [id, plot] : cfg->PlotCfgs) {
        _plots[id] = std::make_shared<PlotData>(room, id);
    }
}

// Carries progress over to another room key. Init first builds what the new key's configuration
// has, then values are copied by matching id. Old entries without a match are dropped, and new
// ones without a match keep their starting values.
RoomData::RoomData(RoomKey room, const RoomData& old) {
    Init(room);
    _isUnlock = old._isUnlock;
    _didClaimReward = old._didClaimReward;
    for (const auto& [id, oldSlot] : old._slots) {
        auto slot = GetSlotData(id);
        if (!slot) {
            continue;
        }
        slot->SetSelectedSkinID(oldSlot->SelectedSkinID());
        for (const auto& [skinID, oldSkin] : oldSlot->Skins()) {
            if (auto skin = slot->GetSkinData(skinID)) {
                if (oldSkin->VideoWatched()) {
                    skin->SetVideoWatched();
                }
                if (oldSkin->DidBuy()) {
                    skin->SetDidBuy();
                }
            }
        }
    }
    for (const auto& [id, oldTask] : old._tasks) {
        if (auto task = GetTaskData(id)) {
            task->SetStatus(oldTask->Status());
        }
    }
    for (const auto& [id, oldPlot] : old._plots) {
        if (auto plot = GetPlotData(id)) {
            plot->SetStatus(oldPlot->Status());
        }
    }
    // The two room flags were assigned directly, so the room must be marked here; the setters
    // marked only the children.
    DataChanged();
}

std::shared_ptr<RoomCfg> RoomData::RoomCfg() const {
    // Only a found configuration is cached. While it is null, each call looks again, so a room
    // created before the configuration is ready can still find it later.
    if (!_roomCfg && Config()) {
        _roomCfg = Config()->GetRoomCfg(_room.Type, _room.BuildingID, _room.RoomID);
    }
    return _roomCfg;
}

std::shared_ptr<SlotData> RoomData::GetSlotData(int slotID) const {
    return Find(_slots, slotID);
}
std::shared_ptr<TaskData> RoomData::GetTaskData(int taskID) const {
    return Find(_tasks, taskID);
}
std::shared_ptr<PlotData> RoomData::GetPlotData(int plotID) const {
    return Find(_plots, plotID);
}

// Children do not pass their marks up, so the room asks its slots (which ask their skins), tasks
// and plots.
bool RoomData::IsDirty() const {
    auto any = [](const auto& map, auto dirty) {
        return std::any_of(map.begin(), map.end(), [&](const auto& entry) { return dirty(*entry.second); });
    };
    return IsCoderNeed() || any(_slots, [](const SlotData& s) { return s.IsDirty(); }) ||
           any(_tasks, [](const TaskData& t) { return t.IsCoderNeed(); }) ||
           any(_plots, [](const PlotData& p) { return p.IsCoderNeed(); });
}

// Must clear every mark that IsDirty reads, or the room would be rewritten on each Save.
void RoomData::MarkWritten() {
    CoderCompleted();
    for (const auto& [id, slot] : _slots) {
        slot->MarkWritten();
    }
    for (const auto& [id, task] : _tasks) {
        task->CoderCompleted();
    }
    for (const auto& [id, plot] : _plots) {
        plot->CoderCompleted();
    }
}

// True means nothing is left to write, which includes a locked room that is skipped. False means a
// missing configuration or a failed write.
bool RoomData::Save() {
    if (!_isUnlock) {
        return true;
    }
    // A room built without configuration has no slots, tasks or plots, so writing it would replace
    // real progress with empty dictionaries.
    if (!RoomCfg()) {
        Diagnostics::Log(LogLevel::Error, "RoomData without configuration is not saved: " +
                                              std::to_string(static_cast<int>(_room.Type)) + "_" +
                                              std::to_string(_room.BuildingID) + "_" + std::to_string(_room.RoomID));
        return false;
    }
    SaveFilePair files = RoomFiles(_room);
    // An unchanged room is still written when its main file is missing.
    if (!IsDirty() && files.MainExists()) {
        return true;
    }
    if (!files.Save(*this)) {
        return false;
    }
    // Reached only after a successful write. After a failure the marks stay, so the next Save
    // tries again.
    MarkWritten();
    return true;
}

// The flag must be raised before Save, which skips locked rooms. It stays raised in memory even
// when the write fails and false is returned.
bool RoomData::Unlock() {
    _isUnlock = true;
    DataChanged();
    return Save();
}

// Pays out once per room: the saved flag makes later calls return early. Without configuration
// nothing is marked, so the claim can still be made later.
void RoomData::ClaimReward(const GrantRewards& grant) {
    auto cfg = RoomCfg();
    if (_didClaimReward || !cfg) {
        return;
    }
    const bool broken = _room.Type == StoryBuildingType::Broken;
    int coins = 0;
    for (const RewardPtr& reward : cfg->Rewards) {
        // Coin rewards are added up for a single analytics event: 50 and 20 coins beside another
        // reward report 70. Null entries add 0.
        coins += reward && reward->Type() == RewardType::Coins ? reward->Count() : 0;
    }
    if (coins > 0) {
        TAManager::CoinsChanged(TAEventCoins(broken ? TACoinBonus::BrokenRoomReward : TACoinBonus::RoomReward, coins));
    }
    if (grant) {
        // Rewards are handed over before the flag is set and saved, so grant still sees the room
        // as unclaimed.
        grant(cfg->Rewards);
    }
    _didClaimReward = true;
    DataChanged();
    Save();
    const int eventRoom = GetTAEventRoomID(_room.BuildingID, _room.RoomID, _room.Type);
    if (broken) {
        TAManager::BrokenDesignCompleted(eventRoom);
    } else if (_room.Type == StoryBuildingType::Main) {
        TAManager::DesignCompleted(eventRoom);
    }
}

bool RoomData::IsTaskCompleted(int taskID) const {
    auto task = GetTaskData(taskID);
    return task && task->Status() == TaskStatus::Completed;
}

// An id with no task in this room counts as completed, so a removed task cannot block others. An
// empty list also gives true, so callers that need at least one id must check for that themselves.
bool RoomData::PreTasksCompleted(const std::vector<int>& ids) const {
    return std::all_of(ids.begin(), ids.end(), [this](int id) {
        auto task = GetTaskData(id);
        return !task || task->Status() == TaskStatus::Completed;
    });
}

// Call this after taskID has been set to Completed, since its stored status is tested along with
// the other prerequisites. Only locked tasks that list taskID are considered, and those opened now
// are returned. With PreIDs {1, 2}, finishing 1 opens nothing until 2 is completed too.
std::vector<std::shared_ptr<TaskData>> RoomData::CheckUnlockTasks(int taskID) {
    std::vector<std::shared_ptr<TaskData>> unlocked;
    if (!RoomCfg()) {
        return unlocked;
    }
    for (const auto& [id, task] : _tasks) {
        auto cfg = task->TaskCfg();
        if (!cfg || task->Status() != TaskStatus::Locking ||
            std::find(cfg->PreIDs.begin(), cfg->PreIDs.end(), taskID) == cfg->PreIDs.end()) {
            continue;
        }
        if (PreTasksCompleted(cfg->PreIDs)) {
            task->SetStatus(TaskStatus::Unlocked);
            unlocked.push_back(task);
        }
    }
    return unlocked;
}

// One pass is enough, whatever the order: a task opened here becomes Unlocked, not Completed, so
// it cannot satisfy another task's prerequisites.
void RoomData::UnlockReadyTasks() {
    for (const auto& [id, task] : _tasks) {
        auto cfg = task->TaskCfg();
        if (cfg && task->Status() == TaskStatus::Locking && !cfg->PreIDs.empty() && PreTasksCompleted(cfg->PreIDs)) {
            task->SetStatus(TaskStatus::Unlocked);
        }
    }
}

// Returns one unplayed plot and does not mark it, so the caller must change its status or the same
// plot comes back. A plot tied to this task alone goes first. With tasks 1 and 2 done, asking for
// 2 picks a plot for {2} before one for {1, 2}.
std::shared_ptr<PlotData> RoomData::CheckTaskPlot(const std::shared_ptr<TaskData>& task) const {
    if (!task || task->Status() != TaskStatus::Completed) {
        return nullptr;
    }
    for (const auto& [id, plot] : _plots) {
        auto cfg = plot->PlotCfg();
        if (cfg && plot->Status() == PlotStatus::None && cfg->TaskIDs.size() == 1 &&
            cfg->TaskIDs.front() == task->TaskID()) {
            return plot;
        }
    }
    // This pass does not require the plot to name the given task, so it can also return one left
    // over from earlier tasks. Plots without task ids are never picked here.
    for (const auto& [id, plot] : _plots) {
        auto cfg = plot->PlotCfg();
        if (cfg && plot->Status() == PlotStatus::None && !cfg->TaskIDs.empty() && PreTasksCompleted(cfg->TaskIDs)) {
            return plot;
        }
    }
    return nullptr;
}

bool RoomData::CheckCompletedAllTasks() const {
    // An unconfigured room has no tasks, and all_of is true for an empty map, so it would
    // otherwise count as finished.
    if (!RoomCfg()) {
        return false;
    }
    return std::all_of(_tasks.begin(), _tasks.end(),
                       [](const auto& entry) { return entry.second->Status() == TaskStatus::Completed; });
}

bool RoomData::CheckCompletedAnyTasks() const {
    return std::any_of(_tasks.begin(), _tasks.end(),
                       [](const auto& entry) { return entry.second->Status() == TaskStatus::Completed; });
}

int RoomData::GetBuildingTaskCount() const {
    int count = 0;
    for (const auto& [id, task] : _tasks) {
        auto cfg = task->TaskCfg();
        count += cfg && IsBuildingTaskType(cfg->Type) ? 1 : 0;
    }
    return count;
}

// Uses the same type test as GetBuildingTaskCount, so the two can serve as done and total. Change
// both together.
int RoomData::GetActivedBuildingTask() const {
    int count = 0;
    for (const auto& [id, task] : _tasks) {
        auto cfg = task->TaskCfg();
        count += cfg && IsBuildingTaskType(cfg->Type) && task->Status() == TaskStatus::Completed ? 1 : 0;
    }
    return count;
}

// Also true when the room has no cleaning task.
bool RoomData::CheckCleanTaskCompleted() const {
    for (const auto& [id, task] : _tasks) {
        auto cfg = task->TaskCfg();
        if (cfg && cfg->Type == TaskType::Clean && task->Status() != TaskStatus::Completed) {
            return false;
        }
    }
    return true;
}

// Rebuilds the looks of a broken room from its completed tasks instead of trusting the stored
// skins. Slots other than the background go back to the default, then each completed task raises
// its main slot and its sub-slots by one. A slot named by two completed tasks ends at the default
// plus 2.
void RoomData::SyncSlot() {
    if (_room.Type != StoryBuildingType::Broken) {
        return;
    }
    for (const auto& [id, slot] : _slots) {
        if (id != StoryConstant::BackgroundSlotID) {
            slot->SetSelectedSkinID(StoryConstant::DefaultSkinID);
        }
    }
    for (const auto& [id, task] : _tasks) {
        auto cfg = task->TaskCfg();
        if (!cfg || task->Status() != TaskStatus::Completed) {
            continue;
        }
        if (auto slot = GetSlotData(cfg->SlotID)) {
            slot->RiseSelectedSkinID();
        }
        for (int sub : cfg->SubSlotIDs) {
            if (auto slot = GetSlotData(sub)) {
                slot->RiseSelectedSkinID();
            }
        }
    }
}

// Numbers rooms in one sequence across buildings by adding the building's offset. Building 4, room
// 2 gives 6 + 2 = 8, or 1008 for a broken room. Buildings outside 1 to 8 get no offset.
int RoomData::GetTAEventRoomID(int buildingID, int roomID, StoryBuildingType type) {
    static constexpr int kOffsets[] = {0, 0, 1, 3, 6, 9, 13, 18, 24};
    int offset = buildingID >= 1 && buildingID <= 8 ? kOffsets[buildingID] : 0;
    return roomID + offset + (type == StoryBuildingType::Broken ? 1000 : 0);
}

int RoomData::EventRoomID() const {
    // Always passes Main, so a broken room gets the same number here as the main room with its
    // ids, without the added 1000.
    return GetTAEventRoomID(_room.BuildingID, _room.RoomID, StoryBuildingType::Main);
}

void RoomData::EncodeWithCoder(VTEncoder& aCoder) const {
    aCoder.EncodeIntForKey(static_cast<int>(_room.Type), kKeyType);
    aCoder.EncodeIntForKey(_room.BuildingID, kKeyBuilding);
    aCoder.EncodeIntForKey(_room.RoomID, kKeyRoom);
    // A false flag is left out. On load a missing unlock key falls back to the value from Init, so
    // the first room still opens.
    if (_isUnlock) {
        aCoder.EncodeBoolForKey(true, kKeyUnlock);
    }
    if (_didClaimReward) {
        aCoder.EncodeBoolForKey(true, kKeyClaimed);
    }
    aCoder.EncodeDictionaryForKey(_slots, kKeySlots);
    aCoder.EncodeDictionaryForKey(_tasks, kKeyTasks);
    aCoder.EncodeDictionaryForKey(_plots, kKeyPlots);
}

// The order matters: the key is read first, Init uses it to build the configured entries, and only
// then can saved values be placed into them by id. Saved ids without an entry are ignored and will
// be missing from the next save.
void RoomData::InitWithCoder(const VTDecoder& aDecoder) {
    RoomKey room;
    int type = aDecoder.DecodeIntForKey(kKeyType, 0);
    room.Type = IsDefinedValue(static_cast<StoryBuildingType>(type)) ? static_cast<StoryBuildingType>(type)
                                                                     : StoryBuildingType::Main;
    room.BuildingID = aDecoder.DecodeIntForKey(kKeyBuilding, 0);
    room.RoomID = aDecoder.DecodeIntForKey(kKeyRoom, 0);
    Init(room);
    _isUnlock = aDecoder.DecodeBoolForKey(kKeyUnlock, _isUnlock);
    _didClaimReward = aDecoder.DecodeBoolForKey(kKeyClaimed, false);
    if (auto slots = aDecoder.GetDecoderIntDictionary(kKeySlots)) {
        for (const auto& [id, decoder] : *slots) {
            if (auto slot = GetSlotData(id)) {
                slot->InitWithCoder(decoder);
            }
        }
    }
    if (auto tasks = aDecoder.GetDecoderIntDictionary(kKeyTasks)) {
        for (const auto& [id, decoder] : *tasks) {
            if (auto task = GetTaskData(id)) {
                task->InitWithCoder(decoder);
            }
        }
    }
    if (auto plots = aDecoder.GetDecoderIntDictionary(kKeyPlots)) {
        for (const auto& [id, decoder] : *plots) {
            if (auto plot = GetPlotData(id)) {
                plot->InitWithCoder(decoder);
            }
        }
    }
    // Must come after the tasks are loaded, since it reads their statuses. It opens tasks whose
    // prerequisites are already done in the save, such as one added to the configuration later.
    UnlockReadyTasks();
}

}  // namespace lb
