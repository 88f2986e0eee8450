/*
 * Builds the star help popup and ties its state to two animation clips. PlayShowAnimation and
 * PlayDismissAnimation start a clip, and AlertAnimationEnded reports the matching state once it
 * ends. Without an animator both report at once, so the popup can still open and close.
 */
#include "economy/views/StarHelpAlert.h"

#include "engine/template/ComponentRegistry.h"
#include "framework/localization/VTLocalizedText.h"
#include "framework/ui/BuildAlert.h"
#include "framework/ui/UiSound.h"

namespace lb {

StarHelpAlert* StarHelpAlert::Create(World& world) {
    return BuildAlert<StarHelpAlert>(world, kAddress, {kAtlas}, [](auto& alert) { alert.Init(); });
}

void StarHelpAlert::Init() {
    VTAlertBase::Init();
    // Guards the subscription: a repeated Init must not add the clip listener again.
    if (!_alertAnimator) {
        _alertAnimator = Handle<ClipAnimator>(GetObject().Get<ClipAnimator>());
        if (_alertAnimator) {
            _alertAnimator->SetRealTime(true);  // a paused game still shows and closes it
            _alertAnimator->OnClipEnd.Add(this, &StarHelpAlert::AlertAnimationEnded);
        }
    }
    if (Object* title = Container() ? Container()->GetObject().Find("TitlePlate/TitleLabel") : nullptr) {
        if (VTText* text = title->Get<VTText>()) {
            text->SetTextString(VTLocalizedText::GetLocalizedString(kTitleKey, LocalizedFileTag::Game));
        }
    }
}

void StarHelpAlert::PlayShowAnimation(AlertAnimation) {
    if (!_alertAnimator) {
        // Taps are refused until the popup counts as shown, so it has to be reported here too.
        AlertDidShow();
        return;
    }
    if (!AlertOptions().Mute) {
        UiSound::Play(SoundEffect::AlertShow);
    }
    ShowShadowLayer();
    if (VTNode* container = Container()) {
        container->SetScale(AlertContainerScale());
    }
    _alertAnimator->Play(kShowClip);
}

void StarHelpAlert::PlayDismissAnimation(AlertAnimation) {
    if (!_alertAnimator) {
        AlertDidDismiss();
        return;
    }
    DismissShadowLayer();
    _alertAnimator->Play(kDismissClip);
}

void StarHelpAlert::AlertAnimationEnded(const std::string& clip) {
    // The state is checked along with the name, so a show clip that ends after dismissal has begun
    // does not mark the popup as shown.
    if (clip == kShowClip && IsShowing()) {
        AlertDidShow();
    } else if (clip == kDismissClip && IsDismissing()) {
        AlertDidDismiss();
    }
}

void StarHelpAlert::OnAlertClicked() {
    if (IsEnabled() && IsDidShow() && !IsDismissing()) {
        DismissAlert();
    }
}

namespace {
// Templates refer to the setter and the close action by these strings.
const ComponentRegistrar<StarHelpAlert> kStarHelpAlert("StarHelpAlert", [](ComponentFields<StarHelpAlert>& f) {
    f.Field("type", &StarHelpAlert::SetType).Operation("CloseButtonAction", &StarHelpAlert::CloseButtonAction);
});
}  // namespace

}  // namespace lb
