// Benchmark "rooms": the real game in this process at 1920x1080 with pixels on, a player who walks through the
// last five buildings, standing in the first and the last room of each in turn (every earlier room finished, the
// room furnished but for its last task); the peak resident memory of that session, and after each room on
// standard error its resident memory and where it goes (the texture arrays, the heap).

#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/BenchPlayers.h"
#include "bench/GameRun.h"
#include "data/DataManager.h"
#include "data/user/UserData.h"
#include "engine/assets/Assets.h"
#include "engine/render/TextureStore.h"
#include "engine/render/gl/GlRenderer.h"
#include "framework/scenes/SceneParam.h"
#include "rooms/model/StoryData.h"
#include "tool/Registry.h"

namespace lb::dev {
namespace {

constexpr int kFirstBuilding = 4;
constexpr int kLastBuilding = 8;
constexpr int kFarLevel = 1760;
constexpr int kEntrySteps = 8;
constexpr double kMaxResidentMb = 400;

std::optional<double> OwnMemoryMb(const char* key) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line)) {
        if (line.starts_with(key)) {
            return std::stod(line.substr(std::string(key).size())) / 1024.0;  // the kernel counts kB
        }
    }
    return std::nullopt;
}

// The kernel's peak of this process starts again from its present resident memory, so that what other
// benchmarks of the same run held does not count.
void ResetPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

double Mb(std::size_t bytes) {
    return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

// The texture arrays (shared and of one picture each: their memory and the part their pictures take) and the
// heap (in use, of which the large blocks that go straight back to the system, and free but kept).
void PrintBreakdown() {
    std::size_t shared = 0, sharedTaken = 0, own = 0;
    int sharedArrays = 0, sharedLayers = 0, sharedTextures = 0, ownArrays = 0;
    auto* renderer = TextureStore::HasInstance() ? dynamic_cast<GlRenderer*>(&TextureStore::Instance()) : nullptr;
    if (renderer != nullptr) {
        for (const auto& use : renderer->ArrayUses()) {
            if (use.own) {
                own += use.bytes;
                ++ownArrays;
            } else {
                shared += use.bytes;
                sharedTaken += use.takenBytes;
                ++sharedArrays;
                sharedLayers += use.layers;
                sharedTextures += use.textures;
            }
        }
    }
    const struct mallinfo2 heap = mallinfo2();
    std::fprintf(stderr,
                 "rooms:   textures %.1f MB shared (%d arrays, %d layers, %d pictures taking %.1f MB), %.1f MB in %d "
                 "arrays of their own; heap in use %.1f MB (%.1f MB in large blocks), free but kept %.1f MB\n",
                 Mb(shared), sharedArrays, sharedLayers, sharedTextures, Mb(sharedTaken), Mb(own), ownArrays,
                 Mb(heap.uordblks + heap.hblkhd), Mb(heap.hblkhd), Mb(heap.fordblks));
    if (std::getenv("LOFTBOOK_BENCH_PICTURES") != nullptr && Assets::HasInstance()) {
        for (const auto& texture : Assets::Instance().LiveTextures()) {
            std::fprintf(stderr, "rooms:     %5d x %-5d %s\n", texture->Width(), texture->Height(),
                         texture->Name().c_str());
        }
    }
}

std::vector<int> MainRooms(int buildingID) {
    auto user = DataManager::CurrentUser();
    auto story = user ? user->StoryData() : nullptr;
    auto line = story ? story->GetStoryBuilding(StoryBuildingType::Main) : nullptr;
    auto building = line ? line->GetBuildingData(buildingID) : nullptr;
    return building ? building->RoomIDs() : std::vector<int>{};
}

void BenchRooms(BenchContext& context) {
    auto fail = [](const std::string& message) { BenchFail("rooms", message); };
    ResetPeak();
    GameRun run;
    std::string error;
    if (!run.Start(&error)) {
        fail(error);
        return;
    }
    std::fprintf(stderr, "rooms: started, resident %.1f MB (peak so far %.1f MB)\n",
                 OwnMemoryMb("VmRSS:").value_or(0.0), OwnMemoryMb("VmHWM:").value_or(0.0));
    PrintBreakdown();
    DataManager::CurrentUser()->SetUnlockedLevelID(kFarLevel);
    int visited = 0;
    for (int building = kFirstBuilding; building <= kLastBuilding; ++building) {
        const std::vector<int> rooms = MainRooms(building);
        if (rooms.empty()) {
            fail("building " + std::to_string(building) + " has no rooms");
            continue;
        }
        for (int room : {rooms.front(), rooms.back()}) {
            if (!StandInFurnishedRoom(building, room)) {
                fail("main room " + std::to_string(building) + "_" + std::to_string(room) + " is not configured");
                continue;
            }
            run.EnterScene(std::make_shared<SceneParamRoom>(MainSource::AppLaunch));
            run.SkipPlots(kEntrySteps);
            run.CloseEntryPopups();
            ++visited;
            std::fprintf(stderr, "rooms: in room %d_%d resident %.1f MB (peak so far %.1f MB)\n", building, room,
                         OwnMemoryMb("VmRSS:").value_or(0.0), OwnMemoryMb("VmHWM:").value_or(0.0));
            PrintBreakdown();
            if (room == rooms.back()) {
                break;  // a building of one room
            }
        }
    }
    auto peak = OwnMemoryMb("VmHWM:");
    if (!peak || visited == 0) {
        fail("no room was visited or the memory could not be read");
        return;
    }
    context.figure("rooms_rss_mb", *peak, kMaxResidentMb, false);
}

const BenchRegistrar kRooms("rooms", BenchRooms);

}  // namespace
}  // namespace lb::dev
