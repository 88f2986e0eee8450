#include "puzzle/play/view/BoardEffects.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <glm/common.hpp>

#include "engine/scene/Object.h"
#include "engine/scene/OpacityGroup.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/SpriteImage.h"
#include "puzzle/model/core/TilePos.h"
#include "puzzle/play/view/elements/ElementRes.h"
#include "puzzle/play/view/elements/ElementSprites.h"

namespace lb {

namespace {

constexpr float kTile = BoardGeometry::kTileSize;
constexpr float kPi = 3.14159265f;
constexpr const char* kGlow = "Board-Glow";
constexpr const char* kRing = "Board-Ring";
constexpr const char* kSparkle = "Board-Spark";

// A sprite that lives `life` seconds under the layer.
Object& Spawn(Object& layer, const char* name, const std::string& sprite, glm::vec2 at, float scale, glm::vec4 color,
              bool additive, float life) {
    Object& o = layer.AddChild(name);
    auto& r = o.Add<SpriteRenderer>();
    r.SetSprite(ElementSprites::Find(sprite));
    r.SetColor(color);
    if (additive) {
        r.SetBlend(BlendMode::Additive);
    }
    o.Add<OpacityGroup>();
    o.SetLocalPosition2D(at);
    o.SetLocalScale2D({scale, scale});
    o.Destroy(life);
    return o;
}

void Sparks(Object& layer, glm::vec2 at, glm::vec4 color, int count, float reach, float life, float size) {
    for (int i = 0; i < count; ++i) {
        float a = (static_cast<float>(i) + 0.5f) / static_cast<float>(count) * 2.0f * kPi;
        glm::vec2 dir{std::cos(a), std::sin(a)};
        Object& s = Spawn(layer, "Spark", kSparkle, at, size, color, true, life);
        MoveTo(&s, at + dir * reach, life).Ease(Ease::OutCubic);
        ScaleTo(&s, size * 0.2f, life).Ease(Ease::InQuad);
        RotateTo(&s, 180.0f, life, RotateMode::Relative);
    }
}

void Flash(Object& layer, glm::vec2 at, glm::vec4 color, float from, float to, float life) {
    Object& f = Spawn(layer, "Flash", kGlow, at, from, color, true, life);
    ScaleTo(&f, to, life).Ease(Ease::OutQuad);
    FadeTo(&f, 0.0f, life).Ease(Ease::InQuad);
}

void Ring(Object& layer, glm::vec2 at, glm::vec4 color, float from, float to, float life, float delay = 0.0f) {
    Object& r = Spawn(layer, "Ring", kRing, at, from, color, true, life + delay);
    if (delay > 0.0f) {
        r.GetOrAdd<OpacityGroup>().SetAlpha(0.0f);
        FadeTo(&r, 1.0f, 0.01f).Delay(delay);
    }
    ScaleTo(&r, to, life).Delay(delay).Ease(Ease::OutCubic);
    FadeTo(&r, 0.0f, life).Delay(delay + life * 0.3f).Ease(Ease::InQuad);
}

}  // namespace

glm::vec4 BoardEffects::ColorOf(ElementColor color) {
    switch (color) {
        case ElementColor::Red:
            return {1.0f, 0.35f, 0.29f, 1.0f};
        case ElementColor::Green:
            return {0.36f, 0.85f, 0.33f, 1.0f};
        case ElementColor::Yellow:
            return {1.0f, 0.84f, 0.25f, 1.0f};
        case ElementColor::Blue:
            return {0.33f, 0.68f, 1.0f, 1.0f};
        case ElementColor::Purple:
            return {0.7f, 0.45f, 1.0f, 1.0f};
        case ElementColor::Orange:
            return {1.0f, 0.6f, 0.18f, 1.0f};
        default:
            return {1.0f, 1.0f, 0.9f, 1.0f};
    }
}

void BoardEffects::NormalClear(Object& layer, glm::vec2 at, ElementColor color) {
    glm::vec4 c = ColorOf(color);
    Ring(layer, at, c, 0.2f, 0.75f, 0.3f);
    Flash(layer, at, c, 0.3f, 0.6f, 0.2f);
    Sparks(layer, at, c, 6, 0.6f, 0.35f, 0.35f);
}

void BoardEffects::ObstacleHit(Object& layer, glm::vec2 at, glm::vec4 color) {
    Sparks(layer, at, color, 5, 0.5f, 0.3f, 0.3f);
}

void BoardEffects::WaterSplash(Object& layer, glm::vec2 at) {
    constexpr glm::vec4 kWater{0.45f, 0.78f, 1.0f, 0.95f};
    constexpr glm::vec4 kSpray{0.75f, 0.92f, 1.0f, 1.0f};
    Flash(layer, at, kWater, 0.4f, 0.85f, 0.25f);
    Ring(layer, at, kSpray, 0.3f, 0.9f, 0.3f);
    Sparks(layer, at, kSpray, 6, 0.4f, 0.35f, 0.28f);
}

void BoardEffects::LayerPeel(Object& layer, glm::vec2 at, const std::string& sprite, glm::vec4 color) {
    constexpr float kPeelSeconds = 0.3f;
    if (!sprite.empty()) {
        Object& ghost = Spawn(layer, "LayerPeel", sprite, at, 1.0f, {1.0f, 1.0f, 1.0f, 1.0f}, false, kPeelSeconds);
        ScaleTo(&ghost, 1.3f, kPeelSeconds).Ease(Ease::OutQuad);
        MoveTo(&ghost, at + glm::vec2(0.0f, 0.12f), kPeelSeconds).Ease(Ease::OutQuad);
        FadeTo(&ghost, 0.0f, kPeelSeconds).Ease(Ease::InQuad);
    }
    Sparks(layer, at, color, 7, 0.6f, 0.4f, 0.32f);
    Ring(layer, at, color, 0.3f, 0.9f, 0.3f);
}

Object& BoardEffects::FlyAway(Object& layer, glm::vec2 at, const std::string& sprite) {
    constexpr float kRise = 0.3f;
    constexpr float kAway = 0.5f;
    Object& o = Spawn(layer, "FlyAway", sprite, at, 1.0f, {1.0f, 1.0f, 1.0f, 1.0f}, false, kRise + kAway);
    glm::vec2 up = at + glm::vec2(0.0f, kTile);
    Sequence(&o)
        .Append(MoveTo(&o, up, kRise).Ease(Ease::OutSine))
        .Join(ScaleTo(&o, 1.2f, kRise).Ease(Ease::OutSine))
        .Append(MoveTo(&o, up + glm::vec2(3.0f * kTile, -kTile), kAway).Ease(Ease::InOutSine))
        .Join(ScaleTo(&o, 1.0f, kAway).Ease(Ease::InSine))
        .Join(FadeTo(&o, 0.0f, kAway).Ease(Ease::InSine));
    return o;
}

void BoardEffects::CatJump(Object& layer, const std::string& sprite, glm::vec2 from, glm::vec2 to, float seconds) {
    constexpr float kLeap = 0.9f;  // how high the arc rises, in cells
    constexpr float kLift = 0.3f;  // the cat sits on the roof
    constexpr float kStart = 0.7f;
    constexpr float kLand = 0.55f;
    Object& cat =
        Spawn(layer, "CatJump", sprite, from + glm::vec2(0.0f, kLift), kStart, glm::vec4(1.0f), false, seconds + 0.05f);
    Handle<Object> h = &cat;
    JumpTo(h, to + glm::vec2(0.0f, kLift), kLeap * kTile, 1, seconds).Ease(Ease::Linear);
    ScaleTo(h, kLand, seconds).Ease(Ease::InSine);
}

void BoardEffects::JigsawPieceFlight(Object& layer, const std::string& sprite, glm::vec2 from, glm::vec2 to,
                                     float seconds) {
    constexpr float kGrow = 0.25f;
    constexpr float kSettle = 0.2f;
    constexpr float kTilt = 10.0f;
    constexpr float kWobbleOut = 0.2f;
    float path = std::max(0.0f, seconds - kGrow - kSettle);
    Object& o = Spawn(layer, "JigsawPiece", sprite, from, 0.0f, glm::vec4(1.0f), false, seconds);
    o.SetRotation(kTilt);
    // The arc rises two cells above a piece that falls to its cell, one cell above one that climbs.
    float left = std::min(from.x, to.x);
    float span = std::abs(from.x - to.x);
    float h = from.y > to.y ? from.y + 2.0f * kTile : to.y + kTile;
    PathSegment arc{to, {left + 0.25f * span, h}, {left + 0.75f * span, h}};
    Handle<Object> h0 = &o;
    Sequence(&o)
        .Append(ScaleTo(h0, 1.45f, kGrow).Ease(Ease::OutSine))
        .Append(ScaleTo(h0, 1.2f, kSettle).Ease(Ease::InOutSine))
        .Append(PathTo(h0, {arc}, path).Ease(Ease::InOutSine))
        .Join(ScaleTo(h0, 1.0f, path).Ease(Ease::InOutSine));
    Sequence(&o)
        .Append(RotateTo(h0, 0.0f, kGrow).Ease(Ease::OutSine))
        .AppendInterval(kSettle)
        .Append(RotateTo(h0, -kTilt, kWobbleOut).Ease(Ease::Linear))
        .Append(RotateTo(h0, 0.0f, std::max(0.0f, path - kWobbleOut)).Ease(Ease::Linear));
}

void BoardEffects::Shake(Object& boardLayer, BoardShake shake, std::function<void()> done) {
    float amount = shake == BoardShake::Violent ? 0.16f : (shake == BoardShake::Strong ? 0.1f : 0.05f);
    int steps = shake == BoardShake::Violent ? 8 : (shake == BoardShake::Strong ? 6 : 4);
    Handle<Object> layer = &boardLayer;
    KillTweens(&boardLayer);
    boardLayer.SetLocalPosition2D({0.0f, 0.0f});
    SequenceBuilder s = Sequence(&boardLayer);
    for (int i = 0; i < steps; ++i) {
        float fade = 1.0f - static_cast<float>(i) / static_cast<float>(steps);
        float a = static_cast<float>(i) * 2.4f;
        s = s.Append(
            MoveTo(layer, glm::vec2(std::cos(a), std::sin(a * 1.3f)) * amount * fade, 0.04f).Ease(Ease::InOutSine));
    }
    s.Append(MoveTo(layer, {0.0f, 0.0f}, 0.05f)).Then(std::move(done));
}

void BoardEffects::GoalFlight(Object& layer, const std::string& sprite, glm::vec2 from, std::optional<glm::vec2> target,
                              float delay, float seconds, float scale) {
    Object& icon = Spawn(layer, "GoalFlight", sprite, from, scale, glm::vec4(1.0f), false, delay + seconds + 0.05f);
    Handle<Object> h = &icon;
    if (!target) {
        Sequence(&icon)
            .AppendInterval(delay)
            .Append(MoveTo(h, from + glm::vec2(0.0f, 1.5f), seconds).Ease(Ease::OutQuad))
            .Join(FadeTo(h, 0.0f, seconds).Ease(Ease::InQuad));
        return;
    }
    glm::vec2 end = *target;
    glm::vec2 mid = (from + end) * 0.5f;
    glm::vec2 lift{0.0f, 1.2f};
    Sequence(&icon)
        .AppendInterval(delay)
        .Append(ScaleTo(h, scale * 1.25f, 0.12f).Ease(Ease::OutQuad))
        .Append(PathTo(h, {{end, from + lift, mid + lift}}, seconds - 0.12f).Ease(Ease::InOutSine))
        .Join(ScaleTo(h, scale * 0.55f, seconds - 0.12f).Ease(Ease::InQuad));
}

}  // namespace lb
