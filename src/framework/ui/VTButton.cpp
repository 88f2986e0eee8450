/*
 * Turns pointer events into a click and drives the look that goes with it. A press sets
 * _isPointerDown and calls Selected, which swaps pictures and shrinks the node; leaving, releasing
 * or disabling goes back through Unselected. The click arrives as a separate event and ends in
 * Activate, which raises OnClickedEvent and then runs the bound operation. ShowAction and
 * HiddenAction hold _interactable false while their sequences run, so the button takes no new
 * press meanwhile. The toggle variant leaves taps to the engine's toggle and reaches Activate
 * through its value changes.
 */
#include "framework/ui/VTButton.h"

#include "engine/assets/Assets.h"
#include "engine/assets/SpriteAtlases.h"
#include "engine/core/CallbackScope.h"
#include "engine/scene/OpacityGroup.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/SpriteImage.h"
#include "engine/ui/Toggle.h"
#include "framework/ui/UiSound.h"

namespace lb {
namespace {

SpritePtr SpriteNamed(std::string_view name) {
    if (name.empty() || !Assets::HasInstance()) {
        return nullptr;
    }
    return Assets::Instance().Atlases().Find(name);
}

// A picture child that exists but holds no sprite counts as no picture, so the button never swaps
// to a blank image.
bool HasSprite(const VTImage* image) {
    return image && image->Sprite();
}

void Show(VTImage* image, bool shown) {
    if (image) {
        image->SetActive(shown);
    }
}

}  // namespace

void VTButton::OnCreate() {
    GetObject().EnsureRect();
    GetObject().GetOrAdd<NodePointerForwarder>();
}

void VTButton::SetEnabled(bool enabled) {
    _enabled = enabled;
    // _enabled is already updated here, so the Unselected call picks pictures for the new state.
    if (!enabled && _isPointerDown) {
        // A press cut short by disabling ends here; the release would be ignored and leave it shrunk.
        _isPointerDown = false;
        Unselected();
    }
    // Needed even after the branch above: Unselected returns early when the pointer had already
    // left the button, and no press may have been running at all.
    UpdateImageVisibility();
}

// The original scale is the resting size that press feedback and pop-in return to. With 2.0 a
// pressed button shrinks to 2.0 * 0.92 = 1.84.
void VTButton::SetOriginalScale(float scale) {
    _originalScale = scale;
    OnOriginalScaleSet(scale);
    SetScale(scale);
}

// Looks the child up by name only while the handle is empty. A missing child leaves the handle
// empty, so one added later is still found by the next call.
VTImage* VTButton::ChildImage(Handle<VTImage>& cache, const char* name) const {
    if (!cache) {
        if (Object* child = GetObject().Find(name)) {
            cache = Handle<VTImage>(child->Get<VTImage>());
        }
    }
    return cache.Get();
}

VTImage* VTButton::NormalImage() const {
    return ChildImage(_normalImage, kNormalImage);
}

VTImage* VTButton::SelectedImage() const {
    return ChildImage(_selectedImage, kSelectedImage);
}

VTImage* VTButton::DisabledImage() const {
    return ChildImage(_disabledImage, kDisabledImage);
}

// The active flag applies only to a child made here; one found by name keeps the visibility it
// has. The normal picture starts shown, the other two hidden until a state asks for them.
VTImage& VTButton::EnsureChildImage(Handle<VTImage>& cache, const char* name, bool active) {
    if (VTImage* existing = ChildImage(cache, name)) {
        return *existing;
    }
    VTImage& image = VTImage::Create(name, &GetObject());
    image.SetActive(active);
    cache = Handle<VTImage>(&image);
    return image;
}

void VTButton::Init(std::string_view normal, std::string_view selected, std::string_view disabled) {
    // Names that give no sprite are skipped rather than passed on, because the setters would
    // create a picture child even for a null sprite.
    if (SpritePtr s = SpriteNamed(normal)) {
        SetNormalImage(std::move(s));
    }
    if (SpritePtr s = SpriteNamed(selected)) {
        SetSelectedImage(std::move(s));
    }
    if (SpritePtr s = SpriteNamed(disabled)) {
        SetDisabledImage(std::move(s));
    }
}

void VTButton::SetNormalImage(SpritePtr sprite) {
    VTImage& image = EnsureChildImage(_normalImage, kNormalImage, true);
    image.SetSprite(std::move(sprite));
    // The size is read after SetSprite, which has just updated the image's content size. A null
    // sprite leaves that size as it was.
    SetContentSize(image.ContentSize());
    GetObject().EnsureRect();
    GetObject().SetSize(image.ContentSize());
}

void VTButton::SetSelectedImage(SpritePtr sprite) {
    EnsureChildImage(_selectedImage, kSelectedImage, false).SetSprite(std::move(sprite));
}

void VTButton::SetDisabledImage(SpritePtr sprite) {
    EnsureChildImage(_disabledImage, kDisabledImage, false).SetSprite(std::move(sprite));
}

void VTButton::OnPointerDown(PointerEvent&) {
    if (IsLive() && _enabled && _interactable) {
        _isPointerDown = true;
        Selected();
    }
}

void VTButton::OnPointerUp(PointerEvent&) {
    // Interactability is not asked: a press that began before the button turned inert still ends.
    if (IsLive() && _enabled && _isPointerDown) {
        _isPointerDown = false;
        Unselected();
    }
}

void VTButton::OnPointerEnter(PointerEvent&) {
    // Reached when a held pointer slides back on. _isPointerDown survives an exit, so the pressed
    // look returns; a pointer that was not pressed on this button changes nothing.
    if (IsLive() && _enabled && _interactable && _isPointerDown) {
        Selected();
    }
}

void VTButton::OnPointerExit(PointerEvent&) {
    if (IsLive() && _enabled && _interactable && _isPointerDown) {
        // Only the look ends here. The press itself stays open until the release or a disable.
        Unselected();
    }
}

void VTButton::OnCloned(const CloneMap& map) {
    VTNode::OnCloned(map);
    _operation.Remap(map);
}

void VTButton::OnPointerClick(PointerEvent& event) {
    // event.interactable is checked for pointer clicks only; Activate repeats the button's own
    // conditions for callers that come from code.
    if (!IsLive() || !_enabled || !_interactable || !event.interactable) {
        return;
    }
    // The sound belongs to the tap, not to Activate, so a click raised from code is silent.
    if (!_mute) {
        UiSound::Play(SoundEffect::Button);
    }
    Activate();
}

void VTButton::Selected() {
    // The guard keeps a repeated call, such as an enter during a press that is already shown, from
    // restarting the scale tween.
    if (_isSelected) {
        return;
    }
    _isSelected = true;
    // Without a selected sprite the current picture stays, and the shrink alone marks the press.
    if (HasSprite(SelectedImage())) {
        Show(NormalImage(), false);
        Show(SelectedImage(), true);
        Show(DisabledImage(), false);
    }
    ScaleFeedback(_originalScale * kSelectedScale);
}

void VTButton::Unselected() {
    if (!_isSelected) {
        return;
    }
    _isSelected = false;
    UpdateImageVisibility();
    ScaleFeedback(_originalScale);
}

void VTButton::ScaleFeedback(float to) {
    if (_clickTransition != ClickTransition::Scale) {
        return;
    }
    // The previous feedback tween is ended first, so a quick press and release never leaves two
    // tweens writing the same scale.
    _selectedAction.Kill();
    _selectedAction = ScaleTo(Handle<Object>(&GetObject()), to, kSelectSeconds).RealTime();
}

// Picks the resting pictures: the disabled one only when the button is disabled and that picture
// has a sprite, otherwise the normal one. The selected picture is hidden in both cases, so this
// must not run while the pressed look should stay.
void VTButton::UpdateImageVisibility() {
    if (!_enabled && HasSprite(DisabledImage())) {
        Show(NormalImage(), false);
        Show(DisabledImage(), true);
    } else {
        Show(NormalImage(), true);
        Show(DisabledImage(), false);
    }
    Show(SelectedImage(), false);
}

void VTButton::Activate() {
    if (!IsLive() || !_enabled || !_interactable) {
        return;
    }
    // A listener may end the button or the popup it sits in (DestroyNow waits for this call): its bound operation
    // then no longer runs.
    CallbackScope running(this);
    if (OnClickedEvent.Raise()) {
        _operation();
    }
}

void VTButton::StopSelectedAction() {
    _selectedAction.Kill();
    SetScale(_originalScale);
}

void VTButton::ShowAction() {
    if (_showSequence.IsActive()) {
        return;
    }
    // A pop-out still under way gives place to the pop-in, so at most one of the two sequences is
    // active.
    _dismissSequence.Kill();
    _dismissSequence = {};
    SetActive(true);
    _interactable = false;
    SetScale(0.0f);
    SetOpacity(0.0f);
    Handle<Object> self(&GetObject());
    // The fade (0.2 s) is joined to the scale (0.25 s), so both start together and the final step
    // runs after the longer one. The scale target is read now; changing the original scale later
    // does not redirect a running pop-in.
    _showSequence = Sequence(this)
                        .Append(ScaleTo(self, _originalScale, kShowSeconds).Ease(Ease::OutBack))
                        .Join(FadeTo(self, 1.0f, kShowFadeSeconds).Ease(Ease::Linear))
                        .Then([this] {
                            _showSequence = {};
                            _interactable = true;
                        })
                        .RealTime();
}

void VTButton::HiddenAction() {
    // A button already hidden, by itself or by an ancestor, is left alone, its own active flag
    // included.
    if (_dismissSequence.IsActive() || !GetObject().ActiveInHierarchy()) {
        return;
    }
    _showSequence.Kill();
    _showSequence = {};
    _interactable = false;
    Handle<Object> self(&GetObject());
    _dismissSequence = Sequence(this)
                           .Append(ScaleTo(self, 0.0f, kHideSeconds).Ease(Ease::OutSine))
                           .Join(FadeTo(self, 0.0f, kHideFadeSeconds).Ease(Ease::Linear))
                           .Then([this] {
                               _dismissSequence = {};
                               _interactable = true;
                               // Deactivation waits until the tweens are over, so the shrink stays
                               // visible. Scale and opacity remain 0 afterwards; ShowAction brings
                               // them back.
                               SetActive(false);
                           })
                           .RealTime();
}

void VTButton::StopAllActions() {
    // Both states are read before anything is killed, because they decide which end state is
    // applied below.
    bool hiding = _dismissSequence.IsActive();
    bool showing = _showSequence.IsActive();
    VTNode::StopAllActions();
    _selectedAction.Kill();
    _dismissSequence.Kill();
    _showSequence.Kill();
    _dismissSequence = {};
    _showSequence = {};
    if (hiding) {
        SetScale(0.0f);
        SetOpacity(0.0f);
        _interactable = true;
        SetActive(false);
    }
    if (showing) {
        SetScale(_originalScale);
        SetOpacity(1.0f);
        _interactable = true;
    }
}

// The toggle component is added on first use, even through const calls such as IsOn.
lb::Toggle& VTToggleButton::GetToggle() const {
    if (!_toggle) {
        _toggle = Handle<lb::Toggle>(&GetObject().GetOrAdd<lb::Toggle>());
    }
    return *_toggle;
}

// Unlike the button's picture getters, this one creates a missing child, so it always has an image
// to return. A new child starts hidden; SwitchOn or SwitchOff decides what is seen.
VTImage& VTToggleButton::OnImage() {
    if (!_onImage) {
        Object* child = GetObject().Find(kOnImage);
        VTImage* image = child ? child->Get<VTImage>() : nullptr;
        if (!image) {
            image = &VTImage::Create(kOnImage, &GetObject());
            image->SetActive(false);
        }
        _onImage = Handle<VTImage>(image);
    }
    return *_onImage;
}

VTImage& VTToggleButton::OffImage() {
    if (!_offImage) {
        Object* child = GetObject().Find(kOffImage);
        VTImage* image = child ? child->Get<VTImage>() : nullptr;
        if (!image) {
            image = &VTImage::Create(kOffImage, &GetObject());
            image->SetActive(false);
        }
        _offImage = Handle<VTImage>(image);
    }
    return *_offImage;
}

bool VTToggleButton::IsOn() const {
    return GetToggle().IsOn();
}

void VTToggleButton::SetIsOn(bool on) {
    GetToggle().SetIsOnSilently(on);
    if (on) {
        SwitchOn();
    } else {
        SwitchOff();
    }
}

void VTToggleButton::Init() {
    // The look is applied before subscribing, so this first pass raises no click.
    SetIsOn(IsOn());
    GetToggle().OnValueChanged.Add(this, &VTToggleButton::ValueChanged);
}

// The value changes first, so click listeners already read the new state from IsOn. On a disabled
// button the look still changes, but Activate raises nothing.
void VTToggleButton::Switch(bool on) {
    SetIsOn(on);
    Activate();
}

void VTToggleButton::SwitchOn() {
    OnImage().SetActive(true);
    OffImage().SetActive(false);
}

void VTToggleButton::SwitchOff() {
    OnImage().SetActive(false);
    OffImage().SetActive(true);
}

void VTToggleButton::SetEnabled(bool enabled) {
    VTButton::SetEnabled(enabled);
    // The toggle receives taps itself, so it has to be switched together with the button's own
    // flag.
    GetToggle().SetInteractable(enabled);
}

void VTToggleButton::ValueChanged(bool on) {
    // Every change is heard, muted or not.
    UiSound::Play(SoundEffect::Button);
    SetIsOn(on);
    Activate();
}

namespace {

// Shared by both registrations so their templates accept the same fields. Values go through the
// setters, so "enabled" also updates the pictures and "originalScale" resizes the node at once.
template <class T>
void ButtonFields(ComponentFields<T>& f) {
    f.Enum("clickTransition", &T::SetClickTransition,
           {{"None", ClickTransition::None}, {"Scale", ClickTransition::Scale}})
        .Field("mute", &T::SetMute)
        .Field("originalScale", &T::SetOriginalScale)
        .Field("enabled", &T::SetEnabled)
        .Field("onClick", &T::SetOperation);
}

const ComponentRegistrar<VTButton> kVTButton("VTButton", [](ComponentFields<VTButton>& f) { ButtonFields(f); });
const ComponentRegistrar<VTToggleButton> kVTToggleButton("VTToggleButton",
                                                         [](ComponentFields<VTToggleButton>& f) { ButtonFields(f); });

}  // namespace
}  // namespace lb
