/*
 * Holds the player's story progress as a tree: the story record owns one line per story type, a
 * line owns its buildings, and a building loads room records when they are first asked for. Saving
 * the tree writes places, tutorials and unlocked flags, while the loaded rooms are saved on their
 * own and are not part of it. Every record carries its own change flag, so the root gathers them
 * before a save and clears them after it. A second story record from an older save may hang beside
 * the tree; it is passed down from root to buildings, and has to be there before a room is first
 * requested, because that first result is kept.
 */
#include "rooms/model/StoryData.h"

#include <algorithm>

#include "data/GlobalConfig.h"
#include "data/archive/FileConfig.h"
#include "data/archive/SaveFilePair.h"
#include "data/archive/VTKeyedArchiver.h"
#include "data/coding/VTDecoder.h"
#include "data/coding/VTEncoder.h"

namespace lb {

namespace {

// A room file is taken only when it names the room asked for; a damaged file must not become another room.
std::shared_ptr<RoomData> ReadRoomFile(const std::string& path, const RoomKey& key) {
    std::shared_ptr<RoomData> room;
    VTKeyedArchiver::ReadObjectFromFile(path, GlobalConfig::GameEncryptKey(), room);
    return room && room->Key() == key ? room : nullptr;
}

}  // namespace

// ---- BuildingData

BuildingData::BuildingData(StoryBuildingType type, int buildingID, const BuildingData& old) {
    Init(type, buildingID);
    // The old flag can only open a building, never close one: main building 1 is already open
    // after Init and stays so whatever the old record says.
    if (old.IsUnlock()) {
        _isUnlock = true;
    }
    DataChanged();
}

void BuildingData::Init(StoryBuildingType type, int buildingID) {
    _type = type;
    _buildingID = buildingID;
    // Main building 1 is the start of the story, so it is open without any earlier room being
    // finished. Other buildings wait for Unlock or for a saved flag.
    _isUnlock = type == StoryBuildingType::Main && buildingID == 1;
    // The kept configuration belongs to the former type and id, so it has to be looked up again.
    _cfg = nullptr;
}

void BuildingData::Unlock() {
    if (!_isUnlock) {
        _isUnlock = true;
        DataChanged();
    }
}

std::shared_ptr<BuildingCfg> BuildingData::BuildingCfg() const {
    // Only a successful lookup is kept. While the configuration is absent each call asks again, so
    // a building queried too early still finds it later.
    if (!_cfg) {
        _cfg = story_cfg::Building(_type, _buildingID);
    }
    return _cfg;
}

std::vector<int> BuildingData::RoomIDs() const {
    auto cfg = BuildingCfg();
    return cfg ? cfg->RoomIDs : std::vector<int>{};
}

// Never returns null, and makes a record for any id, configured or not. Callers that hold an id
// from a save file therefore look it up in RoomIDs first.
std::shared_ptr<RoomData> BuildingData::GetRoomData(int roomID) {
    if (auto found = _rooms.find(roomID); found != _rooms.end()) {
        return found->second;
    }
    RoomKey key{_type, _buildingID, roomID};
    int type = static_cast<int>(_type);
    auto room = ReadRoomFile(FileConfigNew::GetRoomDataFile(type, _buildingID, roomID), key);
    if (!room) {
        room = ReadRoomFile(FileConfigNew::GetRoomDataBackupFile(type, _buildingID, roomID), key);
    }
    // The old record is held weakly here, so it may be gone; the room then comes from its files or
    // starts fresh.
    auto oldStory = _oldStory.lock();
    if (room) {
        // The old copy is dropped only when the room has been read back from a file. In the run
        // that moves a room out, the copy stays in the old record, so a write that did not succeed
        // can be repeated from it at the next start.
        if (oldStory) {
            oldStory->RemoveRoomDataCache(key);
        }
    } else if (auto old = oldStory ? oldStory->GetRoomDataCache(key) : nullptr) {
        // An older save kept the room in the player record: it moves to a file of its own now.
        room = std::make_shared<RoomData>(key, *old);
        room->Save();
    } else {
        room = std::make_shared<RoomData>(key);
    }
    // Keeping the record here makes later callers share it; a second object for the same room
    // would let one caller's save overwrite the other's changes.
    _rooms[roomID] = room;
    return room;
}

void BuildingData::SetOldStory(std::weak_ptr<StoryData> old) {
    _oldStory = std::move(old);
}

std::shared_ptr<RoomData> BuildingData::GetRoomDataCache(int roomID) const {
    auto found = _roomCaches.find(roomID);
    return found == _roomCaches.end() ? nullptr : found->second;
}

void BuildingData::RemoveRoomDataCache(int roomID) {
    // The building is marked as changed only if a copy was really there, so repeated removals
    // cause no needless write.
    if (_roomCaches.erase(roomID) > 0) {
        DataChanged();
    }
}

void BuildingData::EncodeWithCoder(VTEncoder& aCoder) const {
    aCoder.EncodeBoolForKey(_isUnlock, "2");
    // Only rooms carried over from an older save are written under this key. The rooms in _rooms
    // are left out, and a record without old copies has no such key at all.
    if (!_roomCaches.empty()) {
        aCoder.EncodeDictionaryForKey(_roomCaches, "3");
    }
}

// Type and building id are not in the data, so Init must have set them before: the check of each
// room's key below compares against them. A missing flag keeps the value Init gave, which leaves
// main building 1 open.
void BuildingData::InitWithCoder(const VTDecoder& aDecoder) {
    _isUnlock = aDecoder.DecodeBoolForKey("2", _isUnlock);
    _roomCaches.clear();
    if (auto rooms = aDecoder.GetDecoderIntDictionary("3")) {
        for (const auto& [roomID, decoder] : *rooms) {
            auto room = std::make_shared<RoomData>();
            room->InitWithCoder(decoder);
            // Only unlocked rooms of this very building; a damaged entry must not become another room.
            if (room->IsUnlock() && room->Key() == RoomKey{_type, _buildingID, roomID}) {
                _roomCaches[roomID] = room;
            }
        }
    }
}

// ---- StoryBuilding

StoryBuilding::StoryBuilding(StoryBuildingType type, const StoryBuilding& old) : _type(type) {
    for (const auto& [id, building] : old.Buildings()) {
        _buildings[id] = std::make_shared<BuildingData>(type, id, *building);
    }
    DataChanged();
}

// Rebuilds the buildings from the configuration. When the line has none, the present buildings are
// left alone and only the type changes.
void StoryBuilding::Init(StoryBuildingType type) {
    _type = type;
    auto cfg = story_cfg::StoryBuilding(type);
    if (!cfg) {
        return;
    }
    _buildings.clear();
    for (const auto& building : cfg->BuildingCfgs) {
        // If the configuration lists a building id twice, the first entry counts and keeps its
        // place in the order.
        if (!_buildings.contains(building->BuildingID)) {
            _buildings[building->BuildingID] = std::make_shared<BuildingData>(type, building->BuildingID);
        }
    }
    // The buildings were just made anew and do not know the old record yet, so it is handed to
    // them again.
    SetOldStory(_oldStory);
}

void StoryBuilding::SetOldStory(std::weak_ptr<StoryData> old) {
    _oldStory = std::move(old);
    for (const auto& [id, building] : _buildings) {
        building->SetOldStory(_oldStory);
    }
}

std::shared_ptr<BuildingData> StoryBuilding::GetBuildingData(int buildingID) const {
    auto found = _buildings.find(buildingID);
    return found == _buildings.end() ? nullptr : found->second;
}

// Loaded rooms are not asked, since their changes go to their own files and need no write of the
// story.
bool StoryBuilding::IsDirty() const {
    return IsCoderNeed() ||
           std::any_of(_buildings.begin(), _buildings.end(), [](const auto& e) { return e.second->IsCoderNeed(); });
}

void StoryBuilding::MarkWritten() {
    CoderCompleted();
    for (const auto& [id, building] : _buildings) {
        building->CoderCompleted();
    }
}

// Asking may load the room from disk or create a fresh record, so there is always one to test.
// Both conditions count: completed tasks in a room that is still locked do not open the next one.
bool StoryBuilding::IsRoomFinished(BuildingData& building, int roomID) {
    auto room = building.GetRoomData(roomID);
    return room->IsUnlock() && room->CheckCompletedAllTasks();
}

// Looks for the successor by number, first in the room's own building and then in later ones.
// After room 2 of building 3 it tries room 3 there, then room 1 of building 4, then room 1 of
// building 5, up to MaxBuildingID. The successor is returned even if it was open before.
std::shared_ptr<RoomData> StoryBuilding::CheckUnlockNewRoom(const std::shared_ptr<RoomData>& room) {
    if (!room || !room->CheckCompletedAllTasks() || room->BuildingID() > StoryConstant::MaxBuildingID) {
        return nullptr;
    }
    int candidate = room->RoomID() + 1;
    for (int buildingID = room->BuildingID(); buildingID <= StoryConstant::MaxBuildingID; ++buildingID) {
        auto building = GetBuildingData(buildingID);
        auto cfg = building ? building->BuildingCfg() : nullptr;
        if (cfg && cfg->GetRoomCfg(candidate)) {
            building->Unlock();
            auto next = building->GetRoomData(candidate);
            next->Unlock();
            return next;
        }
        // Numbering starts over in each building, so from the second building on only room 1 can
        // be the successor.
        candidate = 1;
    }
    return nullptr;
}

// Works without a finished room at hand, by testing the buildings in ascending order. It opens at
// most one room per call, and a locked room that is not ready does not end the search.
std::shared_ptr<RoomData> StoryBuilding::CheckUnlockNewRoom() {
    for (int buildingID = 1; buildingID <= StoryConstant::MaxBuildingID; ++buildingID) {
        auto building = GetBuildingData(buildingID);
        if (!building || !building->BuildingCfg()) {
            continue;
        }
        for (int roomID : building->RoomIDs()) {
            auto room = building->GetRoomData(roomID);
            if (room->IsUnlock()) {
                continue;
            }
            bool ready = false;
            // From room 2 on, the room numbered one lower decides. A building's first room instead
            // needs every room of the building before it, and where no building has the preceding
            // number, as before building 1, it is ready at once.
            if (roomID >= 2) {
                ready = IsRoomFinished(*building, roomID - 1);
            } else if (auto previous = GetBuildingData(buildingID - 1)) {
                auto ids = previous->RoomIDs();
                // The test for an empty list matters because all_of is true for an empty range,
                // which would count a building without rooms as finished.
                ready = previous->BuildingCfg() && !ids.empty() &&
                        std::all_of(ids.begin(), ids.end(), [&](int id) { return IsRoomFinished(*previous, id); });
            } else {
                ready = true;
            }
            if (ready) {
                building->Unlock();
                room->Unlock();
                return room;
            }
        }
    }
    return nullptr;
}

std::shared_ptr<RoomData> StoryBuilding::CheckUnlockNewBrokenRoom(const std::shared_ptr<RoomData>& room,
                                                                  int playerLevel) {
    auto building = GetBuildingData(StoryConstant::BrokenRoomBuildingID);
    auto cfg = building ? building->BuildingCfg() : nullptr;
    auto* config = StoryConfig::Instance();
    if (!cfg || !config) {
        return nullptr;
    }
    auto listed = [&](int id) { return std::find(cfg->RoomIDs.begin(), cfg->RoomIDs.end(), id) != cfg->RoomIDs.end(); };
    std::shared_ptr<RoomData> candidate;
    if (room) {
        int next = room->RoomID() + 1;
        if (!room->CheckCompletedAllTasks() || !listed(next)) {
            return nullptr;
        }
        auto nextRoom = building->GetRoomData(next);
        // The level must be strictly above the limit: with an unlock level of 30, a player at 30
        // still waits and one at 31 gets the room. The search below uses the same comparison.
        if (nextRoom->IsUnlock() || playerLevel <= config->GetBrokenRoomUnlockLevel(next)) {
            return nullptr;
        }
        candidate = nextRoom;
    } else {
        for (int id : cfg->RoomIDs) {
            // Room 1 has no predecessor whose tasks could be tested, so this search leaves it out.
            if (id < 2) {
                continue;
            }
            auto current = building->GetRoomData(id);
            // The cheap tests come first, so that the predecessor's record is loaded only for a
            // locked room whose level is reached. The predecessor is judged by its tasks alone,
            // not by its unlocked flag.
            if (!current->IsUnlock() && config->GetBrokenRoomUnlockLevel(id) < playerLevel &&
                building->GetRoomData(id - 1)->CheckCompletedAllTasks()) {
                candidate = current;
                break;
            }
        }
    }
    if (candidate) {
        candidate->Unlock();
    }
    return candidate;
}

void StoryBuilding::EncodeWithCoder(VTEncoder& aCoder) const {
    aCoder.EncodeIntForKey(static_cast<int>(_type), "1");
    aCoder.EncodeDictionaryForKey(_buildings, "2");
}

// The type has to be read first, because Init uses it to create the configured buildings that the
// saved flags are then laid over. A building missing from the save keeps its starting state.
void StoryBuilding::InitWithCoder(const VTDecoder& aDecoder) {
    int type = aDecoder.DecodeIntForKey("1", static_cast<int>(StoryBuildingType::Main));
    Init(IsDefinedValue(static_cast<StoryBuildingType>(type)) ? static_cast<StoryBuildingType>(type)
                                                              : StoryBuildingType::Main);
    // Tells a line without configuration from a building that was removed from it. In a configured
    // line, saved buildings that are no longer listed are skipped and vanish with the next save.
    bool configured = story_cfg::StoryBuilding(_type) != nullptr;
    if (auto buildings = aDecoder.GetDecoderIntDictionary("2")) {
        for (const auto& [id, decoder] : *buildings) {
            auto building = GetBuildingData(id);
            // Without the line's configuration the saved flags are kept, so they survive the next save.
            if (!building && !configured) {
                building = std::make_shared<BuildingData>(_type, id);
                building->SetOldStory(_oldStory);
                _buildings[id] = building;
            }
            if (building) {
                building->InitWithCoder(decoder);
            }
        }
    }
}

// ---- StoryData

std::shared_ptr<StoryData> StoryData::FromOld(const StoryData& old) {
    // Copies of rooms inside the old record are not taken along; they stay there and are fetched
    // one by one through the link that Load sets.
    auto story = std::make_shared<StoryData>();
    story->_buildingType = old._buildingType;
    story->_mainBuildingID = old._mainBuildingID;
    story->_mainRoomID = old._mainRoomID;
    story->_brokenBuildingID = old._brokenBuildingID;
    story->_brokenRoomID = old._brokenRoomID;
    story->_roomGuide = old._roomGuide;
    story->_brokenGuide = old._brokenGuide;
    for (const auto& [type, line] : old._lines) {
        story->_lines[type] = std::make_shared<StoryBuilding>(type, *line);
    }
    // Marks the new record as changed, so that the save following the move writes it.
    story->DataChanged();
    return story;
}

std::shared_ptr<StoryData> StoryData::Load(const std::shared_ptr<StoryData>& old) {
    SaveFilePair files(FileConfigNew::StoryData, BackupPolicy::CopyOnSave);
    if (auto story = files.Load<StoryData>()) {
        // Needed even though the story has its own file: rooms not opened since the move still
        // exist only in the old record.
        story->SetOldStory(old);
        return story;
    }
    if (old) {
        auto story = FromOld(*old);
        story->SetOldStory(old);
        story->Save();
        return story;
    }
    return std::make_shared<StoryData>();
}

void StoryData::SetOldStory(const std::shared_ptr<StoryData>& old) {
    // This is the shared reference that keeps the old record alive on the story's side; lines and
    // buildings hold only weak ones, so the two trees cannot keep each other in memory.
    _oldStory = old;
    for (const auto& [type, line] : _lines) {
        line->SetOldStory(_oldStory);
    }
}

bool StoryData::Save() {
    SaveFilePair files(FileConfigNew::StoryData, BackupPolicy::CopyOnSave);
    // Nothing to write counts as success, but a missing main file forces a write even when no flag
    // is set.
    if (!IsDirty() && files.MainExists()) {
        return true;
    }
    if (!files.Save(*this)) {
        // The flags stay set after a failed write, so the next call tries again.
        return false;
    }
    MarkWritten();
    return true;
}

bool StoryData::IsDirty() const {
    return IsCoderNeed() || _roomGuide.IsCoderNeed() || _brokenGuide.IsCoderNeed() ||
           std::any_of(_lines.begin(), _lines.end(), [](const auto& e) { return e.second->IsDirty(); });
}

// Must clear the same flags that IsDirty reads. One left set would make every later Save write the
// file again.
void StoryData::MarkWritten() {
    CoderCompleted();
    _roomGuide.CoderCompleted();
    _brokenGuide.CoderCompleted();
    for (const auto& [type, line] : _lines) {
        line->MarkWritten();
    }
}

std::shared_ptr<StoryBuilding> StoryData::GetStoryBuilding(StoryBuildingType type) {
    // The lookup inserts an empty entry for an unknown type, which is filled before returning;
    // other methods follow the pointers in _lines without testing them.
    auto& line = _lines[type];
    if (!line) {
        line = std::make_shared<StoryBuilding>(type);
        // A line made after SetOldStory ran was not reached by it, so it gets the old record here,
        // before any of its rooms can be requested.
        line->SetOldStory(_oldStory);
    }
    return line;
}

// Only the main and broken lines remember a place. For the other types just the current line
// changes and the given ids are dropped.
void StoryData::SetCurrentRoom(StoryBuildingType type, int buildingID, int roomID) {
    _buildingType = type;
    if (type == StoryBuildingType::Broken) {
        _brokenBuildingID = buildingID;
        _brokenRoomID = roomID;
    } else if (type == StoryBuildingType::Main) {
        _mainBuildingID = buildingID;
        _mainRoomID = roomID;
    }
    DataChanged();
}

void StoryData::SetCurrentBuildingType(StoryBuildingType type) {
    _buildingType = type;
    DataChanged();
}

// Every type except Broken uses the main line's saved ids. The result may be a fallback, but the
// saved place itself is not changed by asking.
std::shared_ptr<RoomData> StoryData::CurrentRoom(StoryBuildingType type) {
    bool broken = type == StoryBuildingType::Broken;
    int buildingID = broken ? _brokenBuildingID : _mainBuildingID;
    int roomID = broken ? _brokenRoomID : _mainRoomID;
    auto line = GetStoryBuilding(type);
    auto building = line->GetBuildingData(buildingID);
    auto ids = building ? building->RoomIDs() : std::vector<int>{};
    if (std::find(ids.begin(), ids.end(), roomID) != ids.end()) {
        return building->GetRoomData(roomID);
    }
    // A saved room that is no longer configured: the last unlocked configured room of the line.
    std::shared_ptr<RoomData> fallback;
    for (const auto& [id, candidate] : line->Buildings()) {
        for (int room : candidate->RoomIDs()) {
            auto record = candidate->GetRoomData(room);
            // The first configured room is taken even if locked, so that the result is null only
            // for a line without rooms. Later unlocked rooms replace it: with rooms 1 and 2 open
            // and 3 locked, room 2 is returned.
            if (record->IsUnlock() || !fallback) {
                fallback = record;
            }
        }
    }
    return fallback;
}

bool StoryData::HasCompletedBrokenRoom() {
    auto building = GetStoryBuilding(StoryBuildingType::Broken)->GetBuildingData(_brokenBuildingID);
    auto ids = building ? building->RoomIDs() : std::vector<int>{};
    // Tested before the record is requested, since GetRoomData would create an unfinished room for
    // an id that is not configured.
    if (std::find(ids.begin(), ids.end(), _brokenRoomID) == ids.end()) {
        return true;
    }
    return building->GetRoomData(_brokenRoomID)->CheckCompletedAllTasks();
}

std::shared_ptr<RoomData> StoryData::CheckUnlockNewBrokenRoom(const std::shared_ptr<RoomData>& room, int playerLevel) {
    auto unlocked = GetStoryBuilding(StoryBuildingType::Broken)->CheckUnlockNewBrokenRoom(room, playerLevel);
    if (unlocked) {
        // The tutorial record is told before the save, so the same write holds both the news and
        // the story.
        _brokenGuide.DidUnlockNewRoom(unlocked->RoomID());
        Save();
    }
    return unlocked;
}

std::shared_ptr<RoomData> StoryData::GetRoomDataCache(const RoomKey& room) const {
    auto line = _lines.find(room.Type);
    auto building = line != _lines.end() ? line->second->GetBuildingData(room.BuildingID) : nullptr;
    return building ? building->GetRoomDataCache(room.RoomID) : nullptr;
}

// Called by the buildings of the current story on the old one. It searches with find, so asking
// about a line the old record lacks does not add that line.
bool StoryData::RemoveRoomDataCache(const RoomKey& room) {
    auto line = _lines.find(room.Type);
    auto building = line != _lines.end() ? line->second->GetBuildingData(room.BuildingID) : nullptr;
    if (!building || !building->GetRoomDataCache(room.RoomID)) {
        return false;
    }
    building->RemoveRoomDataCache(room.RoomID);
    return true;
}

// The keys are the save format and must match InitWithCoder. The old record's room copies travel
// inside the lines.
void StoryData::EncodeWithCoder(VTEncoder& aCoder) const {
    aCoder.EncodeIntForKey(static_cast<int>(_buildingType), "1");
    aCoder.EncodeIntForKey(_mainBuildingID, "2");
    aCoder.EncodeIntForKey(_mainRoomID, "3");
    aCoder.EncodeDictionaryForKey(_lines, "4");
    aCoder.EncodeObjectForKey(_roomGuide, "5");
    aCoder.EncodeObjectForKey(_brokenGuide, "6");
    aCoder.EncodeIntForKey(_brokenBuildingID, "7");
    aCoder.EncodeIntForKey(_brokenRoomID, "8");
}

// A missing key or an undefined story type leaves the member as it was, so a partial record still
// gives a usable place.
void StoryData::InitWithCoder(const VTDecoder& aDecoder) {
    int type = aDecoder.DecodeIntForKey("1", static_cast<int>(_buildingType));
    if (IsDefinedValue(static_cast<StoryBuildingType>(type))) {
        _buildingType = static_cast<StoryBuildingType>(type);
    }
    _mainBuildingID = aDecoder.DecodeIntForKey("2", _mainBuildingID);
    _mainRoomID = aDecoder.DecodeIntForKey("3", _mainRoomID);
    // The lines are replaced by new objects that have no link to an older save, which is why Load
    // sets that link only after decoding.
    _lines.clear();
    if (auto lines = aDecoder.GetDecoderIntDictionary("4")) {
        for (const auto& [id, decoder] : *lines) {
            auto line = std::make_shared<StoryBuilding>();
            line->InitWithCoder(decoder);
            // Filed under the type the line settled on while decoding, so that the map's key and
            // the line's own type agree.
            _lines[line->BuildingType()] = line;
        }
    }
    if (auto guide = aDecoder.GetDecoderForKey("5")) {
        _roomGuide.InitWithCoder(*guide);
    }
    if (auto guide = aDecoder.GetDecoderForKey("6")) {
        _brokenGuide.InitWithCoder(*guide);
    }
    _brokenBuildingID = aDecoder.DecodeIntForKey("7", _brokenBuildingID);
    _brokenRoomID = aDecoder.DecodeIntForKey("8", _brokenRoomID);
}

}  // namespace lb
