#pragma once
// After a lost one-shot level: it only tells that the level is lost, with the figure beside it. A one-shot
// level is never replayed, so there is no retry; closing goes back to the lobby.

#include "engine/core/Event.h"
#include "framework/pools/PrefabFile.h"
#include "puzzle/level/alerts/LevelAlert.h"

namespace lb {

class AlertRole;

class LevelFailAlertOneShot final : public LevelAlert {
  public:
    static constexpr const char* kTemplate = AlertPrefabAddress(AlertType::GameFailOneShot);

    static LevelFailAlertOneShot* Create(int levelId);
    void DismissAlert() override;
    void OnRecycle() override;
    void PlayShowAnimation(AlertAnimation animation) override;
    void PlayDismissAnimation(AlertAnimation animation) override;
    float AlertContainerScale() const override { return _fitScale; }

    Event<> OnGameFailAlertDidDismiss;

  private:
    void FitResolution();

    Handle<AlertRole> _roleNode;
    float _fitScale = 1.0f;
};

}  // namespace lb
