/*
 * Turns the steps the rules report into skeleton clips or, for the rabbits box and the cake, into
 * sprite changes and tweens. Clip names are built from the level or progress in the element's
 * record, which has already changed by the time a hit is shown, so the state before it comes in as
 * an argument, is kept in the view or is worked back. A one-shot hit clip is normally followed by
 * a queued idle for what is left. Where a view has no skeleton or no clip for a step, the shared
 * base squashes or shrinks the container instead.
 */
#include "puzzle/play/view/elements/kinds/AnimatedNodes.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/SpriteImage.h"
#include "puzzle/model/elements/kinds/PathElements.h"
#include "puzzle/model/elements/kinds/ReleasingElements.h"
#include "puzzle/play/view/elements/ElementRes.h"
#include "puzzle/play/view/elements/ElementSprites.h"

namespace lb {

namespace {

// Nothing refers to these constants by name; their constructors run at static initialisation and
// pair each element type with its view class.
const ElementViewRegistrar<ElementCatHouseNode> kCatHouseView(ElementType::CatHouse);
const ElementViewRegistrar<ElementCakeBoxNode> kCakeBoxView(ElementType::CakeBox);
const ElementViewRegistrar<ElementCakeRollNode> kCakeRollView(ElementType::CakeRoll);
const ElementViewRegistrar<ElementCakeNode> kCakeView(ElementType::Cake);
const ElementViewRegistrar<ElementSafeNode> kSafeView(ElementType::Safe);
const ElementViewRegistrar<ElementBullionNode> kBullionView(ElementType::Bullion);
const ElementViewRegistrar<ElementJamJarNode> kJamJarView(ElementType::JamJar);
const ElementViewRegistrar<ElementJigsawNode> kJigsawView(ElementType::Jigsaw);
const ElementViewRegistrar<ElementRabbitsNode> kRabbitsView(ElementType::Rabbits);

// The rabbits' hutches on the box, in catching order, from the box's centre.
constexpr glm::vec2 kHutches[ElementRabbitsNode::kRabbits] = {
    {-0.52f, 0.6f}, {0.52f, 0.6f}, {-0.52f, -0.4f}, {0.52f, -0.4f}};
constexpr float kRabbitPop = 1.25f;
constexpr float kRabbitPopSeconds = 0.12f;

constexpr glm::vec2 kSquash{1.08f, 0.92f};
constexpr float kSquashSeconds = 0.08f;
constexpr float kSquashBackSeconds = 0.12f;
constexpr float kVanishPop = 1.15f;
constexpr float kVanishPopSeconds = 0.08f;
constexpr float kVanishSeconds = 0.2f;
constexpr float kRollPopOut = 0.267f;
constexpr float kRollPopBack = 0.266f;
constexpr float kCakePopOut = 0.2f;
constexpr float kCakePopBack = 0.3f;

// The pop of a released piece on the view itself: turned and swollen, then back.
float RunPop(Object& view, float out, float back, Ease outEase, Ease backEase) {
    Handle<Object> h = &view;
    Sequence(&view)
        .Append(RotateTo(h, ElementCakeRollNode::kPopTurn, out).Ease(outEase))
        .Join(ScaleTo(h, ElementCakeRollNode::kPopScale, out).Ease(outEase))
        .Append(RotateTo(h, 0.0f, back).Ease(backEase))
        .Join(ScaleTo(h, 1.0f, back).Ease(backEase));
    // Turn and scale are joined, so they share their time: for the cake, 0.2 out and 0.3 back last
    // 0.5 seconds, not 1.0.
    return out + back;
}

}  // namespace

// Skeleton views.

const char* ElementAnimatedNode::SkeletonName() const {
    switch (_elementData ? _elementData->ElementType() : ElementType::None) {
        case ElementType::CatHouse:
            return "ElementCatHouse";
        case ElementType::YoYo:
            return "ElementYoYo";
        case ElementType::Kite:
            return "ElementKite";
        case ElementType::Clouds:
            return "ElementClouds";
        case ElementType::CakeBox:
            return "ElementCakeBox";
        case ElementType::CakeRoll:
            return "ElementCakeRoll";
        case ElementType::Safe:
            return "ElementSafe";
        case ElementType::Bullion:
            return "ElementBullion";
        case ElementType::JamJar:
            return "ElementJamJar";
        case ElementType::Jigsaw:
            return "ElementJigsaw";
        default:
            return "";
    }
}

std::string ElementAnimatedNode::PictureFor(int) const {
    return _elementData ? ElementPictureNode::PictureOf(*_elementData) : std::string();
}

// The sequence belongs to the view's object but scales its container, down in 0.08 seconds and
// back in 0.12, and ends at exactly 1 whatever scale it started from.
void ElementAnimatedNode::Squash() {
    Handle<Object> c = &Container();
    Sequence(&GetObject())
        .Append(ScaleTo(c, glm::vec2(kSquash.x, kSquash.y), kSquashSeconds).Ease(Ease::OutSine))
        .Append(ScaleTo(c, glm::vec2(1.0f, 1.0f), kSquashBackSeconds).Ease(Ease::InOutSine));
}

void ElementAnimatedNode::Vanish() {
    Handle<Object> c = &Container();
    Sequence(&GetObject())
        .Append(ScaleTo(c, kVanishPop, kVanishPopSeconds).Ease(Ease::OutSine))
        .Append(ScaleTo(c, 0.0f, kVanishSeconds).Ease(Ease::InBack));
}

void ElementAnimatedNode::PlayHit(int, bool, bool) {
    // No clip of the kind's own plays here, so a length kept from an earlier hit must not linger.
    _hitClipSeconds = 0.0f;
    Squash();
}

void ElementAnimatedNode::PlayClip(std::string_view clip) {
    if (clip == "Leave" || clip == "Disappear" || clip == "Destroy") {
        Vanish();
    } else {
        Squash();
    }
}

// Cat house.

std::string ElementCatHouseNode::ChestIdleName(int level) {
    return fmt::format("Chest_idle_{}", level);
}

std::string ElementCatHouseNode::CatIdleName(int level, bool other) {
    return fmt::format("Cat_idle_{}{}", level, other ? "_2" : "");
}

// Picks the clip from the planks before the hit, whether the cat was showing, and what the record
// holds now. The order of the tests matters: a house gone at once is settled first, then a cat
// that was not showing, then one that left, and what remains is a cat that is still out.
std::string ElementCatHouseNode::HitClip(int old, bool clearAll, bool catWasOut, const ElementCatHouse& after) {
    const bool catOut = after.IsCatOut();
    const bool gone = clearAll || static_cast<int>(after.ElementLevel()) < 1;
    if (old < 1 || old > 4) {
        return {};
    }
    // The last plank broken by an ordinary hit is left to the tests below: old 1 with no cat gives
    // Chest_explode_1. Old 3 with clearAll gives Chest_explode_all_3, cat or not.
    if (gone && (clearAll || old > 1)) {
        // Everything at once; a lone plank simply breaks.
        if (old == 1) {
            return catWasOut ? "Cat_explode_1" : "Chest_explode_1";
        }
        return fmt::format("Chest_explode_all_{}", old);
    }
    if (!catWasOut) {
        // Old 3 with the cat now out gives Cat_explode_show_3; at old 1 the plain chest clip plays
        // even then.
        return catOut && old > 1 ? fmt::format("Cat_explode_show_{}", old) : fmt::format("Chest_explode_{}", old);
    }
    if (!catOut) {
        return fmt::format("Cat_hide_{}", old);
    }
    // IsCatOut is true here both for a cat that stayed and for a new one; the two plans tell them
    // apart.
    if (after.WillHide && after.WillShow && old > 1) {
        return fmt::format("Cat_hide_show_{}", old);  // its cat leaves as another arrives
    }
    return fmt::format("Cat_explode_{}", old);
}

void ElementCatHouseNode::Idle() {
    const int level = Level();
    _catShown = _elementData && _elementData->HideType() != HideType::None && level > 0;
    if (level < 1) {
        return;
    }
    PlayAnimation(
        _catShown ? CatIdleName(level, std::uniform_int_distribution<int>(0, 1)(_random) == 1) : ChestIdleName(level),
        true);
}

void ElementCatHouseNode::PlayHit(int levelAtHit, bool clearAll, bool collected) {
    const auto* house = dynamic_cast<const ElementCatHouse*>(_elementData.get());
    if (!HasSkeleton() || !house) {
        ElementAnimatedNode::PlayHit(levelAtHit, clearAll, collected);
        return;
    }
    // _catShown still describes the house before the hit here; updating it first would make
    // HitClip compare the new state with itself.
    const std::string clip = HitClip(levelAtHit, clearAll, _catShown, *house);
    PlayAnimation(clip);
    _hitClipSeconds = clip.empty() ? 0.0f : AnimationDuration(clip);
    _catShown = house->IsCatOut() && Level() > 0 && !clearAll;
    // A house that is gone gets no idle after its last clip. One hit at 3 planks with 2 left goes
    // on with Chest_idle_2, or Cat_idle_2 if the cat is out.
    if (Level() > 0 && !clearAll) {
        QueueAnimation(_catShown ? CatIdleName(Level(), false) : ChestIdleName(Level()), true);
    }
}

void ElementCatHouseNode::PlayClip(std::string_view clip) {
    if (clip != "CatShow" || !HasSkeleton()) {
        ElementAnimatedNode::PlayClip(clip);
        return;
    }
    // A jumping cat lands on the roof.
    const int level = Level();
    if (level < 1 || level > 4) {
        return;
    }
    // Set at once and not when the clip ends, so a hit during the jump already counts the cat as
    // showing.
    _catShown = true;
    PlayAnimation(fmt::format("Cat_show_{}", level));
    QueueAnimation(CatIdleName(level, false), true);
}

// Cake box and cake roll.

void ElementCakeReleaserNode::Idle() {
    const int level = Level();
    if (level >= 1) {
        PlayAnimation(fmt::format("Idle_{}", level), true);
    }
}

void ElementCakeReleaserNode::PlayHit(int levelAtHit, bool clearAll, bool collected) {
    const int most = _elementData && _elementData->ElementType() == ElementType::CakeBox ? 4 : 2;
    if (!HasSkeleton() || levelAtHit < 1 || levelAtHit > most) {
        ElementAnimatedNode::PlayHit(levelAtHit, clearAll, collected);
        return;
    }
    PlayAnimation(fmt::format("Explode_{}", levelAtHit));
    // Level() is the level after the hit: a hit at 3 with 2 left plays Explode_3, then loops
    // Idle_2. At 0 nothing is queued.
    if (Level() >= 1) {
        QueueAnimation(fmt::format("Idle_{}", Level()), true);
    }
}

float ElementCakeRollNode::OnSpawn() {
    return RunPop(GetObject(), kRollPopOut, kRollPopBack, Ease::OutSine, Ease::InSine);
}

float ElementCakeNode::OnSpawn() {
    return RunPop(GetObject(), kCakePopOut, kCakePopBack, Ease::InOutSine, Ease::InOutSine);
}

// Safe.

std::string ElementSafeNode::CloseName(int progress) {
    // Progress 1 gives Close_2, 2 and 3 give Close_3, and 0 also gives Close_3.
    return fmt::format("Close_{}", progress > 0 ? std::min(3, progress + 1) : 3);
}

float ElementSafeNode::SecondsBeforeClose() const {
    const SkeletonAnimation* skeleton = GetSkeletonAnimation();
    if (!skeleton || skeleton->CurrentClip().rfind("Explode_", 0) != 0) {
        return 0.0f;
    }
    // A clip of 0.8 seconds with 0.5 played leaves 0.3. One with no known length counts as 0, so
    // the safe closes at once.
    return std::max(0.0f, skeleton->Duration(skeleton->CurrentClip()).value_or(0.0f) - skeleton->Elapsed());
}

void ElementSafeNode::Idle() {
    const auto* safe = dynamic_cast<const ElementSafe*>(_elementData.get());
    if (!safe) {
        return;
    }
    if (safe->Finished) {
        PlayAnimation(CloseName(safe->Progress));
        return;
    }
    PlayAnimation(fmt::format("Idle_{}", std::clamp(safe->Progress, 0, ElementSafe::kClosedProgress)), true);
}

void ElementSafeNode::PlayClip(std::string_view clip) {
    const auto* safe = dynamic_cast<const ElementSafe*>(_elementData.get());
    if (!HasSkeleton() || !safe || (clip != "Explode" && clip != "Close")) {
        ElementAnimatedNode::PlayClip(clip);
        return;
    }
    if (clip == "Close") {
        // Shut for good once the hit it shows has played (and before the idle it would go on with).
        const std::string close = CloseName(safe->Progress);
        if (const float wait = SecondsBeforeClose(); wait > 0.0f) {
            // The name was built before the wait and is captured by value, so later changes of
            // Progress don't alter it. The handle is checked again because the view may be gone
            // when the timer fires.
            GetWorld().Timers().After(&GetObject(), wait, [h = Handle<ElementSafeNode>(this), close] {
                if (ElementSafeNode* node = h.Get()) {
                    node->PlayAnimation(close);
                }
            });
        } else {
            PlayAnimation(close);
        }
        return;
    }
    // The record has counted the hit: it had one hit more left than it has now (none: it opened).
    const int left = std::clamp(safe->Progress + 1, 1, ElementSafe::kClosedProgress);
    PlayAnimation(fmt::format("Explode_{}", left));
    // Progress 0 means the hit opened the safe: left is 1, so Explode_1 plays and the idle is the
    // one of a fully locked safe.
    QueueAnimation(fmt::format("Idle_{}", left == 1 ? ElementSafe::kClosedProgress : left - 1), true);
}

// Gold bullion.

void ElementBullionNode::Idle() {
    PlayAnimation(Level() >= 2 ? "Idle2" : "Idle1", true);
}

void ElementBullionNode::PlayHit(int levelAtHit, bool clearAll, bool collected) {
    if (!HasSkeleton()) {
        ElementAnimatedNode::PlayHit(levelAtHit, clearAll, collected);
        return;
    }
    if (collected) {
        if (clearAll) {
            PlayAnimation("Idle1", true);  // taken at once: it goes cracked, as a second hit would leave it
        }
        return;  // it flies to its goal as it is
    }
    // Reached only when nothing was collected; a hit at level 1 then changes no clip.
    if (levelAtHit >= 2) {
        PlayAnimation("Explode_2");
        if (Level() >= 1) {
            QueueAnimation("Idle1", true);
        }
    }
}

// Jam jar and jigsaw box.

void ElementJarLikeNode::Idle() {
    const int level = Level();
    if (level >= 1 && level <= MostLevel()) {
        PlayAnimation(fmt::format("Idle_{}", level));
    }
}

std::string ElementJarLikeNode::ExplodeName(int levelAtHit, bool clearAll) const {
    // Only several layers taken at once have their own clip: clearAll at 2 gives ExplodeAll_2, at
    // 1 plain Explode_1.
    if (clearAll && levelAtHit > 1) {
        return fmt::format("ExplodeAll_{}", levelAtHit);
    }
    return fmt::format("Explode_{}", levelAtHit);
}

std::string ElementJamJarNode::ExplodeName(int levelAtHit, bool clearAll) const {
    // Every clear-all on the jam jar uses Explode_1, so a jar of 3 layers plays the clip of its
    // last one.
    return clearAll ? "Explode_1" : ElementJarLikeNode::ExplodeName(levelAtHit, false);
}

void ElementJarLikeNode::PlayHit(int levelAtHit, bool clearAll, bool collected) {
    if (!HasSkeleton() || levelAtHit < 1 || levelAtHit > MostLevel()) {
        ElementAnimatedNode::PlayHit(levelAtHit, clearAll, collected);
        return;
    }
    PlayAnimation(ExplodeName(levelAtHit, clearAll));
    if (Level() >= 1) {
        QueueAnimation(fmt::format("Idle_{}", Level()));
    }
}

// Rabbits box.

std::string ElementRabbitsNode::SpriteForLevel(int) const {
    // Dereferences the record unchecked, so a caller must hold one. PlayHit gets here only after
    // its cast has succeeded.
    return ElementRes::GetElementAlatsName(*_elementData);
}

void ElementRabbitsNode::InitElementNode() {
    ElementPictureNode::InitElementNode();
    // Tops the list up to four pairs, so a view initialised again keeps the children it has and
    // adds no second set. The list's size is also the hutch index, which is why push_back comes
    // last.
    while (_rabbits.size() < static_cast<std::size_t>(kRabbits)) {
        const glm::vec2 at = CentreOffset() + kHutches[_rabbits.size()];
        Object& on = Container().AddChild("RabbitOn");
        on.Add<SpriteRenderer>().SetSprite(ElementSprites::Find("Elements-Rabbits-On"));
        on.SetLocalPosition2D(at);
        Object& off = Container().AddChild("RabbitOff");
        off.Add<SpriteRenderer>().SetSprite(ElementSprites::Find("Elements-Rabbits-Off"));
        off.SetLocalPosition2D(at);
        _rabbits.push_back({&on, &off});
    }
    const auto* box = dynamic_cast<const ElementRabbits*>(_elementData.get());
    // Progress 2 shows rabbits 0 and 1 as caught. Without a matching record all four are shown
    // free.
    const int caught = box ? std::clamp(box->Progress(), 0, kRabbits) : 0;
    for (int i = 0; i < kRabbits; ++i) {
        ShowRabbit(i, i < caught, false);
    }
}

void ElementRabbitsNode::ShowRabbit(int index, bool caught, bool pop) {
    if (index < 0 || index >= static_cast<int>(_rabbits.size())) {
        return;
    }
    Rabbit& rabbit = _rabbits[static_cast<std::size_t>(index)];
    Object* on = rabbit.On.Get();
    Object* off = rabbit.Off.Get();
    if (!on || !off) {
        return;
    }
    // A pop cut short would leave its rabbit swollen and its tween would go on writing the scale,
    // so both are stopped before the scales return to 1.
    KillTweens(on);
    KillTweens(off);
    on->SetLocalScale2D({1.0f, 1.0f});
    off->SetLocalScale2D({1.0f, 1.0f});
    on->SetActive(!caught);
    off->SetActive(caught);
    if (pop) {
        Handle<Object> shown = caught ? rabbit.Off : rabbit.On;
        Sequence(shown.Get())
            .Append(ScaleTo(shown, kRabbitPop, kRabbitPopSeconds).Ease(Ease::OutSine))
            .Append(ScaleTo(shown, 1.0f, kRabbitPopSeconds * 1.5f).Ease(Ease::InOutSine));
    }
}

int ElementRabbitsNode::CaughtShown() const {
    return static_cast<int>(
        std::count_if(_rabbits.begin(), _rabbits.end(), [](const Rabbit& r) { return r.Off && r.Off->ActiveSelf(); }));
}

// Progress already counts the rabbit just caught, so 3 means index 2; the clamp keeps the index
// within 0 to 3.
void ElementRabbitsNode::PlayHit(int levelAtHit, bool clearAll, bool collected) {
    const auto* box = dynamic_cast<const ElementRabbits*>(_elementData.get());
    if (!box) {
        return;
    }
    // The record has caught one more: the rabbit in that hutch is caught now.
    ShowRabbit(std::clamp(box->Progress(), 1, kRabbits) - 1, true, true);
    RunBreak(SpriteForLevel(0));
}

void ElementRabbitsNode::PlayClip(std::string_view clip) {
    const auto* box = dynamic_cast<const ElementRabbits*>(_elementData.get());
    if (clip == "Regress" && box) {
        // Progress has already gone down, so it is itself the index of the freed rabbit: from 3 to
        // 2 frees index 2.
        ShowRabbit(std::clamp(box->Progress(), 0, kRabbits - 1), false, true);  // the last caught goes free
        return;
    }
    if (clip == "Leave") {
        for (int i = 0; i < kRabbits; ++i) {
            if (Object* off = _rabbits.size() > static_cast<std::size_t>(i) ? _rabbits[i].Off.Get() : nullptr) {
                off->SetActive(false);
            }
        }
    }
    ElementPictureNode::PlayClip(clip);
}

}  // namespace lb
