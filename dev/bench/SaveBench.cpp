// Benchmark "save": saving the player's record through the game beside a bare write of the same bytes to the
// same folder (temporary file, write, flush to disk, rename, flush of the folder: what any safe save costs), in
// turns, so that the disk's moods fall on both alike.

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <vector>

#include "app/Host.h"
#include "bench/DriveChild.h"
#include "data/DataManager.h"
#include "data/archive/FileConfig.h"
#include "engine/core/Diagnostics.h"
#include "tool/Registry.h"

namespace lb::dev {
namespace {

constexpr int kSaves = 41;
constexpr double kMaxSaveRatio = 1.5;

void Fail(const std::string& message) {
    Diagnostics::Report(ProblemKind::Logic, "bench save", message);
}

bool BareWrite(const std::filesystem::path& folder, const std::string& bytes) {
    auto target = folder / "bare.bin";
    auto temp = folder / "bare.bin.tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return false;
    }
    bool good = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) && ::fsync(fd) == 0;
    good = ::close(fd) == 0 && good;
    good = good && ::rename(temp.c_str(), target.c_str()) == 0;
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        good = ::fsync(dir) == 0 && good;
        ::close(dir);
    }
    return good;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void BenchSave(BenchContext& context) {
    auto folder = FreshBenchFolder("save");
    HostOptions options;
    options.headless = true;
    options.platform.saveFolder = folder.string();
    std::string error;
    auto host = Host::Create(options, &error);
    if (!host) {
        Fail("the game did not start: " + error);
        return;
    }
    host->Attach(CreateGameApp(*host));
    host->Step(1.0 / 60.0);  // the first frame loads the player
    if (!DataManager::CurrentUser()) {
        Fail("the game has no player after start-up");
        return;
    }
    const std::string path = FileConfigNew::PathOf(FileConfigNew::UserData.main);
    std::vector<double> game, bare;
    for (int i = 0; i < kSaves; ++i) {
        auto start = std::chrono::steady_clock::now();
        DataManager::SaveUserData();
        game.push_back(SecondsSince(start));
        std::ifstream in(path, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        if (!in || bytes.str().empty()) {
            Fail("the player's file is not at " + path);
            return;
        }
        start = std::chrono::steady_clock::now();
        if (!BareWrite(folder, bytes.str())) {
            Fail("the bare write failed in " + folder.string());
            return;
        }
        bare.push_back(SecondsSince(start));
    }
    double floor = Median(bare);
    context.figure("save_ratio", floor > 0 ? Median(game) / floor : 0.0, kMaxSaveRatio, false);
}

const BenchRegistrar kSave("save", BenchSave);

}  // namespace
}  // namespace lb::dev
