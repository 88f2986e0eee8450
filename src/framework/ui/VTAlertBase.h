#pragma once
// The base of every popup: a full-screen shadow (0.7) with the content in a child "Container". It shows
// inside a scene's popup node or another popup with an animation on real time, takes input only once fully
// shown, closes by its close button, the back key or a tap outside the container, hands over to a pushed
// popup and comes back, and ends itself: back to its pool or destroyed, its atlases released.

#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Event.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "framework/assets/VTResLoader.h"
#include "framework/core/VTEventKeyboard.h"
#include "framework/ui/NodePointer.h"
#include "framework/ui/VTImage.h"

namespace lb {

class IAPTransaction;
class OpacityGroup;
class VTAlertBase;

enum class AlertAnimation : int { None = 0, ScaleUp = 1, FromTop = 2 };

struct VTAlertOptions {
    bool KeyBackCloseAlert = true;
    bool TouchOutsideClose = true;
    // The container's resting position, taken from the template.
    glm::vec2 AlertOffset{0.0f};
    // No sound when the popup starts to show.
    bool Mute = false;
};

// Where ended popups go back to wait; the application registers the pools. Recycle answers false when the
// popup's kind has no pool or its pool is full, and the popup is then destroyed.
class AlertRecycler {
  public:
    virtual ~AlertRecycler() = default;
    static AlertRecycler* Instance();
    static void SetInstance(AlertRecycler* recycler);
    virtual bool Recycle(VTAlertBase& alert) = 0;
};

// The store's observer as popups share it: it is registered while at least one selling popup listens, so
// that one popup closing never cuts off another that is still open.
class AlertStoreObserver {
  public:
    virtual ~AlertStoreObserver() = default;
    static AlertStoreObserver* Instance();
    static void SetInstance(AlertStoreObserver* observer);

    void Add(VTAlertBase& alert);
    void Remove(VTAlertBase& alert);
    std::size_t ListenerCount() const;
    // From the store, on the main thread: passed to every listening popup.
    void PricesCompleted();
    void PurchaseCompleted(const IAPTransaction& transaction);
    void PurchaseFailed(int productId, int errorCode);

  protected:
    // The first listener arrived, the last one left.
    virtual void Register() = 0;
    virtual void Unregister() = 0;
    // Asked after registering: start a price request unless prices are known or one is under way.
    virtual void RequestPricesIfNeeded() {}

  private:
    std::vector<Handle<VTAlertBase>> LiveListeners();
    std::vector<Handle<VTAlertBase>> _listeners;
};

class VTAlertBase : public VTNode, public NodePointerTarget, public IKeyboardEvent {
  public:
    static constexpr float ShowActionDuration = 0.4f;
    static constexpr float DismissActionDuration = 0.25f;
    static constexpr float AlertContainerScaleForPad = 0.8f;
    static constexpr float AlertRoleScaleForPad = 0.9f;
    static constexpr float kShadowOpacity = 0.7f;
    // A press that moved further than this (screen pixels) is no tap outside.
    static constexpr float kTapSlopPixels = 5.0f;
    static constexpr const char* kShadowLayer = "ShadowLayer";
    static constexpr const char* kContainer = "Container";

    VTAlertBase() = default;
    VTAlertBase(const VTAlertBase&) = delete;  // made from templates, never copied with its object

    int Type() const { return _type; }
    void SetType(int type) { _type = type; }
    VTImage* ShadowLayer() const { return _shadowLayer.Get(); }
    VTNode* Container() const { return _container.Get(); }
    bool IsPushBack() const { return static_cast<bool>(_pushAlert); }
    VTAlertBase* ParentAlert() const { return _parentAlert.Get(); }
    void SetParentAlert(VTAlertBase* parent) { _parentAlert = Handle<VTAlertBase>(parent); }
    bool IsFromPush() const { return static_cast<bool>(_parentAlert); }
    AlertAnimation Animation() const { return _animation; }
    void SetAnimation(AlertAnimation animation) { _animation = animation; }
    VTAlertOptions& AlertOptions() { return _alertOptions; }
    bool IsShowing() const { return _isShowing; }
    bool IsDismissing() const { return _isDismissing; }
    bool IsDidShow() const { return _isDidShow; }
    bool IsEnabled() const { return _isEnabled; }

    void OnCreate() override;
    void OnEnable() override { EnableKeyboard(); }
    void OnDisable() override { DisableKeyboard(); }
    void OnDestroy() override;

    // One-time set-up from the template; kept across reuse from a pool.
    virtual void Init();
    // Back to the pool: the event lists are emptied.
    virtual void OnRecycle();
    // Subclasses load their atlases here with LoadSpriteAtlas (into ResLoader()); released by UnloadResources.
    virtual void LoadResources() {}
    void LoadSpriteAtlas(std::string_view address) { _resLoader.LoadSpriteAtlasAsset(address); }
    VTResLoader& ResLoader() { return _resLoader; }
    virtual void UnloadResources();
    virtual float AlertShadowOpacity() const { return kShadowOpacity; }
    virtual float AlertContainerScale() const;
    virtual void SetEnabled(bool enabled);

    void ShowInNode(VTNode* node);
    void ShowInNode(VTNode* node, AlertAnimation animation);
    virtual void ShowInNode(Object* parent, AlertAnimation animation);
    void Dismiss() { Dismiss(_animation); }
    virtual void Dismiss(AlertAnimation animation);
    virtual void PushAlert(VTAlertBase* alert);
    virtual void PopAlert();
    virtual void CloseButtonAction();
    virtual void DismissAlert();
    virtual void AlertDidShow();
    virtual void AlertDidDismiss();
    virtual void PlayShowAnimation(AlertAnimation animation);
    virtual void PlayDismissAnimation(AlertAnimation animation);
    void ShowShadowLayer();
    void DismissShadowLayer();
    // Shows the template's picture of the VTRawImageWebp at the path under the container; nothing otherwise.
    void LoadWebpTexture(std::string_view webpImageKey);
    // In world units, as touches arrive.
    virtual bool IsTouchInside(glm::vec2 world) const;

    void OnPointerClick(PointerEvent& event) override;
    virtual void OnAlertClicked() {}
    virtual void OnAlertClickedInside() {}
    virtual void OnAlertClickedOutside();
    bool OnKeyBackClicked() override;

    void EnableKeyboard();
    void DisableKeyboard();
    // The store's callbacks reach this popup while it listens; counted, never registered twice.
    void AddIAPListener();
    void RemoveIAPListener();
    bool IsIAPListener() const { return _registerIAPListener; }
    virtual void RequestPricesCompleted() {}
    virtual void PurchaseCompleted(const IAPTransaction&) {}
    virtual void PurchaseFailed(int /*productId*/, int /*errorCode*/) {}

    Event<VTAlertBase*> OnAlertWillShow;
    Event<VTAlertBase*> OnAlertDidShow;
    Event<VTAlertBase*> OnAlertWillDismiss;
    Event<VTAlertBase*> OnAlertDidDismiss;

  private:
    float ContainerHeight() const;
    // The texts of the container keep their resting size on screen through a show or dismiss animation of its
    // scale, so that they are laid out once rather than at every size the animation passes.
    void HoldTextSizes(float restScale);
    void ReleaseTextSizes();
    void FadeShadow(float to, float seconds, CurvePtr curve, Ease fallback);

    int _type = 0;
    Handle<VTImage> _shadowLayer;
    Handle<VTNode> _container;
    Handle<OpacityGroup> _containerCanvasGroup;
    VTResLoader _resLoader;
    bool _didInited = false;
    bool _isEnabled = true;
    bool _isShowing = false;
    bool _isDismissing = false;
    bool _isDidShow = false;
    bool _isReturnShow = false;  // this show brings the popup back from one it pushed
    bool _keyboardEnabled = false;
    Handle<VTAlertBase> _pushAlert;
    Handle<VTAlertBase> _parentAlert;
    AlertAnimation _animation = AlertAnimation::ScaleUp;
    VTAlertOptions _alertOptions;
    bool _registerIAPListener = false;
    TweenRef _shadowTween;
};

}  // namespace lb
