#pragma once
// The game's static configuration, read from the packaged JSON files under "Configs/". The fixed files are
// parsed once when the instance is made; a file that is missing, empty or malformed fails its own step only (its
// record stays absent, or at its defaults for the global tuning) and the next step runs.
//
// Each feature adds its configuration here: a forward declaration, a field or map, its lookup, and one parse step
// in the constructor (see ParseObjectFile and ParseArrayFile).

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "data/config/GameCfg.h"
#include "data/config/LevelCfgCache.h"

namespace lb {

class Assets;
struct AdCfg;
class DailyBonusCfg;
class JsonData;
class LevelCfg;
class MonthlyBonusCfg;
class PlayOnCfg;
class VideoSpinCfg;
struct BoosterCfg;
struct WelcomeBackCfg;
enum class BoosterType : int32_t;
namespace events {
struct EventConfigs;
}

class DataConfig {
  public:
    static constexpr std::string_view ConfigsKey_Booster = "Configs/Game/BoosterCfg.json";
    static constexpr std::string_view ConfigsKey_PlayOnCfg = "Configs/Game/PlayOnCfg.json";
    static constexpr std::string_view ConfigsKey_DailyBonus = "Configs/Game/DailyRewardCfg.json";
    static constexpr std::string_view ConfigsKey_MonthlyBonus = "Configs/Game/MonthlyRewardCfg.json";
    static constexpr std::string_view ConfigsKey_TCBoxCfg = "Configs/Game/TCRewardCfg.json";
    static constexpr std::string_view ConfigsKey_VideoSpinCfg = "Configs/Game/VideoSpinRewardCfg.json";
    static constexpr std::string_view ConfigsKey_PiggyBankCfg = "Configs/Game/PiggyBankCfg.json";
    static constexpr std::string_view ConfigsKey_Game = "Configs/Game/GameCfg.json";
    static constexpr std::string_view ConfigsKey_Ad = "Configs/Game/AdCfg.json";
    static constexpr std::string_view ConfigsKey_CollectEventCfg = "Configs/Game/CollectEventCfg_{0}.json";
    static constexpr std::string_view ConfigsKey_MagicChallengeCfg = "Configs/Game/MagicChallengeCfg.json";
    static constexpr std::string_view ConfigsKey_WelcomeBackCfg = "Configs/Game/WelcomeBackCfg.json";
    static constexpr std::string_view ConfigsKey_MysterGiftCfg = "Configs/Game/MysteriousGiftCfg.json";
    static constexpr std::string_view ConfigsKey_RaceCfg = "Configs/Game/RaceEventCfg_{0}.json";
    static constexpr std::string_view ConfigsKey_HolidaySaleCfg = "Configs/Game/HolidaySaleCfg.json";
    static constexpr std::string_view ConfigsKey_TreasureQuestCfg = "Configs/Game/TreasureQuestCfg.json";
    static constexpr std::string_view ConfigsKey_EventDateCfg = "Configs/Game/EventDateCfg.json";
    static constexpr std::string_view ConfigsKey_StickerEventCfg = "Configs/Game/StickerEventCfg_{0}.json";
    static constexpr std::string_view ConfigsKey_StickerAvatarCfg = "Configs/Game/StickerAvatarCfg.json";
    static constexpr std::string_view ConfigsKey_Building = "Configs/Buildings/StoryBuildingCfg_{0}.json";
    static constexpr std::string_view ConfigsKey_RoomCfg = "Configs/Buildings/RoomCfgs/RoomCfg_{0}_{1}_{2}.json";
    static constexpr std::string_view ConfigsKey_BrokenUnlockCfg = "Configs/Buildings/BrokenUnlockCfg.json";
    static constexpr std::string_view ConfigsKey_Level = "Configs/Levels/Level_{0}.json";
    static constexpr std::string_view ConfigsKey_ChallengeLevel = "Configs/Levels/ChallengeLevel_{0}/Level_{1}.json";
    static constexpr std::string_view ConfigsKey_BrokenRoomLevel = "Configs/Levels/BrokenRoomLevel/BrokenRoom.json";

    // Parses the fixed files from the asset catalogue.
    explicit DataConfig(Assets& assets);
    ~DataConfig();
    DataConfig(const DataConfig&) = delete;
    DataConfig& operator=(const DataConfig&) = delete;

    // The configuration the running application registered; null when there is none.
    static DataConfig* Instance();
    static void SetInstance(DataConfig* config);

    // The global tuning; its defaults when the file could not be read.
    const GameCfg& GetGameCfg() const { return *_gameCfg; }
    void SetGameCfg(std::shared_ptr<GameCfg> gameCfg);
    // True when "Configs/Game/GameCfg.json" was read.
    bool HasGameCfgFile() const { return _gameCfgRead; }

    // Main levels 1 to the last level: the player's plan-B copy when the A/B plan says so, else the level file's
    // configuration, else (file missing) an empty one that IsPlayable refuses. Null outside that range.
    std::shared_ptr<LevelCfg> GetLevelCfg(int levelID);
    // Null when the file is missing, so that the main cache serves.
    std::shared_ptr<LevelCfg> GetLevelCfgForPlanB(int levelID);
    std::shared_ptr<LevelCfg> GetChallengeLevelCfg(int challengeID, int levelID);
    std::shared_ptr<LevelCfg> GetBrokenRoomLevelCfg();
    // False for a configuration that stands in for a missing level file: the level must not be started.
    bool IsPlayable(const LevelCfg& cfg) const { return !_standIns.contains(&cfg); }

    const std::map<std::string, std::shared_ptr<LevelCfg>>& MCLevelCfgs() const { return _mcLevelCfgs; }

    // A booster kind's row; null for a kind without one (never locked, no price).
    std::shared_ptr<const BoosterCfg> GetBoosterCfg(BoosterType type) const;
    // The price row of a continuation; null for an ID the table lacks.
    const PlayOnCfg* GetPlayOnCfg(int id) const;
    // The daily bonus's 7-day tables 1 to 4 and the monthly gifts; null when missing.
    const DailyBonusCfg* GetDailyBonusCfg(int id) const;
    const MonthlyBonusCfg* GetMonthlyBonusCfg() const { return _monthlyBonusCfg.get(); }
    // Null when the file is missing or malformed: no welcome-back gift is offered.
    std::shared_ptr<const WelcomeBackCfg> GetWelcomeBackCfg() const { return _welcomeBackCfg; }
    const VideoSpinCfg* GetVideoSpinCfg() const { return _videoSpinCfg.get(); }
    // The ad tuning; all zeros (no video offered, no interstitial points) when the file could not be read.
    const AdCfg& GetAdCfg() const { return *_adCfg; }

    // The live events' configuration (dates, sticker series, races, collect events, treasure quest).
    const events::EventConfigs& GetEventConfigs() const { return *_eventConfigs; }

    // The level from which a broken room opens; 0 for rooms below 1, unlisted rooms or a missing table.
    int GetBrokenRoomUnlockLevel(int roomID);

    // From box 13 on, the treasure-challenge boxes repeat the last four (13 is 9, 17 is 9 again).
    static int TCBoxKey(int boxID);
    // A path constant with "{0}", "{1}", ... filled with decimal numbers.
    static std::string FormatPath(std::string_view pattern, std::initializer_list<int> numbers);

    // The packaged text at a path; nothing when it is missing.
    std::optional<std::string> LoadCfgTextAsset(std::string_view path) const;

    // One configuration file: its parsed root handed to `build`. False, with the message
    // "DataConfig Parse <name> Fail!", when the file is missing, empty, malformed or the root is JSON null, or when
    // `build` meets a number out of range.
    bool ParseObjectFile(std::string_view path, std::string_view name,
                         const std::function<void(const JsonData&)>& build) const;
    // The same for a file whose root must be an array: `build` gets each element that is not null.
    bool ParseArrayFile(std::string_view path, std::string_view name,
                        const std::function<void(const JsonData&)>& build) const;

  private:
    Assets& _assets;
    std::shared_ptr<GameCfg> _gameCfg;
    bool _gameCfgRead = false;
    std::shared_ptr<events::EventConfigs> _eventConfigs;
    std::map<BoosterType, std::shared_ptr<const BoosterCfg>> _boosterCfgs;
    std::map<int, std::shared_ptr<const PlayOnCfg>> _playOnCfgs;
    std::map<int, std::shared_ptr<const DailyBonusCfg>> _dailyBonusCfgs;
    std::shared_ptr<const MonthlyBonusCfg> _monthlyBonusCfg;
    std::shared_ptr<const WelcomeBackCfg> _welcomeBackCfg;
    std::shared_ptr<const VideoSpinCfg> _videoSpinCfg;
    std::shared_ptr<const AdCfg> _adCfg;
    std::optional<std::map<int, int>> _brokenUnlockLevels;
    LevelCfgCache _levelCfgs;
    LevelCfgCache _levelCfgsForPlanB;
    std::map<std::string, std::shared_ptr<LevelCfg>> _mcLevelCfgs;
    std::shared_ptr<LevelCfg> _brokenRoomLevelCfg;
    // Configurations made for missing level files, held here for the life of the instance so that no other
    // configuration can take the address of one.
    std::map<const LevelCfg*, std::shared_ptr<const LevelCfg>> _standIns;
};

}  // namespace lb
