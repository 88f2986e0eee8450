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

#include "data/SceneType.h"
#include "data/coding/JsonData.h"
#include "data/coding/VTCoding.h"

namespace lb {

class ABTestData;
class Level;
class PayData;
class ProfileData;
namespace merge {
class MergeData;
}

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

    const std::shared_ptr<lb::ProfileData>& ProfileData() const { return _profileData; }
    const std::shared_ptr<lb::PayData>& PayData() const { return _payData; }
    const std::shared_ptr<lb::ABTestData>& ABTestData() const { return _abTestData; }
    // The merge mode's save root, read from its own file on first use.
    const std::shared_ptr<merge::MergeData>& MergeData();

    // A level to play: the configured level, or an empty one for IDs without a level.
    std::shared_ptr<Level> GetLevel(int levelID) const;
    std::shared_ptr<Level> GetCurrentLevel() const { return GetLevel(CurrentLevelID()); }

    // A one-shot level left unfinished is not replayed: the player moves on, and the record is saved.
    void OneShotLevelFail();
    bool IsBrokenRoomUnlocked() const { return true; }

    // Members of the user data file that no record of this build reads; written back unchanged.
    bool HasKeptMember(std::string_view key) const { return _kept.contains(std::string(key)); }

  private:
    void Keep(const VTDecoder& aDecoder, const char* key);
    void WriteKept(VTEncoder& aCoder, const char* key) const;

    int32_t _unlockedLevelID = 1;
    bool _isFirstTry = true;
    SceneType _lastSceneType = SceneType::None;
    SceneType _goBackScene = SceneType::Room;
    std::shared_ptr<lb::ProfileData> _profileData;
    std::shared_ptr<lb::PayData> _payData;
    std::shared_ptr<lb::ABTestData> _abTestData;
    std::shared_ptr<merge::MergeData> _mergeData;
    std::map<std::string, JsonData> _kept;
};

}  // namespace lb
