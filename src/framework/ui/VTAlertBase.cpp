/*
 * Drives a popup from set-up through showing, shown, dismissing and ended, and passes store
 * results on to the popups that listen. ShowInNode and Dismiss each start an animation whose last
 * step calls AlertDidShow or AlertDidDismiss; the flags _isShowing and _isDismissing refuse a
 * second start in between. A set _pushAlert turns a dismissal into a hand-over and the next show
 * into a return, and _parentAlert tells the pushed popup whom to bring back. Input is off from the
 * start of a show until AlertDidShow, and again from Dismiss on.
 */
#include "framework/ui/VTAlertBase.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/CallbackScope.h"
#include "engine/core/Diagnostics.h"
#include "engine/scene/OpacityGroup.h"
#include "engine/scene/ScreenSpace.h"
#include "engine/scene/World.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Label.h"
#include "framework/animation/AnimationPools.h"
#include "framework/ui/UiSound.h"
#include "framework/ui/VTDeviceUtil.h"
#include "framework/ui/VTRawImageWebp.h"

namespace lb {
namespace {

// The instances the running application registered.
constinit AlertRecycler* g_recycler = nullptr;
constinit AlertStoreObserver* g_store = nullptr;

// How far the FromTop style overshoots its rest, and the times of its legs.
constexpr float kDropOvershoot = 30.0f;
constexpr float kDropBounce = 7.5f;
constexpr float kDropFirstSeconds = 0.2f;
constexpr float kDropLegSeconds = 0.15f;
constexpr float kLiftFirstSeconds = 0.1f;
constexpr float kLiftSeconds = 0.2f;
// A breath after the dismissal, so that its last frame is drawn before the popup ends.
constexpr float kDismissTailSeconds = 0.01f;

// Gives null when no pools are registered; Eased then takes its built-in ease, so popups animate
// with or without the pools.
CurvePtr PoolCurve(CurvePtr AnimationCurvePools::*member) {
    AnimationCurvePools* curves = AnimationCurvePools::Instance();
    return curves ? curves->*member : nullptr;
}

template <class B>
B Eased(B builder, CurvePtr curve, Ease fallback) {
    return curve ? builder.Ease(std::move(curve)) : builder.Ease(fallback);
}

}  // namespace

AlertRecycler* AlertRecycler::Instance() {
    return g_recycler;
}

void AlertRecycler::SetInstance(AlertRecycler* recycler) {
    g_recycler = recycler;
}

AlertStoreObserver* AlertStoreObserver::Instance() {
    return g_store;
}

void AlertStoreObserver::SetInstance(AlertStoreObserver* observer) {
    g_store = observer;
}

// Prunes the handles of destroyed popups, then returns a copy. The callbacks below walk that copy,
// so a popup may add or remove itself, or another, while being notified without upsetting the
// loop.
std::vector<Handle<VTAlertBase>> AlertStoreObserver::LiveListeners() {
    std::erase_if(_listeners, [](const Handle<VTAlertBase>& h) { return !h; });
    return _listeners;
}

void AlertStoreObserver::Add(VTAlertBase& alert) {
    // Taken after pruning and before the insertion, so that dead handles do not hide the fact that
    // this is the first live listener.
    bool wasEmpty = LiveListeners().empty();
    if (std::find(_listeners.begin(), _listeners.end(), Handle<VTAlertBase>(&alert)) != _listeners.end()) {
        return;
    }
    _listeners.emplace_back(&alert);
    if (wasEmpty) {
        Register();
    }
    // Asked for each newly added listener, not just the first; the observer itself decides whether
    // a request has to start.
    RequestPricesIfNeeded();
}

void AlertStoreObserver::Remove(VTAlertBase& alert) {
    auto before = _listeners.size();
    std::erase(_listeners, Handle<VTAlertBase>(&alert));
    // The size check keeps a popup that was not listening from triggering Unregister on an already
    // empty list.
    if (_listeners.size() != before && LiveListeners().empty()) {
        Unregister();
    }
}

// Counts live handles without pruning, since a const method may not change the list.
std::size_t AlertStoreObserver::ListenerCount() const {
    return static_cast<std::size_t>(
        std::count_if(_listeners.begin(), _listeners.end(), [](const Handle<VTAlertBase>& h) { return bool(h); }));
}

void AlertStoreObserver::PricesCompleted() {
    for (auto& h : LiveListeners()) {
        // Tested again although the list was just pruned: an earlier listener's callback may have
        // destroyed this popup.
        if (h) {
            h->RequestPricesCompleted();
        }
    }
}

void AlertStoreObserver::PurchaseCompleted(const IAPTransaction& transaction) {
    for (auto& h : LiveListeners()) {
        if (h) {
            h->PurchaseCompleted(transaction);
        }
    }
}

void AlertStoreObserver::PurchaseFailed(int productId, int errorCode) {
    for (auto& h : LiveListeners()) {
        if (h) {
            h->PurchaseFailed(productId, errorCode);
        }
    }
}

void VTAlertBase::OnCreate() {
    GetObject().EnsureRect();
    GetObject().GetOrAdd<NodePointerForwarder>();
}

void VTAlertBase::OnDestroy() {
    // A popup destroyed by a scene load must not stay a store listener or hold its atlases.
    RemoveIAPListener();
    DisableKeyboard();
    UnloadResources();
    VTNode::OnDestroy();
}

// Runs its body once in the popup's life. ShowInNode calls it again on every show, also after
// reuse from a pool, and the flag then leaves the atlases and the measured resting position alone.
void VTAlertBase::Init() {
    if (_didInited) {
        return;
    }
    LoadResources();
    Object& object = GetObject();
    object.EnsureRect();
    SetContentSize({VTDeviceUtil::GetFitWinWidth(), VTDeviceUtil::DesignWinHeight});
    // Centred at the screen's size whatever the template's anchors: a stretched root would add this size to
    // its parent's and cover twice the screen.
    object.SetAnchorMin(glm::vec2(0.5f));
    object.SetAnchorMax(glm::vec2(0.5f));
    object.SetPivot(glm::vec2(0.5f));
    object.SetSizeDelta(ContentSize());
    object.SetAnchoredPosition(glm::vec2(0.0f));

    Object* shadow = object.Find(kShadowLayer);
    _shadowLayer = Handle<VTImage>(shadow ? shadow->Get<VTImage>() : nullptr);
    if (_shadowLayer) {
        _shadowLayer->SetOpacity(AlertShadowOpacity());
    } else {
        Diagnostics::Report(ProblemKind::BadContent, object.Path(), "a popup needs a \"ShadowLayer\" picture");
    }

    Object* container = object.Find(kContainer);
    if (!container) {
        container = &object.AddChild(kContainer);
        container->EnsureRect();
    }
    VTNode* node = container->Get<VTNode>();
    _container = Handle<VTNode>(node ? node : &container->Add<VTNode>());
    _container->SetScale(AlertContainerScale());
    // Must be read before any animation moves the container; FromTop later comes to rest at this
    // point.
    _alertOptions.AlertOffset = _container->Position2D();
    _containerCanvasGroup = Handle<OpacityGroup>(&container->GetOrAdd<OpacityGroup>());
    _didInited = true;
}

// Without this, listeners of the popup's previous use would be called in its next one. _didInited
// stays set, so the set-up is not repeated.
void VTAlertBase::OnRecycle() {
    OnAlertWillShow.Clear();
    OnAlertDidShow.Clear();
    OnAlertWillDismiss.Clear();
    OnAlertDidDismiss.Clear();
}

void VTAlertBase::UnloadResources() {
    _resLoader.UnloadAllRes();
}

void VTAlertBase::LoadWebpTexture(std::string_view webpImageKey) {
    Object* child = _container ? _container->GetObject().Find(webpImageKey) : nullptr;
    if (VTRawImageWebp* picture = child ? child->Get<VTRawImageWebp>() : nullptr) {
        picture->LoadWebpTexture();
    }
}

float VTAlertBase::AlertContainerScale() const {
    return VTDeviceUtil::IsPadResolution() ? AlertContainerScaleForPad : 1.0f;
}

// The flag and the group work together: the group governs input to the container's content, while
// the flag is what the close button, the click handler and the back key test.
void VTAlertBase::SetEnabled(bool enabled) {
    _isEnabled = enabled;
    if (_containerCanvasGroup) {
        _containerCanvasGroup->SetBlocksInput(enabled);
    }
}

void VTAlertBase::ShowInNode(VTNode* node) {
    if (node) {
        ShowInNode(node, _animation);
    }
}

void VTAlertBase::ShowInNode(VTNode* node, AlertAnimation animation) {
    if (node) {
        ShowInNode(&node->GetObject(), animation);
    }
}

// Serves both a first show and the return of a popup that had made way. The return is recognised
// by _pushAlert still being set; it keeps its place under its parent and raises neither
// OnAlertWillShow nor OnAlertDidShow. A call during a running show or dismissal does nothing.
void VTAlertBase::ShowInNode(Object* parent, AlertAnimation animation) {
    if (!parent || _isDismissing || _isShowing) {
        return;
    }
    // Only the base's one-time set-up, for a popup shown without its Init: a subclass's Init (rows, lists,
    // subscriptions) belongs to its Create and must not run a second time here.
    VTAlertBase::Init();
    // A listener may end the popup (DestroyNow included, which waits for this call): then nothing is left to show.
    CallbackScope running(this);
    // Set before the event is raised, so a listener that calls ShowInNode or Dismiss on this popup
    // is turned away by their guards.
    _isShowing = true;
    // Remembered for the whole animation: the pushed popup may be destroyed meanwhile, and
    // IsPushBack would then answer false in AlertDidShow.
    _isReturnShow = IsPushBack();
    if (_isReturnShow) {
        SetActive(true);
        EnableKeyboard();
    } else {
        if (!OnAlertWillShow.Raise(this)) {
            return;
        }
        GetObject().SetParent(parent, false);
        GetObject().SetActive(true);
        GetObject().SetAsLastSibling();
    }
    SetEnabled(false);
    PlayShowAnimation(animation);
}

float VTAlertBase::ContainerHeight() const {
    return _container ? _container->GetObject().Size().y : 0.0f;
}

// Without a container, or with None, the popup counts as shown at once, with no sound and no
// shadow fade. Otherwise AlertDidShow runs as the last step of the sequence.
void VTAlertBase::PlayShowAnimation(AlertAnimation animation) {
    if (!_container || (animation != AlertAnimation::ScaleUp && animation != AlertAnimation::FromTop)) {
        AlertDidShow();
        return;
    }
    if (!_alertOptions.Mute) {
        UiSound::Play(SoundEffect::AlertShow);
    }
    ShowShadowLayer();
    Handle<Object> container(&_container->GetObject());
    // A leftover tween on the container would keep writing its position, scale or alpha against
    // the new animation.
    KillTweens(container.Get());
    if (animation == AlertAnimation::ScaleUp) {
        _containerCanvasGroup->SetAlpha(0.0f);
        // Comes before the scale drops to one half, so the texts are held for the resting scale.
        // The container then grows from 0.5 to 1.0, or to 0.8 at pad resolution.
        HoldTextSizes(AlertContainerScale());
        _container->SetScale(0.5f);
        Sequence(this)
            .Append(Eased(ScaleTo(container, AlertContainerScale(), ShowActionDuration),
                          PoolCurve(&AnimationCurvePools::AlertShowScale), Ease::OutBack))
            .Join(Eased(FadeTo(container, 1.0f, ShowActionDuration), PoolCurve(&AnimationCurvePools::AlertShowOpacity),
                        Ease::OutQuad))
            .Then([this] {
                ReleaseTextSizes();
                AlertDidShow();
            })
            .RealTime();
        return;
    }
    glm::vec2 rest = _alertOptions.AlertOffset;
    // Half of both heights puts the container just above the content area when both are centred:
    // at 800 and 1280 high, its centre starts at 1040 and its lower edge at 640, the top edge. It
    // then falls 30 below its rest, rises 7.5 above it and settles, in 0.5 seconds altogether.
    float above = ContainerHeight() / 2.0f + ContentHeight() / 2.0f;
    _container->SetPosition2D({rest.x, above});
    Sequence(this)
        .Append(MoveTo(container, {rest.x, rest.y - kDropOvershoot}, kDropFirstSeconds).Ease(Ease::InSine))
        .Append(MoveTo(container, {rest.x, rest.y + kDropBounce}, kDropLegSeconds).Ease(Ease::InOutSine))
        .Append(MoveTo(container, rest, kDropLegSeconds).Ease(Ease::OutSine))
        .Then([this] { AlertDidShow(); })
        .RealTime();
}

void VTAlertBase::HoldTextSizes(float restScale) {
    if (!_container) {
        return;
    }
    std::vector<Label*> labels;
    _container->GetObject().GetAllInChildren<Label>(labels, true);
    Handle<Object> container(&_container->GetObject());
    for (Label* label : labels) {
        label->HoldSizeAt(container, restScale);
    }
}

// Undoes HoldTextSizes. AlertDidDismiss calls it after every kind of dismissal, including those
// that held nothing.
void VTAlertBase::ReleaseTextSizes() {
    if (!_container) {
        return;
    }
    std::vector<Label*> labels;
    _container->GetObject().GetAllInChildren<Label>(labels, true);
    for (Label* label : labels) {
        label->ReleaseSize();
    }
}

// The previous fade is killed first, so that a show and a dismissal never drive the opacity
// together. The getter and setter hold a handle to the picture and do nothing once it is gone.
void VTAlertBase::FadeShadow(float to, float seconds, CurvePtr curve, Ease fallback) {
    _shadowTween.Kill();
    Handle<VTImage> shadow = _shadowLayer;
    auto get = [shadow] { return shadow ? shadow->Opacity() : 0.0f; };
    auto set = [shadow](const float& v) {
        if (shadow) {
            shadow->SetOpacity(v);
        }
    };
    _shadowTween = Eased(FloatTo(this, get, set, to, seconds), std::move(curve), fallback).RealTime();
}

void VTAlertBase::ShowShadowLayer() {
    if (!_shadowLayer) {
        return;
    }
    _shadowTween.Kill();
    // While one popup makes way for another, the shadow appears at full strength at once.
    // DismissShadowLayer skips its fade under the same condition, so the scene behind does not
    // brighten and darken again at each hand-over.
    if (IsFromPush() || IsPushBack()) {
        _shadowLayer->SetOpacity(AlertShadowOpacity());
        return;
    }
    _shadowLayer->SetOpacity(0.0f);
    FadeShadow(AlertShadowOpacity(), ShowActionDuration, PoolCurve(&AnimationCurvePools::AlertShowOpacity),
               Ease::OutQuad);
}

void VTAlertBase::DismissShadowLayer() {
    if (_shadowLayer && !IsFromPush() && !IsPushBack()) {
        FadeShadow(0.0f, DismissActionDuration, PoolCurve(&AnimationCurvePools::AlertDismissOpacity), Ease::Linear);
    }
}

// The end of every show, animated or not. Clearing _pushAlert here makes the next Dismiss a real
// ending; left set, the popup would hide itself and show the pushed one again. It must not be
// cleared earlier, as ShowShadowLayer still reads it during a return.
void VTAlertBase::AlertDidShow() {
    bool returning = _isReturnShow;
    _isReturnShow = false;
    _pushAlert = {};
    _isShowing = false;
    _isDidShow = true;
    SetEnabled(true);
    if (!returning) {
        OnAlertDidShow.Raise(this);
    }
}

// Starts an ending or, with _pushAlert set, a hand-over. OnAlertWillDismiss is raised for a real
// ending only, since a popup that makes way will come back. Calls during a show or a dismissal are
// ignored, not queued.
void VTAlertBase::Dismiss(AlertAnimation animation) {
    if (_isDismissing || _isShowing) {
        return;
    }
    // A listener may end the popup (DestroyNow included, which waits for this call): then nothing is left to
    // animate.
    CallbackScope running(this);
    _isDismissing = true;
    _isDidShow = false;
    if (!IsPushBack() && !OnAlertWillDismiss.Raise(this)) {
        return;
    }
    SetEnabled(false);
    DisableKeyboard();
    PlayDismissAnimation(animation);
}

void VTAlertBase::PlayDismissAnimation(AlertAnimation animation) {
    if (!_container || (animation != AlertAnimation::ScaleUp && animation != AlertAnimation::FromTop)) {
        AlertDidDismiss();
        return;
    }
    DismissShadowLayer();
    Handle<Object> container(&_container->GetObject());
    KillTweens(container.Get());
    if (animation == AlertAnimation::ScaleUp) {
        // Held at the present scale, the one the texts were last shown at. The container then
        // shrinks to half its resting scale, 1.0 to 0.5 or 0.8 to 0.4 on a pad, while it fades.
        HoldTextSizes(_container->Scale2D().x);
        Sequence(this)
            .Append(Eased(ScaleTo(container, AlertContainerScale() * 0.5f, DismissActionDuration),
                          PoolCurve(&AnimationCurvePools::AlertDismissScale), Ease::InQuad))
            .Join(Eased(FadeTo(container, 0.0f, DismissActionDuration),
                        PoolCurve(&AnimationCurvePools::AlertDismissOpacity), Ease::Linear))
            .AppendInterval(kDismissTailSeconds)
            .Then([this] { AlertDidDismiss(); })
            .RealTime();
        return;
    }
    // Starts from where the container stands now, not from AlertOffset, so it does not jump if it
    // was moved since the show. It dips by 30, then leaves through the top in 0.3 seconds
    // altogether.
    glm::vec2 at = _container->Position2D();
    float above = ContainerHeight() / 2.0f + ContentHeight() / 2.0f;
    Sequence(this)
        .Append(MoveTo(container, {at.x, at.y - kDropOvershoot}, kLiftFirstSeconds).Ease(Ease::OutSine))
        .Append(MoveTo(container, {at.x, above}, kLiftSeconds).Ease(Ease::InSine))
        .Then([this] { AlertDidDismiss(); })
        .RealTime();
}

// Ends a dismissal in one of three ways: hide and show the pushed popup, return to the pool, or
// release the atlases and destroy the object. In the last two, a waiting parent is brought back
// first.
void VTAlertBase::AlertDidDismiss() {
    CallbackScope running(this);
    // Cleared before anything else, because ShowInNode refuses a dismissing popup: one that waits
    // hidden or in a pool could not be shown again.
    _isDismissing = false;
    ReleaseTextSizes();
    if (IsPushBack()) {
        // Made way for the pushed popup: wait, hidden, under the same parent.
        SetActive(false);
        Object* parent = GetObject().Parent();
        VTNode* parentNode = parent ? parent->Get<VTNode>() : nullptr;
        if (parentNode) {
            _pushAlert->ShowInNode(parentNode);
        }
        return;
    }
    // The popup that made way comes back where it waits.
    if (VTAlertBase* parent = _parentAlert.Get()) {
        // The parent still has its _pushAlert, so this show takes the return path. It comes back
        // with ScaleUp whatever its own animation is.
        if (Object* holder = parent->GetObject().Parent()) {
            parent->ShowInNode(holder, AlertAnimation::ScaleUp);
        }
    }
    // A pooled popup must not re-show a parent of an earlier life.
    _parentAlert = {};
    // A listener that destroyed the popup has ended it already: it must not reach its pool as well.
    if (!OnAlertDidDismiss.Raise(this)) {
        return;
    }
    // A pool that accepts the popup keeps it with its atlases loaded; they are released here only
    // when it is to be destroyed.
    if (AlertRecycler* pools = AlertRecycler::Instance(); pools && pools->Recycle(*this)) {
        return;
    }
    UnloadResources();
    GetObject().Destroy();
}

// Queues another popup behind this one. If A pushes B, A dismisses and hides, and AlertDidDismiss
// shows B in A's parent; when B ends, it shows A again through its parent handle. Does nothing
// while this popup is showing or dismissing.
void VTAlertBase::PushAlert(VTAlertBase* alert) {
    if (!alert || alert == this || _isShowing || _isDismissing) {
        return;
    }
    // Has to be set before Dismiss below, which reads it to tell a hand-over from an ending.
    _pushAlert = Handle<VTAlertBase>(alert);
    alert->SetParentAlert(this);
    // The next popup waits out of sight and out of reach, where it will show, until this one has made way: a
    // touch or a close before its show would leave both popups hidden, and the scene beneath waiting on them.
    alert->SetEnabled(false);
    alert->GetObject().SetActive(false);
    if (Object* holder = GetObject().Parent()) {
        alert->GetObject().SetParent(holder, false);
    }
    Dismiss(AlertAnimation::ScaleUp);
}

void VTAlertBase::PopAlert() {
    if (!_isShowing && !_isDismissing) {
        Dismiss();
    }
}

void VTAlertBase::CloseButtonAction() {
    if (_isEnabled) {
        DismissAlert();
    }
}

void VTAlertBase::DismissAlert() {
    if (IsFromPush()) {
        PopAlert();
    } else {
        Dismiss();
    }
}

// The point is taken into the container's own space, so its current scale and position count.
// Without a container every tap is outside.
bool VTAlertBase::IsTouchInside(glm::vec2 world) const {
    if (!_container) {
        return false;
    }
    const Object& container = _container->GetObject();
    return container.LocalRect().Contains(container.WorldToLocal(world));
}

// Sorts a click into inside or outside, then calls OnAlertClicked in either case. An outside
// release counts as a tap up to and including 5 pixels from the press: a move of (3, 4) closes,
// one of (4, 4), about 5.7, does not.
void VTAlertBase::OnPointerClick(PointerEvent& event) {
    if (_isShowing || _isDismissing || !_isEnabled) {
        return;
    }
    // Closing may destroy the popup (a listener of its dismissal); the click's last hook then has no popup.
    Handle<VTAlertBase> self(this);
    if (IsTouchInside(event.world)) {
        OnAlertClickedInside();
    } else {
        // Measured in screen pixels: a world-unit distance scaled back drifts past the bound.
        if (glm::length(event.screen - event.pressScreen) <= kTapSlopPixels) {
            OnAlertClickedOutside();
        }
    }
    if (self.IsLive()) {
        OnAlertClicked();
    }
}

void VTAlertBase::OnAlertClickedOutside() {
    if (_alertOptions.TouchOutsideClose) {
        DismissAlert();
    }
}

bool VTAlertBase::OnKeyBackClicked() {
    if (_isEnabled && _alertOptions.KeyBackCloseAlert) {
        CloseButtonAction();
    }
    // A popup always takes the key, so it never reaches what lies beneath.
    return true;
}

// Called by OnEnable and again by a returning show; the flag keeps the popup from being added
// twice. A popup on its way out is not added.
void VTAlertBase::EnableKeyboard() {
    if (!_keyboardEnabled && !_isDismissing) {
        VTEventKeyboard::AddListener(this);
        _keyboardEnabled = true;
    }
}

void VTAlertBase::DisableKeyboard() {
    if (_keyboardEnabled) {
        VTEventKeyboard::RemoveListener(this);
        _keyboardEnabled = false;
    }
}

void VTAlertBase::AddIAPListener() {
    AlertStoreObserver* store = AlertStoreObserver::Instance();
    // The flag is set only once a store exists, so a call made before one is registered can simply
    // be repeated later.
    if (_registerIAPListener || !store) {
        return;
    }
    _registerIAPListener = true;
    store->Add(*this);
}

void VTAlertBase::RemoveIAPListener() {
    if (!_registerIAPListener) {
        return;
    }
    // Cleared even when the store is already gone, so the popup can register with a later one.
    _registerIAPListener = false;
    if (AlertStoreObserver* store = AlertStoreObserver::Instance()) {
        store->Remove(*this);
    }
}

namespace {

// The cast picks the Dismiss overload without arguments, which closes with the popup's own
// animation.
const ComponentRegistrar<VTAlertBase> kVTAlertBase("VTAlertBase", [](ComponentFields<VTAlertBase>& f) {
    f.Field("type", &VTAlertBase::SetType)
        .Enum("animation", &VTAlertBase::SetAnimation,
              {{"None", AlertAnimation::None},
               {"ScaleUp", AlertAnimation::ScaleUp},
               {"FromTop", AlertAnimation::FromTop}})
        .Operation("CloseButtonAction", &VTAlertBase::CloseButtonAction)
        .Operation("Dismiss", static_cast<void (VTAlertBase::*)()>(&VTAlertBase::Dismiss));
});

}  // namespace
}  // namespace lb
