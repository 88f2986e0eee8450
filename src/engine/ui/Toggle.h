#pragma once
// On/off controls. A toggle flips when tapped and shows its mark while on; in a group, turning one on turns
// the one that was on off first (its change is heard before the new one's). A silent set changes the state
// without raising OnValueChanged.

#include <vector>

#include "engine/core/Event.h"
#include "engine/input/Pointer.h"

namespace lb {

class ToggleGroup;

class Toggle : public PointerHandler {
  public:
    Event<bool> OnValueChanged;

    bool IsOn() const { return _on; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnSilently(bool on) { Set(on, false); }
    void SetGroup(Handle<ToggleGroup> group);
    ToggleGroup* Group() const { return _group.Get(); }
    // Shown while on.
    void SetMark(Handle<Object> mark);
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }

    void OnEnable() override;
    void OnDestroy() override;
    void OnPointerClick(PointerEvent& event) override;

  private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ShowMark();

    bool _on = false;
    bool _interactable = true;
    Handle<ToggleGroup> _group;
    Handle<Object> _mark;
};

class ToggleGroup : public Component {
  public:
    // With switch-off allowed, tapping the toggle that is on turns it off.
    bool AllowsSwitchOff() const { return _allowOff; }
    void SetAllowsSwitchOff(bool allow) { _allowOff = allow; }
    Toggle* ActiveToggle() const;
    void SetAllOff(bool notify = true);

  private:
    friend class Toggle;
    void Join(Toggle& toggle);
    void Leave(Toggle& toggle);
    void TurnedOn(Toggle& toggle, bool notify);

    std::vector<Handle<Toggle>> _toggles;
    bool _allowOff = false;
};

// A value between a minimum and a maximum, set by dragging or tapping along its rectangle; a fill rectangle
// and a handle show it.
class Slider : public PointerHandler {
  public:
    Event<float> OnValueChanged;

    float Value() const { return _value; }
    void SetValue(float value) { Set(value, true); }
    void SetValueSilently(float value) { Set(value, false); }
    void SetRange(float min, float max);
    float Min() const { return _min; }
    float Max() const { return _max; }
    void SetWholeNumbers(bool whole) { _whole = whole; }
    void SetVertical(bool vertical) { _vertical = vertical; }
    float Normalized() const { return _max > _min ? (_value - _min) / (_max - _min) : 0.0f; }
    void SetFill(Handle<Object> fill) { _fill = fill; }
    void SetHandle(Handle<Object> handle) { _handle = handle; }
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }

    void OnEnable() override { Show(); }
    void OnPointerDown(PointerEvent& event) override;
    bool WantsDrag() const override { return true; }
    void OnDrag(PointerEvent& event) override;

  private:
    void Set(float value, bool notify);
    void FollowPointer(const PointerEvent& event);
    void Show();

    float _value = 0.0f;
    float _min = 0.0f;
    float _max = 1.0f;
    bool _whole = false;
    bool _vertical = false;
    bool _interactable = true;
    Handle<Object> _fill;
    Handle<Object> _handle;
};

}  // namespace lb
