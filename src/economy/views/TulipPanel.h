#pragma once
// The tulip counter of the broken room's HUD: the player's tulips, held back while won tulips still fly to it.
#include "framework/ui/BaseUIPanel.h"

namespace lb {

class TulipPanel final : public BasePanel {
  public:
    void Init() override;
    void OnEnable() override;
    void OnDisable() override;
    void UpdatedTulips();
    void UpdatedTulipsImmediately();
};

}  // namespace lb
