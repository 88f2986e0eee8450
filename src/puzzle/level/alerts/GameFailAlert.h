#pragma once
// After a lost or abandoned level: the level's start popup once more, with its goals, boosters and free
// booster video, a retry in place of play and the figure beside it. Retrying needs a life, as starting
// from the lobby does; closing goes back to the lobby. The level scene decides what either choice does.

#include <memory>
#include <string_view>

#include "engine/core/Event.h"
#include "framework/assets/AddressableRes.h"
#include "puzzle/level/alerts/GameStartAlert.h"

namespace lb {

class AlertRole;

class GameFailAlert : public GameStartAlert {
  public:
    static constexpr Looks kLooks = {AddressableRes::AlertPrefab_GameFail, AddressableRes::AlertPrefab_GameFailHard,
                                     AddressableRes::AlertPrefab_GameFailSuperHard};

    // `gameData` is the fresh attempt a retry plays; the free booster video is offered as on the start popup.
    static GameFailAlert* Create(std::shared_ptr<lb::GameData> gameData);
    static GameFailAlert* Create(std::shared_ptr<lb::GameData> gameData, bool showVideoAds);
    // A variant of the popup of its own template (a challenge's), whose root holds a class derived from this one.
    static GameFailAlert* CreateAt(std::string_view address, std::shared_ptr<lb::GameData> gameData);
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
    // The figure's entrance and the loss's sound, not repeated when the popup comes back from a shop.
    virtual void PlayRoleShowAnimation();
    // No tutorial here: the taught booster is only chosen, as the sheet's set-up does.
    void CheckGuide() override {}
    // A retry is no first try.
    void InitFirstTryContent() override {}
    // The retry keeps the lost attempt's sticker, which the level scene carries over.
    void InitStickerEventContent() override {}
    LevelPopupKind PanelKind() const override { return LevelPopupKind::Fail; }

  private:
    Handle<AlertRole> _roleNode;
};

}  // namespace lb
