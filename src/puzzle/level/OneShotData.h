#pragma once
// Where single-attempt levels fall in the level sequence, adapted to how the player fared with the last one. The
// selection itself answers no for every level, so the record only keeps its schedule up to date; it has a file
// of its own.

#include <cstdint>
#include <optional>

#include "data/archive/SaveFilePair.h"
#include "data/coding/VTCoding.h"

namespace lb {

class GameData;
class LevelCfg;
class UserData;

class OneShotData : public VTCoding {
  public:
    static constexpr const char* CoderKeyFitInterval = "1";
    static constexpr const char* CoderKeyNextOneShotID = "2";
    static constexpr const char* CoderKeyLastOneShotID = "3";
    static constexpr const char* CoderKeyDidStartLevel = "4";
    static constexpr const char* CoderKeyIsGuided = "5";
    static constexpr const char* CoderKeyIsHolded = "6";

    static constexpr int32_t DefaultLevelID = 105;
    static constexpr int32_t DefaultIntervalMin = 10;
    static constexpr int32_t DefaultIntervalMax = 13;
    static constexpr int32_t FitIntervalMin = -5;
    static constexpr int32_t FitIntervalMax = 40;
    static constexpr int32_t CoinSuccessCorrection1 = -15;
    static constexpr int32_t CoinSuccessCorrection2 = -10;
    static constexpr int32_t FreeSuccessCorrection = 5;
    static constexpr int32_t CoinFailCorrection = -2;
    static constexpr int32_t FreeFailCorrection = 2;
    static constexpr int32_t ExitCorrection = 5;
    static constexpr int32_t QuitCorrection = 5;

    void EncodeWithCoder(VTEncoder& aCoder) const override;
    void InitWithCoder(const VTDecoder& aDecoder) override;
    void SetSaveFiles(SaveFilePair files) { _files = std::move(files); }

    int32_t NextOneShotID() const { return _nextOneShotID; }
    int32_t LastOneShotID() const { return _lastOneShotID; }
    int32_t FitInterval() const { return _fitInterval; }
    bool DidStartLevel() const { return _didStartLevel; }
    bool IsGuided() const { return _isGuided; }
    bool IsHolded() const { return _isHolded; }

    void DidGuide();
    // No level is played as a single attempt.
    bool IsOneShotLevel(const LevelCfg&) const { return false; }

    // After an update from a version before one-shot levels: a player past level 104 gets one next.
    void InitForOldUser(int32_t currentLevelID);
    void UpdateVersion(int32_t currentLevelID);
    // Start-up: a one-shot level left unfinished counts as lost (the player moves on).
    void CheckExitLevel(UserData& user);
    // The first swap of a one-shot level; returns the main levels played since the previous one.
    int32_t LevelStart(int32_t levelID);
    void LevelEnded(const GameData& gameData);
    int32_t GetOneShotLevelInterval(int32_t levelID) const;

    // Writes the record when it changed or its file is missing; the changed mark is cleared only by a good write.
    bool Save();

  private:
    void ScheduleNext(int32_t fromLevelID);

    int32_t _nextOneShotID = DefaultLevelID;
    int32_t _lastOneShotID = 0;
    int32_t _fitInterval = 0;
    bool _didStartLevel = false;
    bool _isGuided = false;
    bool _isHolded = false;
    std::optional<SaveFilePair> _files;
};

}  // namespace lb
