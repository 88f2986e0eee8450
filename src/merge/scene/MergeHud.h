#pragma once
// The merge scene's two HUD sides: the left holds the back button and the coin counter, the right the energy
// panel. Both are docked side panels built from their templates.

#include <glm/vec2.hpp>

#include "economy/views/CurrencyPanels.h"
#include "engine/core/Handle.h"
#include "framework/ui/BaseUIPanel.h"
#include "framework/ui/VTButton.h"
#include "merge/scene/EnergyPanel.h"

namespace lb {
class World;
}

namespace lb::merge {

class MergeLeftUI : public BaseUIPanel {
  public:
    static constexpr const char* kTemplate = "Merge/GameUI/MergeLeftUI.prefab";

    static MergeLeftUI* Create(World& world);
    void Init() override;
    void SetEnabled(bool enabled) override;
    void UpdatedCoinsImmediately();
    void UpdatedCoins();
    glm::vec2 CollectCoinPosition() const;
    glm::vec2 BackButtonPosition() const;
    void PlayBackButtonClaimAnimation();

    lb::CoinPanel* GetCoinPanel() const { return _coinPanel.Get(); }
    VTButton* BackButton() const { return _backButton.Get(); }

  private:
    Handle<lb::CoinPanel> _coinPanel;
    Handle<VTButton> _backButton;
};

class MergeRightUI : public BaseUIPanel {
  public:
    static constexpr const char* kTemplate = "Merge/GameUI/MergeRightUI.prefab";

    static MergeRightUI* Create(World& world);
    void Init() override;
    void SetEnabled(bool enabled) override;

    merge::EnergyPanel* GetEnergyPanel() const { return _energyPanel.Get(); }

  private:
    Handle<merge::EnergyPanel> _energyPanel;
};

}  // namespace lb::merge
