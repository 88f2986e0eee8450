#pragma once
// The interface button: press feedback (a selected picture and a shrink to 0.92 in 0.1 s of real time), the
// button sound and a click event, normal / selected / disabled pictures, and a pop-in and pop-out for
// buttons that come and go. VTToggleButton is a button over the engine's toggle, with on and off pictures.

#include <string_view>

#include "engine/core/Event.h"
#include "engine/template/Operation.h"
#include "engine/tween/Tween.h"
#include "framework/ui/NodePointer.h"
#include "framework/ui/VTImage.h"

namespace lb {

class Toggle;

enum class ClickTransition : int { None = 0, Scale = 1 };

class VTButton : public VTNode, public NodePointerTarget {
  public:
    static constexpr float kSelectedScale = 0.92f;
    static constexpr float kSelectSeconds = 0.1f;
    static constexpr float kShowSeconds = 0.25f;
    static constexpr float kShowFadeSeconds = 0.2f;
    static constexpr float kHideSeconds = 0.2f;
    static constexpr float kHideFadeSeconds = 0.15f;
    static constexpr const char* kNormalImage = "NormalImage";
    static constexpr const char* kSelectedImage = "SelectedImage";
    static constexpr const char* kDisabledImage = "DisabledImage";

    static VTButton& Create(std::string_view name = {}, Object* parent = nullptr) {
        return CreateNode<VTButton>(name, "VTButton", parent);
    }

    void OnCreate() override;

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    bool IsSelected() const { return _isSelected; }
    bool IsPointerDown() const { return _isPointerDown; }
    // The button's own enabled state, apart from the component's: a disabled button shows its
    // disabled picture and ignores touches.
    bool IsEnabled() const { return _enabled; }
    virtual void SetEnabled(bool enabled);
    ClickTransition GetClickTransition() const { return _clickTransition; }
    void SetClickTransition(ClickTransition transition) { _clickTransition = transition; }
    bool Mute() const { return _mute; }
    void SetMute(bool mute) { _mute = mute; }
    float OriginalScale() const { return _originalScale; }
    void SetOriginalScale(float scale);
    // Run after the click event, as a template binds it ("onClick").
    void SetOperation(Operation operation) { _operation = std::move(operation); }

    VTImage* NormalImage() const;
    VTImage* SelectedImage() const;
    VTImage* DisabledImage() const;
    // Sprites by name from the loaded atlases; empty names are skipped.
    void Init(std::string_view normal, std::string_view selected = {}, std::string_view disabled = {});
    // Makes the picture child when missing; the normal picture also gives the button its size.
    void SetNormalImage(SpritePtr sprite);
    void SetSelectedImage(SpritePtr sprite);
    void SetDisabledImage(SpritePtr sprite);

    void OnPointerDown(PointerEvent& event) override;
    void OnPointerUp(PointerEvent& event) override;
    void OnPointerEnter(PointerEvent& event) override;
    void OnPointerExit(PointerEvent& event) override;
    void OnPointerClick(PointerEvent& event) override;
    // A copied button calls the copy of the component its template bound, not the original's.
    void OnCloned(const CloneMap& map) override;

    virtual void Selected();
    virtual void Unselected();
    // Raises the click when the button is live, enabled and interactable.
    virtual void Activate();
    void StopSelectedAction();
    virtual void ShowAction();
    virtual void HiddenAction();
    bool IsShowing() const { return _showSequence.IsActive(); }
    bool IsHiding() const { return _dismissSequence.IsActive(); }
    // Also puts a running pop-in or pop-out in its end state.
    void StopAllActions() override;

    Event<> OnClickedEvent;

  protected:
    virtual void OnOriginalScaleSet(float) {}
    // Shown and not ending: a button whose object (or an ancestor) was ended earlier in the frame still shows until
    // the frame ends, but takes no press and no click from code.
    bool IsLive() const { return !IsDying() && IsActiveAndEnabled() && GetObject().ActiveInHierarchy(); }
    void UpdateImageVisibility();

  private:
    VTImage* ChildImage(Handle<VTImage>& cache, const char* name) const;
    VTImage& EnsureChildImage(Handle<VTImage>& cache, const char* name, bool active);
    void ScaleFeedback(float to);

    bool _enabled = true;
    bool _interactable = true;
    ClickTransition _clickTransition = ClickTransition::Scale;
    bool _mute = false;
    bool _isSelected = false;
    bool _isPointerDown = false;
    float _originalScale = 1.0f;
    Operation _operation;
    mutable Handle<VTImage> _normalImage;
    mutable Handle<VTImage> _selectedImage;
    mutable Handle<VTImage> _disabledImage;
    TweenRef _showSequence;
    TweenRef _dismissSequence;
    TweenRef _selectedAction;
};

class VTToggleButton : public VTButton {
  public:
    static constexpr const char* kOnImage = "OnImage";
    static constexpr const char* kOffImage = "OffImage";

    static VTToggleButton& Create(std::string_view name = {}, Object* parent = nullptr) {
        return CreateNode<VTToggleButton>(name, "VTToggleButton", parent);
    }

    lb::Toggle& GetToggle() const;
    VTImage& OnImage();
    VTImage& OffImage();
    bool IsOn() const;
    // Silent: applies the look, raises no click.
    void SetIsOn(bool on);
    // Applies the look for the current value and follows the toggle's changes from now on.
    virtual void Init();
    // As a tap would: the look, then the click.
    void Switch(bool on);
    virtual void SwitchOn();
    virtual void SwitchOff();
    void SetEnabled(bool enabled) override;
    // The toggle takes the tap itself.
    void OnPointerClick(PointerEvent&) override {}

  private:
    void ValueChanged(bool on);

    mutable Handle<lb::Toggle> _toggle;
    Handle<VTImage> _onImage;
    Handle<VTImage> _offImage;
};

}  // namespace lb
