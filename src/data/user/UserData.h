#pragma once
// The player's progress: the unlocked main level, the profile, the pay and A/B test records and the other small
// records saved inside the user data file, and the larger feature records that live in files of their own and are
// loaded the first time they are asked for.
//
// Adding a feature's record is a local edit: forward-declare it here, add its field and accessor, and in
// UserData.cpp either read and write it under its key (replacing the line that keeps that key as read) or load it
// on first use with LoadFeatureRecord.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/coding/JsonData.h"
#include "data/coding/VTCoding.h"
#include "framework/rewards/Reward.h"
#include "framework/scenes/SceneType.h"

namespace lb {

class ABTestData;
class AdData;
class Booster;
class CoinData;
class DailyBonusData;
class DoubleRewardData;
class GameData;
class Level;
class LivesData;
class OneShotData;
class PayData;
class PlayerFeatureLinks;
class ProfileData;
namespace events {
class CollectEventData;
class EventRecords;
class MagicChallengeData;
class RaceChallengeData;
class StickerEventData;
class SuperRainbowData;
class TreasureChallengeData;
class TreasureQuestData;
}  // namespace events
namespace merge {
class MergeData;
}
class StarData;
class StoryData;
class TulipData;
class WelcomeBackData;
enum class BoosterType : int32_t;

class UserData : public IVTCoding {
  public:
    static constexpr const char* CoderKeyUnlockedLevelID = "1";
    static constexpr const char* CoderKeyCoinData = "3";
    static constexpr const char* CoderKeyLivesData = "4";
    static constexpr const char* CoderKeyStarData = "5";
    static constexpr const char* CoderKeyBoosters = "6";
    static constexpr const char* CoderKeyProfileData = "7";
    static constexpr const char* CoderKeyAdData = "8";
    static constexpr const char* CoderKeyPayData = "9";
    static constexpr const char* CoderKeyDailyBonusData = "10";
    static constexpr const char* CoderKeyABTestData = "11";
    static constexpr const char* CoderKeyDoubleRewardData = "13";
    static constexpr const char* CoderKeyTulipData = "14";
    static constexpr const char* CoderKeyIsFirstTry = "15";
    static constexpr const char* CoderKeyOldStoryData = "a";
    static constexpr const char* CoderKeyLastSceneType = "b";
    static constexpr const char* CoderKeyGoBackScene = "c";

    UserData();
    ~UserData() override;
    UserData(const UserData&) = delete;
    UserData& operator=(const UserData&) = delete;

    void EncodeWithCoder(VTEncoder& aCoder) const override;
    void InitWithCoder(const VTDecoder& aDecoder) override;

    // The next main level to beat; it passes the last level once every main level is beaten.
    int32_t UnlockedLevelID() const { return _unlockedLevelID; }
    void SetUnlockedLevelID(int32_t levelID) { _unlockedLevelID = levelID; }
    // The unlocked level, capped at the last main level.
    int32_t CurrentLevelID() const;
    bool IsPassedAllLevels() const;
    // The current level has not been lost or abandoned since it became current.
    bool IsFirstTry() const { return _isFirstTry; }
    void SetIsFirstTry(bool value) { _isFirstTry = value; }
    SceneType LastSceneType() const { return _lastSceneType; }
    void SetLastSceneType(SceneType type) { _lastSceneType = type; }
    // The lobby scene to return to from a challenge scene.
    SceneType GoBackScene() const { return _goBackScene; }
    void SetGoBackScene(SceneType type) { _goBackScene = type; }

    const std::shared_ptr<lb::CoinData>& CoinData() const { return _coinData; }
    const std::shared_ptr<lb::LivesData>& LivesData() const { return _livesData; }
    const std::shared_ptr<lb::StarData>& StarData() const { return _starData; }
    // The broken rooms' currency.
    const std::shared_ptr<lb::TulipData>& TulipData() const { return _tulipData; }
    // The story record: its own file, else its backup, else a fresh one; read on first access.
    const std::shared_ptr<lb::StoryData>& StoryData();
    const std::shared_ptr<lb::DailyBonusData>& DailyBonusData() const { return _dailyBonusData; }
    // Null until a double-reward period was granted.
    const std::shared_ptr<lb::DoubleRewardData>& DoubleRewardData() const { return _doubleRewardData; }
    const std::shared_ptr<lb::ProfileData>& ProfileData() const { return _profileData; }
    const std::shared_ptr<lb::PayData>& PayData() const { return _payData; }
    const std::shared_ptr<lb::ABTestData>& ABTestData() const { return _abTestData; }
    // The rewarded-video watch records and interstitial points.
    const std::shared_ptr<lb::AdData>& AdData() const { return _adData; }
    // The merge mode's save root, read from its own file on first use.
    const std::shared_ptr<merge::MergeData>& MergeData();

    // A level to play: the configured level, or an empty one for IDs without a level.
    std::shared_ptr<Level> GetLevel(int levelID) const;
    std::shared_ptr<Level> GetCurrentLevel() const { return GetLevel(CurrentLevelID()); }

    // Feature records with files of their own, loaded on first use.
    const std::shared_ptr<lb::WelcomeBackData>& WelcomeBackData();
    const std::shared_ptr<lb::OneShotData>& OneShotData() const;

    // The live events' and offers' records with files of their own, each read on first use; null until the
    // application registered them. The pay record's purchases reach them too.
    void SetEventRecords(std::shared_ptr<events::EventRecords> records);
    events::EventRecords* EventRecords() const { return _eventRecords.get(); }
    // Each event's record, read on first use; null until the records are registered.
    events::CollectEventData* CollectEventData() const;
    events::MagicChallengeData* MagicChallengeData() const;
    events::TreasureChallengeData* GetTreasureChallengeData() const;
    events::RaceChallengeData* RaceChallengeData() const;
    events::SuperRainbowData* SuperRainbowData() const;
    events::TreasureQuestData* TreasureQuestData() const;
    events::StickerEventData* StickerEventData() const;

    // The other features' records that grants and level results reach; the application connects them.
    void SetFeatureLinks(std::shared_ptr<PlayerFeatureLinks> links);
    PlayerFeatureLinks& FeatureLinks() const { return *_links; }

    // A won level, before its success popup: advances the current main level, grants its stars, coins and
    // tulips with the delayed display (returned, for their flight), informs the other features and saves.
    std::vector<RewardPtr> LevelCompleted(const GameData* gameData);
    // A lost or abandoned level: a life is spent (except on magic-challenge levels, which have their own) and
    // the first try is over; a lost one-shot level moves the player on. Saves.
    void LevelFail(const GameData* gameData);
    // A one-shot level left unfinished is not replayed: the player moves on, and the record is saved.
    void OneShotLevelFail();
    // Start-up: charges the level left unfinished at the last run, then saves.
    void CheckCostLife();
    bool IsBrokenRoomUnlocked() const { return true; }
    bool IsMergeUnlocked(int levelID = 0);

    // Boosters by kind; a kind's record is made (locked, none in stock) the first time it is asked for.
    const std::map<BoosterType, std::shared_ptr<Booster>>& Boosters() const { return _boosters; }
    const std::shared_ptr<Booster>& GetBoosterWithType(BoosterType type);
    // No row in the configuration: never locked. Else locked below its unlock level, for the given main or
    // one-shot level or for the player.
    bool IsBoosterLocked(BoosterType type, const GameData* gameData) const;
    // The main level on which the kind is taught.
    bool IsBoosterGuide(BoosterType type, const GameData* gameData) const;
    void AddBooster(BoosterType type, int32_t count);
    void AddUnlimitedBooster(BoosterType type, int32_t minutes);
    bool CostBooster(BoosterType type, int32_t count);
    // Unlocks every kind whose level the player reached (three free each), saving when any was; returns the
    // in-level kind unlocked exactly at the player's level, to announce, else None.
    BoosterType CheckUnlockBooster();

    // Grants quantity x count (saturating) by the reward's type; with `animate` the counters wait for the
    // returned handle to land. Null for a missing reward. The caller saves.
    RewardPtr AddReward(const RewardPtr& reward, int32_t quantity, bool animate);
    RewardPtr AddReward(const RewardPtr& reward, bool animate) { return AddReward(reward, 1, animate); }
    std::vector<RewardPtr> AddRewards(const std::vector<RewardPtr>& rewards, int32_t quantity, bool animate);
    void AddDoubleReward(int32_t minutes);
    bool IsDoubleReward() const;
    // Merge energy, gained at once and shown when its flight lands.
    void AddMergeEnergy(int32_t amount);
    // The coins held now; 0 before the coin record exists.
    int32_t CoinCount() const;
    // A bought merge product: the merge sales and the energy offer keep its item reward until the merge scene
    // hands it out. True for every merge product, whose catalogue rewards the purchase itself does not grant.
    bool CompleteMergeTransaction(int32_t productID);
    // Ends every delayed display at once (rewards whose flight will never run).
    void ClearTempDisplay();
    // The handles of the latest animated grants (a few at most), oldest first, and forgets them: a feature
    // whose record grants for it hands them to the nodes that fly, so that their landing releases the counters.
    std::vector<RewardPtr> TakeRecentGrants();

    // Members of the user data file that no record of this build reads; written back unchanged.
    bool HasKeptMember(std::string_view key) const { return _kept.contains(std::string(key)); }

  private:
    void Keep(const VTDecoder& aDecoder, const char* key);
    std::vector<RewardPtr> _recentGrants;
    void WriteKept(VTEncoder& aCoder, const char* key) const;

    int32_t _unlockedLevelID = 1;
    bool _isFirstTry = true;
    SceneType _lastSceneType = SceneType::None;
    SceneType _goBackScene = SceneType::Room;
    std::shared_ptr<lb::CoinData> _coinData;
    std::shared_ptr<lb::LivesData> _livesData;
    std::shared_ptr<lb::StarData> _starData;
    std::shared_ptr<lb::TulipData> _tulipData;
    std::shared_ptr<lb::StoryData> _storyData;
    std::map<BoosterType, std::shared_ptr<Booster>> _boosters;
    std::shared_ptr<lb::DailyBonusData> _dailyBonusData;
    std::shared_ptr<lb::DoubleRewardData> _doubleRewardData;
    std::shared_ptr<lb::WelcomeBackData> _welcomeBackData;
    mutable std::shared_ptr<lb::OneShotData> _oneShotData;
    std::shared_ptr<PlayerFeatureLinks> _links;
    std::shared_ptr<lb::ProfileData> _profileData;
    std::shared_ptr<lb::PayData> _payData;
    std::shared_ptr<lb::ABTestData> _abTestData;
    std::shared_ptr<lb::AdData> _adData;
    std::shared_ptr<merge::MergeData> _mergeData;
    std::shared_ptr<events::EventRecords> _eventRecords;
    std::map<std::string, JsonData> _kept;
};

}  // namespace lb
