#include "framework/ui/AlertPieces.h"

#include "engine/template/ComponentRegistry.h"

namespace lb {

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
        .Operation("OnConfirmed", &ReconfirmAlert::OnConfirmed)
        .Operation("OnDeclined", &ReconfirmAlert::OnDeclined);
});

}  // namespace
}  // namespace lb
