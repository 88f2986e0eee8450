/*
 * Opens the room's boxes one tap at a time and ends the game when none is left closed. A touch
 * must begin and end on the same closed box; FinishHittingBox then marks it open, plays its
 * effects and reports its slot through OnBoxNodeComplete. The pointing hand and its idle timer run
 * beside this: a touch on a closed box stops both, and its release starts the timer again. Init
 * has to come before PlaceBoxes, which hands slots to the boxes Init collected. A skip reports and
 * opens the boxes that are still closed, then ends without waiting.
 */
#include "rooms/minigame/BrokenRoomUnboxSet.h"

#include <algorithm>
#include <cmath>

#include "engine/input/HitShape.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/World.h"
#include "engine/skeleton/ClipAnimator.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/tween/Tweens.h"
#include "framework/random/ExtensionsClass.h"
#include "framework/sound/SoundManager.h"
#include "framework/tips/TextTips.h"
#include "framework/ui/BaseUIPanel.h"
#include "framework/ui/VTImage.h"

namespace lb {
namespace {
// A room change shorter than this counts as no wait at all.
constexpr float kFloatTolerance = 1e-4f;
// These names must match the clip and the children in the box's template; PlayOpened passes over a
// child that is not found.
constexpr const char* kOpenClip = "Open";
constexpr const char* kBurstChild = "Burst";
constexpr const char* kShineChild = "Shine";
}  // namespace

// A box.

void UnboxInfo::Open() {
    _isOpened = true;
}

bool UnboxInfo::HitTest(glm::vec2 world) const {
    return BrokenActivity::HitTest(GetObject(), world);
}

void UnboxInfo::Describe(ComponentFields<UnboxInfo>& f) {
    f.Field("itemNodeID", &UnboxInfo::SetItemNodeID);
}

const ComponentRegistrar<UnboxInfo> kUnboxInfo("UnboxInfo", &UnboxInfo::Describe);

// The game.

void BrokenRoomUnboxSet::Describe(ComponentFields<BrokenRoomUnboxSet>& f) {
    BrokenActivity::DescribeFrame(f);
    f.Field("guide", &BrokenRoomUnboxSet::_guide);
}

const ComponentRegistrar<BrokenRoomUnboxSet> kBrokenRoomUnboxSet("BrokenRoomUnboxSet", &BrokenRoomUnboxSet::Describe);

void BrokenRoomUnboxSet::Init(float scale) {
    BrokenActivity::Init(scale);
    _activityType = lb::ActivityType::Scene;
    RemoveAfterEnd(kRemoveAfterEndSeconds);
    if (VTImage* shadow = _shadowLayer.Get()) {
        shadow->GetObject().SetActive(false);
    }
    if (Object* container = Container()) {
        container->SetLocalScale2D(glm::vec2(_fitScale));
    }
    std::vector<UnboxInfo*> boxes;
    // Collected once, in the order the search returns them; PlaceBoxes relies on that order to
    // pair boxes with slots.
    GetObject().GetAllInChildren(boxes, true);
    _boxs.assign(boxes.begin(), boxes.end());
    if (Skeleton* hand = _guide.Get()) {
        hand->GetObject().SetActive(false);
    }
}

void BrokenRoomUnboxSet::PlaceBoxes(const std::vector<std::pair<int, glm::vec2>>& slots) {
    std::vector<Handle<UnboxInfo>> kept;
    for (std::size_t i = 0; i < _boxs.size(); ++i) {
        UnboxInfo* box = _boxs[i].Get();
        if (!box) {
            continue;
        }
        // Box i takes slot i. With four boxes and two slots, boxes 0 and 1 are kept, while 2 and 3
        // are hidden and leave the list. They must leave it, because HasOpenedAllBox would
        // otherwise wait for boxes that cannot be tapped.
        if (i < slots.size()) {
            box->SetItemNodeID(slots[i].first);
            box->GetObject().SetLocalPosition2D(slots[i].second);
            kept.push_back(_boxs[i]);
        } else {
            box->GetObject().SetActive(false);
        }
    }
    _boxs = std::move(kept);
}

void BrokenRoomUnboxSet::StartGame() {
    BrokenActivity::StartGame();
    _updateInput = true;
    StartGuide();
}

bool BrokenRoomUnboxSet::IsGuideShown() const {
    Skeleton* hand = _guide.Get();
    return hand && hand->GetObject().ActiveSelf();
}

bool BrokenRoomUnboxSet::HasOpenedAllBox() const {
    // A box whose object is gone counts as opened, so it cannot hold up the end; an empty list
    // counts as finished.
    return std::all_of(_boxs.begin(), _boxs.end(), [](const Handle<UnboxInfo>& b) { return !b || b->IsOpened(); });
}

// The hand.

void BrokenRoomUnboxSet::StartGuide() {
    Skeleton* hand = _guide.Get();
    if (!hand) {
        return;
    }
    // A target already chosen is kept; otherwise one is drawn at random from the closed boxes.
    // EndGuide clears the target, so the hand may point at another box next time.
    if (!_guideTarget) {
        std::vector<UnboxInfo*> closed;
        for (const auto& box : _boxs) {
            if (box && !box->IsOpened()) {
                closed.push_back(box.Get());
            }
        }
        _guideTarget = Handle<UnboxInfo>(ExtensionsClass::GetRandomItem(closed));
    }
    UnboxInfo* target = _guideTarget.Get();
    if (!target) {
        return;
    }
    Object& object = hand->GetObject();
    object.SetActive(true);
    // World coordinates put the hand on the box even when the two have different parents.
    object.SetWorldPosition(target->GetObject().WorldPosition());
    hand->SetAnimation(kClickClip, true);
}

void BrokenRoomUnboxSet::EndGuide() {
    if (Skeleton* hand = _guide.Get()) {
        hand->GetObject().SetActive(false);
        _guideTarget = {};
    }
}

void BrokenRoomUnboxSet::StartGuideTimer() {
    // A running timer is left alone, not started over; whoever wants a full new wait calls
    // EndGuideTimer first, as OnTouchBegan does.
    if (_timer) {
        return;
    }
    // Owned by the game: it ends with it.
    _timer = GetWorld().Timers().After(
        this, kGuideIdleSeconds,
        [this] {
            // Forgets the fired timer, so that the next StartGuideTimer does not take it for a
            // running one.
            _timer = {};
            StartGuide();
        },
        Clock::Real);
}

void BrokenRoomUnboxSet::EndGuideTimer() {
    _timer.Stop();
    _timer = {};
}

// Tapping.

UnboxInfo* BrokenRoomUnboxSet::HitBox(glm::vec2 world) const {
    // Only this game's boxes: a finished game elsewhere in the room is never hit.
    for (const auto& handle : _boxs) {
        UnboxInfo* box = handle.Get();
        if (box && box->GetObject().ActiveInHierarchy() && box->HitTest(world)) {
            return box;
        }
    }
    return nullptr;
}

bool BrokenRoomUnboxSet::OnTouchBegan(const Touch& touch) {
    // A box still held in _currentHitBox blocks new touches as well as a finger that is down;
    // FinishHittingBox or a release elsewhere clears it.
    if (_following || _currentHitBox) {
        return false;
    }
    UnboxInfo* box = HitBox(touch.world);
    if (!box || box->IsOpened()) {
        return false;
    }
    _currentHitBox = Handle<UnboxInfo>(box);
    EndGuide();
    EndGuideTimer();
    _currentTouch = touch.id;
    _following = true;
    return true;
}

void BrokenRoomUnboxSet::OnTouchEnded(const Touch& touch) {
    if (!_following || touch.id != _currentTouch) {
        return;
    }
    // Must come before FinishHittingBox: when the last box opens, that method stops the timer
    // again, directly or through EndGame. Started afterwards, the timer would outlast the last
    // tap.
    StartGuideTimer();
    UnboxInfo* box = HitBox(touch.world);
    // Sliding off the box, or onto another one, before lifting leaves both closed.
    if (box && !box->IsOpened() && box == _currentHitBox.Get()) {
        FinishHittingBox(*box);
    } else {
        _currentHitBox = {};
    }
    _following = false;
    _currentTouch = -1;
}

void BrokenRoomUnboxSet::OnTouchCancelled(const Touch& touch) {
    OnTouchEnded(touch);
}

void BrokenRoomUnboxSet::PlayOpened(UnboxInfo& box) {
    SoundManager::PlayEffect(SoundEffect::ElementBox);
    if (Object* burst = box.GetObject().Find(kBurstChild)) {
        if (auto* particles = burst->Get<ParticleSystem>()) {
            particles->Restart();
        }
    }
    if (Object* shine = box.GetObject().Find(kShineChild)) {
        shine->SetActive(false);
    }
    if (auto* animator = box.GetObject().Get<ClipAnimator>()) {
        animator->Play(kOpenClip);
    }
}

void BrokenRoomUnboxSet::FinishHittingBox(UnboxInfo& box) {
    // The box is marked open before anything else, so the check for the last box below already
    // counts it.
    box.Open();
    PlayOpened(box);
    const float wait = OnBoxNodeComplete ? OnBoxNodeComplete(box.ItemNodeID()) : 0.0f;
    _currentHitBox = {};
    if (!HasOpenedAllBox()) {
        return;
    }
    // Only the last box's answer delays the end. With an answer of 0 the game ends at once; with
    // 0.8 it ends 0.8 seconds later, with input and both panels off in the meantime.
    if (!OnBoxNodeComplete || std::abs(wait) < kFloatTolerance) {
        EndGame(true);
        return;
    }
    _updateInput = false;
    for (BaseUIPanel* panel : {_topUI.Get(), _bottomUI.Get()}) {
        if (panel) {
            panel->Unable();
        }
    }
    EndGuide();
    EndGuideTimer();
    GetWorld().Timers().After(this, wait, [this] { EndGame(true); });
}

// End.

void BrokenRoomUnboxSet::EndGame(bool notSkip) {
    if (!MarkEnding()) {
        return;
    }
    EndFrame(notSkip);
    // The hand and its timer are stopped here too, since a skip can end the game while either is
    // active.
    EndGuide();
    EndGuideTimer();
}

void BrokenRoomUnboxSet::SkipButtonAction() {
    if (Ending()) {
        return;
    }
    BrokenActivity::SkipButtonAction();
    for (const auto& handle : _boxs) {
        UnboxInfo* box = handle.Get();
        // Boxes opened by tapping have already been reported, so they are left out and no slot is
        // reported twice. The answered times are ignored.
        if (box && !box->IsOpened()) {
            if (OnBoxNodeComplete) {
                OnBoxNodeComplete(box->ItemNodeID());
            }
            box->Open();
            PlayOpened(*box);
        }
    }
    EndGame(false);
}

}  // namespace lb
