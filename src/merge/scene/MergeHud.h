#pragma once
// The merge scene's two HUD sides: the left holds the back button, the album button, the coin counter and
// the order list, the right the energy panel, the
// item information panel, the bag's button and the coin shop button. Both are docked side panels built from their
// templates.

#include <glm/vec2.hpp>

#include "economy/views/CurrencyPanels.h"
#include "engine/core/Handle.h"
#include "framework/ui/BaseUIPanel.h"
#include "framework/ui/VTButton.h"
#include "merge/orders/MergeOrderPanel.h"
#include "merge/scene/AlbumButton.h"
#include "merge/scene/EnergyPanel.h"
#include "merge/scene/InventoryButton.h"
#include "merge/scene/ItemInfoPanel.h"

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
    merge::AlbumButton* GetAlbumButton() const { return _albumButton.Get(); }
    merge::MergeOrderPanel* GetMergeOrderPanel() const { return _mergeOrderPanel.Get(); }

  private:
    Handle<merge::AlbumButton> _albumButton;
    Handle<lb::CoinPanel> _coinPanel;
    Handle<VTButton> _backButton;
    Handle<merge::MergeOrderPanel> _mergeOrderPanel;
};

class MergeRightUI : public BaseUIPanel {
  public:
    static constexpr const char* kTemplate = "Merge/GameUI/MergeRightUI.prefab";

    static MergeRightUI* Create(World& world);
    void Init() override;
    void SetEnabled(bool enabled) override;

    merge::EnergyPanel* GetEnergyPanel() const { return _energyPanel.Get(); }
    merge::ItemInfoPanel* GetItemInfoPanel() const { return _itemInfoPanel.Get(); }
    merge::InventoryButton* GetInventoryButton() const { return _inventoryButton.Get(); }

  private:
    Handle<merge::EnergyPanel> _energyPanel;
    Handle<merge::ItemInfoPanel> _itemInfoPanel;
    Handle<merge::InventoryButton> _inventoryButton;
};

}  // namespace lb::merge
