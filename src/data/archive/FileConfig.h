#pragma once
// Names and paths of every save file. Paths are the player's data folder followed by the name; without a data
// folder they are empty, so that nothing is ever written at the file-system root.

#include <string>
#include <string_view>

namespace lb {

// A saved record's main file and its backup (empty when it has none).
struct SaveFileNames {
    std::string_view main;
    std::string_view backup;
};

class FileConfigNew {
  public:
    static std::string DocumentPath();
    // The folder followed by the name; empty when there is no folder or no name.
    static std::string PathOf(std::string_view name);

    static constexpr SaveFileNames AppData{"/appdata.bin", "/appdatabk.bin"};
    static constexpr SaveFileNames UserData{"/userdata.bin", "/userdatabk.bin"};
    static constexpr SaveFileNames AdData{"/addata.bin", ""};
    static constexpr SaveFileNames TAData{"/tadata.bin", ""};
    static constexpr SaveFileNames AdPaidData{"/adpaiddata.bin", ""};
    static constexpr SaveFileNames StoryData{"/StoryData.bin", "/StoryDataBackup.bin"};
    static constexpr SaveFileNames TreasureChallenge{"/TreasureChallengeData.bin", "/TreasureChallengeDataBackup.bin"};
    static constexpr SaveFileNames CollectionEvent{"/CollectionEventData.bin", "/CollectionEventDataBackup.bin"};
    static constexpr SaveFileNames ChallengeData{"/ChallengeData.bin", "/ChallengeDataBackup.bin"};
    static constexpr SaveFileNames WelcomeBackData{"/WelcomeBackData.bin", "/WelcomeBackDataBackup.bin"};
    static constexpr SaveFileNames MysterGiftData{"/MysterGiftData.bin", "/MysterGiftDataBackup.bin"};
    static constexpr SaveFileNames RaceChallengeData{"/RaceChallengeData.bin", "/RaceChallengeDataBackup.bin"};
    static constexpr SaveFileNames HolidaySaleData{"/HolidaySaleData.bin", "/HolidaySaleDataBackup.bin"};
    static constexpr SaveFileNames SuperRainbowData{"/SuperRainbowData.bin", "/SuperRainbowDataBackup.bin"};
    static constexpr SaveFileNames OneShotData{"/OneShotData.bin", "/OneShotDataBackup.bin"};
    static constexpr SaveFileNames TreasureQuest{"/TreasureQuestData.bin", "/TreasureQuestDataBackup.bin"};
    static constexpr SaveFileNames MergeData{"/MergeData.bin", "/MergeDataBackup.bin"};
    static constexpr SaveFileNames EnergyChooseOne{"/EnergyChooseOneData.bin", "/EnergyChooseOneDataBackup.bin"};
    static constexpr SaveFileNames StickerEvent{"/StickerEventData.bin", "/StickerEventDataBackup.bin"};
    static constexpr SaveFileNames Promote{"/PromoteData.bin", "/PromoteDataBackup.bin"};

    static std::string AppDataFile() { return PathOf(AppData.main); }
    static std::string AppDataBackupFile() { return PathOf(AppData.backup); }
    static std::string UserDataFile() { return PathOf(UserData.main); }
    static std::string UserDataBackupFile() { return PathOf(UserData.backup); }
    // One room's files, by building type, building and room.
    static std::string GetRoomDataFileName(int buildingType, int buildingID, int roomID);
    static std::string GetRoomDataBackupFileName(int buildingType, int buildingID, int roomID);
    static std::string GetRoomDataFile(int buildingType, int buildingID, int roomID) {
        return PathOf(GetRoomDataFileName(buildingType, buildingID, roomID));
    }
    static std::string GetRoomDataBackupFile(int buildingType, int buildingID, int roomID) {
        return PathOf(GetRoomDataBackupFileName(buildingType, buildingID, roomID));
    }
};

// The earliest storage location, only ever read to bring old installations over. On this platform it is the same
// folder as the current one, so it is skipped unless a caller names another folder.
class FileConfigOld {
  public:
    static std::string PersistentDataPath() { return FileConfigNew::DocumentPath(); }
    static std::string AppDataFile() { return FileConfigNew::PathOf("/appdata.bin"); }
    static std::string AppDataBackupFile() { return FileConfigNew::PathOf("/appdatabk.bin"); }
    static std::string UserDataFile() { return FileConfigNew::PathOf("/userdata.bin"); }
    static std::string UserDataBackupFile() { return FileConfigNew::PathOf("/userdatabk.bin"); }
    static std::string AdDataFile() { return FileConfigNew::PathOf("/addata.bin"); }
    static std::string TADataFile() { return FileConfigNew::PathOf("/tadata.bin"); }
};

}  // namespace lb
