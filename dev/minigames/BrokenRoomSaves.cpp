// `loftbook-dev brokensaves --saves DIR --room N`: writes the saves of a player who has mended the broken rooms
// before room N and now stands in room N with tulips to spare, so that `drive --saves DIR` opens that room and
// its mini-games can be played in the real game without first playing the whole story; `--open-tasks` shows
// every task button at once. `--main B_R` stands the player in main room B_R instead, every broken room and
// every main room before it mended and the room tutorial done, so that `drive` opens that room's scene;
// `--broken-new` leaves the broken rooms unseen, as for a player who began in the main story.

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "data/DataManager.h"
#include "data/user/UserData.h"
#include "drive/Driver.h"
#include "economy/DelayedBalance.h"
#include "economy/TulipData.h"
#include "engine/core/Diagnostics.h"
#include "rooms/model/GuideData.h"
#include "rooms/model/RoomData.h"
#include "rooms/model/StoryData.h"
#include "tool/Options.h"
#include "tool/Registry.h"

namespace lb::dev {
namespace {

constexpr int kBrokenBuilding = 1;

// Every task done and the reward taken, as after a finished room.
bool FinishRoom(RoomData& room) {
    room.Unlock();
    for (const auto& [id, task] : room.Tasks()) {
        task->SetStatus(TaskStatus::Completed);
    }
    room.SyncSlot();
    room.ClaimReward([](const std::vector<RewardPtr>&) {});
    return room.Save();
}

// Every task of the room waits for payment, so that every task button shows.
void OpenTasks(RoomData& room) {
    for (const auto& [id, task] : room.Tasks()) {
        if (task->Status() == TaskStatus::Locking) {
            task->SetStatus(TaskStatus::Unlocked);
        }
    }
}

// Main room "B_R": the rooms before it, building by building, are finished and it is unlocked and current.
bool StandInMainRoom(StoryData& story, const std::string& key, bool openTasks) {
    int buildingID = 0;
    int roomID = 0;
    char underscore = 0;
    std::istringstream in(key);
    if (!(in >> buildingID >> underscore >> roomID) || underscore != '_') {
        std::fprintf(stderr, "brokensaves: --main takes BUILDING_ROOM, such as 2_1\n");
        return false;
    }
    auto line = story.GetStoryBuilding(StoryBuildingType::Main);
    auto building = line ? line->GetBuildingData(buildingID) : nullptr;
    auto room = building ? building->GetRoomData(roomID) : nullptr;
    if (!room || !room->RoomCfg()) {
        std::fprintf(stderr, "brokensaves: main room %s is not configured\n", key.c_str());
        return false;
    }
    bool written = true;
    for (const auto& [id, earlier] : line->Buildings()) {
        // The game opens a building with its first room: the chooser shows it locked until then.
        if (earlier && id < buildingID) {
            earlier->Unlock();
        }
        for (int r : earlier ? earlier->RoomIDs() : std::vector<int>{}) {
            auto done = id < buildingID || (id == buildingID && r < roomID) ? earlier->GetRoomData(r) : nullptr;
            if (done && done->RoomCfg()) {
                written = FinishRoom(*done) && written;
            }
        }
    }
    if (openTasks) {
        OpenTasks(*room);
    }
    building->Unlock();
    room->Unlock();
    written = room->Save() && written;
    story.RoomGuideData().DidFinished();
    story.SetCurrentRoom(StoryBuildingType::Main, buildingID, roomID);
    story.SetCurrentBuildingType(StoryBuildingType::Main);
    return written;
}

int RunBrokenSaves(std::vector<std::string> args) {
    CLI::App app("Writes saves that open a broken room with the ones before it mended", "loftbook-dev brokensaves");
    std::string saves;
    int roomID = 2;
    int tulips = 40;
    int level = 12;
    bool openTasks = false;
    std::string mainRoom;
    bool brokenNew = false;
    int stars = 0;
    int coins = 0;
    app.add_option("--saves", saves, "save folder on disk")->required();
    app.add_option("--room", roomID, "the broken room to stand in")->capture_default_str();
    app.add_option("--tulips", tulips, "tulips the player holds")->capture_default_str();
    app.add_option("--level", level, "the player's current level, at least")->capture_default_str();
    app.add_flag("--open-tasks", openTasks, "every task of the room waits for payment, so every task button shows");
    app.add_option("--main", mainRoom, "stand in this main room (BUILDING_ROOM) instead, all broken rooms mended");
    app.add_option("--stars", stars, "stars the player holds, at least")->capture_default_str();
    app.add_option("--coins", coins, "coins the player holds, at least")->capture_default_str();
    app.add_flag("--broken-new", brokenNew,
                 "with --main: the player began in the main story and has not seen the broken rooms yet");
    if (auto exit = ParseOptions(app, std::move(args))) {
        return *exit;
    }
    const int before = Diagnostics::ProblemCount();
    Diagnostics::SetProblemSink(
        [](const Problem& p) { std::fprintf(stderr, "%s: %s\n", p.where.c_str(), p.message.c_str()); });
    DriverSettings settings;
    settings.host.headless = true;
    settings.host.platform.saveFolder = saves;
    Driver driver(settings);
    std::string error;
    if (!driver.Start(&error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    auto user = DataManager::CurrentUser();
    auto story = user ? user->StoryData() : nullptr;
    auto line = story ? story->GetStoryBuilding(StoryBuildingType::Broken) : nullptr;
    auto building = line ? line->GetBuildingData(kBrokenBuilding) : nullptr;
    auto room = building ? building->GetRoomData(roomID) : nullptr;
    if (!room || !room->RoomCfg()) {
        std::fprintf(stderr, "brokensaves: broken room %d is not configured\n", roomID);
        return 1;
    }
    user->SetUnlockedLevelID(std::max(user->UnlockedLevelID(), level));
    if (auto wallet = user->TulipData(); wallet && wallet->Tulips() < tulips) {
        wallet->Add(tulips - wallet->Tulips(), true);
    }
    if (auto wallet = user->StarData(); wallet && wallet->Stars() < stars) {
        wallet->Add(stars - wallet->Stars(), true);
    }
    if (auto wallet = user->CoinData(); wallet && wallet->Coins() < coins) {
        wallet->Add(coins - wallet->Coins(), true);
    }
    // A player who began elsewhere has not seen the broken rooms yet.
    const bool brokenUntouched = brokenNew && !mainRoom.empty();
    if (!brokenUntouched) {
        story->BrokenGuideData().BegunWithBroken();
    }
    bool written = true;
    for (int earlier : building->RoomIDs()) {
        auto done = earlier < roomID || !mainRoom.empty() ? building->GetRoomData(earlier) : nullptr;
        if (!brokenUntouched && done && done->RoomCfg()) {
            written = FinishRoom(*done) && written;
        }
    }
    if (!brokenUntouched && (roomID > 1 || !mainRoom.empty())) {
        story->BrokenGuideData().DidFinished();
    }
    if (!mainRoom.empty()) {
        if (!StandInMainRoom(*story, mainRoom, openTasks)) {
            return 1;
        }
    } else {
        if (openTasks) {
            OpenTasks(*room);
        }
        room->Unlock();
        written = room->Save() && written;
        story->SetCurrentRoom(StoryBuildingType::Broken, kBrokenBuilding, roomID);
    }
    DataManager::SaveStoryData();
    DataManager::SaveUserData();
    if (!written) {
        std::fprintf(stderr, "brokensaves: a room could not be written\n");
        return 1;
    }
    std::printf("room=%d tulips=%d level=%d\n", roomID, user->TulipData() ? user->TulipData()->Tulips() : 0,
                user->UnlockedLevelID());
    return Diagnostics::ProblemCount() == before ? 0 : 1;
}

const CommandRegistrar kBrokenSaves("brokensaves", "write saves that open a broken room, the earlier ones mended",
                                    RunBrokenSaves);

}  // namespace
}  // namespace lb::dev
