/*
 * Builds a small tip from a template, fills in the booster's unlock level and runs its entrance
 * and exit. Create calls Init, so a caller's own text has to be set afterwards or Init would
 * overwrite it. ShowAction starts the entrance, and HiddenAction ends in the tip destroying its
 * own object, so holders should keep a handle.
 */
#include "puzzle/level/hud/BoosterLockedTip.h"

#include "data/config/DataConfig.h"
#include "engine/scene/Object.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "framework/localization/VTLocalizedText.h"
#include "puzzle/level/Booster.h"
#include "puzzle/level/hud/LevelUi.h"

namespace lb {

BoosterLockedTip* BoosterLockedTip::Create(const char* address, BoosterType type, Object* parent) {
    Object* built = level_ui::Build(address, parent);
    BoosterLockedTip* tip = built ? built->Get<BoosterLockedTip>() : nullptr;
    if (!tip) {
        // A template without the component is destroyed here, so no stray object stays under the
        // parent.
        if (built) {
            built->Destroy();
        }
        return nullptr;
    }
    tip->Init(type);
    return tip;
}

VTLocalizedText* BoosterLockedTip::TipLabel() {
    // The label is looked up again as long as the handle is empty.
    if (!_tipLabel) {
        if (Object* label = GetObject().Find("TipLabel")) {
            _tipLabel = Handle<VTLocalizedText>(label->Get<VTLocalizedText>());
        }
    }
    return _tipLabel.Get();
}

void BoosterLockedTip::Init(BoosterType type) {
    _boosterType = type;
    std::shared_ptr<const BoosterCfg> cfg =
        DataConfig::Instance() ? DataConfig::Instance()->GetBoosterCfg(type) : nullptr;
    if (VTLocalizedText* label = TipLabel(); label && cfg) {
        label->SetLocalizedFormat(kInfoKey, LocalizedFileTag::Game, cfg->UnlockLevelID);
    }
}

void BoosterLockedTip::SetTipText(const std::string& text) {
    if (VTLocalizedText* label = TipLabel()) {
        label->SetText(text);
    }
}

void BoosterLockedTip::ShowAction() {
    Object& self = GetObject();
    self.SetActive(true);
    self.SetLocalScale2D(glm::vec2(0.0f));
    SetOpacity(0.0f);
    Handle<Object> handle(&self);
    ScaleTo(handle, 1.0f, kShowScaleSeconds).Ease(Ease::OutBack).RealTime();
    FadeTo(handle, 1.0f, kShowFadeSeconds).Ease(Ease::OutSine).RealTime();
}

void BoosterLockedTip::HiddenAction() {
    // A second call must not restart the fade or delay the removal.
    if (_hiding) {
        return;
    }
    _hiding = true;
    Handle<Object> handle(&GetObject());
    // The entrance tweens would otherwise pull scale and opacity back up.
    KillTweens(&GetObject());
    FadeTo(handle, 0.0f, kHideFadeSeconds).Ease(Ease::OutSine).RealTime();
    // Removal waits for the scale tween, the longer one: 0.25 s against 0.15 s for the fade.
    ScaleTo(handle, 0.0f, kHideScaleSeconds).Ease(Ease::OutSine).RealTime().Then(this, [handle] {
        if (Object* o = handle.Get()) {
            o->Destroy();
        }
    });
}

namespace {

const ComponentRegistrar<BoosterLockedTip> kBoosterLockedTip("BoosterLockedTip",
                                                             [](ComponentFields<BoosterLockedTip>&) {});

}  // namespace

}  // namespace lb
