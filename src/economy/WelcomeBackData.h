#pragma once
// The gift for a player who comes back after a long absence, a few times in a player's life: the record keeps,
// by the server's clock, the first lobby visit of the last day played and the gifts claimed so far. It has a
// file of its own.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/archive/SaveFilePair.h"
#include "data/coding/VTCoding.h"
#include "economy/ServerClock.h"
#include "framework/rewards/Reward.h"

namespace lb {

class JsonData;

// The rules and the gift.
struct WelcomeBackCfg {
    int32_t UnlockLevel = 20;
    int32_t Days = 7;
    int32_t MaxCount = 2;
    std::string Rewards;  // reward texts joined by ";"

    static WelcomeBackCfg FromJson(const JsonData& root);
    std::vector<RewardPtr> GetRewards() const { return Reward::ParseList(Rewards, ';'); }
};

class WelcomeBackData : public VTCoding {
  public:
    static constexpr const char* CoderKeyLastLaunchedTime = "a";
    static constexpr const char* CoderKeyClaimCount = "b";

    void EncodeWithCoder(VTEncoder& aCoder) const override;
    void InitWithCoder(const VTDecoder& aDecoder) override;
    void SetSaveFiles(SaveFilePair files) { _files = std::move(files); }

    double LastLaunchedTime() const { return _lastLaunchedTime; }
    int32_t ClaimCount() const { return _claimCount; }
    // The rules from the configuration, taken once; null without them (no gift is ever offered).
    std::shared_ptr<const lb::WelcomeBackCfg> WelcomeBackCfg();

    bool CanClaimReward(ServerNow now);
    // Grants the gift with the delayed display, counts the claim and saves; returns the granted rewards.
    std::vector<RewardPtr> ClaimReward();
    // Records today's first lobby visit; later visits of the same local day keep it.
    void SignIn(ServerNow now);
    // Writes the record when it changed or its file is missing; the changed mark is cleared only by a good write.
    bool Save();

  private:
    double _lastLaunchedTime = -1;
    int32_t _claimCount = 0;
    std::shared_ptr<const lb::WelcomeBackCfg> _welcomeBackCfg;
    std::optional<SaveFilePair> _files;
};

}  // namespace lb
