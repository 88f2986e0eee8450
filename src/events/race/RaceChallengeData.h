/*
 * Keeps the player's race event as one saved record and offers the calls that open it, join a
 * round, feed level results in and read the state back. Loading goes through InitWithCoder, which
 * fills the members and then calls AfterLoad; saving goes through EncodeWithCoder. The running
 * round is a separate object owned here, so callers reach its racers through GetRaceRound and must
 * allow for null. The context and configuration are held by reference and must outlive the record.
 */
#pragma once
// The player's weekly race: the Monday-to-Thursday window, the status of the current round, and the won and
// lost rounds that steer the opponents' strength.

#include <memory>
#include <optional>
#include <string>

#include "events/EventRecord.h"
#include "events/EventServices.h"
#include "events/race/RaceCfg.h"
#include "events/race/RaceRound.h"

namespace lb::events {

struct EventConfigs;

// The numbers go into the save file, so existing ones must keep their meaning. Loading accepts 0
// up to Finished and turns other numbers into None, so a value added after Finished needs that
// upper bound moved.
enum class RCStaus { None = 0, Ready = 1, Racing = 2, Win = 3, Lose = 4, Finished = 5 };

class RaceChallengeData final : public EventRecord {
  public:
    static constexpr int EventStartDay = 1;
    static constexpr int EventEndDay = 4;
    static constexpr int kMinOpenSeconds = 3600;
    static constexpr int kCoinBonusRaceChallenge = 15;

    RaceChallengeData(const EventContext& context, const EventConfigs& configs);

    void EncodeWithCoder(VTEncoder& encoder) const override;
    void InitWithCoder(const VTDecoder& decoder) override;
    std::string FileName() const override { return "/RaceChallengeData.bin"; }
    std::string BackupFileName() const override { return "/RaceChallengeDataBackup.bin"; }
    bool IsCoderNeed() const override;

    void CheckActive();
    bool IsActive();
    std::int64_t GetEventStartTime() const;
    std::int64_t GetEventEndTime() const;
    void ActiveNewRace(double startTime, double endTime, RaceType raceType);
    int GetRemainSeconds();
    // Zero and negative remainders count as expired; with exactly 1 second left the race is still
    // open.
    bool IsExpired() { return GetRemainSeconds() < 1; }
    int DisplayRoundID() const;
    bool IsInRaceRound();
    const RaceRoundCfg* GetNextRaceRoundCfg() const;
    static bool IsLastRaceRound(const RaceRound* round);
    bool IsAllRaceComplete();

    void JoinNextRace();
    void CheckRaceStatus();
    // Pays the won round's box; `animate` lets the counters wait for the rewards' flights.
    void ClaimReward(bool animate = true);
    void CheckLevelProgress();
    void LevelCompleted();
    void LevelFail();
    void LevelEnded(bool isFailed, bool ignoreTimeCheck);

    bool CanAutoShow() const { return _canAutoShow; }
    void DidAutoShow();
    void DidFinished();

    RaceType GetRaceType() const { return _openType; }
    double ActiveBeginDate() const { return _activeBeginDate; }
    double ActiveEndDate() const { return _activeEndDate; }
    RCStaus InfoStaus() const { return _staus; }
    const RaceRound* GetRaceRound() const { return _raceRound.get(); }
    RaceRound* GetRaceRound() { return _raceRound.get(); }
    const RaceCfg* GetRaceCfg() const;
    int JoinNum() const { return _joinNum; }
    int WinNum() const { return _winNum; }
    int LoseNum() const { return _loseNum; }
    int OpenLevelID() const { return _openLevelID; }

  protected:
    void ClearDirty() override;

  private:
    void Track(const std::string& status, int round, int ranking);
    // Sets the racers' goals from the configuration after loading and drops a round that cannot be raced.
    void AfterLoad();

    const EventContext& _context;
    const EventConfigs& _configs;

    int _joinNum = 0;
    RaceType _openType = RaceType::None;
    // Stays at -1 until set; a date of zero or below is not saved.
    double _activeBeginDate = -1;
    double _activeEndDate = -1;
    int _winNum = 0;
    int _loseNum = 0;
    RCStaus _staus = RCStaus::None;
    bool _canAutoShow = false;
    // Null when no round is held. Raw pointers from GetRaceRound die when this is reset or
    // replaced, which loading does.
    std::unique_ptr<RaceRound> _raceRound;
    int _openLevelID = 0;
};

}  // namespace lb::events
