/*
 * Maps each kind's level, variant, colour or direction to the clip, skin and picture names of its
 * skeleton. For most kinds the shared PlayHit chooses between collecting, clearing all and losing
 * a layer, then asks the kind for the name that fits the level at the hit. The record already
 * holds the level left, so the explode clip comes from the old level and the idle after it from
 * the new one. The carpet roll also drives two half rolls of its own, set up by RollOut and moved
 * by Update.
 */
#include "puzzle/play/view/elements/kinds/LayeredSkeletonNodes.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/scene/World.h"
#include "engine/skeleton/Skeleton.h"
#include "puzzle/play/view/elements/ElementRes.h"

namespace lb {

namespace {

const ElementViewRegistrar<ElementBookNode> kBookView(ElementType::Book);
const ElementViewRegistrar<ElementRingBoxNode> kRingBox1View(ElementType::RingBox_1);
const ElementViewRegistrar<ElementRingBoxNode> kRingBox2View(ElementType::RingBox_2);
const ElementViewRegistrar<ElementChickNode> kChickView(ElementType::Chick);
const ElementViewRegistrar<ElementLollipopNode> kLollipopView(ElementType::Lollipop);
const ElementViewRegistrar<ElementHydrangeaNode> kHydrangeaView(ElementType::Hydrangea);
const ElementViewRegistrar<ElementCarpetRollNode> kCarpetRollView(ElementType::CarpetRoll);
const ElementViewRegistrar<ElementPinataNode> kPinataView(ElementType::Pinata);
const ElementViewRegistrar<ElementPokerNode> kPokerView(ElementType::Poker);
const ElementViewRegistrar<ElementButtonsNode> kButtonsView(ElementType::Buttons);
const ElementViewRegistrar<ElementCandleNode> kCandleView(ElementType::Candle);

// "{prefix}{n}" for n in 1..most, else empty.
std::string Numbered(const char* prefix, int n, int most) {
    // Levels outside the range give an empty name, which callers pass on as it is: with prefix
    // "Idle_" and most 4, level 2 gives "Idle_2" and level 5 gives nothing.
    return n >= 1 && n <= most ? fmt::format("{}{}", prefix, n) : std::string();
}

}  // namespace

// Layered kinds.

void ElementLayeredSkeletonNode::PlayHit(int levelAtHit, bool clearAll, bool collected) {
    // Collecting is tested first, so an element that is both collected and cleared at once plays
    // its collect step.
    if (collected) {
        OnCollect(levelAtHit);
    } else if (clearAll) {
        ExplodeAll(levelAtHit);
    } else {
        Explode(levelAtHit);
    }
}

void ElementLayeredSkeletonNode::Explode(int oldLevel) {
    PlayAnimation(ExplodeName(oldLevel));
    // No idle is queued at level 0, so the last explode clip is not followed by a picture of
    // layers that are gone. A hit from 3 to 2 plays the clip for 3, then loops the idle of 2.
    if (QueuesIdle() && Level() > 0) {
        QueueAnimation(IdleName(Level()), true);
    }
}

void ElementLayeredSkeletonNode::ExplodeAll(int oldLevel) {
    PlayAnimation(ExplodeAllName(oldLevel));
}

// Book.

std::string ElementBookNode::PictureFor(int level) const {
    return ElementRes::GetBookAlatsName(level);
}

void ElementBookNode::InitElementNode() {
    EnsureSkeleton(SkeletonName());
    UpdateAnimationSkin();
    ElementSkeletonNode::InitElementNode();
}

void ElementBookNode::UpdateAnimationSkin() {
    int level = Level();
    // Level 0 has a skin too. Any other level leaves the skin as it was.
    if (level >= 0 && level <= 5) {
        SetAnimationSkin(fmt::format("Lv{}", level));
    }
}

void ElementBookNode::Explode() {
    // The book has one "Explode" clip for all levels, so the skin must carry the new level before
    // the clip starts.
    UpdateAnimationSkin();
    PlayAnimation("Explode");
    if (Level() > 0) {
        QueueAnimation("Idle", true);
    }
}

void ElementBookNode::ExplodeAll() {
    UpdateAnimationSkin();
    PlayAnimation("Explode");
}

void ElementBookNode::PlayHit(int, bool clearAll, bool collected) {
    if (collected) {
        Collect();
    } else if (clearAll) {
        ExplodeAll();
    } else {
        Explode();
    }
}

// Ring boxes.

int ElementRingBoxNode::Variant() const {
    // Without a record the view counts as the first variant.
    return _elementData && _elementData->ElementType() == ElementType::RingBox_2 ? 2 : 1;
}

const char* ElementRingBoxNode::SkeletonName() const {
    return Variant() == 2 ? "ElementRingBox_2" : "ElementRingBox_1";
}

std::string ElementRingBoxNode::PictureFor(int level) const {
    return ElementRes::GetRingBoxAlatsName(level);
}

std::string ElementRingBoxNode::IdleName(int level) const {
    // The two variants differ only in the last layer: level 1 gives "Idle_1_2" for RingBox_2,
    // while levels 2 to 4 share their names.
    return level == 1 ? fmt::format("Idle_1_{}", Variant()) : Numbered("Idle_", level, 4);
}

std::string ElementRingBoxNode::ExplodeName(int oldLevel) const {
    // The break from level 2 uncovers level 1, where the variants part, so this clip needs the
    // variant as well.
    return oldLevel == 2 ? fmt::format("Explode_2_{}", Variant()) : Numbered("Explode_", oldLevel, 4);
}

std::string ElementRingBoxNode::ExplodeAllName(int oldLevel) const {
    // With one layer left, clearing all is the same as a plain break, so it uses that clip.
    return oldLevel == 1 ? "Explode_1" : Numbered("ExplodeAll_", oldLevel, 4);
}

// Chick and lollipop: the numbers of their clear-all clips run against the levels.

std::string ElementCountedLayersNode::PictureFor(int level) const {
    return Numbered(_picturePrefix, level, _layers);
}

std::string ElementCountedLayersNode::IdleName(int level) const {
    return Numbered("Idle_", level, _layers);
}

std::string ElementCountedLayersNode::ExplodeName(int oldLevel) const {
    return Numbered("Explode_", oldLevel, _layers);
}

std::string ElementCountedLayersNode::ExplodeAllName(int oldLevel) const {
    if (oldLevel == 1) {
        return "Explode_1";
    }
    if (oldLevel < 2 || oldLevel > _layers) {
        return {};
    }
    // Counts down as the level goes up. With four layers and a first number of 3, levels 2, 3 and
    // 4 give "ExplodeAll_3", "ExplodeAll_2" and "ExplodeAll_1".
    return fmt::format("ExplodeAll_{}", _firstClearAll - (oldLevel - 2));
}

void ElementCountedLayersNode::OnCollect(int oldLevel) {
    // From level 1 the clip already playing is left alone.
    if (oldLevel != 1) {
        PlayAnimation("Idle_1");  // it hatches or unwraps on its way to the goal
    }
}

// Hydrangea.

std::string ElementHydrangeaNode::PictureFor(int level) const {
    return Numbered("Elements-Hydrangea-", level, 4);
}

std::string ElementHydrangeaNode::IdleName(int level) const {
    return Numbered("Idle_", level, 4);
}

std::string ElementHydrangeaNode::ExplodeName(int oldLevel) const {
    return Numbered("Explode_", oldLevel, 4);
}

// Carpet roll.

bool ElementCarpetRollNode::IsColumnRoll() const {
    // A roll with no record or any other direction is treated as a row.
    TileDirection d = _elementData ? _elementData->Direction() : TileDirection::None;
    return d == TileDirection::Up || d == TileDirection::Down;
}

std::string ElementCarpetRollNode::PictureFor(int level) const {
    return level >= 1 && level <= 3 ? fmt::format("Elements-CarpetRoll-{}_{}", IsColumnRoll() ? 1 : 2, level)
                                    : std::string();
}

std::string ElementCarpetRollNode::IdleName(int level) const {
    return level >= 1 && level <= 3 ? fmt::format("{}_{}", IsColumnRoll() ? "Col" : "Row", level) : "Unknow";
}

std::string ElementCarpetRollNode::ExplodeName(int oldLevel) const {
    if (oldLevel < 1 || oldLevel > 3) {
        return "Unknow";
    }
    std::string name = IsColumnRoll() ? "Explode_col" : "Explode_row";
    // Level 1 has no number in its clip: a column gives "Explode_col" from level 1 and
    // "Explode_col_2" from level 2.
    return oldLevel == 1 ? name : fmt::format("{}_{}", name, oldLevel);
}

std::string ElementCarpetRollNode::ExplodeAllName(int oldLevel) const {
    // Whatever the level, clearing all plays the clip of the last layer.
    return oldLevel >= 1 && oldLevel <= 3 ? ExplodeName(1) : std::string();
}

void ElementCarpetRollNode::InitElementNode() {
    HideHalfRolls();  // a pooled view may have rolled out before
    ElementLayeredSkeletonNode::InitElementNode();
}

void ElementCarpetRollNode::OnRecycle() {
    HideHalfRolls();
    ElementLayeredSkeletonNode::OnRecycle();
}

// Only schedules the two runs, and Update moves them later. With start 0.2, 0.1 s a cell and 3
// cells, a half roll sets off 0.2 s from now and arrives at 0.5 s. A side with no cells gets no
// half roll.
void ElementCarpetRollNode::RollOut(const Run& before, const Run& after, float start, float cellSeconds) {
    const Run* runs[kHalfRolls] = {&before, &after};
    const double now = GetWorld().Time().seconds;
    for (int side = 0; side < kHalfRolls; ++side) {
        Object* halfRoll = runs[side]->Cells > 0 ? EnsureHalfRoll(side) : nullptr;
        if (!halfRoll) {
            continue;
        }
        // A column roll's half rolls lie across the column.
        halfRoll->SetRotation(IsColumnRoll() ? 90.0f : 0.0f);
        HalfRollRun& run = _halfRolls[side];
        run.From = CentreOffset();
        // To is an offset from the roll's centre, not a position in the container.
        run.To = run.From + runs[side]->To;
        run.SetOff = now + start;
        run.Arrive = run.SetOff + static_cast<double>(cellSeconds) * runs[side]->Cells;
        run.Running = true;
    }
}

Object* ElementCarpetRollNode::HalfRoll(int side) const {
    Object* halfRoll = side >= 0 && side < kHalfRolls ? _halfRolls[side].Node.Get() : nullptr;
    // Null until the half roll has set off, because it stays inactive while it waits.
    return halfRoll && halfRoll->ActiveSelf() ? halfRoll : nullptr;
}

void ElementCarpetRollNode::Update(float) {
    const double now = GetWorld().Time().seconds;
    for (HalfRollRun& run : _halfRolls) {
        if (run.Running) {
            StepHalfRoll(run, now);
        }
    }
}

void ElementCarpetRollNode::StepHalfRoll(HalfRollRun& run, double now) {
    Object* halfRoll = run.Node.Get();
    if (!halfRoll || now < run.SetOff) {
        return;
    }
    auto* skeleton = halfRoll->Get<SkeletonAnimation>();
    // Being inactive marks a half roll that has not started yet, so the looping clip is set once
    // and not restarted on every frame.
    if (!halfRoll->ActiveSelf()) {
        halfRoll->SetActive(true);
        skeleton->SetAnimation("HalfRoll", true);
    }
    const double span = run.Arrive - run.SetOff;
    // Held at 1 so a late frame cannot carry the half roll past its end. A run with no length
    // counts as done at once, which also avoids dividing by zero.
    const float done = span > 0.0 ? static_cast<float>(std::min(1.0, (now - run.SetOff) / span)) : 1.0f;
    halfRoll->SetLocalPosition2D(run.From + (run.To - run.From) * done);
    // It thins as it lays its carpet.
    halfRoll->SetLocalScale2D({1.0f + (kSpentThickness - 1.0f) * done, 1.0f});
    if (done >= 1.0f) {
        skeleton->SetAnimation("HalfRollEnd", false);
        // Stops the stepping but leaves the half roll active, so its end clip can play out.
        // HideHalfRolls puts it away.
        run.Running = false;
    }
}

Object* ElementCarpetRollNode::EnsureHalfRoll(int side) {
    // The child made for this side is kept and reused by later roll-outs.
    if (Object* halfRoll = _halfRolls[side].Node.Get()) {
        return halfRoll;
    }
    if (!GetSkeletonAnimation()) {
        return nullptr;  // nothing is drawn on a board without skeletons
    }
    Object& halfRoll = Container().AddChild(fmt::format("HalfRoll_{}", side));
    halfRoll.Add<SkeletonAnimation>().SetDataAddress(SkeletonAddress(SkeletonName()));
    // Hidden until StepHalfRoll reaches its set-off time, or it would show at the start before it
    // moves.
    halfRoll.SetActive(false);
    _halfRolls[side].Node = &halfRoll;
    return &halfRoll;
}

void ElementCarpetRollNode::HideHalfRolls() {
    for (HalfRollRun& run : _halfRolls) {
        run.Running = false;
        if (Object* halfRoll = run.Node.Get()) {
            // Drops the old clip before hiding, so the next roll-out does not begin from its last
            // pose.
            halfRoll->Get<SkeletonAnimation>()->ClearTracks();
            halfRoll->SetActive(false);
        }
    }
}

// Pinata.

std::string ElementPinataNode::PictureFor(int level) const {
    return Numbered("Elements-Pinata-", level, 3);
}

std::string ElementPinataNode::IdleName(int level) const {
    return Numbered("Idle_", level, 3);
}

std::string ElementPinataNode::ExplodeName(int oldLevel) const {
    return Numbered("Explode_", oldLevel, 3);
}

std::string ElementPinataNode::ExplodeAllName(int oldLevel) const {
    // The numbered clear-all clips are used from level 2 up. The last layer plays its plain
    // explode clip.
    return oldLevel == 1 ? "Explode_1" : Numbered("ExplodeAll_", oldLevel, 3);
}

// Poker.

std::string ElementPokerNode::PictureFor(int level) const {
    return Numbered("Elements-Poker_", level, 5);
}

std::string ElementPokerNode::IdleName(int level) const {
    return Numbered("Idle_", level, 5);
}

std::string ElementPokerNode::ExplodeName(int oldLevel) const {
    return Numbered("Explode_", oldLevel, 5);
}

std::string ElementPokerNode::ExplodeAllName(int oldLevel) const {
    return oldLevel == 1 ? "Explode_1" : Numbered("ExplodeAll_", oldLevel, 5);
}

// Buttons: a tied group leaves together, collected or destroyed at the level each one still has.

std::string ElementButtonsNode::PictureFor(int level) const {
    return Numbered("Elements-Buttons_", level, 3);
}

std::string ElementButtonsNode::IdleName(int level) const {
    return Numbered("Idle", level, 3);
}

std::string ElementButtonsNode::ExplodeName(int oldLevel) const {
    return Numbered("Explode_", oldLevel, 3);
}

void ElementButtonsNode::PlayClip(std::string_view clip) {
    if (clip == "Collect" || clip == "Destroy") {
        // Reads the level from the record, so that must not have been lowered to 0 before the step
        // plays, or the name comes out empty. Level 2 gives "Collect_2" or "Destroy_2".
        PlayAnimation(Numbered(clip == "Collect" ? "Collect_" : "Destroy_", Level(), 3));
    }
}

// Candle.

std::string ElementCandleNode::PictureFor(int level) const {
    ElementColor c = _elementData ? _elementData->ElementColor() : ElementColor::None;
    // Two looks only: level 2 and above is lit, anything lower is not.
    int lit = level >= 2 ? 2 : 1;
    return c == ElementColor::Red      ? fmt::format("Elements-Candle-1_{}", lit)
           : c == ElementColor::Yellow ? fmt::format("Elements-Candle-2_{}", lit)
                                       : std::string();
}

void ElementCandleNode::InitElementNode() {
    EnsureSkeleton(SkeletonName());
    bool red = _elementData && _elementData->ElementColor() == ElementColor::Red;
    // The skin is set before the base init. Every colour but red, and a missing record, takes the
    // yellow skin.
    SetAnimationSkin(red ? "Red" : "Yellow");
    ElementSkeletonNode::InitElementNode();
}

void ElementCandleNode::Idle() {
    if (Level() <= 1) {
        // The unlit pose is not looped, unlike the burning one.
        PlayAnimation("Idle_1");
    } else {
        PlayAnimation("Idle_2", true);
    }
}

void ElementCandleNode::Light() {
    PlayAnimation("Light");
    QueueAnimation("Idle_2", true);
}

void ElementCandleNode::PlayHit(int levelAtHit, bool clearAll, bool) {
    if (clearAll) {
        Disappear();
    } else if (levelAtHit <= 1 && IsLit()) {
        Light();
    }
}

}  // namespace lb
