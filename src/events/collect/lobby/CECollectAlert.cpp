/*
 * Runs the popup as one timed chain. Create builds it through Init, SetCollect stores where the
 * items land, PlayShowAnimation grows them and sets the timer that calls Dismiss, and
 * PlayDismissAnimation flies them off. SetCollect has to come before the dismissal, which reads
 * the point and scale; without it the field defaults are used. In a double reward RunDoubleAction
 * plays within the show time and changes the label, while _count keeps the plain number.
 * OnCollectDidFinished is raised on arrival, ahead of AlertDidDismiss.
 */
#include "events/collect/lobby/CECollectAlert.h"

#include <fmt/format.h>

#include "economy/views/SpriteInPlace.h"
#include "engine/scene/OpacityGroup.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "events/collect/CollectEventData.h"
#include "events/collect/lobby/CEProgressButton.h"
#include "framework/animation/AnimationPools.h"
#include "framework/skeleton/VTSkeleton.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/BuildAlert.h"
#include "framework/ui/VTImage.h"

namespace lb {
namespace {

constexpr float kStartScale = 0.3f;
constexpr float kGrowSeconds = 0.6f;
constexpr float kStampWait = 0.9f;
constexpr float kJumpHeight = 200.0f;
constexpr float kJumpSeconds = 0.36f;
constexpr float kArriveScale = 0.54f;

// Gives an empty handle when the root, the child or its component is absent, so the code below
// tests each handle before use.
template <class T>
Handle<T> Bind(Object* root, const char* path) {
    Object* found = root ? root->Find(path) : nullptr;
    return Handle<T>(found ? found->Get<T>() : nullptr);
}

void Hide(VTSkeletonGraphic* skeleton) {
    if (skeleton) {
        skeleton->GetObject().SetActive(false);
    }
}

}  // namespace

CECollectAlert* CECollectAlert::Create(int count, bool isDouble) {
    return BuildAlert<CECollectAlert>(kAddress, {kAtlas}, [&](auto& alert) { alert.Init(count, isDouble); });
}

void CECollectAlert::LoadResources() {
    LoadSpriteAtlas(kAtlas);
}

void CECollectAlert::Init(int count, bool isDouble) {
    VTAlertBase::Init();
    // With the back key and outside taps off, the timer set in PlayShowAnimation is what closes
    // the popup.
    AlertOptions().KeyBackCloseAlert = false;
    AlertOptions().TouchOutsideClose = false;
    _count = count;
    _isDouble = isDouble;
    _doubled = false;
    Object* container = Container() ? &Container()->GetObject() : nullptr;
    // Looked up once per instance; the code after this block runs on each Init and undoes what the
    // last showing left behind.
    if (!_bound) {
        _bound = true;
        _showLight = Bind<VTSkeletonGraphic>(container, "ShowLight");
        _collectNode = Handle<Object>(container ? container->Find("CollectNode") : nullptr);
        _collectIcon = Bind<VTImage>(container, "CollectNode/Icon");
        _collectCount = Bind<VTText>(container, "CollectNode/Count");
        _doubleLight = Bind<VTSkeletonGraphic>(container, "DoubleLight");
        _doubleReward = Handle<Object>(container ? container->Find("DoubleReward") : nullptr);
        if (_doubleReward) {
            // Saved before any jump moves the stamp; RunDoubleAction puts it back here at each
            // start.
            _doubleRewardPosition = _doubleReward->LocalPosition2D();
        }
        _collectLight = Bind<VTSkeletonGraphic>(container, "CollectLight");
    }
    events::CollectEventData* record = CEProgressButton::PlayerRecord();
    // The sprite name ends in the theme's number, so a type with value 2 takes "CECollectAlert-2".
    // With no theme the template's picture stays.
    if (record && record->EventType() != events::CollectEventType::None && _collectIcon) {
        SetSpriteInPlace(*_collectIcon, fmt::format("CECollectAlert-{}", static_cast<int>(record->EventType())));
    }
    if (_collectCount) {
        _collectCount->SetTextString(std::to_string(count));
        // The dismissal fades the count and the light to 0, so a popup shown again would lack them
        // without this reset.
        _collectCount->GetObject().GetOrAdd<OpacityGroup>().SetAlpha(1.0f);
    }
    if (_showLight) {
        _showLight->GetObject().GetOrAdd<OpacityGroup>().SetAlpha(1.0f);
    }
    Hide(_doubleLight.Get());
    if (_doubleReward) {
        _doubleReward->SetActive(false);
    }
    Hide(_collectLight.Get());
}

void CECollectAlert::SetCollect(glm::vec2 position, float fitScale) {
    _collectPosition = position;
    // The items sit inside the scaled container, so its scale is divided out: a target scale of
    // 0.9 in a container at 1.2 gives 0.75. The container scale must not be 0.
    _fitScale = fitScale / AlertContainerScale();
}

void CECollectAlert::PlayShowAnimation(AlertAnimation) {
    ShowShadowLayer();
    if (_showLight) {
        _showLight->GetObject().SetActive(true);
        _showLight->SetAnimation("Show", false);
        _showLight->AddAnimation("Idle", true, 0.0f);
    }
    if (_collectNode) {
        Object& node = *_collectNode;
        // Alpha, position and scale all end changed after a flight, so the node is put back before
        // it grows.
        node.GetOrAdd<OpacityGroup>().SetAlpha(1.0f);
        node.SetLocalPosition2D({0.0f, 0.0f});
        node.SetLocalScale2D(glm::vec2(kStartScale));
        ScaleTo(_collectNode, 1.0f, kGrowSeconds).Ease(Ease::OutBack).RealTime();
    }
    SoundManager::PlayEffect(SoundEffect::CECollectTargetShow);
    if (_isDouble) {
        RunDoubleAction();
    }
    // The double time must outlast RunDoubleAction: the stamp lands after 1.83 s and is gone at
    // 1.95 s, well inside the 2.4 s.
    GetWorld().Timers().After(this, _isDouble ? kDoubleSeconds : kPlainSeconds, [this] { Dismiss(); });
    AlertDidShow();
}

// Stamps the items and doubles the number on landing. Without a DoubleReward node it returns
// early, leaving the plain count and _doubled false.
void CECollectAlert::RunDoubleAction() {
    if (!_doubleReward) {
        return;
    }
    Object& stamp = *_doubleReward;
    Handle<Object> handle = _doubleReward;
    stamp.SetActive(true);
    stamp.SetLocalPosition2D(_doubleRewardPosition);
    stamp.GetOrAdd<OpacityGroup>().SetAlpha(0.0f);
    stamp.SetLocalScale2D(glm::vec2(0.0f));
    // The jump ends where DoubleLight stands, so stamp and flash meet; without that light it ends
    // at the container's origin.
    const glm::vec2 flash = _doubleLight ? _doubleLight->GetObject().LocalPosition2D() : glm::vec2(0.0f);
    // The steps before the landing add up to 0.9 + 0.06 + 0.06 + 0.12 + 0.15 + 0.15 + 0.03 + 0.36
    // = 1.83 s. Joined steps add no time.
    Sequence(this)
        .AppendInterval(kStampWait)
        .Append(FadeTo(handle, 1.0f, 0.06f).Ease(Ease::OutSine))
        .Join(ScaleTo(handle, 1.0f, 0.06f).Ease(Ease::OutSine))
        .Append(ScaleTo(handle, glm::vec2(1.2f, 0.8f), 0.06f).Ease(Ease::InOutSine))
        .Append(ScaleTo(handle, glm::vec2(0.8f, 1.2f), 0.12f).Ease(Ease::InOutSine))
        .Append(ScaleTo(handle, glm::vec2(1.1f, 0.9f), 0.15f).Ease(Ease::InOutSine))
        .Append(ScaleTo(handle, glm::vec2(1.0f), 0.15f).Ease(Ease::InOutSine))
        .AppendInterval(0.03f)
        .Append(JumpTo(handle, flash, kJumpHeight, 1, kJumpSeconds).Ease(Ease::InOutSine))
        .Then([this] {
            SoundManager::PlayEffect(SoundEffect::CECollectTargetLand);
            _doubled = true;
            if (_collectCount) {
                _collectCount->SetTextString(std::to_string(_count * 2));
            }
            if (_doubleLight) {
                _doubleLight->GetObject().SetActive(true);
                _doubleLight->SetAnimation("Show", false);
            }
            if (_collectNode) {
                // A sequence of its own, so the items' squash overlaps the stamp's fade instead of
                // delaying it.
                Sequence(this)
                    .Append(ScaleTo(_collectNode, glm::vec2(1.15f, 0.85f), 0.12f).Ease(Ease::Linear))
                    .Append(ScaleTo(_collectNode, glm::vec2(1.0f), 0.12f).Ease(Ease::Linear))
                    .RealTime();
            }
        })
        .Append(FadeTo(handle, 0.0f, 0.12f).Ease(Ease::OutSine))
        .Join(ScaleTo(handle, 0.0f, 0.12f).Ease(Ease::OutSine))
        .RealTime();
}

void CECollectAlert::PlayDismissAnimation(AlertAnimation) {
    DismissShadowLayer();
    if (!_collectNode) {
        // With nothing to fly the event is still raised, so listeners waiting for the arrival can
        // go on.
        OnCollectDidFinished.Raise();
        GetWorld().Timers().After(
            this, 0.1f, [this] { AlertDidDismiss(); }, Clock::Real);
        return;
    }
    Object& node = *_collectNode;
    const glm::vec2 start = node.LocalPosition2D();
    // The target is a world point but the path is in the container's space, so it is converted
    // here. Without a container the items shrink in place.
    const glm::vec2 end = Container() ? Container()->GetObject().WorldToLocal(_collectPosition) : start;
    // The control points make the items leave sideways and arrive vertically. From (0, 0) to
    // (-600, 400), c1 is (-420, 0) and c2 is (-600, 280).
    const glm::vec2 c1{start.x - 0.7f * (start.x - end.x), start.y};
    const glm::vec2 c2{end.x, start.y + 0.7f * (end.y - start.y)};
    CurvePtr curve = AnimationCurvePools::Instance() ? AnimationCurvePools::Instance()->CollectRewardCurve : nullptr;
    auto path = PathTo(_collectNode, {PathSegment{end, c1, c2}}, kFlySeconds);
    if (curve) {
        path.Ease(curve);
    } else {
        path.Ease(Ease::InOutSine);
    }
    if (_showLight) {
        FadeTo(Handle<Object>(&_showLight->GetObject()), 0.0f, 0.2f).Ease(Ease::OutSine).RealTime();
    }
    // The count fades in the first 0.2 s of the 0.5 s flight, so the icon lands without its
    // number.
    if (_collectCount) {
        FadeTo(Handle<Object>(&_collectCount->GetObject()), 0.0f, 0.2f).Ease(Ease::OutSine).RealTime();
    }
    Sequence(this)
        .Append(path)
        .Join(ScaleTo(_collectNode, _fitScale * kArriveScale, kFlySeconds).Ease(Ease::InOutSine))
        .Then([this, end] {
            // Raised at the moment of landing, while the flash and the fade are still to come; the
            // popup itself ends about 0.6 s later.
            OnCollectDidFinished.Raise();
            if (_collectLight) {
                Object& flash = _collectLight->GetObject();
                flash.SetLocalPosition2D(end);
                flash.SetLocalScale2D(glm::vec2(_fitScale));
                flash.SetActive(true);
                _collectLight->SetAnimation("Show", false);
            }
        })
        .Append(FadeTo(_collectNode, 0.0f, 0.1f).Ease(Ease::OutSine))
        .AppendInterval(0.5f)
        .Then([this] { AlertDidDismiss(); })
        .RealTime();
}

void CECollectAlert::OnRecycle() {
    VTAlertBase::OnRecycle();
    // Drops the listeners of this showing, which would otherwise be called again when the instance
    // is reused.
    OnCollectDidFinished.Clear();
}

// Reads the number back from the label, so it follows what is on screen: a count of 5 gives 10
// only once the stamp has landed. It is 0 without a label.
int CECollectAlert::ShownCount() const {
    return _collectCount ? std::atoi(_collectCount->TextString().c_str()) : 0;
}

// True from the stamp's landing on, not from the start of a double reward.
bool CECollectAlert::IsDoubleShown() const {
    return _doubled;
}

namespace {
const ComponentRegistrar<CECollectAlert> kCECollectAlert("CECollectAlert");
}  // namespace

}  // namespace lb
