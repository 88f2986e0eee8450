// `loftbook-dev killtest --kills N`: the real game, in a process of its own over one save folder on disk, earns
// coins and buys coin packs through the store, saving after each; it is killed (SIGKILL) at a random moment, and
// the next start must find what the last finished action left, or that plus the action that was under way: no
// purchase lost or paid twice. `--product` buys another product: a holiday sale's bundle whose free gift is owed
// when no sale of its holiday runs must also leave exactly one owed gift per purchase that reached the disk. Some runs
// start with writes failing as on a full disk (a file size limit of one byte), and their next start must find the save
// as it was before them. `--offers` buys the offers instead, `--merge` the merge scene's shops.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/Host.h"
#include "bench/DriveChild.h"
#include "data/DataManager.h"
#include "data/user/PayData.h"
#include "data/user/UserData.h"
#include "economy/DelayedBalance.h"
#include "engine/core/Diagnostics.h"
#include "events/challenges/offers/HolidaySaleData.h"
#include "framework/rewards/Reward.h"
#include "framework/ui/SystemDialogLayer.h"
#include "killtest/MergeWorker.h"
#include "killtest/OfferWorker.h"
#include "services/analytics/TAEvents.h"
#include "services/store/IAPManager.h"
#include "tool/Options.h"
#include "tool/Registry.h"

extern char** environ;

namespace lb::dev {
namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int32_t kEarned = 5;
constexpr const char* kPack = "loftbook.coins_1";
constexpr int kMaxKillMs = 250;

int32_t Coins() {
    auto user = DataManager::CurrentUser();
    return user && user->CoinData() ? user->CoinData()->Coins() : -1;
}

// The free gifts the holiday sales owe, one per purchase of a gift product outside its sale.
int OwedGifts() {
    auto user = DataManager::CurrentUser();
    events::HolidaySaleData* sale = user && user->PayData() ? user->PayData()->HolidaySaleData() : nullptr;
    return sale ? static_cast<int>(sale->OwedRewards().size()) : 0;
}

void Say(const char* format, auto... values) {
    std::printf(format, values...);
    std::fflush(stdout);
}

// The worker: starts the game on the folder, tells what it loaded, then acts until it is killed.
int RunWorker(const std::string& saves, unsigned seed, bool fullDisk, int actions, const std::string& bought) {
    auto host = StartKilledGame(saves);
    if (!host) {
        return 1;
    }
    // The store hands back the orders it still holds.
    IAPManager* store = IAPManager::Instance();
    if (store) {
        store->Register();  // as an open shop does: orders the store still holds are granted now
        for (int i = 0; i < 60; ++i) {
            host->Step(kFrame);
        }
    }
    int32_t pack = 0;
    if (auto product = store ? store->GetProductLocal(bought) : nullptr) {
        for (const RewardPtr& reward : product->Rewards()) {
            pack += reward && reward->Type() == RewardType::Coins ? reward->Count() : 0;
        }
    }
    Say("pack %d\nowed %d\nloaded %d\n", pack, OwedGifts(), Coins());
    if (fullDisk) {
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{1, 1};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    std::mt19937 random(seed);
    auto* dialogs = dynamic_cast<SystemDialogLayer*>(SystemDialogHost::Instance());
    for (int n = 0; actions <= 0 || n < actions; ++n) {
        const int32_t before = Coins();
        const bool buy = store && dialogs && random() % 2 == 0;
        Say("start %s\n", buy ? "buy" : "earn");
        if (buy) {
            auto product = store->GetProductLocal(bought);
            store->Purchase(product, std::make_shared<TAEventPay>(product.get(), TAPayScene::Unknow));
            for (int i = 0; i < 30 && !dialogs->Current(); ++i) {
                host->Step(kFrame);
            }
            if (dialogs->Current()) {
                dialogs->Answer(1);  // Buy
            }
            for (int i = 0; i < 120 && Coins() == before; ++i) {
                host->Step(kFrame);
            }
        } else if (auto user = DataManager::CurrentUser()) {
            user->AddReward(std::make_shared<Reward>(RewardType::Coins, kEarned), false);
            DataManager::SaveUserData();
        }
        host->Step(kFrame);
        Say("done %d\n", Coins());
    }
    return 0;
}

// One worker's lines, read until it is killed.
struct Heard {
    int32_t pack = 0;  // coins a bought pack brings
    std::optional<int32_t> loaded;
    int owed = 0;  // free gifts owed at the start
    std::optional<int32_t> lastDone;
    std::string underWay;                      // "buy" or "earn" when a start had no done, else empty
    std::vector<int32_t> doneBuys, doneEarns;  // coins gained by each finished action of that kind
};

class Worker {
  public:
    static std::optional<Worker> Start(const std::string& saves, unsigned seed, bool fullDisk,
                                       const std::string& product, const char* mode = nullptr) {
        int out[2];
        if (::pipe2(out, O_CLOEXEC) != 0) {
            return std::nullopt;
        }
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_adddup2(&files, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addopen(&files, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        std::string exe = "/proc/self/exe", seedText = std::to_string(seed);
        std::vector<std::string> args = {exe,      "killtest", "--worker",  "--saves", saves,
                                         "--seed", seedText,   "--product", product};
        if (fullDisk) {
            args.emplace_back("--full-disk");
        }
        if (mode) {
            args.emplace_back(mode);  // the offers' or the merge mode's game
        }
        std::vector<char*> argv;
        for (auto& a : args) {
            argv.push_back(a.data());
        }
        argv.push_back(nullptr);
        Worker worker;
        int failed = ::posix_spawn(&worker._pid, exe.c_str(), &files, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&files);
        ::close(out[1]);
        if (failed != 0) {
            ::close(out[0]);
            return std::nullopt;
        }
        worker._out = out[0];
        return worker;
    }
    Worker(Worker&& other) noexcept : _pid(other._pid), _out(other._out), _buffer(std::move(other._buffer)) {
        other._pid = -1;
        other._out = -1;
    }
    Worker& operator=(Worker&&) = delete;
    ~Worker() {
        Kill();
        if (_out >= 0) {
            ::close(_out);
        }
    }

    // Reads lines for at most `ms` milliseconds (until the worker's output ends, when `ms` is negative).
    void Listen(int ms, Heard& heard) {
        Listen(ms, [&](const std::string& line) { Take(line, heard); });
    }
    void Listen(int ms, const std::function<void(const std::string&)>& take) {
        auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms < 0 ? 600000 : ms);
        while (_out >= 0) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
            if (left.count() <= 0) {
                return;
            }
            pollfd p{_out, POLLIN, 0};
            if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) {
                return;
            }
            char bytes[512];
            ssize_t n = ::read(_out, bytes, sizeof bytes);
            if (n <= 0) {
                ::close(_out);
                _out = -1;
                return;
            }
            _buffer.append(bytes, static_cast<size_t>(n));
            for (auto at = _buffer.find('\n'); at != std::string::npos; at = _buffer.find('\n')) {
                take(_buffer.substr(0, at));
                _buffer.erase(0, at + 1);
            }
        }
    }
    bool HasLoaded(const Heard& heard) const { return heard.loaded.has_value(); }
    void Kill() {
        if (_pid > 0) {
            ::kill(_pid, SIGKILL);
            int status = 0;
            ::waitpid(_pid, &status, 0);
            _pid = -1;
        }
    }

  private:
    Worker() = default;
    void Take(const std::string& line, Heard& heard) {
        int value = 0;
        if (std::sscanf(line.c_str(), "pack %d", &value) == 1) {
            heard.pack = value;
        } else if (std::sscanf(line.c_str(), "owed %d", &value) == 1) {
            heard.owed = value;
        } else if (std::sscanf(line.c_str(), "loaded %d", &value) == 1) {
            heard.loaded = value;
            heard.lastDone = value;
        } else if (line == "start buy" || line == "start earn") {
            heard.underWay = line.substr(6);
        } else if (std::sscanf(line.c_str(), "done %d", &value) == 1 && heard.lastDone) {
            (heard.underWay == "buy" ? heard.doneBuys : heard.doneEarns).push_back(value - *heard.lastDone);
            heard.lastDone = value;
            heard.underWay.clear();
        }
    }

    pid_t _pid = -1;
    int _out = -1;
    std::string _buffer;
};

int CountTemporaries(const std::string& folder) {
    int count = 0;
    std::error_code ec;
    for (std::filesystem::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        count += it->path().filename().string().find(".tmp-") != std::string::npos ? 1 : 0;
    }
    return count;
}

// What the offers' game holds: coins held and owed, the magic challenge's lives and the videos watched towards
// them, and the super rainbow's steps.
struct Holding {
    int32_t worth = 0;
    int lives = 0;
    int videos = 0;
    int steps = 0;
    bool operator==(const Holding&) const = default;
};

// The names of a holding's four figures in the offers' game, or in the merge mode's.
// The merge mode's game opens its scene and a popup before each purchase, so its kills come within a longer while.
struct HoldingNames {
    const char* flag;
    const char* names[4];
    int killWithinMs;
};
constexpr HoldingNames kOfferHolding{"--offers", {"coins", "lives", "videos", "rainbow steps"}, kMaxKillMs};
constexpr HoldingNames kMergeHolding{
    "--merge", {"coins", "energy", "bag slots", "items (stored, and the bubble freed)"}, 8 * kMaxKillMs};

std::string Describe(const Holding& held, const HoldingNames& names) {
    return std::to_string(held.worth) + " " + names.names[0] + ", " + std::to_string(held.lives) + " " +
           names.names[1] + ", " + std::to_string(held.videos) + " " + names.names[2] + " and " +
           std::to_string(held.steps) + " " + names.names[3];
}

struct HeardOffers {
    std::optional<Holding> loaded;
    std::optional<Holding> lastDone;
    std::string underWay;  // the kind of an action that had a start and no done, else empty
    Holding expected;      // what the action under way should leave
    struct Finished {
        std::string kind;
        Holding got, expected;
    };
    std::vector<Finished> finished;

    void Take(const std::string& line) {
        char kind[32] = {};
        Holding held;
        if (std::sscanf(line.c_str(), "loaded %d %d %d %d", &held.worth, &held.lives, &held.videos, &held.steps) == 4) {
            loaded = lastDone = held;
        } else if (std::sscanf(line.c_str(), "start %31s %d %d %d %d", kind, &held.worth, &held.lives, &held.videos,
                               &held.steps) == 5) {
            underWay = kind;
            expected = held;
        } else if (std::sscanf(line.c_str(), "done %d %d %d %d", &held.worth, &held.lives, &held.videos, &held.steps) ==
                       4 &&
                   lastDone && !underWay.empty()) {
            finished.push_back({underWay, held, expected});
            lastDone = held;
            underWay.clear();
        }
    }
};

// The offers' or the merge mode's purchases: each action either finished or not begun at the next start, and paid
// exactly once. A setup (a piggy filled, a gift window or a challenge opened, lives lost, the merge mode opened)
// moves no coins, so a start after a kill inside one must find the coins as they were.
int RunOfferKills(int kills, unsigned seed, int fullDiskEvery, const std::string& saves, const HoldingNames& names) {
    std::mt19937 random(seed);
    int problems = 0, fullDiskRuns = 0, torn = 0, kept = 0;
    std::map<std::string, int> bought;
    auto problem = [&problems](int run, const std::string& what) {
        std::fprintf(stderr, "killtest: run %d: %s\n", run, what.c_str());
        ++problems;
    };
    std::optional<Holding> expected;
    std::string underWay;
    Holding underWayLeaves;
    for (int run = 0; run <= kills; ++run) {
        const bool last = run == kills;
        const bool full = !last && fullDiskEvery > 0 && run % fullDiskEvery == fullDiskEvery - 1;
        auto child = Worker::Start(saves, random(), full, kPack, names.flag);
        if (!child) {
            problem(run, "the worker did not start");
            break;
        }
        HeardOffers heard;
        auto take = [&heard](const std::string& line) { heard.Take(line); };
        for (int waited = 0; waited < 120 && !heard.loaded; ++waited) {
            child->Listen(1000, take);
        }
        if (!heard.loaded) {
            problem(run, "the game did not load within two minutes");
            break;
        }
        if (expected) {
            const Holding& loaded = *heard.loaded;
            const bool asLeft = loaded == *expected;
            const bool asFinished = !underWay.empty() && loaded == underWayLeaves;
            const bool inSetup = underWay == "setup" && loaded.worth == expected->worth;
            if (!asLeft && !asFinished && !inSetup) {
                problem(run, "loaded " + Describe(loaded, names) + ", not " + Describe(*expected, names) +
                                 (underWay.empty() ? std::string()
                                                   : " or, with the " + underWay + " under way, " +
                                                         Describe(underWayLeaves, names)));
            }
            kept += !asLeft && asFinished && underWay != "setup" ? 1 : 0;
        }
        if (last) {
            break;
        }
        const int temporaries = CountTemporaries(saves);
        child->Listen(static_cast<int>(random() % names.killWithinMs), take);
        child->Kill();
        child->Listen(-1, take);
        torn += CountTemporaries(saves) > temporaries ? 1 : 0;
        for (const HeardOffers::Finished& done : heard.finished) {
            if (done.kind == "setup") {
                continue;
            }
            ++bought[done.kind];
            if (!full && !(done.got == done.expected)) {
                problem(run, "a finished " + done.kind + " left " + Describe(done.got, names) + ", not " +
                                 Describe(done.expected, names));
            }
        }
        if (full) {
            ++fullDiskRuns;
            expected = *heard.loaded;
            underWay.clear();
            continue;
        }
        expected = heard.lastDone;
        underWay = heard.underWay;
        underWayLeaves = heard.expected;
    }
    const int left = CountTemporaries(saves);
    if (left > 20) {
        problem(kills, std::to_string(left) + " temporary files of killed writes are left in the save folder");
    }
    if (&names == &kMergeHolding) {
        std::printf(
            "kills=%d full_disk=%d torn=%d energy=%d items=%d deals=%d flash_sales=%d choose_one=%d slots=%d "
            "bubbles=%d earned=%d under_way_kept=%d left=%d problems=%d\n",
            kills, fullDiskRuns, torn, bought["energy"], bought["item"], bought["deal"], bought["flash"],
            bought["choose-one"], bought["slot"], bought["bubble"], bought["earn"], kept, left, problems);
        return problems == 0 ? 0 : 1;
    }
    std::printf(
        "kills=%d full_disk=%d torn=%d offers=%d piggies=%d gifts=%d free_boxes=%d lives=%d lives_videos=%d "
        "rainbow_videos=%d under_way_kept=%d left=%d problems=%d\n",
        kills, fullDiskRuns, torn, bought["offer"], bought["piggy"], bought["gift"], bought["gift-free"],
        bought["lives"], bought["lives-video"], bought["rainbow"], kept, left, problems);
    return problems == 0 ? 0 : 1;
}

int RunKillTest(std::vector<std::string> args) {
    CLI::App app("Kills the saving game at random moments and checks what the next start loads",
                 "loftbook-dev killtest");
    int kills = 500, fullDiskEvery = 10, actions = 0;
    unsigned seed = 1;
    std::string saves, product = kPack;
    bool worker = false, fullDisk = false, owesGifts = false, offers = false, merge = false;
    app.add_option("--kills", kills, "runs killed")->capture_default_str();
    app.add_option("--seed", seed, "random seed of the kill moments and actions")->capture_default_str();
    app.add_option("--full-disk-every", fullDiskEvery, "every Nth run writes as on a full disk (0: none)")
        ->capture_default_str();
    app.add_option("--saves", saves, "save folder (default: a fresh one beside the tool)");
    app.add_option("--product", product, "the store product bought (a coin pack by default)")->capture_default_str();
    app.add_flag("--owes-gifts", owesGifts, "each purchase also leaves one free gift owed");
    app.add_flag("--offers", offers,
                 "buy the offers (special offer, piggy bank, mystery gift boxes, the magic challenge's lives, the "
                 "super rainbow's steps) instead of coin packs");
    app.add_flag(
        "--merge", merge,
        "buy in the merge scene's shops (energy, daily items and deals with coins, flash sales and the choose-one "
        "offer through the store, the bag's slots, a bubble freed with coins) instead of coin packs");
    app.add_flag("--worker", worker, "be the game that is killed")->group("");
    app.add_flag("--full-disk", fullDisk, "fail every write")->group("");
    app.add_option("--actions", actions, "the worker stops after this many actions")->group("");
    if (auto exit = ParseOptions(app, std::move(args))) {
        return *exit;
    }
    if (worker) {
        if (merge) {
            return RunMergeWorker(saves, seed, fullDisk, actions);
        }
        return offers ? RunOfferWorker(saves, seed, fullDisk, actions)
                      : RunWorker(saves, seed, fullDisk, actions, product);
    }
    if (saves.empty()) {
        saves = FreshBenchFolder(merge ? "killtest-merge" : offers ? "killtest-offers" : "killtest").string();
    }
    if (merge || offers) {
        return RunOfferKills(kills, seed, fullDiskEvery, saves, merge ? kMergeHolding : kOfferHolding);
    }
    std::mt19937 random(seed);
    int problems = 0, lastMissing = 0, fullDiskRuns = 0, torn = 0, purchases = 0;
    auto problem = [&problems](int run, const std::string& what) {
        std::fprintf(stderr, "killtest: run %d: %s\n", run, what.c_str());
        ++problems;
    };
    // What the next start may load: the coins of the last finished action, and maybe of the one under way.
    // (the one under way as a plain value and a flag: the optimiser misreads an optional here as unset)
    std::optional<int32_t> expected;
    int32_t alsoAllowed = 0;
    bool hasAlsoAllowed = false;
    // The gifts owed follow the purchases that reached the disk: as many as counted, one more with the purchase
    // under way when its coins are there too.
    std::optional<int> expectedOwed;
    bool underWayBuy = false;
    for (int run = 0; run <= kills; ++run) {
        const bool last = run == kills;  // a final start that is not killed, only checked
        const bool full = !last && fullDiskEvery > 0 && run % fullDiskEvery == fullDiskEvery - 1;
        auto child = Worker::Start(saves, random(), full, product);
        if (!child) {
            problem(run, "the worker did not start");
            break;
        }
        Heard heard;
        for (int waited = 0; waited < 120 && !heard.loaded; ++waited) {
            child->Listen(1000, heard);
        }
        if (!heard.loaded) {
            problem(run, "the game did not load within two minutes");
            break;
        }
        if (expected && *heard.loaded != *expected && (!hasAlsoAllowed || *heard.loaded != alsoAllowed)) {
            problem(run, "loaded " + std::to_string(*heard.loaded) + " coins, not " + std::to_string(*expected) +
                             (hasAlsoAllowed ? " or " + std::to_string(alsoAllowed) : std::string()));
        }
        const bool underWayKept =
            hasAlsoAllowed && *heard.loaded == alsoAllowed && (!expected || alsoAllowed != *expected);
        if (underWayKept) {
            ++lastMissing;  // counted the other way round: the action under way did reach the disk
        }
        const int wantOwed = expectedOwed ? *expectedOwed + (underWayKept && underWayBuy ? 1 : 0) : heard.owed;
        if (owesGifts && heard.owed != wantOwed) {
            problem(run, std::to_string(heard.owed) + " free gifts owed, not " + std::to_string(wantOwed));
        }
        if (last) {
            break;
        }
        const int temporaries = CountTemporaries(saves);
        child->Listen(static_cast<int>(random() % kMaxKillMs), heard);
        child->Kill();
        child->Listen(-1, heard);                               // what it wrote before it died
        torn += CountTemporaries(saves) > temporaries ? 1 : 0;  // killed inside a write
        purchases += static_cast<int>(heard.doneBuys.size());
        for (int32_t gained : heard.doneBuys) {
            if (!full && gained != heard.pack) {
                problem(run,
                        "a purchase brought " + std::to_string(gained) + " coins, not " + std::to_string(heard.pack));
            }
        }
        if (full) {
            ++fullDiskRuns;
            expected = *heard.loaded;  // nothing could be written
            expectedOwed = heard.owed;
            underWayBuy = false;
            hasAlsoAllowed = false;
            continue;
        }
        expectedOwed = heard.owed + static_cast<int>(heard.doneBuys.size());
        underWayBuy = heard.underWay == "buy";
        expected = heard.lastDone;
        hasAlsoAllowed = false;
        if (heard.underWay == "earn") {
            alsoAllowed = *heard.lastDone + kEarned;
            hasAlsoAllowed = true;
        } else if (heard.underWay == "buy") {
            alsoAllowed = *heard.lastDone + heard.pack;
            hasAlsoAllowed = true;
        }
    }
    // A start clears the temporaries of killed writes once they are a little old, so they never pile up.
    const int left = CountTemporaries(saves);
    if (left > 20) {
        problem(kills, std::to_string(left) + " temporary files of killed writes are left in the save folder");
    }
    std::printf("kills=%d full_disk=%d torn=%d purchases=%d under_way_kept=%d left=%d problems=%d\n", kills,
                fullDiskRuns, torn, purchases, lastMissing, left, problems);
    return problems == 0 ? 0 : 1;
}

const CommandRegistrar kKillTest("killtest", "kills the saving game at random moments and checks the next start",
                                 RunKillTest);

}  // namespace
}  // namespace lb::dev
