/*
 * Turns the player's record of one booster and a few flags into what its button shows. Init
 * fetches the record and listens for stock changes; callers then set the taught, locked or chosen
 * state, and Refresh works out each child's visibility anew from those flags. Refresh also starts
 * or stops the countdown, so the timer follows the unlimited state. The type has to be set before
 * Init, because the record is looked up by it.
 */
#include "puzzle/level/hud/BoosterButton.h"

#include <algorithm>
#include <string>

#include "data/DataConstant.h"
#include "data/DataManager.h"
#include "data/user/UserData.h"
#include "engine/scene/World.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "framework/core/VTEventCenter.h"
#include "framework/text/CommonUtil.h"
#include "puzzle/level/Booster.h"
#include "puzzle/level/hud/LevelUi.h"

namespace lb {

void BoosterButton::Init() {
    // Without a DataManager or a type the record stays null: the count then reads 0, and selecting
    // or unselecting does nothing.
    if (DataManager::Instance() && _type != BoosterType::None) {
        _booster = DataManager::CurrentUser()->GetBoosterWithType(_type);
    }
    _isUnlimited = _booster && _booster->IsUnlimited();
    if (VTEventCenter* events = VTEventCenter::Instance()) {
        events->AddListener(DataConstant::CustomEvent_UpdatedBoosters, this, &BoosterButton::UpdatedBoostersCallback);
    }
    Refresh();
}

void BoosterButton::UpdatedBoostersCallback(const std::any& kind) {
    // The count only: whether it is chosen stays with whoever chose it.
    const int* changed = std::any_cast<int>(&kind);
    // The pointer form of any_cast gives null when the payload is not an int, so such an event is
    // ignored instead of throwing.
    if (changed && *changed == static_cast<int>(_type)) {
        Refresh();
    }
}

void BoosterButton::UpdatedBooster(bool isGuide, bool isLocked) {
    _isGuide = isGuide;
    _isLocked = isLocked;
    _isUnlimited = _booster && _booster->IsUnlimited();
    Refresh();
}

void BoosterButton::Refresh() {
    const int number = static_cast<int>(_type);
    if (auto* icon = level_ui::Find<VTImage>(GetObject(), "Icon")) {
        icon->SetAtlasName((_isLocked ? "BoosterButton-Icon-Locked_" : "BoosterButton-Icon-") + std::to_string(number));
    }
    const int count = _booster ? _booster->Count() : 0;
    // Locked wins over taught, taught over unlimited.
    const bool unlimited = !_isLocked && !_isGuide && IsUnlimited();
    const bool fromStock = !_isLocked && !_isGuide && !unlimited;
    const bool ticked = fromStock && _boosterSelected;
    // A locked booster the player owns (from a reward) still shows how many.
    level_ui::SetActive(GetObject(), "Lock", _isLocked);
    // With 3 in stock the badge shows 3; once chosen, the tick and ring replace it. With 0 in
    // stock the plus shows instead. Locked with 2 owned, both lock and badge show.
    level_ui::SetActive(GetObject(), "Badge", (_isLocked || (fromStock && !ticked)) && count > 0);
    level_ui::SetActive(GetObject(), "Plus", fromStock && !ticked && count < 1);
    level_ui::SetActive(GetObject(), "Selected", ticked);
    level_ui::SetActive(GetObject(), "Free", !_isLocked && _isGuide);
    level_ui::SetActive(GetObject(), "Unlimited", unlimited);
    level_ui::SetText(GetObject(), "Badge/Count", std::to_string(count));
    // The ring follows the choice alone, so a taught or unlimited booster gets it too, though
    // neither gets the tick.
    level_ui::SetActive(GetObject(), "Ring", _boosterSelected);
    if (unlimited) {
        StartUpdateTime();
    } else {
        StopUpdateTime();
    }
}

void BoosterButton::StartUpdateTime() {
    UpdateTimeLabel();
    // Refresh may come here many times, so a running timer is kept rather than doubled.
    if (_timer.IsRunning() || !_booster || _booster->GetUnlimitedRemainSeconds() < 1) {
        return;
    }
    if (World* world = World::InstanceOrNull()) {
        _timer = world->Timers().Every(
            this, 1.0f,
            [this] {
                UpdateTimeLabel();
                // The label is written before this test, so the last tick leaves zero on display.
                if (!_booster || _booster->GetUnlimitedRemainSeconds() < 1) {
                    StopUpdateTime();
                }
            },
            kRepeatForever, Clock::Real);
    }
}

void BoosterButton::StopUpdateTime() {
    _timer.Stop();
}

void BoosterButton::UpdateTimeLabel() {
    const int seconds = _booster ? std::max(0, _booster->GetUnlimitedRemainSeconds()) : 0;
    level_ui::SetText(GetObject(), "Unlimited/TimeLabel", CommonUtil::TimeFormatting(seconds, true));
}

void BoosterButton::SelectedBooster() {
    if (!_booster || _isLocked || _boosterSelected) {
        return;
    }
    _boosterSelected = true;
    Refresh();
    ScaleTo(GetObject(), OriginalScale() * kSelectedScale, 0.15f).Ease(Ease::OutBack).RealTime();
}

void BoosterButton::UnselectedBooster() {
    // An unlimited booster stays chosen unless it is being taught.
    if (!_booster || _isLocked || !_boosterSelected || (IsUnlimited() && !_isGuide)) {
        return;
    }
    _boosterSelected = false;
    ScaleTo(GetObject(), OriginalScale(), 0.15f).Ease(Ease::OutSine).RealTime();
    Refresh();
}

const ComponentRegistrar<BoosterButton> kBoosterButton("BoosterButton", [](ComponentFields<BoosterButton>& f) {
    f.Field("type", &BoosterButton::SetType).Field("onClick", &BoosterButton::SetOperation);
});

}  // namespace lb
