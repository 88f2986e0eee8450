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
constexpr float kHopHeight = 0.06f;
constexpr float kHopSeconds = 0.22f;
constexpr float kHopRest = 1.1f;
constexpr float kFlameY = 0.36f;
constexpr float kFlickerSeconds = 0.18f;

const ElementViewRegistrar<ElementBookNode> kBookView(ElementType::Book);
const ElementViewRegistrar<ElementStatueNode> kStatueView(ElementType::Statue);
const ElementViewRegistrar<ElementRingBoxNode> kRingBox1View(ElementType::RingBox_1);
const ElementViewRegistrar<ElementRingBoxNode> kRingBox2View(ElementType::RingBox_2);
const ElementViewRegistrar<ElementColoredBoxNode> kColoredBoxView(ElementType::ColoredBox);
const ElementViewRegistrar<ElementCookieNode> kCookieView(ElementType::Cookie);
const ElementViewRegistrar<ElementChickNode> kChickView(ElementType::Chick);
const ElementViewRegistrar<ElementLollipopNode> kLollipopView(ElementType::Lollipop);
const ElementViewRegistrar<ElementCandleNode> kCandleView(ElementType::Candle);

}  // namespace

// Layered obstacles.

int ElementLayeredNode::Level() const {
    return _elementData ? static_cast<int>(_elementData->ElementLevel()) : 0;
}

void ElementLayeredNode::InitElementNode() {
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

std::string ElementBookNode::SpriteForLevel(int level) const {
    return ElementRes::GetBookAlatsName(level);
}

std::string ElementStatueNode::SpriteForLevel(int level) const {
    return fmt::format("Elements-Statue_{}", level);
}

std::string ElementStatueNode::CollectedSprite(int, bool) const {
    return SpriteForLevel(0);  // the bare statue, out of its stone
}

std::string ElementRingBoxNode::SpriteForLevel(int level) const {
    return ElementRes::GetRingBoxAlatsName(level);
}

glm::vec4 ElementColoredBoxNode::HitColor() const {
    return BoardEffects::ColorOf(_elementData ? _elementData->ElementColor() : ElementColor::None);
}

std::string ElementColoredBoxNode::SpriteForLevel(int level) const {
    int c = _elementData ? static_cast<int>(_elementData->ElementColor()) : 0;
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
    return SpriteName();
}

std::string ElementChickNode::SpriteForLevel(int level) const {
    return level > 0 ? fmt::format("Elements-Chick_{}", level) : std::string();
}

void ElementChickNode::InitElementNode() {
    _idle.Kill();
    ElementLayeredNode::InitElementNode();
    Idle();
}

void ElementChickNode::OnRecycle() {
    _idle.Kill();
    ElementLayeredNode::OnRecycle();
}

void ElementChickNode::Idle() {
    SpriteRenderer* sprite = ElementSprite();
    if (!sprite) {
        return;
    }
    Object& body = sprite->GetObject();
    body.SetLocalPosition2D({0.0f, 0.0f});
    if (Level() != 1) {
        return;  // eggs wait still
    }
    Handle<Object> b = &body;
    _idle = Sequence(&GetObject())
                .AppendInterval(kHopRest)
                .Append(MoveTo(b, {0.0f, kHopHeight}, kHopSeconds * 0.5f).Ease(Ease::OutSine))
                .Append(MoveTo(b, {0.0f, 0.0f}, kHopSeconds * 0.5f).Ease(Ease::InSine))
                .Loops(-1);
}

void ElementChickNode::PlayHit(int levelAtHit, bool clearAll, bool collected) {
    _idle.Kill();
    if (SpriteRenderer* sprite = ElementSprite()) {
        sprite->GetObject().SetLocalPosition2D({0.0f, 0.0f});
    }
    ElementLayeredNode::PlayHit(levelAtHit, clearAll, collected);
    if (Level() > 0) {
        Idle();
    }
}

std::string ElementLollipopNode::SpriteForLevel(int level) const {
    return level > 0 ? fmt::format("Elements-Lollipop_{}", level) : std::string();
}

// Candle.

bool ElementCandleNode::IsLit() const {
    return _elementData && static_cast<int>(_elementData->ElementLevel()) >= 2;
}

void ElementCandleNode::InitElementNode() {
    UpdateElementSprite();
    ShowFlame(IsLit());
}

void ElementCandleNode::OnRecycle() {
    _flicker.Kill();
    ElementNode::OnRecycle();
}

void ElementCandleNode::ShowFlame(bool lit) {
    _flicker.Kill();
    if (!_glow) {
        Object& glow = Container().AddChild("Flame");
        auto& r = glow.Add<SpriteRenderer>();
        r.SetSprite(ElementSprites::Find("Board-Glow"));
        r.SetBlend(BlendMode::Additive);
        r.SetColor({1.0f, 0.75f, 0.3f, 0.8f});
        glow.SetLocalPosition2D({0.0f, kFlameY});
        _glow = &glow;
    }
    _glow->SetLocalScale2D({0.55f, 0.55f});
    _glow->SetActive(lit);
    if (lit) {
        _flicker = ScaleTo(_glow, 0.68f, kFlickerSeconds).Ease(Ease::InOutSine).Loops(-1, LoopType::Yoyo);
    }
}

void ElementCandleNode::PlayHit(int, bool clearAll, bool) {
    Handle<Object> c = &Container();
    if (clearAll) {
        // Blown out: the flame dies and the candle sinks away.
        ShowFlame(false);
        Sequence(&GetObject())
            .Append(ScaleTo(c, glm::vec2(1.1f, 0.9f), 0.1f).Ease(Ease::OutSine))
            .Append(ScaleTo(c, 0.0f, kOutSeconds - 0.1f).Ease(Ease::InBack))
            .Join(FadeTo(c, 0.0f, kOutSeconds - 0.1f).Ease(Ease::InQuad));
        return;
    }
    UpdateElementSprite();
    ShowFlame(IsLit());
    Sequence(&GetObject())
        .Append(ScaleTo(c, 1.15f, 0.1f).Ease(Ease::OutSine))
        .Append(ScaleTo(c, 1.0f, 0.2f).Ease(Ease::InOutSine));
}

}  // namespace lb
