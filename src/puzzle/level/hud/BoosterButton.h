#pragma once
// A booster's round button: its picture, the stock on a badge (a "+" when none is left), a lock below its
// unlock level, "free" while it is taught, the time left of an unlimited window, and a ring while it is
// chosen, with a tick in place of the stock for a booster from stock.

#include <any>
#include <memory>

#include "engine/time/Scheduler.h"
#include "framework/ui/VTButton.h"
#include "puzzle/model/level/BoosterType.h"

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
    // Read from the record at Init and UpdatedBooster only: a window that runs out while shown stays free.
    bool IsUnlimited() const { return _isUnlimited; }
    bool IsBoosterSelected() const { return _boosterSelected; }

    // Takes the player's record of the kind and follows its stock: a purchase or a use anywhere shows at once.
    void Init();
    void UpdatedBooster(bool isGuide, bool isLocked);
    // The badge again, from the record.
    void Refresh();
    void SelectedBooster();
    void UnselectedBooster();
    // The unlimited window's time left, each second of real time; it stays chosen at zero.
    void StartUpdateTime();
    void StopUpdateTime();
    bool IsCountingDown() const { return _timer.IsRunning(); }

  private:
    BoosterType _type = BoosterType::None;
    std::shared_ptr<Booster> _booster;
    bool _isGuide = false;
    bool _isLocked = false;
    bool _boosterSelected = false;
    bool _isUnlimited = false;
    TimerHandle _timer;

    void UpdateTimeLabel();
    void UpdatedBoostersCallback(const std::any& kind);
};

}  // namespace lb
