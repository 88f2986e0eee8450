#pragma once
// The records of other features that the player record's grants and level results reach: the live events
// and challenges. The application connects the ones that exist; every answer defaults to "not
// there", so the player record works alone.

#include <cstdint>

#include "framework/rewards/Reward.h"

namespace lb {

class GameData;

class PlayerFeatureLinks {
  public:
    virtual ~PlayerFeatureLinks() = default;

    // A won main or one-shot level for the sticker event, a challenge level's result for its record.
    virtual void StickerLevelCompleted() {}
    virtual void TreasureChallengeCompleted() {}
    virtual void MagicChallengeCompleted() {}
    virtual void MagicChallengeFail() {}
    // Start-up: the magic challenge charges its own lives for a level left unfinished.
    virtual void MagicChallengeCheckCostLife() {}
    // The race, super-rainbow and treasure-quest records, in this order.
    virtual void EventsLevelCompleted(const GameData& gameData) {}
    virtual void EventsLevelFail(const GameData& gameData) {}
};

}  // namespace lb
