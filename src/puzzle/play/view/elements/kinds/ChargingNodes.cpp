/*
 * Shows kinds that build up a charge, take hits or change colour by playing clips named after the
 * state in their records. The record is updated before the clip is asked for, so methods read the
 * value after the step and work out the rest from it. One-shot clips usually queue a looping idle,
 * while clips that finish an element queue none. Views with a colour, count or direction set the
 * skin or flip on their skeleton before the base initialisation.
 */
#include "puzzle/play/view/elements/kinds/ChargingNodes.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/skeleton/Skeleton.h"
#include "puzzle/model/elements/kinds/ChargingElements.h"
#include "puzzle/model/elements/kinds/CollectingElements.h"
#include "puzzle/model/elements/kinds/ReleasingElements.h"
#include "puzzle/play/view/BoardEffects.h"

namespace lb {

namespace {

const ElementViewRegistrar<ElementCrystalBallNode> kCrystalBallView(ElementType::CrystalBall);
const ElementViewRegistrar<ElementJuicerNode> kJuicerView(ElementType::Juicer);
const ElementViewRegistrar<ElementFireTruckNode> kFireTruckView(ElementType::FireTruck);
const ElementViewRegistrar<ElementPlasmaNode> kPlasmaView(ElementType::Plasma);
const ElementViewRegistrar<ElementGlassNode> kGlassView(ElementType::Glass);
const ElementViewRegistrar<ElementToasterNode> kToasterView(ElementType::Toaster);
const ElementViewRegistrar<ElementSnowmanNode> kSnowmanView(ElementType::Snowman);
const ElementViewRegistrar<ElementJarNode> kJarView(ElementType::Jar);

// Anything outside 1 to 6 becomes 0, which keeps the lookup into the seven names below within
// bounds.
int ColorIndex(ElementColor color) {
    int c = static_cast<int>(color);
    return c >= 1 && c <= 6 ? c : 0;
}

// The skin of a piece colour: "Red" ... "Orange", "None" for any other.
const char* SkinNameWithColor(ElementColor color) {
    static constexpr const char* kNames[] = {"None", "Red", "Green", "Yellow", "Blue", "Purple", "Orange"};
    return kNames[ColorIndex(color)];
}

// Null both for a missing record and for one of another kind, so callers need a single test.
template <class Kind>
Kind* As(const ElementDataPtr& e) {
    return dynamic_cast<Kind*>(e.get());
}

}  // namespace

// Crystal ball.

int ElementCrystalBallNode::ProgressIndex() const {
    const auto* ball = As<ElementCrystalBall>(_elementData);
    return ball ? std::clamp(ball->ProgressIndex, 0, 3) : 0;
}

std::string ElementCrystalBallNode::PictureFor(int) const {
    int c = ColorIndex(_elementData ? _elementData->ElementColor() : ElementColor::None);
    // A ball without a colour borrows picture 4, though its skin is "None". Red at progress 1
    // gives Elements-CrystalBall-1_1; progress 3 still shows the picture of 2.
    return fmt::format("Elements-CrystalBall-{}_{}", c ? c : 4, std::min(ProgressIndex(), 2));
}

glm::vec4 ElementCrystalBallNode::HitColor() const {
    return BoardEffects::ColorOf(_elementData ? _elementData->ElementColor() : ElementColor::None);
}

void ElementCrystalBallNode::InitElementNode() {
    // The skeleton is made before a skin is put on it, and both come before the base
    // initialisation.
    EnsureSkeleton(SkeletonName());
    SetAnimationSkin(SkinNameWithColor(_elementData ? _elementData->ElementColor() : ElementColor::None));
    ElementSkeletonNode::InitElementNode();
}

void ElementCrystalBallNode::Idle() {
    PlayAnimation(fmt::format("Idle_{}", std::min(ProgressIndex(), 2)), true);
}

void ElementCrystalBallNode::Explode() {
    int n = ProgressIndex();
    if (n < 1) {
        return;
    }
    // Progress 1 plays Explode_1 and rests at Idle_1; 3 is the burst and rests at Idle_0, without
    // waiting for the record to be reset.
    PlayAnimation(fmt::format("Explode_{}", n));
    QueueAnimation(n >= 3 ? "Idle_0" : fmt::format("Idle_{}", n), true);
}

void ElementCrystalBallNode::PlayClip(std::string_view clip) {
    if (clip == "Explode") {
        Explode();
    } else if (clip == "Reset") {
        // The burst's clip ends at rest; a ball still bursting keeps it.
        if (CurrentAnimation() != "Explode_3") {
            Idle();
        }
    }
}

// Juicer: its charge lives in the record (1 when placed, 4 full, 0 just after pouring).

int ElementJuicerNode::Progress() const {
    const auto* juicer = As<ElementJuicer>(_elementData);
    return juicer ? juicer->Charge : 1;
}

std::string ElementJuicerNode::PictureFor(int) const {
    // Charge 1 gives picture 0 and a full 4 gives 3; the clamp also maps 0, just after pouring, to
    // picture 0.
    return fmt::format("Elements-Juicer_{}", std::clamp(Progress() - 1, 0, 3));
}

void ElementJuicerNode::InitElementNode() {
    EnsureSkeleton(SkeletonName());
    UpdateSkin();
    ElementSkeletonNode::InitElementNode();
}

void ElementJuicerNode::UpdateSkin() {
    // A level above 3 matches neither case and keeps the skin it has.
    int level = Level();
    if (level == 0) {
        SetAnimationSkin("default");
    } else if (level >= 1 && level <= 3) {
        SetAnimationSkin(fmt::format("Count_{}", level));
    }
}

std::string ElementJuicerNode::IdleAnimationName() const {
    int p = Progress();
    // A full juicer, at 4, has no idle number of its own and uses Idle_3.
    return p >= 0 && p <= 3 ? fmt::format("Idle_{}", p) : std::string("Idle_3");
}

void ElementJuicerNode::Charge() {
    int now = Progress();  // the record took the charge already
    // The clip is named after the charge before this one: a record now at 2 plays Charge_1, then
    // Idle_2. At 4 it plays Charge_3 and queues nothing.
    if (now - 1 >= 0 && now - 1 <= 3) {
        PlayAnimation(fmt::format("Charge_{}", now - 1));
    }
    if (now <= 3) {
        QueueAnimation(IdleAnimationName(), true);
    }
}

void ElementJuicerNode::Reset() {
    // The level may have changed with the pouring, so the skin is redone before the clip. With the
    // charge at 0 the idle queued is Idle_0.
    UpdateSkin();
    PlayAnimation("Reset");
    QueueAnimation(IdleAnimationName(), true);
}

void ElementJuicerNode::PlayClip(std::string_view clip) {
    if (clip == "Charge") {
        Charge();
    } else if (clip == "Reset") {
        Reset();
    } else if (clip == "Disappear") {
        UpdateSkin();
        Disappear();
    }
}

// Fire truck.

std::string ElementFireTruckNode::PictureFor(int) const {
    const auto* truck = As<ElementFireTruck>(_elementData);
    return truck && truck->IsReady ? "Elements-FireTruck-Ready" : "Elements-FireTruck";
}

void ElementFireTruckNode::InitElementNode() {
    SkeletonAnimation* skeleton = EnsureSkeleton(SkeletonName());
    TileDirection d = _elementData ? _elementData->Direction() : TileDirection::None;
    // Up and down have clips of their own, 2 and 3; the rest share 1, and Left is that clip
    // mirrored. Idle, Charge and Explode all build their names from this number.
    _animationIndex = d == TileDirection::Up ? 2 : d == TileDirection::Down ? 3 : 1;
    if (skeleton) {
        // Called for the other directions too, which clears a mirror left from an earlier use of
        // the view.
        skeleton->SetFlip(d == TileDirection::Left, false);
    }
    ElementSkeletonNode::InitElementNode();
}

void ElementFireTruckNode::Idle() {
    const auto* truck = As<ElementFireTruck>(_elementData);
    bool ready = truck && truck->IsReady;
    PlayAnimation(fmt::format("{}_{}", ready ? "Ready" : "Idle", _animationIndex), true);
}

void ElementFireTruckNode::Charge() {
    PlayAnimation(fmt::format("Charge_{}", _animationIndex));
    // Ready is named outright, so this doesn't depend on the record's IsReady.
    QueueAnimation(fmt::format("Ready_{}", _animationIndex), true);
}

void ElementFireTruckNode::Explode() {
    PlayAnimation(fmt::format("Explode_{}", _animationIndex));
    QueueAnimation(fmt::format("Idle_{}", _animationIndex), true);
}

void ElementFireTruckNode::PlayClip(std::string_view clip) {
    if (clip == "Charge") {
        Charge();
    } else if (clip == "Explode") {
        Explode();
    }
}

// Plasma ball.

int ElementPlasmaNode::ProgressIndex() const {
    const auto* plasma = As<ElementPlasma>(_elementData);
    return plasma ? std::clamp(plasma->ProgressIndex, 0, MAX_PROGRESS_INDEX) : 0;
}

std::string ElementPlasmaNode::PictureFor(int) const {
    return fmt::format("Elements-Plasma_{}", ProgressIndex());
}

void ElementPlasmaNode::Idle() {
    PlayAnimation(fmt::format("Idle_{}", ProgressIndex()), true);
}

void ElementPlasmaNode::OnExplode() {
    int n = ProgressIndex();  // the record took the charge already
    // Charge and Activate both come here and the record decides: a full ball loops Activate until
    // another clip such as Reset replaces it.
    if (n >= MAX_PROGRESS_INDEX) {
        PlayAnimation("Activate", true);
        return;
    }
    if (n >= 1) {
        PlayAnimation(fmt::format("Charge_{}", n));
        QueueAnimation(fmt::format("Idle_{}", n), true);
    }
}

void ElementPlasmaNode::Reset() {
    PlayAnimation("Reset");
    QueueAnimation("Idle_0", true);
}

void ElementPlasmaNode::PlayClip(std::string_view clip) {
    if (clip == "Charge" || clip == "Activate") {
        OnExplode();
    } else if (clip == "Reset") {
        Reset();
    }
}

// Glass.

int ElementGlassNode::SetIndex() const {
    const auto* glass = As<ElementGlass>(_elementData);
    // A glass of 4, 6 or 8 levels has a clip set of its own; any other height uses set 0.
    switch (glass ? static_cast<int>(glass->MaxLevel) : 0) {
        case 4:
            return 1;
        case 6:
            return 2;
        case 8:
            return 3;
        default:
            return 0;
    }
}

int ElementGlassNode::Hits() const {
    const auto* glass = As<ElementGlass>(_elementData);
    // Turns the set back into its height: set 2 gives 2 + 2 * 2 = 6, while set 0 allows up to 8.
    // MaxLevel 6 with 4 left is 2 hits.
    int most = SetIndex() == 0 ? 8 : 2 + 2 * SetIndex();
    return glass ? std::clamp(static_cast<int>(glass->MaxLevel) - Level(), 0, most) : 0;
}

std::string ElementGlassNode::PictureFor(int) const {
    // The division below rounds up: of 8 hits, the first gives (3 + 7) / 8 = 1, the third 2 and
    // the sixth 3.
    int most = SetIndex() == 0 ? 8 : 2 + 2 * SetIndex();
    // Every hit shows: the first already cracks it, the last picture stands before it shatters.
    return fmt::format("Elements-Glass-Crack_{}", std::min(3, (Hits() * 3 + most - 1) / most));
}

void ElementGlassNode::InitElementNode() {
    ElementSkeletonNode::InitElementNode();
    StartIdleShine();
}

void ElementGlassNode::OnRecycle() {
    // The shine is stopped first, so it isn't left running on a view put aside for reuse.
    StopIdleShine();
    ElementSkeletonNode::OnRecycle();
}

void ElementGlassNode::Idle() {
    PlayAnimation(fmt::format("Idle_{}_{}", SetIndex(), Hits()));
}

void ElementGlassNode::StartIdleShine() {
    // The shine is made once and then reused; without a skeleton library there is none, and the
    // rest does nothing.
    if (!_idleShine && SkeletonLibrary::HasInstance()) {
        Object& o = Container().AddChild("IdleShine");
        auto& shine = o.Add<SkeletonAnimation>();
        shine.SetDataAddress(SkeletonAddress("ElementGlassShine"));
        _idleShine = &shine;
    }
    if (SkeletonAnimation* shine = _idleShine.Get()) {
        shine->GetObject().SetLocalPosition2D(CentreOffset());
        shine->GetObject().SetActive(true);
        shine->SetAnimation("IdleShine", true);
    }
}

void ElementGlassNode::StopIdleShine() {
    if (SkeletonAnimation* shine = _idleShine.Get()) {
        shine->ClearTracks();
        shine->GetObject().SetActive(false);
    }
}

bool ElementGlassNode::IsShining() const {
    SkeletonAnimation* shine = _idleShine.Get();
    return shine && shine->GetObject().ActiveSelf();
}

void ElementGlassNode::PlayHit(int levelAtHit, bool, bool) {
    if (levelAtHit < 1) {
        return;
    }
    StopIdleShine();
    // Hits() already includes this hit: MaxLevel 6 with 4 left plays Explode_2_2.
    std::string clip = fmt::format("Explode_{}_{}", SetIndex(), Hits());
    PlayAnimation(clip);
    if (Level() > 0) {
        // The light runs over it again once the crack has settled.
        Handle<ElementGlassNode> self = this;
        GetWorld().Timers().After(&GetObject(), AnimationDuration(clip), [self] {
            // Later hits may have broken the glass during the wait, and the view may be gone, so
            // both are checked again.
            if (ElementGlassNode* glass = self.Get(); glass && glass->Level() > 0) {
                glass->StartIdleShine();
            }
        });
    }
}

void ElementGlassNode::DidComplete() {
    // Ignored while any level is left, so an early call can't shatter a standing glass.
    if (Level() < 1) {
        PlayAnimation("SuperExplode");
        StopIdleShine();
    }
}

void ElementGlassNode::PlayClip(std::string_view clip) {
    if (clip == "SuperExplode") {
        DidComplete();
    }
}

// Toaster.

bool ElementToasterNode::Finished() const {
    const auto* toaster = As<ElementToaster>(_elementData);
    return toaster && toaster->Finished;
}

std::string ElementToasterNode::PictureFor(int) const {
    return Finished() ? "Elements-Toaster-Done" : "Elements-Toaster";
}

void ElementToasterNode::Idle() {
    if (Finished()) {
        PlayAnimation("Done");
    } else {
        PlayAnimation("Idle", true);
    }
}

void ElementToasterNode::PlayClip(std::string_view clip) {
    // A finished toaster takes no further Explode, which would otherwise bring the looping idle
    // back.
    if (clip == "Explode" && !Finished()) {
        PlayAnimation("Explode");
        QueueAnimation("Idle", true);
    } else if (clip == "Finish") {
        PlayAnimation("Finish");  // the record is finished now: it stays done
    }
}

// Snowman.

void ElementSnowmanNode::OnExplode() {
    PlayAnimation("Hit");
    QueueAnimation("Idle", true);
}

void ElementSnowmanNode::PlayClip(std::string_view clip) {
    // The names cross over: "Hit" runs OnExplode and "Explode" runs OnFinish.
    if (clip == "Hit") {
        OnExplode();
    } else if (clip == "Explode") {
        OnFinish();
    }
}

// Colour jar.

std::string ElementJarNode::PictureFor(int) const {
    return fmt::format("Elements-Jar-{}", ColorIndex(_elementData ? _elementData->ElementColor() : ElementColor::None));
}

glm::vec4 ElementJarNode::HitColor() const {
    return BoardEffects::ColorOf(_elementData ? _elementData->ElementColor() : ElementColor::None);
}

void ElementJarNode::InitElementNode() {
    EnsureSkeleton(SkeletonName());
    UpdateSkin();
    ElementSkeletonNode::InitElementNode();
}

void ElementJarNode::UpdateSkin() {
    SetAnimationSkin(SkinNameWithColor(_elementData ? _elementData->ElementColor() : ElementColor::None));
}

void ElementJarNode::Coloring() {
    // The new colour is put on before the clip starts, so the whole clip plays in it.
    UpdateSkin();
    PlayAnimation("Coloring");
    QueueAnimation("Idle", true);
}

void ElementJarNode::PlayHit(int, bool, bool collected) {
    // A collected jar keeps its current clip.
    if (!collected) {
        PlayAnimation("Explode");
    }
}

void ElementJarNode::PlayClip(std::string_view clip) {
    if (clip == "Coloring") {
        Coloring();
    }
}

}  // namespace lb
