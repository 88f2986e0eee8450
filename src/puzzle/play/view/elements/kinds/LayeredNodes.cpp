/*
 * Draws layered obstacles as one picture per level and animates their container when they are hit.
 * The element's record is read after the rules have lowered it, so PlayHit picks a break, a flight
 * picture or a vanish from the level left. One tween handle is shared by the break and the vanish,
 * and each path first stops it and straightens the container.
 */
#include "puzzle/play/view/elements/kinds/LayeredNodes.h"

#include <fmt/format.h>

#include "engine/scene/Object.h"
#include "engine/scene/OpacityGroup.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/SpriteImage.h"
#include "puzzle/play/view/BoardEffects.h"
#include "puzzle/play/view/elements/ElementRes.h"
#include "puzzle/play/view/elements/ElementSprites.h"

namespace lb {

namespace {

constexpr float kVanishPop = 1.15f;
constexpr float kVanishPopSeconds = 0.08f;
constexpr float kVanishSeconds = 0.18f;

const ElementViewRegistrar<ElementStatueNode> kStatueView(ElementType::Statue);
const ElementViewRegistrar<ElementColoredBoxNode> kColoredBoxView(ElementType::ColoredBox);
const ElementViewRegistrar<ElementCookieNode> kCookieView(ElementType::Cookie);

}  // namespace

// Layered obstacles.

int ElementLayeredNode::Level() const {
    return _elementData ? static_cast<int>(_elementData->ElementLevel()) : 0;
}

void ElementLayeredNode::InitElementNode() {
    // Comes before drawing because a vanished view is left at scale 0 and would stay invisible
    // when reused.
    StopBreak();
    UpdateElementSprite();
}

void ElementLayeredNode::UpdateElementSprite() {
    SetElementSprite(SpriteForLevel(Level()));
}

void ElementLayeredNode::OnRecycle() {
    StopBreak();
    ElementNode::OnRecycle();
}

std::string ElementLayeredNode::CollectedSprite(int, bool) const {
    return SpriteForLevel(1);
}

void ElementLayeredNode::StopBreak() {
    _break.Kill();
    Container().SetLocalPosition2D({0.0f, 0.0f});
    Container().SetLocalScale2D({1.0f, 1.0f});
}

void ElementLayeredNode::PlayHit(int levelAtHit, bool clearAll, bool collected) {
    // The level left after the hit, not the one before: a hit on level 3 that takes one layer
    // reads 2 here and draws the picture of 2.
    int now = Level();
    if (now > 0) {
        RunBreak(SpriteForLevel(now));
    } else if (collected) {
        StopBreak();  // the picture flies to its goal as it is
        SetElementSprite(CollectedSprite(levelAtHit, clearAll));
    } else {
        RunVanish();
    }
}

void ElementLayeredNode::RunBreak(const std::string& next) {
    // Without this a second hit in quick succession would start from a half-squashed, lifted
    // container.
    StopBreak();
    Handle<Object> c = &Container();
    _break = Sequence(&GetObject())
                 .Append(ScaleTo(c, glm::vec2(0.96f, 1.1f), kSquashSeconds).Ease(Ease::Linear))
                 .Then([this, next] { SetElementSprite(next); })
                 .Append(ScaleTo(c, glm::vec2(1.1f, 1.05f), kLiftSeconds).Ease(Ease::Linear))
                 .Join(MoveTo(c, {0.0f, kLift}, kLiftSeconds).Ease(Ease::Linear))
                 .Append(ScaleTo(c, glm::vec2(1.0f, 1.0f), kSettleSeconds).Ease(Ease::Linear))
                 .Join(MoveTo(c, {0.0f, 0.0f}, kSettleSeconds).Ease(Ease::Linear));
}

void ElementLayeredNode::RunVanish() {
    StopBreak();
    Handle<Object> c = &Container();
    _break = Sequence(&GetObject())
                 .Append(ScaleTo(c, kVanishPop, kVanishPopSeconds).Ease(Ease::OutSine))
                 .Append(ScaleTo(c, 0.0f, kVanishSeconds).Ease(Ease::InBack));
}

// Kinds.

std::string ElementStatueNode::SpriteForLevel(int level) const {
    return fmt::format("Elements-Statue_{}", level);
}

std::string ElementStatueNode::CollectedSprite(int, bool) const {
    return SpriteForLevel(0);  // the bare statue, out of its stone
}

glm::vec4 ElementColoredBoxNode::HitColor() const {
    return BoardEffects::ColorOf(_elementData ? _elementData->ElementColor() : ElementColor::None);
}

std::string ElementColoredBoxNode::SpriteForLevel(int level) const {
    int c = _elementData ? static_cast<int>(_elementData->ElementColor()) : 0;
    // Without a colour or a level there is no picture name to build. Colour 3 at level 2 gives
    // "Elements-ColoredBox-3_2".
    return c >= 1 && level > 0 ? fmt::format("Elements-ColoredBox-{}_{}", c, level) : std::string();
}

std::string ElementColoredBoxNode::CollectedSprite(int levelAtHit, bool clearAll) const {
    // A box hit from level 2, or cleared at once from level 1, already shows its last layer.
    if ((!clearAll && levelAtHit == 2) || (clearAll && levelAtHit == 1)) {
        return SpriteName();
    }
    return SpriteForLevel(1);
}

std::string ElementCookieNode::SpriteForLevel(int level) const {
    return level > 0 ? fmt::format("Elements-Cookie_{}", level) : std::string();
}

std::string ElementCookieNode::CollectedSprite(int, bool) const {
    // The cookie flies with whatever picture it shows at that moment.
    return SpriteName();
}

}  // namespace lb
