/*
 * Gives popup buttons a title whose edge colour follows the enabled state, and gives yes/no popups
 * their texts and their two answers. An answer runs its hook first and dismisses second, so the
 * result is recorded before the popup starts to close. The registrations at the end expose both
 * components to templates under fixed names.
 */
#include "framework/ui/AlertPieces.h"

#include "engine/core/Diagnostics.h"
#include "engine/scene/World.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/template/TemplateLoader.h"
#include "framework/ui/BuildAlert.h"

namespace lb {

// Looked up on first use and kept in the handle. A button whose template has no usable title gets
// a new text, so callers can rely on the reference, and even SetEnabled may create one.
VTText& AlertButton::ButtonTitleText() {
    if (!_buttonTitleText) {
        Object* child = GetObject().Find(kButtonTitle);
        VTText* text = child ? child->Get<VTText>() : nullptr;
        if (!text) {
            text = &VTText::Create({}, "title", &GetObject());
        }
        _buttonTitleText = Handle<VTText>(text);
    }
    return *_buttonTitleText;
}

void AlertButton::SetEnabled(bool enabled) {
    VTButton::SetEnabled(enabled);
    glm::vec4 edge = enabled ? kEnabledTitleEdge : kDisabledTitleEdge;
    ButtonTitleText().SetOutlineColor(edge);
    ButtonTitleText().SetShadowColor(edge);
}

ReconfirmAlert* ReconfirmAlert::Create(World& world, std::string_view address) {
    return BuildAlert<ReconfirmAlert>(world, address, {}, [](auto& alert) { alert.Init(); });
}

// Each path is handled on its own: a missing label is reported and the remaining texts are still
// set.
void ReconfirmAlert::SetTexts(std::string_view title, std::string_view info, std::string_view yes,
                              std::string_view no) {
    const std::pair<const char*, std::string_view> texts[] = {
        {kTitleLabel, title}, {kInfoLabel, info}, {kYesTitle, yes}, {kNoTitle, no}};
    for (const auto& [path, text] : texts) {
        Object* child = GetObject().Find(path);
        if (VTText* label = child ? child->Get<VTText>() : nullptr) {
            label->SetTextString(text);
        } else {
            Diagnostics::Report(ProblemKind::BadContent, GetObject().Path(), std::string("no text at ") + path);
        }
    }
}

// The hook must come before DismissAlert, since the owner reads IsConfirmed once the popup has
// dismissed. A disabled popup ignores the call altogether.
void ReconfirmAlert::Confirm() {
    if (IsEnabled()) {
        OnConfirmed();
        DismissAlert();
    }
}

void ReconfirmAlert::Decline() {
    if (IsEnabled()) {
        OnDeclined();
        DismissAlert();
    }
}

namespace {

const ComponentRegistrar<AlertButton> kAlertButton("AlertButton", [](ComponentFields<AlertButton>& f) {
    f.Enum("clickTransition", &AlertButton::SetClickTransition,
           {{"None", ClickTransition::None}, {"Scale", ClickTransition::Scale}})
        .Field("mute", &AlertButton::SetMute)
        .Field("onClick", &AlertButton::SetOperation);
});
const ComponentRegistrar<ReconfirmAlert> kReconfirmAlert("ReconfirmAlert", [](ComponentFields<ReconfirmAlert>& f) {
    f.Field("type", &ReconfirmAlert::SetType)
        .Operation("CloseButtonAction", &ReconfirmAlert::CloseButtonAction)
        .Operation("Confirm", &ReconfirmAlert::Confirm)
        .Operation("Decline", &ReconfirmAlert::Decline);
});

}  // namespace
}  // namespace lb
