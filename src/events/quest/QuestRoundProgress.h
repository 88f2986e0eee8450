/*
 * Holds the numbers of a round together with a flag that tells the owner when they need saving.
 * The getters only read; the init and play-on methods change the numbers and raise the flag, which
 * stays up until ClearDirty.
 */
#pragma once
// The simulated field of one treasure quest round: how many of the 99 others survive, how many fall at each
// of the seven stages, and the play-on spending that can thin the survivors.

#include <vector>

#include "data/coding/VTCoding.h"
#include "events/EventServices.h"
#include "events/quest/TreasureQuestCfg.h"

namespace lb::events {

class QuestRoundProgress : public IVTCoding {
  public:
    // Each of the eight saved fields has a key of its own; the dirty flag has none.
    static constexpr const char* kCoderKeyFinalOtherPlayers = "1";
    static constexpr const char* kCoderKeyInitFinalOtherPlayers = "2";
    static constexpr const char* kCoderKeyFailPlayersWithLevels = "3";
    static constexpr const char* kCoderKeyPlayOnUsedCoins = "4";
    static constexpr const char* kCoderKeyPlayOnUsedCoinsWithExtraRewards = "5";
    static constexpr const char* kCoderKeyPlayOnPaidTimes = "6";
    static constexpr const char* kCoderKeypPlayOnPaidTimesWithExtraRewards = "7";
    static constexpr const char* kCoderKeyPlayOnPaidUSD = "8";

    // Starts with no stages, so the field counts as 99 others until stage 7 and as none after it.
    QuestRoundProgress() = default;
    QuestRoundProgress(const TreasureQuestCfg& cfg, EventRandom& random, int userLevel, int winNum);

    int FinalOtherPlayers() const { return _finalOtherPlayers; }
    int InitFinalOtherPlayers() const { return _initFinalOtherPlayers; }
    const std::vector<int>& FailPlayersWithLevels() const { return _failPlayersWithLevels; }
    int PlayOnUsedCoins() const { return _playOnUsedCoins; }
    int PlayOnPaidTimes() const { return _playOnPaidTimes; }
    float PlayOnPaidUSD() const { return _playOnPaidUSD; }
    bool IsCoderNeed() const { return _isCoderNeed; }
    void ClearDirty() { _isCoderNeed = false; }
    void EncodeWithCoder(VTEncoder& encoder) const override;
    void InitWithCoder(const VTDecoder& decoder) override;

    void InitFinalPlayers(const TreasureQuestCfg& cfg, EventRandom& random, int userLevel, int winNum);
    void InitFailLevels(const TreasureQuestCfg& cfg, EventRandom& random);
    int GetRemainOtherPlayerNum(int passedLevels) const;
    int GetFailOtherPlayerNumForLevel(int level) const;
    void AddFailPlayerNumToLevel(int level, int failPlayerNum);
    static int GetRewardCoinsWithPlayers(int players);
    int GetFinalRewardCoins() const;
    void AddPlayonCoins(const TreasureQuestCfg& cfg, EventRandom& random, int coins, int passedLevels);
    void AddPlayonPaidUSD(const TreasureQuestCfg& cfg, EventRandom& random, float usdPrice, int passedLevels);

  private:
    static int ShareFor(int others);
    void CheckExtraRewards(const TreasureQuestCfg& cfg, EventRandom& random, int passedLevels, bool isPurchase,
                           int coins);

    // Falls by one for each survivor removed by play-on spending, while the stage list grows by
    // one.
    int _finalOtherPlayers = 0;
    // The survivors as first drawn; play-on spending leaves this number alone.
    int _initFinalOtherPlayers = 0;
    std::vector<int> _failPlayersWithLevels;
    int _playOnUsedCoins = 0;
    // The part of the spent coins that counts toward the budget; it can be lower than the full sum
    // above.
    int _playOnUsedCoinsWithExtraRewards = 0;
    int _playOnPaidTimes = 0;
    // Purchases credited to the budget, taken back when a purchase removes nobody.
    int _playOnPaidTimesWithExtraRewards = 0;
    // A running total only; the budget goes by the number of purchases.
    float _playOnPaidUSD = 0;
    bool _isCoderNeed = false;
};

}  // namespace lb::events
