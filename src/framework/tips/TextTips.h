#pragma once
// Floating notices: TextTip pops in above a point, kept inside the screen, stays a moment and fades;
// ButtonChangedTip (music switched on, ...) rises to a fixed height and fades; SkipButton is as wide as
// its localized text. All run on real time.

#include <functional>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/tween/Tween.h"
#include "framework/localization/VTLocalizedText.h"
#include "framework/ui/VTButton.h"

namespace lb {

class TextTip : public VTNode {
  public:
    static constexpr float kShowSeconds = 0.3f;
    static constexpr float kSettleSeconds = 0.2f;
    static constexpr float kFadeSeconds = 0.2f;
    // How far the plate ("Bg") stands out of the line on each side.
    static constexpr float kPlateMargin = 30.0f;

    // The tip of the template at the address; none for an empty address. Reload before ShowAction.
    static TextTip* Create(std::string_view address, Object* parent = nullptr);
    void Reload(std::string_view localizedKey, float containerWidth);
    void SetLocalized(std::string_view key, LocalizedFileTag fileTag);
    float Scale() const { return _scale; }
    void SetScale(float scale) override;
    float StayDuration() const { return _stayDuration; }
    void SetStayDuration(float seconds) { _stayDuration = seconds; }
    // At a world point; moved in so that the tip stays inside the window's width.
    void ShowAction(glm::vec2 world, std::function<void()> onCompleted = {});
    void Kill();
    bool IsShowing() const { return _showSequence.IsActive(); }
    VTLocalizedText* TipLabel() const { return _tipLabel.Get(); }

    void OnCloned(const CloneMap& map) override;

  private:
    bool BindLabel();

    Handle<VTLocalizedText> _tipLabel;
    TweenRef _showSequence;
    float _scale = 1.0f;
    float _stayDuration = 0.2f;
};

class ButtonChangedTip : public VTNode {
  public:
    static constexpr float kRiseToWorldY = -1.75f;

    void Reload(std::string_view localizedKey);
    void ShowAction(glm::vec2 position);
    void Kill();
    VTLocalizedText* TipLabel() const { return _tipLabel.Get(); }
    void OnCloned(const CloneMap& map) override;

  private:
    bool BindLabel();

    Handle<VTLocalizedText> _tipLabel;
    TweenRef _showSequence;
};

class SkipButton : public VTButton {
  public:
    static constexpr float kTextMargin = 140.0f;
    void Init();
};

}  // namespace lb
