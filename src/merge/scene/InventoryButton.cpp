/*
 * Shows the bag's reminder and runs the bag picture that opens while an item is held over the
 * button. The picture comes from the animation pool on first use and is then kept, hidden between
 * uses. Opening, closing and swallowing share one tween slot, _animationSeq, so each ends the one
 * before it. _currentTime holds the planned length of the running opening or closing, from which
 * ResumeDuration works out how long the way back takes.
 */
#include "merge/scene/InventoryButton.h"

#include <algorithm>
#include <cmath>

#include "data/DataManager.h"
#include "data/user/UserData.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "framework/animation/AnimationPools.h"
#include "merge/core/save/InventoryData.h"
#include "merge/core/save/MergeData.h"

namespace lb::merge {

namespace {
constexpr float kHelpBounce = 1.12f;
constexpr float kHelpSeconds = 0.45f;
}  // namespace

void InventoryButton::Reload() {
    if (!_help) {
        _help = GetObject().Find("Help");
    }
    auto user = DataManager::Instance() ? DataManager::CurrentUser() : nullptr;
    auto merge = user ? user->MergeData() : nullptr;
    const bool remind = merge && merge->GetInventoryData().CanShowReminder;
    if (Object* help = _help.Get()) {
        help->SetActive(remind);
        // Reload may run again while the reminder is up; the bounce already going is kept instead
        // of a second one being started on the same object.
        if (remind && !_helpBounce.IsActive()) {
            _helpBounce =
                ScaleTo(help, kHelpBounce, kHelpSeconds).Loops(-1, LoopType::Yoyo).Ease(Ease::InOutSine).RealTime();
        } else if (!remind) {
            _helpBounce.Kill();
        }
    }
}

bool InventoryButton::IsPointerInside(float x, float y) const {
    const glm::vec2 at = GetObject().WorldPosition();
    const glm::vec2 size = GetObject().SizeDelta();
    // The position is taken as the button's centre and the size is in layout units, 100 to a world
    // unit: a width of 160 reaches 160 / 200 = 0.8 to either side.
    return std::abs(x - at.x) <= size.x / (2.0f * kUnitsPerWorld) &&
           std::abs(y - at.y) <= size.y / (2.0f * kUnitsPerWorld);
}

float InventoryButton::ResumeDuration() const {
    // A turn half done is undone in the time it took so far: the bag never jumps.
    if (!_animationSeq.IsActive()) {
        return _totalAnimTime;
    }
    // The running tween is taken to go the other way, so opening and closing should alternate. An
    // opening of 0.266 s turned back after 0.1 s closes in 0.266 - (0.266 - 0.1) = 0.1 s; reopened
    // 0.04 s into that, it needs 0.266 - (0.1 - 0.04) = 0.206 s. During the put-in sequence
    // _currentTime is 0, and the clamp holds the result at the full time.
    return std::clamp(_totalAnimTime - (_currentTime - _animationSeq.Elapsed()), 0.0f, _totalAnimTime);
}

void InventoryButton::StartShowAnimation() {
    if (!_animation) {
        AnimationPools* pools = AnimationPools::Instance();
        AnimationNode* node = pools ? pools->Spawn(AnimationType::MergeBackpack) : nullptr;
        if (!node) {
            return;
        }
        node->GetObject().SetParent(&GetObject(), false);
        node->GetObject().SetLocalPosition2D({0.0f, 0.0f});
        node->GetObject().SetLocalScale({0.0f, 0.0f, 1.0f});
        node->GetObject().SetActive(true);
        node->PlaySpineGraphic("Preview", {}, true, false);
        _animation = node;
    }
    // Taken before the kill, because it reads the elapsed time of the tween that is about to end.
    const float duration = ResumeDuration();
    _animationSeq.Kill();
    AnimationNode* node = _animation.Get();
    // The picture is hidden only after a finished closing or a put-in, so a bag caught halfway
    // keeps playing without a restart.
    if (!node->GetObject().ActiveSelf()) {
        node->GetObject().SetActive(true);
        node->PlaySpineGraphic("Preview", {}, true, false);
    }
    _currentTime = duration;
    _animationSeq = ScaleTo(&node->GetObject(), 1.0f, duration).Ease(Ease::OutSine).RealTime().OnComplete(this, [this] {
        _currentTime = 0.0f;
    });
}

void InventoryButton::CancelShowAnimation() {
    AnimationNode* node = _animation.Get();
    if (!node) {
        return;
    }
    const float duration = ResumeDuration();
    _animationSeq.Kill();
    _currentTime = duration;
    Handle<Object> bag = &node->GetObject();
    _animationSeq = ScaleTo(bag, 0.0f, duration).Ease(Ease::OutSine).RealTime().OnComplete(this, [this, bag] {
        _currentTime = 0.0f;
        if (bag) {
            bag->SetActive(false);
        }
    });
}

void InventoryButton::PlayPutInAnimation() {
    _animationSeq.Kill();
    _currentTime = 0.0f;
    AnimationNode* node = _animation.Get();
    Handle<Object> button = &GetObject();
    if (!node) {
        return;
    }
    const float d = node->GetAnimationDuration("PutIn");
    Handle<Object> bag = &node->GetObject();
    // The drop may come while the bag is still opening, so it is brought to full size at once.
    bag->SetLocalScale({1.0f, 1.0f, 1.0f});
    node->PlaySpineGraphic("PutIn", {}, false, false);
    // The button swells for as long as the bag swallows, then the bag is hidden and the button
    // settles within 0.25 s. The bag is the button's child and grows with it.
    _animationSeq = Sequence(this)
                        .Append(ScaleTo(button, 1.2f, d).Ease(Ease::OutSine))
                        .Then([bag] {
                            if (bag) {
                                bag->SetActive(false);
                            }
                        })
                        .Append(ScaleTo(button, 0.95f, 0.15f).Ease(Ease::InSine))
                        .Append(ScaleTo(button, 1.0f, 0.1f).Ease(Ease::InSine))
                        .RealTime();
}

bool InventoryButton::IsReminderShown() const {
    return _help && _help->ActiveSelf();
}

bool InventoryButton::IsBackpackShown() const {
    return _animation && _animation->GetObject().ActiveSelf();
}

float InventoryButton::BackpackScale() const {
    return _animation ? _animation->GetObject().LocalScale().x : 0.0f;
}

namespace {
const ComponentRegistrar<InventoryButton> kInventoryButton("InventoryButton", [](ComponentFields<InventoryButton>& f) {
    f.Field("onClick", &InventoryButton::SetOperation);
});
}  // namespace

}  // namespace lb::merge
