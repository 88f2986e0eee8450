/*
 * Reads the game's JSON configuration from packaged assets and answers lookups from the parsed
 * results. The constructor parses the fixed files at once, while level files and the broken-room
 * unlock table wait for the first request and are then cached. Text goes from LoadCfgTextAsset to
 * ParseObjectFile, which turns missing text, bad JSON and a JsonError into a logged false, and on
 * to a build callback that fills the fields. ParseArrayFile adds the array check on top of that.
 * GetLevelCfg and the challenge and broken-room getters answer a missing file with an empty
 * LevelCfg recorded in _standIns.
 */
#include "data/config/DataConfig.h"

#include "data/DataManager.h"
#include "data/coding/JsonData.h"
#include "data/user/ABTestData.h"
#include "data/user/UserData.h"
#include "economy/WelcomeBackData.h"
#include "economy/daily/DailyBonusCfg.h"
#include "economy/daily/DailyBonusData.h"
#include "economy/wheel/VideoSpinCfg.h"
#include "engine/assets/Assets.h"
#include "engine/core/Diagnostics.h"
#include "events/EventConfigs.h"
#include "puzzle/level/Booster.h"
#include "puzzle/model/level/LevelCfg.h"
#include "puzzle/model/level/PlayOnCfg.h"
#include "services/ads/AdCfg.h"

namespace lb {
namespace {

// Not owned: whoever registers an instance keeps it alive, and the destructor only clears this
// pointer.
DataConfig* g_instance = nullptr;  // registered by the running application

constexpr int kFirstRepeatedBox = 13;
constexpr int kRepeatedBoxes = 4;
constexpr int kFirstOfRepeatedBoxes = 9;

void LogFailure(std::string_view name) {
    Diagnostics::Log(LogLevel::Error, "DataConfig Parse " + std::string(name) + " Fail!");
}

}  // namespace

// _gameCfg starts as a default object, so GetGameCfg can dereference it even when the first step
// fails.
DataConfig::DataConfig(Assets& assets)
    : _assets(assets), _gameCfg(std::make_shared<GameCfg>()), _eventConfigs(std::make_shared<events::EventConfigs>()) {
    // The fixed files, in this order; every step runs whether the ones before it succeeded or not.
    _gameCfgRead = ParseObjectFile(ConfigsKey_Game, "GameCfg",
                                   [this](const JsonData& root) { _gameCfg = std::make_shared<GameCfg>(&root); });
    _eventConfigs->Load([this](std::string_view address) { return LoadCfgTextAsset(address); });
    ParseArrayFile(ConfigsKey_Booster, "BoosterCfg", [this](const JsonData& row) {
        auto cfg = std::make_shared<const BoosterCfg>(BoosterCfg::FromJson(row));
        // Rows go straight into the map: a later row of the same Type replaces the earlier one,
        // and rows stored before a JsonError stay although the step fails.
        _boosterCfgs[cfg->Type] = cfg;
    });
    ParseArrayFile(ConfigsKey_PlayOnCfg, "PlayOnCfg", [this](const JsonData& row) {
        auto cfg = std::make_shared<const PlayOnCfg>(PlayOnCfg::FromJson(row));
        _playOnCfgs[cfg->ID] = cfg;
    });
    ParseObjectFile(ConfigsKey_DailyBonus, "DailyBonusCfg", [this](const JsonData& root) {
        // The root holds one table per ID under its decimal text, such as "1"; an absent ID is
        // skipped and its lookup gives null.
        for (int id = DailyBonusData::kFirstCfgID; id <= DailyBonusData::kLastCfgID; ++id) {
            if (const JsonData* table = Json::TryToGetJsonData(&root, std::to_string(id))) {
                _dailyBonusCfgs[id] = std::make_shared<const DailyBonusCfg>(DailyBonusCfg::FromJson(id, *table));
            }
        }
    });
    // Filled aside and published only when the whole file succeeds, so a failure halfway leaves
    // the getter returning null and not a partial month.
    auto monthly = std::make_shared<MonthlyBonusCfg>();
    if (ParseArrayFile(ConfigsKey_MonthlyBonus, "MonthlyBonusCfg",
                       [&monthly](const JsonData& day) { monthly->AddDay(day); })) {
        _monthlyBonusCfg = std::move(monthly);
    }
    ParseObjectFile(ConfigsKey_WelcomeBackCfg, "WelcomeBackCfg", [this](const JsonData& root) {
        // A root of another kind, such as an array, leaves the configuration null without a logged
        // failure.
        if (root.IsObject()) {
            _welcomeBackCfg = std::make_shared<const WelcomeBackCfg>(WelcomeBackCfg::FromJson(root));
        }
    });
    auto spin = std::make_shared<VideoSpinCfg>();
    if (ParseArrayFile(ConfigsKey_VideoSpinCfg, "VideoSpinCfg",
                       [&spin](const JsonData& entry) { spin->AddEntry(entry); })) {
        _videoSpinCfg = std::move(spin);
    }
    // Set before parsing because GetAdCfg dereferences the pointer unconditionally. The callback
    // replaces it only after FromJson has returned, so a failure keeps the defaults whole.
    _adCfg = std::make_shared<const AdCfg>();
    ParseObjectFile(ConfigsKey_Ad, "AdCfg",
                    [this](const JsonData& root) { _adCfg = std::make_shared<const AdCfg>(AdCfg::FromJson(root)); });
}

std::shared_ptr<const BoosterCfg> DataConfig::GetBoosterCfg(BoosterType type) const {
    auto found = _boosterCfgs.find(type);
    return found == _boosterCfgs.end() ? nullptr : found->second;
}

// The pointer is borrowed from the map, which is filled only in the constructor, so it stays valid
// as long as this DataConfig lives.
const PlayOnCfg* DataConfig::GetPlayOnCfg(int id) const {
    auto found = _playOnCfgs.find(id);
    return found == _playOnCfgs.end() ? nullptr : found->second.get();
}

const DailyBonusCfg* DataConfig::GetDailyBonusCfg(int id) const {
    auto found = _dailyBonusCfgs.find(id);
    return found == _dailyBonusCfgs.end() ? nullptr : found->second.get();
}

DataConfig::~DataConfig() {
    // Destroying an instance that is not the registered one must leave the registration alone.
    if (g_instance == this) {
        g_instance = nullptr;
    }
}

DataConfig* DataConfig::Instance() {
    return g_instance;
}
void DataConfig::SetInstance(DataConfig* config) {
    g_instance = config;
}

// Null resets to the defaults and never leaves _gameCfg empty. References taken from GetGameCfg
// earlier end with the old object unless someone else still owns it.
void DataConfig::SetGameCfg(std::shared_ptr<GameCfg> gameCfg) {
    _gameCfg = gameCfg ? std::move(gameCfg) : std::make_shared<GameCfg>();
}

std::optional<std::string> DataConfig::LoadCfgTextAsset(std::string_view path) const {
    if (!_assets.Exists(path)) {
        return std::nullopt;
    }
    return _assets.LoadText(path);
}

// Each failure is logged once under `name`, and content problems are also reported with the path.
// Only JsonError is caught; another exception from `build` reaches the caller.
bool DataConfig::ParseObjectFile(std::string_view path, std::string_view name,
                                 const std::function<void(const JsonData&)>& build) const {
    std::optional<std::string> text = LoadCfgTextAsset(path);
    if (!text || text->empty()) {
        LogFailure(name);
        return false;
    }
    JsonDataPtr root;
    std::string error;
    if (!JsonData::Parse(*text, root, &error)) {
        Diagnostics::Report(ProblemKind::BadContent, std::string(path), "malformed JSON: " + error);
        LogFailure(name);
        return false;
    }
    if (!root) {
        LogFailure(name);
        return false;
    }
    // Whatever `build` stored before throwing is not undone; callers that need all or nothing fill
    // a local object first.
    try {
        build(*root);
    } catch (const JsonError& ex) {
        Diagnostics::Report(ProblemKind::BadContent, std::string(path), ex.what());
        LogFailure(name);
        return false;
    }
    return true;
}

// The callback returns nothing, so isArray carries the wrong-root result out of it. An empty array
// counts as success, and a JsonError from an element ends the loop and is handled in
// ParseObjectFile.
bool DataConfig::ParseArrayFile(std::string_view path, std::string_view name,
                                const std::function<void(const JsonData&)>& build) const {
    bool isArray = true;
    bool ok = ParseObjectFile(path, name, [&](const JsonData& root) {
        const JsonElements* elements = root.TryGetArray();
        if (!elements) {
            isArray = false;
            return;
        }
        for (const auto& element : *elements) {
            if (element) {
                build(*element);
            }
        }
    });
    // When ok is false the failure is already logged, so only the wrong root kind is logged here.
    if (ok && !isArray) {
        LogFailure(name);
        return false;
    }
    return ok;
}

std::shared_ptr<LevelCfg> DataConfig::GetLevelCfg(int levelID) {
    if (levelID < 1 || levelID > LevelConstant::MaxLevelCount) {
        return nullptr;
    }
    // There may be no current user; the level then comes from the main cache. A plan-B player also
    // falls through to it when GetLevelCfgForPlanB returns null.
    if (auto user = DataManager::CurrentUser(); user && user->ABTestData()->GetABLevel() == ABTestLevel::LevelB_New) {
        if (auto planB = GetLevelCfgForPlanB(levelID)) {
            return planB;
        }
    }
    if (auto found = _levelCfgs.Find(levelID)) {
        return found;
    }
    std::shared_ptr<LevelCfg> cfg;
    if (auto text = LoadCfgTextAsset(FormatPath(ConfigsKey_Level, {levelID}))) {
        cfg = std::make_shared<LevelCfg>(levelID, *text, LevelType::Main);
    } else {
        Diagnostics::Log(LogLevel::Error, "DataConfig Parse " + FormatPath(ConfigsKey_Level, {levelID}) + " Fail!");
        // The game plays an empty stand-in; the tool and the tests count a missing main level as a fault.
        Diagnostics::Report(ProblemKind::MissingAsset, FormatPath(ConfigsKey_Level, {levelID}),
                            "no level file: the level is played as an empty stand-in");
        cfg = std::make_shared<LevelCfg>(levelID, LevelType::Main);
        _standIns.emplace(cfg.get(), cfg);
    }
    _levelCfgs.Add(levelID, cfg);
    return cfg;
}

// Reads the same path as GetLevelCfg but keeps its own LevelCfg objects in a separate cache. A
// missing file is not cached, so the next call looks for it again.
std::shared_ptr<LevelCfg> DataConfig::GetLevelCfgForPlanB(int levelID) {
    if (levelID < 1 || levelID > LevelConstant::MaxLevelCount) {
        return nullptr;
    }
    if (auto found = _levelCfgsForPlanB.Find(levelID)) {
        return found;
    }
    auto text = LoadCfgTextAsset(FormatPath(ConfigsKey_Level, {levelID}));
    if (!text) {
        return nullptr;
    }
    auto cfg = std::make_shared<LevelCfg>(levelID, *text, LevelType::Main);
    _levelCfgsForPlanB.Add(levelID, cfg);
    return cfg;
}

std::shared_ptr<LevelCfg> DataConfig::GetChallengeLevelCfg(int challengeID, int levelID) {
    // The underscore keeps the pairs apart: challenge 1 level 12 gives "1_12" and challenge 11
    // level 2 gives "11_2", where bare digits would both give "112".
    std::string key = std::to_string(challengeID) + "_" + std::to_string(levelID);
    if (auto found = _mcLevelCfgs.find(key); found != _mcLevelCfgs.end()) {
        return found->second;
    }
    std::shared_ptr<LevelCfg> cfg;
    if (auto text = LoadCfgTextAsset(FormatPath(ConfigsKey_ChallengeLevel, {challengeID, levelID}))) {
        cfg = std::make_shared<LevelCfg>(challengeID, levelID, *text);
    } else {
        cfg = std::make_shared<LevelCfg>(challengeID, levelID);
        _standIns.emplace(cfg.get(), cfg);
    }
    _mcLevelCfgs[key] = cfg;
    return cfg;
}

std::shared_ptr<LevelCfg> DataConfig::GetBrokenRoomLevelCfg() {
    constexpr int kBrokenRoomLevelID = 1;
    if (!_brokenRoomLevelCfg) {
        if (auto text = LoadCfgTextAsset(ConfigsKey_BrokenRoomLevel)) {
            _brokenRoomLevelCfg = std::make_shared<LevelCfg>(kBrokenRoomLevelID, *text, LevelType::BrokenRoom);
        } else {
            _brokenRoomLevelCfg = std::make_shared<LevelCfg>(kBrokenRoomLevelID, LevelType::BrokenRoom);
            _standIns.emplace(_brokenRoomLevelCfg.get(), _brokenRoomLevelCfg);
        }
    }
    return _brokenRoomLevelCfg;
}

int DataConfig::GetBrokenRoomUnlockLevel(int roomID) {
    if (roomID < 1) {
        return 0;
    }
    if (!_brokenUnlockLevels) {
        std::map<int, int> table;
        // Tells a file without an "UnlockCfgs" array from one that had it but failed partway. The
        // first gives 0 and is retried on the next call; the second keeps the entries read so far.
        bool haveMember = false;
        bool read = ParseObjectFile(ConfigsKey_BrokenUnlockCfg, ConfigsKey_BrokenUnlockCfg, [&](const JsonData& root) {
            const JsonElements* entries = Json::TryToGetJsonArray(&root, "UnlockCfgs");
            if (!entries) {
                return;
            }
            haveMember = true;
            for (const auto& entry : *entries) {
                // If a room is listed twice, the later entry replaces the earlier one.
                table[Json::TryToGetIntValue(entry.get(), "RoomID", 1)] =
                    Json::TryToGetIntValue(entry.get(), "Level", 0);
            }
        });
        if (!haveMember) {
            // ParseObjectFile has already logged its own failures; this covers a file that parsed
            // but lacks the array.
            if (read) {
                LogFailure(ConfigsKey_BrokenUnlockCfg);
            }
            return 0;  // no table: the file is read again next time
        }
        _brokenUnlockLevels = std::move(table);  // entries read before a failure are kept
    }
    auto found = _brokenUnlockLevels->find(roomID);
    return found == _brokenUnlockLevels->end() ? 0 : found->second;
}

// Boxes below 13 keep their number, and later ones cycle through 9 to 12: box 18 gives (18 - 13) %
// 4 + 9 = 10, and box 16 gives 12.
int DataConfig::TCBoxKey(int boxID) {
    if (boxID < kFirstRepeatedBox) {
        return boxID;
    }
    return (boxID - kFirstRepeatedBox) % kRepeatedBoxes + kFirstOfRepeatedBoxes;
}

std::string DataConfig::FormatPath(std::string_view pattern, std::initializer_list<int> numbers) {
    std::string path(pattern);
    int index = 0;
    for (int number : numbers) {
        std::string placeholder = "{" + std::to_string(index++) + "}";
        // Replaces each occurrence of the placeholder, so "Level_{0}.json" with 7 becomes
        // "Level_7.json". Every pass removes a pair of braces and inserts only a number, so the
        // search ends. Placeholders without a matching number stay in the path.
        for (size_t at = path.find(placeholder); at != std::string::npos; at = path.find(placeholder)) {
            path.replace(at, placeholder.size(), std::to_string(number));
        }
    }
    return path;
}

}  // namespace lb
