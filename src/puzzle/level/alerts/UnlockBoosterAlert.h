#pragma once
// Announces in the lobby an in-level booster that has just unlocked: its picture on a shining disc, its name
// and what it does, and a button to go on.

#include "puzzle/level/alerts/LevelAlert.h"
#include "puzzle/model/level/BoosterType.h"

namespace lb {

class UnlockBoosterAlert final : public LevelAlert {
  public:
    static constexpr const char* kAddress = "Alert/UnlockBoosterAlert.prefab";
    static constexpr const char* kTitleKey = "Common.NewBooster";
    static constexpr const char* kShine = "Container/Shine";

    static UnlockBoosterAlert* Create(BoosterType type);
    void ContinueAction() { DismissAlert(); }
    BoosterType Type() const { return _type; }

  protected:
    void PlayShowAnimation(AlertAnimation animation) override;
    void PlayDismissAnimation(AlertAnimation animation) override;

  private:
    BoosterType _type = BoosterType::None;
};

}  // namespace lb
