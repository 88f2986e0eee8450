/*
 * Keeps the quest's saved state in nested records: the quest owns at most one round by value, and
 * the round owns its optional progress and two avatar lists. The phase is not stored as one value
 * but follows from the open flag, the round's presence and the cool time's begin date. A finished
 * round carries two further marks, whether its result was shown and whether its reward was
 * claimed, and the lobby uses them to choose the next popup. Getters cope with an absent round or
 * progress by giving a neutral answer.
 */
#pragma once
// The treasure quest: a round of seven levels in a row within a day against a simulated field, the quest day
// in which a round may start, and the cool time after a failed round. Its switch is off, so it never opens.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "events/EventRecord.h"
#include "events/EventServices.h"
#include "events/quest/QuestRoundProgress.h"

namespace lb::events {

struct EventConfigs;

struct TreasureQuestAvatarData : public IVTCoding {
    // These strings are the saved format. They need to differ only within one record, so the round
    // and the quest reuse the same numbers for other values.
    static constexpr const char* CoderKeyAvatarID = "1";
    static constexpr const char* CoderKeyFrameID = "2";
    static constexpr const char* CoderKeyIsChallengeFail = "3";
    static constexpr const char* CoderKeyIsYou = "4";

    int AvatarID = 0;
    int FrameID = 0;
    bool IsYou = false;
    bool IsChallengeFail = false;

    static TreasureQuestAvatarData Random(const EventContext& context);
    void EncodeWithCoder(VTEncoder& encoder) const override;
    void InitWithCoder(const VTDecoder& decoder) override;
};

// Goes to Track together with a coin number. It is not part of the saved round, whose outcome
// follows from its flags and its count of passed levels.
enum class TQEventStatus { None = 0, Win = 1, Lose = 2, Expired = 3 };

class TreasureQuestRound : public IVTCoding {
  public:
    static constexpr const char* CoderKeyBeginUserLevel = "1";
    static constexpr const char* CoderKeyBeginDate = "2";
    static constexpr const char* CoderKeyIsLevelPlaying = "3";
    static constexpr const char* CoderKeyIsLevelFailed = "4";
    static constexpr const char* CoderKeyLevelPassed = "5";
    static constexpr const char* CoderKeyQuestRoundProgress = "6";
    static constexpr const char* CoderKeyIsClaimedRewards = "7";
    static constexpr const char* CoderKeyOtherPlayersAvatarPools = "8";
    static constexpr const char* CoderKeyCurrentAvatarLevel = "9";
    static constexpr const char* CoderKeyCurrentOtherPlayerAvatars = "10";
    static constexpr const char* CoderKeyIsSyned = "11";

    // Makes the blank round the decoder fills. It has no progress and a begin date of -1, which is
    // why the getters below test _progress first.
    TreasureQuestRound() = default;
    TreasureQuestRound(const EventContext& context, const TreasureQuestCfg& cfg, int userLevel, int winNum);

    double EndDate(const EventContext& context);
    bool IsExpired(const EventContext& context);
    bool IsFailed(const EventContext& context);
    // The failed flag outweighs the count: seven passed levels with the flag set are no win, and
    // six without it are not one yet.
    bool IsWin() const { return !_isLevelFailed && _levelPassed >= TreasureQuestCfg::kTotalLevelNum; }
    bool HasRewardsToClaim() const { return IsWin() && !_isClaimedRewards; }
    bool IsClaimedRewards() const { return _isClaimedRewards; }
    bool IsActive(const EventContext& context);
    // A claimed win counts as shown even while _isSyned is false. A win with its reward still open
    // goes by the flag alone.
    bool IsSyned() const { return _isSyned || (IsWin() && _isClaimedRewards); }

    // Points into the optional, so it must not be kept after the round is replaced or destroyed.
    const QuestRoundProgress* GetQuestRoundProgress() const { return _progress ? &*_progress : nullptr; }
    int BeginUserLevel() const { return _beginUserLevel; }
    double BeginDate() const { return _beginDate; }
    bool IsLevelPlaying() const { return _isLevelPlaying; }
    bool IsLevelFailed() const { return _isLevelFailed; }
    int LevelPassed() const { return _levelPassed; }

    void LevelStart();
    void LevelSuccess(const EventContext& context);
    void LevelFail(const EventContext& context);
    void CheckLevelFailed(const EventContext& context);
    void AddPlayonCoins(const EventContext& context, const TreasureQuestCfg& cfg, int coins);
    void AddPlayonPaidUSD(const EventContext& context, const TreasureQuestCfg& cfg, float usdPrice);

    int GetFinalRewardCoins() const { return _progress ? _progress->GetFinalRewardCoins() : 0; }
    void DidClaimFinalRewards();

    int GetLevelPassedDisplay() const;
    int GetCurrentOtherPlayersDisplay() const;
    int GetCurrentOtherPlayers() const;
    int GetCurrentTotalPlayers() const;
    int GetCurrentTotalPlayersDisplay() const;
    // Without progress the whole simulated field is still in. That agrees with
    // GetFailOtherPlayerNum, which then reports 0 fallers.
    int GetFinalOtherPlayers() const {
        return _progress ? _progress->FinalOtherPlayers() : TreasureQuestCfg::kOtherPlayers;
    }
    int GetFailOtherPlayerNum(int level) const {
        return _progress ? _progress->GetFailOtherPlayerNumForLevel(level) : 0;
    }
    int GetPlayerNumForLevels(int passedLevels) const;
    int GetPlayonCoins() const { return _progress ? _progress->PlayOnUsedCoins() : 0; }
    float GetPlayeronPurchaseUSD() const { return _progress ? _progress->PlayOnPaidUSD() : 0; }
    static int GetCurrentMaxOtherAvatars(int level);
    void Syn(const EventContext& context);
    const std::vector<TreasureQuestAvatarData>& GetCurrentOtherPlayerAvatars(const EventContext& context);
    // Returns the round's own list, not a copy, so the reference ends with the round.
    const std::vector<TreasureQuestAvatarData>& GetOtherPlayersAvatarPools() const { return _pool; }

    void EncodeWithCoder(VTEncoder& encoder) const override;
    void InitWithCoder(const VTDecoder& decoder) override;
    // A change inside the progress counts as a change of the round, even when the round's own flag
    // is false.
    bool IsCoderNeed() const { return _isCoderNeed || (_progress && _progress->IsCoderNeed()); }
    void ClearDirty();

  private:
    void Track(const EventContext& context, TQEventStatus status, int coins);
    int DisplayedStage() const;
    void RemoveAvatars(const EventContext& context, int n);
    void AddAvatars(const EventContext& context, int n);

    std::optional<QuestRoundProgress> _progress;
    int _beginUserLevel = 0;
    double _beginDate = -1;
    bool _isLevelPlaying = false;
    bool _isLevelFailed = false;
    // True by default, since a new round has no result waiting to be shown. It is also the
    // fallback when a save lacks the key.
    bool _isSyned = true;
    int _levelPassed = 0;
    bool _isClaimedRewards = false;
    std::vector<TreasureQuestAvatarData> _pool;
    int _currentAvatarLevel = 0;
    std::vector<TreasureQuestAvatarData> _shown;
    bool _isCoderNeed = false;
};

class TreasureQuestData final : public EventRecord {
  public:
    static constexpr bool kTreasureQuestEnabled = false;
    static constexpr const char* CoderKeyIsOpen = "0";
    static constexpr const char* CoderKeyQuestRound = "1";
    static constexpr const char* CoderKeyBeginDate = "2";
    // Out of sequence but distinct, which is all a key needs. A changed key would no longer find
    // the value saved under the old one.
    static constexpr const char* CoderKeyEndDate = "22";
    static constexpr const char* CoderKeyCoolBeginDate = "3";
    static constexpr const char* CoderKeyLastAutoPopupDate = "4";
    static constexpr const char* CoderKeyWinNum = "5";
    static constexpr const char* CoderKeyDidGuide = "6";
    static constexpr const char* CoderKeyDisplayNumToClose = "7";
    static constexpr int kABTestTreasureQuestB_Have = 8;
    static constexpr int kCoinBonusTreasureQuest = 16;

    TreasureQuestData(const EventContext& context, const EventConfigs& configs);

    void EncodeWithCoder(VTEncoder& encoder) const override;
    void InitWithCoder(const VTDecoder& decoder) override;
    std::string FileName() const override { return "/TreasureQuestData.bin"; }
    std::string BackupFileName() const override { return "/TreasureQuestDataBackup.bin"; }
    bool IsCoderNeed() const override;

    // The switch is the constant above; tests may turn it on.
    void SetSwitchForTests(bool on) { _switchOn = on; }
    bool IsConfigEnable() const;
    void CheckActive();
    void Active();
    bool IsReadyToClose();
    void CheckClose();
    void AddDisplayNumToClose();
    void UpdateStatus();
    void DataChanged() { MarkDirtyAndSave(); }

    bool IsOpen() const { return _isOpen; }
    // Null when there is no round. The pointer leads into the optional, and loading a save resets
    // that, so fetch it anew for each use.
    TreasureQuestRound* QuestRound() { return _questRound ? &*_questRound : nullptr; }
    double LastAutoPopupDate() const { return _lastAutoPopupDate; }
    bool IsGuided() const { return _isGuided; }
    int WinNum() const { return _winNum; }
    double BeginDate() const { return _beginDate; }
    double EndDateOfDay() const { return _endDate; }
    double CoolBeginDate() const { return _coolBeginDate; }
    // This and the cool time test exclude each other. With the quest open and a round present, a
    // cool date of -1 or 0 means challenging and 1000 means cool time. Open with neither a round
    // nor a cool date fits neither test, and the lobby then shows the invitation.
    bool IsOpenAndChallenging() const { return _isOpen && _questRound && _coolBeginDate <= 0; }
    bool IsOpenAndInCoolTime() const { return _isOpen && _coolBeginDate > 0; }
    double GetEndDate();
    int GetRemainSeconds();
    bool IsExpired();
    int GetRemainRoundTime();
    int GetActiveRemainSeconds();
    // No round means no result is waiting, so the answer is true.
    bool IsSyned() const { return !_questRound || _questRound->IsSyned(); }
    // Looks at the round alone, not at the open flag or the cool time. A caller that cares about
    // those must test them as well.
    bool CanClaimReward() const { return _questRound && _questRound->HasRewardsToClaim(); }
    int GetFinalRewardCoins() const { return _questRound ? _questRound->GetFinalRewardCoins() : 0; }
    bool ShouldAutoPopup();

    bool StartChallenge(int userLevel);
    void DidClaimed();
    void LevelStart();
    void LevelCompleted();
    void LevelFail();
    void AddPlayonCoins(int coins);
    void AddPlayonPaidUSD(float usdPrice);
    void CheckLevelFailed();
    void Syned();
    const std::vector<TreasureQuestAvatarData>* GetCurrentOtherPlayerAvatars();
    void DidAutoPopup();
    void DidGuide();

  protected:
    void ClearDirty() override;

  private:
    const TreasureQuestCfg* Cfg() const;
    void RestartQuestDay();

    // Both are held by reference and must outlive this record.
    const EventContext& _context;
    const EventConfigs& _configs;
    // Not saved, so each new object starts again from the constant.
    bool _switchOn = kTreasureQuestEnabled;

    std::optional<TreasureQuestRound> _questRound;
    bool _isOpen = false;
    // Dates start at -1 for not set. The tests here and in the encoder treat 0 and below alike, so
    // a real date must be positive.
    double _beginDate = -1;
    double _endDate = -1;
    double _coolBeginDate = -1;
    double _lastAutoPopupDate = -1;
    int _winNum = 0;
    bool _isGuided = false;
    int _displayNumToClose = 0;
};

}  // namespace lb::events
