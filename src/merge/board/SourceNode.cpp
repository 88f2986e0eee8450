/*
 * Shows a producer's state through three parts: a turning shimmer, an energy mark and a recharge
 * dial. InitItemNode picks the state from the item, and a one-second timer then keeps the item's
 * count going until it is full. Tick switches the view from charging to ready, while DidSpawnItem
 * switches it back when a drop leaves the source unable to spawn. Views are pooled, so OnRecycle
 * has to undo whatever the set-up and the timer started.
 */
#include "merge/board/SourceNode.h"

#include "engine/assets/Assets.h"
#include "engine/scene/World.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/tween/Tweens.h"
#include "framework/sound/SoundManager.h"
#include "merge/board/BoxNode.h"
#include "merge/board/MergeClock.h"
#include "merge/core/items/SourceItemData.h"

namespace lb::merge {

namespace {
constexpr float kMarkInset = 0.45f;
// Time for one full turn of the glint, which makes 60 degrees a second.
constexpr float kIdleTurnSeconds = 6.0f;
}  // namespace

// Does its work once per view; later calls return at once. Children already in the container are
// reused, and the glint is built only when there is none.
void ProducerIdle::Find(Object& container, const char* twinkles) {
    if (_object) {
        return;
    }
    Object* found = container.Find("IdleAnimation");
    if (!found) {
        found = &container.AddChild("IdleAnimation");
        VTSprite& glint = VTSprite::CreateWithAtlasName("Items-Indicator-Ready", "Glint", found);
        glint.SetOrder(ItemNode::BgOrder);
        // Must start inactive: Show takes an active object as already shown and would never start
        // the turn.
        found->SetActive(false);
    }
    if (auto* node = found->Get<VTNode>()) {
        node->SetOrder(ItemNode::AnimationOrder);
    }
    _object = found;
    // The twinkles are optional. Without the skeleton library or the asset, _twinkles stays empty
    // and Show and Hide work with the glint alone.
    if (twinkles && SkeletonLibrary::HasInstance() && Assets::HasInstance() && Assets::Instance().Exists(twinkles)) {
        Object& sparkle = container.AddChild("Twinkles");
        sparkle.GetOrAdd<VTNode>().SetOrder(ItemNode::AnimationOrder);
        sparkle.Add<SkeletonAnimation>().SetDataAddress(twinkles);
        sparkle.SetActive(false);
        _twinkles = &sparkle;
    }
}

void ProducerIdle::Show() {
    if (!_object || _object->ActiveSelf()) {
        return;
    }
    _object->SetActive(true);
    _object->SetRotation(0.0f);
    // Each loop is a whole turn, so it ends at the angle where it began and repeats without a
    // jump.
    RotateTo(_object, -360.0f, kIdleTurnSeconds, RotateMode::Relative).Ease(Ease::Linear).Loops(-1).RealTime();
    if (_twinkles) {
        _twinkles->SetActive(true);
        if (auto* skeleton = _twinkles->Get<SkeletonAnimation>()) {
            skeleton->SetAnimation("Idle", true);
        }
    }
}

void ProducerIdle::Hide() {
    if (!_object) {
        return;
    }
    // The turn loops forever, so it is killed here; otherwise the next Show would add a second one
    // on top.
    KillTweens(_object.Get());
    _object->SetActive(false);
    if (_twinkles) {
        _twinkles->SetActive(false);
    }
}

bool ProducerIdle::IsShown() const {
    return _object && _object->ActiveSelf();
}

void SetUpProducerParts(ItemNode& view, ProducerIdle& idle, Handle<MergeClock>& clock) {
    Object* container = view.Container();
    if (container) {
        idle.Find(*container,
                  dynamic_cast<BoxNode*>(&view) ? ProducerIdle::kBoxTwinkles : ProducerIdle::kSourceTwinkles);
        if (!clock) {
            Object* found = container->Find("MergeClock");
            clock = found && found->Get<MergeClock>() ? found->Get<MergeClock>() : &MergeClock::Create(*container);
            clock->SetOrder(ItemNode::AnimationOrder);
        }
    }
    if (clock) {
        clock->Init();
        // The dial reads the item the view shows now, so a pooled view never shows its earlier item's time.
        std::weak_ptr<ItemData> weak = view.GetItemData();
        std::weak_ptr<ItemHost> host = view.Host();
        // Weak pointers keep this callback from holding the item or its host alive. Once either is
        // gone, the dial reads zero.
        clock->OnGetRemainSeconds = [weak, host]() -> double {
            auto item = weak.lock();
            auto h = host.lock();
            return item && h ? item->CoolRemainTime(*h) : 0.0;
        };
    }
}

SourceItemData* SourceNode::Source() const {
    return dynamic_cast<SourceItemData*>(_item.get());
}

void SourceNode::InitItemNode() {
    SetUpProducerParts(*this, _idle, _clock);
    SourceItemData* source = Source();
    if (source && source->IsBubble()) {
        _idle.Hide();
        if (_clock) {
            _clock->Dismiss();
        }
        HideEnergy();
    } else if (source && _host) {
        // The count is brought up to date first, so the state chosen below reflects the time that
        // has passed.
        source->UpdateCounting(*_host);
        if (!source->IsSpawnLevel() || source->IsLocked()) {
            IndicateUnable();
        } else if (source->CanSpawn(*_host)) {
            IndicateIdle();
        } else {
            IndicateCharging(false);
        }
        // Listeners from an earlier set-up are dropped, so anyone who wants the event must
        // subscribe after this.
        OnChargeToMinCap.Clear();
        CheckUpdateTime();
    }
    ItemNode::InitItemNode();
}

void SourceNode::UpdateItemSprite(const std::string& spriteName) {
    ItemNode::UpdateItemSprite(spriteName);
    SourceItemData* source = Source();
    if (source && _host && source->IsSpawnLevel() && !source->IsLocked() && !source->IsBubble() &&
        source->CanSpawn(*_host)) {
        ShowEnergy();
    } else {
        HideEnergy();
    }
}

void SourceNode::ShowEnergy() {
    SourceItemData* source = Source();
    // Auto sources never get the mark, so for them IndicateIdle shows the shimmer alone.
    if (!source || source->IsAuto() || !Container()) {
        return;
    }
    EnsureSprite(_energyMark, *Container(), "EnergyMark", "Items-Indicator-Power", {kMarkInset, -kMarkInset},
                 IndicatorOrder);
}

void SourceNode::HideEnergy() {
    HideSprite(_energyMark);
}

bool SourceNode::IsEnergyShown() const {
    return _energyMark && _energyMark->GetObject().ActiveSelf();
}

void SourceNode::ShowClock(bool animated) {
    SourceItemData* source = Source();
    if (_clock && source) {
        _clock->Show(static_cast<float>(source->TotalCoolTime()), animated);
    }
}

void SourceNode::HideClock() {
    if (_clock) {
        _clock->Dismiss();
    }
}

void SourceNode::IndicateUnable() {
    _idle.Hide();
    HideClock();
    HideEnergy();
}

void SourceNode::IndicateIdle() {
    _idle.Show();
    HideClock();
    ShowEnergy();
}

void SourceNode::IndicateCharging(bool animated) {
    ShowClock(animated);
    _idle.Hide();
    HideEnergy();
}

// The timer depends on full capacity, not on whether the source can spawn. A source that is ready
// but not yet full keeps counting behind its shimmer.
void SourceNode::CheckUpdateTime() {
    SourceItemData* source = Source();
    if (!source || source->IsMaxCapacity()) {
        StopUpdateTime();
    } else {
        StartUpdateTime();
    }
}

void SourceNode::StartUpdateTime() {
    // A running timer is resumed rather than replaced, so repeated calls never leave two of them
    // ticking.
    if (_timer.IsRunning()) {
        _timer.Resume();
        return;
    }
    _timer = GetWorld().Timers().Every(
        this, 1.0f, [this] { Tick(); }, kRepeatForever, Clock::Real);
}

void SourceNode::StopUpdateTime() {
    _timer.Stop();
    _timer = {};
}

void SourceNode::Tick() {
    SourceItemData* source = Source();
    if (!source || !_host) {
        StopUpdateTime();
        return;
    }
    // Read before UpdateCounting, which can end the charge; comparing before and after is how the
    // change is noticed.
    const bool wasCharging = !source->CanSpawn(*_host);
    if (!source->UpdateCounting(*_host)) {
        return;
    }
    // Passes on the tick that ends the charge. On the next tick the source can already spawn, so
    // wasCharging is false and the sound and the event are not repeated.
    if (wasCharging && source->IsMoreThanMinCap()) {
        SoundManager::PlayEffect(SoundEffect::MergeSourceAvailable);
        _idle.Show();
        HideClock();
        ShowEnergy();
        OnChargeToMinCap.Raise();
    }
    if (source->IsMaxCapacity()) {
        StopUpdateTime();
    }
}

void SourceNode::DidSpawnItem() {
    SourceItemData* source = Source();
    if (!source || !_host) {
        return;
    }
    source->DidSpawnItem(*_host);
    // A one-time source has no recharge to show, so neither the timer nor the dial is started.
    if (source->IsOneTime()) {
        return;
    }
    StartUpdateTime();
    // The dial appears only when this drop used up what was ready; a source that can still spawn
    // keeps its shimmer while the timer refills it.
    if (!source->CanSpawn(*_host)) {
        IndicateCharging(true);
    }
}

void SourceNode::OnRecycle() {
    ItemNode::OnRecycle();
    HideEnergy();
    _idle.Hide();
    HideClock();
    // A pooled view must not go on ticking, and the listeners cleared next must not hear about the
    // item it shows later.
    StopUpdateTime();
    OnChargeToMinCap.Clear();
    if (_clock) {
        _clock->OnRecycle();
    }
}

}  // namespace lb::merge
