#pragma once
// The player's place in the renovation story: the current story line and the current room of each line, the two
// tutorial records, and per line the buildings with their unlocked flags. Room records are loaded by their
// building on first request and handed out as the same object for the rest of the process.
#include <tsl/ordered_map.h>
#include <map>
#include <memory>

#include "data/coding/VTCoding.h"
#include "rooms/model/GuideData.h"
#include "rooms/model/RoomData.h"

namespace lb {

class StoryData;

class BuildingData : public VTCoding {
  public:
    BuildingData() = default;
    BuildingData(StoryBuildingType type, int buildingID) { Init(type, buildingID); }
    // From a building of an older save: unlocked when it was; its rooms are not copied.
    BuildingData(StoryBuildingType type, int buildingID, const BuildingData& old);
    void Init(StoryBuildingType type, int buildingID);

    StoryBuildingType BuildingType() const { return _type; }
    int BuildingID() const { return _buildingID; }
    bool IsUnlock() const { return _isUnlock; }
    void Unlock();
    // Null when the building has no configuration.
    std::shared_ptr<lb::BuildingCfg> BuildingCfg() const;
    std::vector<int> RoomIDs() const;

    // The room's record: the one already handed out, else its file, else its backup, else the player record's
    // copy from an older save (written to its own file at once), else a fresh one. A file naming another room is
    // not taken.
    std::shared_ptr<RoomData> GetRoomData(int roomID);
    // Rooms that an older save kept inside the story record, until each has a file of its own.
    std::shared_ptr<RoomData> GetRoomDataCache(int roomID) const;
    void RemoveRoomDataCache(int roomID);
    // Where this building's rooms of an older save are kept (the player record's old story record).
    void SetOldStory(std::weak_ptr<StoryData> old);

    void EncodeWithCoder(VTEncoder& aCoder) const override;
    void InitWithCoder(const VTDecoder& aDecoder) override;

  private:
    StoryBuildingType _type = StoryBuildingType::Main;
    int _buildingID = 1;
    bool _isUnlock = false;
    std::map<int, std::shared_ptr<RoomData>> _rooms;
    std::map<int, std::shared_ptr<RoomData>> _roomCaches;
    std::weak_ptr<StoryData> _oldStory;
    mutable std::shared_ptr<lb::BuildingCfg> _cfg;
};

class StoryBuilding : public VTCoding {
  public:
    StoryBuilding() = default;
    explicit StoryBuilding(StoryBuildingType type) { Init(type); }
    // One building per building of an older save's line, with its unlocked flag.
    StoryBuilding(StoryBuildingType type, const StoryBuilding& old);
    void Init(StoryBuildingType type);

    StoryBuildingType BuildingType() const { return _type; }
    const tsl::ordered_map<int, std::shared_ptr<BuildingData>>& Buildings() const { return _buildings; }
    std::shared_ptr<BuildingData> GetBuildingData(int buildingID) const;
    void SetOldStory(std::weak_ptr<StoryData> old);
    bool IsDirty() const;
    void MarkWritten();

    // The room after a finished room, in this building or the next configured one; it is unlocked and saved.
    std::shared_ptr<RoomData> CheckUnlockNewRoom(const std::shared_ptr<RoomData>& room);
    // The first locked room whose predecessor is finished; unlocked and saved.
    std::shared_ptr<RoomData> CheckUnlockNewRoom();
    // Broken line: with a finished room, its successor; without, the first ready locked room from 2 on. Both need
    // the player's level above the room's unlock level. The room is unlocked and saved.
    std::shared_ptr<RoomData> CheckUnlockNewBrokenRoom(const std::shared_ptr<RoomData>& room, int playerLevel);

    void EncodeWithCoder(VTEncoder& aCoder) const override;
    void InitWithCoder(const VTDecoder& aDecoder) override;

  private:
    bool IsRoomFinished(BuildingData& building, int roomID);

    StoryBuildingType _type = StoryBuildingType::Main;
    tsl::ordered_map<int, std::shared_ptr<BuildingData>> _buildings;
    std::weak_ptr<StoryData> _oldStory;
};

class StoryData : public VTCoding {
  public:
    StoryData() = default;
    // The record of an older save (kept inside the player record): its place, tutorials and unlocked buildings.
    static std::shared_ptr<StoryData> FromOld(const StoryData& old);

    // The story file, else its backup, else the record of an older save (saved at once), else a fresh record
    // (not saved).
    static std::shared_ptr<StoryData> Load(const std::shared_ptr<StoryData>& old = nullptr);
    // Writes when something changed or the file is missing; changed flags are cleared only after a good write.
    bool Save();

    StoryBuildingType BuildingType() const { return _buildingType; }
    int MainBuildingID() const { return _mainBuildingID; }
    int MainRoomID() const { return _mainRoomID; }
    int BrokenBuildingID() const { return _brokenBuildingID; }
    int BrokenRoomID() const { return _brokenRoomID; }
    lb::RoomGuideData& RoomGuideData() { return _roomGuide; }
    lb::BrokenGuideData& BrokenGuideData() { return _brokenGuide; }

    // Never null; a line gets its record on first request.
    std::shared_ptr<StoryBuilding> GetStoryBuilding(StoryBuildingType type);
    void SetCurrentRoom(StoryBuildingType type, int buildingID, int roomID);
    void SetCurrentBuildingType(StoryBuildingType type);
    // The current room of a line, through its building; null when the building is not configured.
    std::shared_ptr<RoomData> CurrentRoom(StoryBuildingType type);
    // True when the current broken room has all tasks completed or does not exist.
    bool HasCompletedBrokenRoom();
    // Unlocks the next broken room (see StoryBuilding), tells the tutorial record and saves.
    std::shared_ptr<RoomData> CheckUnlockNewBrokenRoom(const std::shared_ptr<RoomData>& room, int playerLevel);
    // An older save's copy of a room, and its removal once the room has its own file.
    std::shared_ptr<RoomData> GetRoomDataCache(const RoomKey& room) const;
    bool RemoveRoomDataCache(const RoomKey& room);
    // The older save's record that the rooms without a file of their own come from, and are dropped from; the
    // player record writes it back for as long as it is there.
    void SetOldStory(const std::shared_ptr<StoryData>& old);
    const std::shared_ptr<StoryData>& OldStory() const { return _oldStory; }

    bool IsDirty() const;

    void EncodeWithCoder(VTEncoder& aCoder) const override;
    void InitWithCoder(const VTDecoder& aDecoder) override;

  private:
    void MarkWritten();

    StoryBuildingType _buildingType = StoryBuildingType::Main;
    int _mainBuildingID = 1;
    int _mainRoomID = 1;
    int _brokenBuildingID = 1;
    int _brokenRoomID = 1;
    lb::RoomGuideData _roomGuide;
    lb::BrokenGuideData _brokenGuide;
    std::map<StoryBuildingType, std::shared_ptr<StoryBuilding>> _lines;
    std::shared_ptr<StoryData> _oldStory;
};

}  // namespace lb
