#pragma once
// The level start popup's video button for a free booster: the usual video button with a bubble that cycles
// through the boosters the video may give (three moves, bomb, row and column, rainbow), a pop at each change.

#include <array>

#include "puzzle/model/level/BoosterType.h"
#include "services/ads/AlertVideoButton.h"

namespace lb {

class BoosterVideoButton final : public AlertVideoButton {
  public:
    static constexpr const char* kBoosterIcon = "BoosterBg/Booster";
    static constexpr const char* kIconPrefix = "GameStartAlert-Booster-";
    static constexpr float kCycleSeconds = 1.1f;
    // The cycle, which is also every reward the video can give.
    static constexpr std::array<BoosterType, 4> kCycle = {BoosterType::Add3Moves, BoosterType::Bomb,
                                                          BoosterType::RowCol, BoosterType::Rainbow};

    // Starts the cycle from the bomb.
    void Init();
    void UpdateVideoBoosterIcon(bool animated);
    void StopBoosterSequence();
    BoosterType VideoBoosterType() const { return _videoBoosterType; }
    bool IsCycling() const { return _cycle.IsRunning(); }

  private:
    BoosterType _videoBoosterType = BoosterType::Bomb;
    TimerHandle _cycle;
};

}  // namespace lb
