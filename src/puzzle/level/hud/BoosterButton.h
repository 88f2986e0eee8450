#pragma once
// A booster's round button: its picture, the stock on a badge (a "+" when none is left), a lock below its
// unlock level, "free" while it is taught or unlimited, and a ring while it is chosen.

#include <memory>

#include "framework/ui/VTButton.h"
#include "puzzle/level/BoosterType.h"

namespace lb {

class Booster;

class BoosterButton : public VTButton {
  public:
    static constexpr float kSelectedScale = 1.12f;

    BoosterType Type() const { return _type; }
    void SetType(int type) { _type = static_cast<BoosterType>(type); }
    const std::shared_ptr<Booster>& GetBooster() const { return _booster; }
    bool IsGuide() const { return _isGuide; }
    bool IsLocked() const { return _isLocked; }
    bool IsUnlimited() const;
    bool IsBoosterSelected() const { return _boosterSelected; }

    // Takes the player's record of the kind.
    void Init();
    void UpdatedBooster(bool isGuide, bool isLocked);
    // The badge again, from the record.
    void Refresh();
    void SelectedBooster();
    void UnselectedBooster();

  private:
    BoosterType _type = BoosterType::None;
    std::shared_ptr<Booster> _booster;
    bool _isGuide = false;
    bool _isLocked = false;
    bool _boosterSelected = false;
};

}  // namespace lb
