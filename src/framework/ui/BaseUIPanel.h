#pragma once
// The two bases of the head-up display: BaseUIPanel, a strip docked to one screen edge that slides out beyond
// it and back on real time with its input off while it moves; BasePanel, a counter (an icon and a number on
// a button) whose icon is where flying rewards land.

#include <glm/vec2.hpp>

#include "engine/tween/Tween.h"
#include "framework/ui/VTButton.h"
#include "framework/ui/VTImage.h"

namespace lb {

enum class UIDirection : int { None = 0, Top = 1, Left = 2, Bottom = 3, Right = 4 };
enum class UIStatus : int { None = 0, Show = 1, Hidden = 2 };

class BaseUIPanel : public VTNode {
  public:
    static constexpr float kShowDuration = 0.35f;
    static constexpr float kDismissDuration = 0.25f;

    // Docks the panel to its edge for the current window, then sizes its content.
    virtual void Init();
    void ReloadContentSize();
    void SetUIPanelScale(float scale);
    // A disabled panel never takes input, whatever it shows.
    virtual void SetEnabled(bool enabled);
    void Enable() { SetEnabled(true); }
    void Unable() { SetEnabled(false); }
    bool IsInputEnabled() const { return _enabled; }
    // Nothing when the panel is already in that state or moving there.
    void ShowUI(bool animated, float delay = 0.0f);
    void HiddenUI(bool animated, float delay = 0.0f);
    UIStatus Status() const { return _status; }
    UIDirection Direction() const { return _direction; }
    void SetDirection(UIDirection direction) { _direction = direction; }
    float ContentWidthOf() const { return _contentWidth; }
    float ContentHeightOf() const { return _contentHeight; }
    void SetShowDuration(float seconds) { _showDuration = seconds; }
    void SetDismissDuration(float seconds) { _dismissDuration = seconds; }
    glm::vec2 ShownPosition() const;
    glm::vec2 HiddenPosition() const;

  private:
    void SwitchInput(bool on);

    bool _enabled = true;
    UIDirection _direction = UIDirection::None;
    UIStatus _status = UIStatus::Show;
    float _contentWidth = 0.0f;
    float _contentHeight = 0.0f;
    float _winSizeWidth = 0.0f;
    float _winSizeHeight = 0.0f;
    float _showDuration = kShowDuration;
    float _dismissDuration = kDismissDuration;
    TweenRef _showSequence;
    TweenRef _dismissSequence;
};

class BasePanel : public VTButton {
  public:
    static constexpr const char* kIcon = "Icon";
    static constexpr const char* kCountLabel = "CountLabel";
    // Above the top edge, and inside it, in world units, for a counter shown over a popup.
    static constexpr float kAlertOutY = 1080.0f * 0.01f * 0.5f + 0.75f;
    static constexpr float kAlertInY = 1080.0f * 0.01f * 0.5f - 0.75f;

    virtual void Init();
    VTText* CountLabel() const { return _countLabel.Get(); }
    VTImage* Icon() const { return _icon.Get(); }
    // The number as the label shows it; a text of the counter's own (lives) replaces it.
    void UpdateCountLabel(int count, bool animated);
    void SetCountText(std::string_view text);
    int ShownCount() const { return _shownCount; }
    // The icon's world position: where flying rewards end.
    glm::vec2 GetIconPosition() const;
    void ShowInAlert();
    void DismissInAlert();

  private:
    Handle<VTImage> _icon;
    Handle<VTText> _countLabel;
    int _shownCount = 0;
};

}  // namespace lb
