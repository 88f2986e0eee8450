#include "puzzle/level/hud/BoosterButton.h"

#include <string>

#include "data/DataManager.h"
#include "data/user/UserData.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "puzzle/level/Booster.h"
#include "puzzle/level/hud/LevelUi.h"

namespace lb {

void BoosterButton::Init() {
    if (DataManager::Instance() && _type != BoosterType::None) {
        _booster = DataManager::CurrentUser()->GetBoosterWithType(_type);
    }
    Refresh();
}

bool BoosterButton::IsUnlimited() const {
    return _booster && _booster->IsUnlimited();
}

void BoosterButton::UpdatedBooster(bool isGuide, bool isLocked) {
    _isGuide = isGuide;
    _isLocked = isLocked;
    Refresh();
}

void BoosterButton::Refresh() {
    const int number = static_cast<int>(_type);
    if (auto* icon = level_ui::Find<VTImage>(GetObject(), "Icon")) {
        icon->SetAtlasName((_isLocked ? "BoosterButton-Icon-Locked_" : "BoosterButton-Icon-") + std::to_string(number));
    }
    const int count = _booster ? _booster->Count() : 0;
    const bool free = _isGuide || IsUnlimited();
    level_ui::SetActive(GetObject(), "Lock", _isLocked);
    level_ui::SetActive(GetObject(), "Badge", !_isLocked && !free && count > 0);
    level_ui::SetActive(GetObject(), "Plus", !_isLocked && !free && count < 1);
    level_ui::SetActive(GetObject(), "Free", !_isLocked && free);
    level_ui::SetText(GetObject(), "Badge/Count", std::to_string(count));
    level_ui::SetActive(GetObject(), "Ring", _boosterSelected);
}

void BoosterButton::SelectedBooster() {
    _boosterSelected = true;
    level_ui::SetActive(GetObject(), "Ring", true);
    ScaleTo(GetObject(), OriginalScale() * kSelectedScale, 0.15f).Ease(Ease::OutBack).RealTime();
}

void BoosterButton::UnselectedBooster() {
    _boosterSelected = false;
    level_ui::SetActive(GetObject(), "Ring", false);
    ScaleTo(GetObject(), OriginalScale(), 0.15f).Ease(Ease::OutSine).RealTime();
    Refresh();
}

const ComponentRegistrar<BoosterButton> kBoosterButton("BoosterButton", [](ComponentFields<BoosterButton>& f) {
    f.Field("type", &BoosterButton::SetType).Field("onClick", &BoosterButton::SetOperation);
});

}  // namespace lb
