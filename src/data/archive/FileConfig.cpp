/*
 * Joins folder and name as plain text, so a name has to bring its own leading slash.
 */
#include "data/archive/FileConfig.h"

#include "platform/Platform.h"

namespace lb {

std::string FileConfigNew::DocumentPath() {
    // Before a platform exists the folder is empty, which makes PathOf return an empty path too.
    if (!Platform::HasInstance()) {
        return {};
    }
    return Platform::Instance().GetFolders().UserData();
}

std::string FileConfigNew::PathOf(std::string_view name) {
    std::string folder = DocumentPath();
    if (folder.empty() || name.empty()) {
        return {};
    }
    return folder + std::string(name);
}

// Type 1, building 2, room 3 gives "/RoomData_1_2_3.bin"; the underscores keep building 1, room 23
// apart from building 12, room 3.
std::string FileConfigNew::GetRoomDataFileName(int buildingType, int buildingID, int roomID) {
    return "/RoomData_" + std::to_string(buildingType) + "_" + std::to_string(buildingID) + "_" +
           std::to_string(roomID) + ".bin";
}

std::string FileConfigNew::GetRoomDataBackupFileName(int buildingType, int buildingID, int roomID) {
    return "/RoomDataBackup_" + std::to_string(buildingType) + "_" + std::to_string(buildingID) + "_" +
           std::to_string(roomID) + ".bin";
}

}  // namespace lb
