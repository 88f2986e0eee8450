// `loftbook-dev brokensaves --saves DIR --room N`: writes the saves of a player who has mended the broken rooms
// before room N and now stands in room N with tulips to spare, so that `drive --saves DIR` opens that room and
// its mini-games can be played in the real game without first playing the whole story; `--open-tasks` shows
// every task button at once.

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "data/DataManager.h"
#include "data/user/UserData.h"
#include "drive/Driver.h"
#include "engine/core/Diagnostics.h"
#include "rooms/broken/TulipData.h"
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

int RunBrokenSaves(std::vector<std::string> args) {
    CLI::App app("Writes saves that open a broken room with the ones before it mended", "loftbook-dev brokensaves");
    std::string saves;
    int roomID = 2;
    int tulips = 40;
    int level = 12;
    bool openTasks = false;
    app.add_option("--saves", saves, "save folder on disk")->required();
    app.add_option("--room", roomID, "the broken room to stand in")->capture_default_str();
    app.add_option("--tulips", tulips, "tulips the player holds")->capture_default_str();
    app.add_option("--level", level, "the player's current level, at least")->capture_default_str();
    app.add_flag("--open-tasks", openTasks, "every task of the room waits for payment, so every task button shows");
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
    story->BrokenGuideData().BegunWithBroken();
    bool written = true;
    for (int earlier = 1; earlier < roomID; ++earlier) {
        if (auto done = building->GetRoomData(earlier)) {
            written = FinishRoom(*done) && written;
        }
    }
    if (roomID > 1) {
        story->BrokenGuideData().DidFinished();
    }
    if (openTasks) {
        for (const auto& [id, task] : room->Tasks()) {
            if (task->Status() == TaskStatus::Locking) {
                task->SetStatus(TaskStatus::Unlocked);
            }
        }
    }
    room->Unlock();
    written = room->Save() && written;
    story->SetCurrentRoom(StoryBuildingType::Broken, kBrokenBuilding, roomID);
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
