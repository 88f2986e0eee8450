/*
 * Dresses the video button for its state and runs its cool-down clock. SetEnabled picks icon and
 * title colours from the style, while the Show methods swap title and icon for the clock or change
 * the title's words. StartUpdateTime begins a chain of one-second steps that asks
 * OnGetRemainSeconds each time and raises OnUpdateTimeFinished at zero. Children missing from the
 * template are skipped.
 */
#include "services/ads/AlertVideoButton.h"

#include <algorithm>

#include "engine/scene/World.h"
#include "engine/template/ComponentRegistry.h"
#include "framework/localization/VTLocalizedText.h"
#include "framework/text/CommonUtil.h"
#include "framework/ui/VTImage.h"

namespace lb {

namespace {

const ComponentRegistrar<AlertVideoButton> kAlertVideoButton(
    "AlertVideoButton", [](ComponentFields<AlertVideoButton>& f) {
        // The style setter just stores its value; the colours and icon change at the next
        // SetEnabled.
        f.Enum("clickTransition", &AlertVideoButton::SetClickTransition,
               {{"None", ClickTransition::None}, {"Scale", ClickTransition::Scale}})
            .Field("mute", &AlertVideoButton::SetMute)
            .Field("onClick", &AlertVideoButton::SetOperation)
            .Enum("buttonStyle", &AlertVideoButton::SetButtonStyle,
                  {{"Blue", VideoButtonStyle::Blue}, {"Green", VideoButtonStyle::Green}})
            .Field("hiddenVideoIcon", &AlertVideoButton::SetHiddenVideoIcon)
            .Field("watchKey", &AlertVideoButton::SetWatchKey);
    });

}  // namespace

Object* AlertVideoButton::Child(const char* name) const {
    return GetObject().Find(name);
}

VTText* AlertVideoButton::ButtonTitle() const {
    Object* child = Child(kButtonTitle);
    return child ? child->Get<VTText>() : nullptr;
}

VTText* AlertVideoButton::TimeLabel() const {
    Object* child = Child(kTimeLabel);
    return child ? child->Get<VTText>() : nullptr;
}

// The disabled state wins over the style: a green button that is disabled gets the grey icon. The
// outline and shadow getters follow the same order, and all three are virtual, so a subclass can
// replace them.
std::string AlertVideoButton::GetVideoIconAtlas(bool enabled) const {
    if (!enabled) {
        return kIconGrey;
    }
    return _buttonStyle == VideoButtonStyle::Green ? kIconGreen : kIconBlue;
}

glm::vec4 AlertVideoButton::GetButtonTitleOutline(bool enabled) const {
    if (!enabled) {
        return kGrayOutline;
    }
    return _buttonStyle == VideoButtonStyle::Green ? kGreenOutline : kBlueOutline;
}

glm::vec4 AlertVideoButton::GetButtonTitleShadow(bool enabled) const {
    if (!enabled) {
        return kGrayShadow;
    }
    return _buttonStyle == VideoButtonStyle::Green ? kGreenShadow : kBlueShadow;
}

void AlertVideoButton::SetEnabled(bool enabled) {
    VTButton::SetEnabled(enabled);
    // With the icon marked hidden, its sprite is left alone here and its active state is left
    // alone by ShowTimeLabel and HiddenTimeLabel.
    if (!_hiddenVideoIcon) {
        if (Object* icon = Child(kVideoIcon)) {
            if (auto* image = icon->Get<VTImage>()) {
                image->SetAtlasName(GetVideoIconAtlas(enabled));
            }
        }
    }
    if (VTText* title = ButtonTitle()) {
        title->SetOutlineColor(GetButtonTitleOutline(enabled));
        title->SetShadowColor(GetButtonTitleShadow(enabled));
    }
}

void AlertVideoButton::ShowLoadingTitle() {
    if (VTText* title = ButtonTitle()) {
        title->SetTextString(VTLocalizedText::GetLocalizedString("Common.Loading", LocalizedFileTag::Common));
    }
}

void AlertVideoButton::ShowWatchTitle() {
    if (VTText* title = ButtonTitle()) {
        // Key and file tag belong together: SetWatchKey looks in the game's texts, while the
        // default key is looked up in the common ones.
        title->SetTextString(VTLocalizedText::GetLocalizedString(_watchLocalizedKey, _watchLocalizedFileTag));
    }
}

// Changes visibility and nothing else; the clock has to be started separately with
// StartUpdateTime.
void AlertVideoButton::ShowTimeLabel() {
    for (const char* name : {kTimeIcon, kTimeLabel}) {
        if (Object* child = Child(name)) {
            child->SetActive(true);
        }
    }
    if (Object* title = Child(kButtonTitle)) {
        title->SetActive(false);
    }
    if (Object* icon = Child(kVideoIcon); icon && !_hiddenVideoIcon) {
        icon->SetActive(false);
    }
}

void AlertVideoButton::HiddenTimeLabel() {
    for (const char* name : {kTimeIcon, kTimeLabel}) {
        if (Object* child = Child(name)) {
            child->SetActive(false);
        }
    }
    if (Object* title = Child(kButtonTitle)) {
        title->SetActive(true);
    }
    if (Object* icon = Child(kVideoIcon); icon && !_hiddenVideoIcon) {
        icon->SetActive(true);
    }
}

int64_t AlertVideoButton::UpdateTimeLabel() {
    // No handler counts as 0, and a negative answer is raised to 0, so -5 is shown and treated as
    // a finished cool-down.
    const int64_t seconds = std::max<int64_t>(0, OnGetRemainSeconds ? OnGetRemainSeconds() : 0);
    if (VTText* label = TimeLabel()) {
        label->SetTextString(CommonUtil::TimeFormatting(seconds, true));
    }
    return seconds;
}

// Stops a running chain first, so repeated calls do not leave two of them ticking. Attach the
// handlers before calling: with no time left, OnUpdateTimeFinished is raised inside this call.
void AlertVideoButton::StartUpdateTime() {
    StopUpdateTime();
    UpdateTimeLabel();
    Step();
}

void AlertVideoButton::Step() {
    // The remaining time is asked for afresh at each step instead of being counted down here, so a
    // late timer does not make the clock drift. With 2 seconds left it shows 2, then 1, then 0 and
    // finishes.
    if (UpdateTimeLabel() > 0) {
        // Without a world no further step is scheduled, and the finished event is not raised.
        if (World* world = World::InstanceOrNull()) {
            _updateTimeTask = world->Timers().After(
                this, kTickSeconds, [this] { Step(); }, Clock::Real);
        }
        return;
    }
    // Cleared before the event, so a handler that calls StartUpdateTime keeps its new timer.
    _updateTimeTask = {};
    OnUpdateTimeFinished.Raise();
}

}  // namespace lb
