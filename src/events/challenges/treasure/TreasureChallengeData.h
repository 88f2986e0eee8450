#pragma once
// The treasure challenge, the endless mode after the last main level: every won level pays a key, keys open a
// never-ending row of chests, and a later version with new main levels limits an open challenge to 48 hours.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "events/EventRecord.h"
#include "events/EventServices.h"

namespace lb::events {

struct EventConfigs;

struct TCBoxCfg {
    int ID = 0;
    int KeyNum = 0;
    std::vector<Reward> Rewards;  // sorted by type
};

struct TCBoxData : public IVTCoding {
    int ID = 0;
    int KeyNum = 0;
    std::vector<Reward> Rewards;

    // Fills the contents from a row, turning random booster kinds into concrete boosters.
    void Init(const TCBoxCfg& cfg, EventRandom& random);
    void EncodeWithCoder(VTEncoder& encoder) const override;
    void InitWithCoder(const VTDecoder& decoder) override;
};

// The level of a round: a main level played under the round's number with fewer moves.
struct TCLevel {
    int LevelID = 0;
    int LevelRound = 1;
    int ExtraMoves = 0;  // the (negative) move cut
};

struct TreasureChallengeConstant {
    static constexpr int LevelExcludeBegin = 100;
    static constexpr int LevelExcludeEnd = 50;
};

class TreasureChallengeData final : public EventRecord {
  public:
    enum class TreasureStatus { Locked = 0, Opened = 1, LimitedTime = 2 };
    static constexpr int kLimitedSeconds = 172800;
    static constexpr int kCoinBonusTreasureChallenge = 7;

    TreasureChallengeData(const EventContext& context, const EventConfigs& configs);

    void EncodeWithCoder(VTEncoder& encoder) const override;
    void InitWithCoder(const VTDecoder& decoder) override;
    std::string FileName() const override { return "/TreasureChallengeData.bin"; }
    std::string BackupFileName() const override { return "/TreasureChallengeDataBackup.bin"; }
    bool RefreshesBackupOnLoad() const override { return true; }

    void CheckOpen();
    bool IsActive() const;
    int GetRemainSeconds() const;
    bool CheckFinished() const;
    void DidClosed();
    bool CanAutoShow() const { return _canAutoShow && IsActive(); }
    void DidAutoShow();
    bool CanAutoShowHelp() const { return _canAutoShowHelp; }
    void DidAutoShowHelp();

    // The level of the current round, drawn once and kept until it is won; nothing when no usable level exists.
    std::optional<TCLevel> GetLevel();
    void LevelCompleted();

    const TCBoxData* GetBoxData();
    bool CanOpenBox();
    void SynBoxPercent() { _keyNumDisplay = _keyNum; }
    float GetBoxPercent();
    float GetBoxDisplayPercent();
    std::string GetBoxDisplayProgress();
    void ClaimReward();

    TreasureStatus Status() const { return _status; }
    int JoinNum() const { return _joinNum; }
    int LevelRound() const { return _levelRound; }
    int KeyNum() const { return _keyNum; }
    int KeyNumDisplay() const { return _keyNumDisplay; }
    int BoxID() const { return _boxID; }
    const std::vector<int>& LevelPool() const { return _levelPool; }

    // The row of a chest number: 1 to 12 by themselves, then rows 9 to 12 in turn.
    static int BoxCfgRow(int boxID) { return boxID < 13 ? boxID : 9 + (boxID - 13) % 4; }
    // Moves cut from a level of m moves in round r.
    static int MoveCut(int round, int moves);

  private:
    bool IsUsable(int levelID, LevelFacts& facts) const;

    const EventContext& _context;
    const EventConfigs& _configs;
    TreasureStatus _status = TreasureStatus::Locked;
    int _joinNum = 0;
    double _endDate = -1;
    int _levelRound = 1;
    std::optional<TCLevel> _levelCache;
    std::vector<int> _levelPool;
    int _keyNum = 0;
    int _keyNumDisplay = 0;
    int _boxID = 1;
    std::optional<TCBoxData> _boxData;
    bool _canAutoShow = false;
    bool _canAutoShowHelp = false;
};

}  // namespace lb::events
