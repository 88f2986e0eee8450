#pragma once
// What many popups share besides the base: the popup button with its outlined title, and the base of the
// yes/no confirmations, whose owner reads IsConfirmed when the popup has dismissed.

#include <string>
#include <string_view>

#include "framework/ui/VTAlertBase.h"
#include "framework/ui/VTButton.h"

namespace lb {

class AlertButton : public VTButton {
  public:
    static constexpr const char* kButtonTitle = "ButtonTitle";
    // Title outline and shadow: green when enabled, grey when not.
    static constexpr glm::vec4 kEnabledTitleEdge{0.0f, 158.0f / 255.0f, 0.0f, 1.0f};
    static constexpr glm::vec4 kDisabledTitleEdge{135.0f / 255.0f, 135.0f / 255.0f, 135.0f / 255.0f, 1.0f};

    VTText& ButtonTitleText();
    const std::string& ButtonTitle() { return ButtonTitleText().TextString(); }
    void SetButtonTitle(std::string_view title) { ButtonTitleText().SetTextString(title); }
    void SetEnabled(bool enabled) override;

  private:
    Handle<VTText> _buttonTitleText;
};

class ReconfirmAlert : public VTAlertBase {
  public:
    static constexpr const char* kAddress = "Alert/ReconfirmAlert.prefab";
    static constexpr const char* kTitleLabel = "Container/TitlePlate/TitleLabel";
    static constexpr const char* kInfoLabel = "Container/InfoLabel";
    static constexpr const char* kYesTitle = "Container/YesButton/ButtonTitle";
    static constexpr const char* kNoTitle = "Container/NoButton/ButtonTitle";

    // Built from the template and set up; null (and a report) when the template cannot be built.
    static ReconfirmAlert* Create(World& world, std::string_view address = kAddress);
    void SetTexts(std::string_view title, std::string_view info, std::string_view yes, std::string_view no);
    // The buttons: the answer, then the popup closes.
    void Confirm();
    void Decline();
    bool IsConfirmed() const { return _isConfirmed; }
    void SetIsConfirmed(bool confirmed) { _isConfirmed = confirmed; }
    // Overrides call the base first, then do their work and dismiss.
    virtual void OnConfirmed() { _isConfirmed = true; }
    virtual void OnDeclined() { _isConfirmed = false; }

  private:
    bool _isConfirmed = false;
};

}  // namespace lb
