#pragma once
// A won treasure-challenge round: the key it paid comes up over the rays, the title over it, and, once the merge
// garden is open, the round's merge energy in the row below. A round pays no stars and no coins, so nothing else
// flies: a tap sends the energy to its counter on the strip and the popup fades away.

#include <memory>
#include <vector>

#include "framework/pools/PrefabFile.h"
#include "puzzle/level/alerts/GameSuccessAlert.h"

namespace lb {

class TCGameSuccessAlert final : public GameSuccessAlert {
  public:
    static constexpr const char* kAddress = AlertPrefabAddress(AlertType::TCGameSuccess);
    // The show, in real seconds from its start: the shade, the key, the title after it, the row, the tap line, and
    // the popup taking taps.
    static constexpr float kShadowSeconds = 0.2f;
    static constexpr float kRewardAt = 0.25f;
    static constexpr float kTitleAfterReward = 0.15f;
    static constexpr float kShownAfterTitle = 0.45f;
    static constexpr float kShownAt = kRewardAt + kTitleAfterReward + kShownAfterTitle;
    static constexpr float kBonusAt = 0.45f;
    static constexpr float kTapAt = 0.55f;
    // The dismissal, each step after the one before: the key leaves and the energy flies at once, the sheet fades,
    // the strip slides out, and the popup is gone.
    static constexpr float kFadeAfter = 0.15f;
    static constexpr float kStripOutAfterFade = 0.8f;
    static constexpr float kDismissedAfterStrip = 0.3f;
    static constexpr float kDismissedAt = kFadeAfter + kStripOutAfterFade + kDismissedAfterStrip;

    // `rewards` are the round's grants (the merge energy's among them), still on their way to the counters.
    static TCGameSuccessAlert* Create(std::shared_ptr<lb::GameData> gameData, std::vector<RewardPtr> rewards);

    void PlayShowAnimation(AlertAnimation animation) override;
    void PlayDismissAnimation(AlertAnimation animation) override;

  private:
    // Only what a round pays stays on the sheet: the key, and the energy row while the merge garden is open.
    void KeepRoundRewards();
};

}  // namespace lb
