#pragma once
// The weekly magic challenge: from Thursday to Sunday a ladder of 8 levels from one of three level sets, played
// with 3 lives of its own, and three reward boxes after levels 3, 6 and 8.

#include <map>
#include <string>
#include <vector>

#include "events/EventRecord.h"
#include "events/EventServices.h"

namespace lb::events {

struct EventConfigs;

struct MagicChallengeCfg {
    static constexpr int MaxChallengeID = 3;
    static constexpr int MaxLifeCount = 3;
    static constexpr int LifeRefillTime = 18000;
    static constexpr int RefillVideos = 3;
    static constexpr int MaxLevelCount = 8;
    static constexpr int MaxRewardCount = 3;
    static constexpr int RewardLevel1 = 3;
    static constexpr int RewardLevel2 = 6;
    static constexpr int RewardLevel3 = 8;

    int UnlockLevel = 101;
    int RefillCoins = 900;
    std::map<int, std::vector<Reward>> Rewards;  // by box 1 to 3, sorted by type

    const std::vector<Reward>* GetRewards(int rewardID) const;
};

enum class ChallengeStatus { Locked = 0, Opened = 1, Finished = 2 };
enum class MCLevelStatus { Passed = 0, Current = 1, Locked = 2 };

class MagicChallengeData final : public EventRecord {
  public:
    static constexpr int EventStartDay = 4;
    static constexpr int EventEndDay = 7;
    static constexpr int kCoinBonusMagicChallenge = 12;

    MagicChallengeData(const EventContext& context, const EventConfigs& configs);

    void EncodeWithCoder(VTEncoder& encoder) const override;
    void InitWithCoder(const VTDecoder& decoder) override;
    std::string FileName() const override { return "/ChallengeData.bin"; }
    std::string BackupFileName() const override { return "/ChallengeDataBackup.bin"; }
    bool RefreshesBackupOnLoad() const override { return true; }

    const MagicChallengeCfg* GetMagicChallengeCfg() const;
    void CheckActive();
    bool IsActive();
    void ActiveNewMagicChallenge(double startTime, double endTime, int challengeID);
    int GetRemainSeconds();
    bool CheckShowStart() { return IsActive() && _canAutoShowStart && _levelID == 1; }
    void DidShowStart();
    bool CheckFinished() { return _status == ChallengeStatus::Opened && !IsActive(); }
    void DidFinished();
    bool CheckShowHelp() const { return _canAutoShowHelp; }
    void DidShowHelp();
    bool IsFinished() const { return _status == ChallengeStatus::Finished; }
    ChallengeStatus Status() const { return _status; }
    int ChallengeID() const { return _challengeID; }
    int CurrentLevelID() const { return _levelID; }
    int CurrentDisplayLevelID() const { return _displayLevelID; }
    int CurrentLife() const { return _life; }
    int RefillVideoCount() const { return _refillVideos; }
    int OpenNum() const { return _openNum; }
    double ActiveBeginDate() const { return _activeBeginDate; }
    double ActiveEndDate() const { return _activeEndDate; }
    MCLevelStatus GetLevelStatus(int levelID) const;
    void SynLevel() { _displayLevelID = _levelID; }
    int GetRewardID() const;
    bool CanClaimReward(int rewardID) const;
    bool CanClaimReward() const;
    const std::vector<Reward>* GetRewards(int rewardID) const;
    void ClaimReward(int rewardID);
    // The level set and level to play now (level 8 once all are passed) and its file's address.
    int CurrentLevelNumber() const;
    std::string CurrentLevelAddress() const;

    // Lives and level hooks.
    void LevelFail();
    void LevelCompleted();
    void SetNeedCostLife(bool needCostLife);
    void CheckCostLife();
    void UpdateLives();
    bool IsEmptyLives();
    int GetLifeRefillSeconds();
    void Refill();
    // The name under which the player record keeps the coins paid for the lives of this empty spell: its start
    // and its number, so that two spells that began at the same moment (a clock that stands still) differ.
    std::string RefillClaim() const;
    void DidWatchVideo();
    void VideoRefill();
    bool CheckShowLifeShop();
    void DidShowLifeShop() { _canAutoShowLifeShop = false; }

  private:
    const EventContext& _context;
    const EventConfigs& _configs;
    ChallengeStatus _status = ChallengeStatus::Locked;
    double _activeBeginDate = -1;
    double _activeEndDate = -1;
    int _challengeID = 0;
    int _levelID = 0;
    int _displayLevelID = 0;
    int _life = 0;
    double _lifeCoolBegin = -1;
    int _emptySpells = 0;  // the times the lives ran out, ever; 0 in saves from before the count
    bool _canAutoShowStart = false;
    bool _canAutoShowHelp = false;
    bool _canAutoShowLifeShop = false;
    bool _claimedRewards[MagicChallengeCfg::MaxRewardCount] = {false, false, false};
    int _refillVideos = 0;
    int _openNum = 0;
    bool _needCostLife = false;

    void BeginEmptySpell(double now);
};

}  // namespace lb::events
