#pragma once
// After a lost bonus level: the bonus start popup again with a retry in place of play and the figure beside
// it, or closing back to the lobby. The level scene decides what either choice does.

#include <memory>

#include "engine/core/Event.h"
#include "framework/pools/PrefabFile.h"
#include "puzzle/level/alerts/BonusLevelStartAlert.h"

namespace lb {

class AlertRole;

class BonusLevelFailAlert final : public BonusLevelStartAlert {
  public:
    static constexpr const char* kTemplate = AlertPrefabAddress(AlertType::BonusLevelFail);

    static BonusLevelFailAlert* Create(std::shared_ptr<lb::GameData> gameData);
    void RetryAction();
    void DismissAlert() override;
    void OnRecycle() override;
    void PlayShowAnimation(AlertAnimation animation) override;
    void PlayDismissAnimation(AlertAnimation animation) override;

    Event<> OnGameFailAlertDidDismiss;
    Event<std::shared_ptr<lb::GameData>> OnGameFailAlertDidRetry;

  protected:
    void FitResolution() override;
    void DidPlay() override;
    const char* PlayButtonPath() const override { return "Container/RetryButton"; }
    std::string PlayButtonTitle() const override;
    // The retry keeps the lost attempt's sticker, which the level scene carries over.
    void InitStickerEventContent() override {}
    LevelPopupKind PanelKind() const override { return LevelPopupKind::Fail; }

  private:
    Handle<AlertRole> _roleNode;
};

}  // namespace lb
