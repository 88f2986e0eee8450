/*
 * Builds short board effects from pooled sprites: each is taken from the AnimationLayer, placed
 * and coloured, given its tweens, and booked to go back after a fixed time. Small helpers make one
 * sprite or a recurring shape (sparks, flash, ring), and the public effects combine them or script
 * a longer flight of their own. Going back to the pool ends whatever a sprite still runs, so a
 * changed tween length usually needs the booked time changed with it. Shake stands apart: it takes
 * no sprite but moves the board layer itself and puts it back at rest.
 */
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
#include "framework/animation/AnimationPools.h"
#include "puzzle/model/core/TilePos.h"
#include "puzzle/play/view/AnimationLayer.h"
#include "puzzle/play/view/elements/ElementRes.h"
#include "puzzle/play/view/elements/ElementSprites.h"

namespace lb {

namespace {

constexpr float kTile = BoardGeometry::kTileSize;
constexpr float kPi = 3.14159265f;
constexpr const char* kGlow = "Board-Glow";
constexpr const char* kRing = "Board-Ring";
constexpr const char* kSparkle = "Board-Spark";

// A pooled sprite under `parent` that goes back to the layer's pool after `life` seconds.
Object& Spawn(AnimationLayer& fx, Object& parent, const char* name, const std::string& sprite, glm::vec2 at,
              float scale, glm::vec4 color, bool additive, float life) {
    Object& o = fx.TakeSprite(parent, name, sprite);
    auto& r = *o.Get<SpriteRenderer>();
    r.SetColor(color);
    if (additive) {
        r.SetBlend(BlendMode::Additive);
    }
    o.SetLocalPosition2D(at);
    o.SetLocalScale2D({scale, scale});
    // The return is booked before the caller adds its tweens, so `life` has to cover everything
    // the caller wants seen to its end, and callers must not book a second return.
    fx.ReturnSprite(o, life);
    return o;
}

Object& Spawn(AnimationLayer& fx, const char* name, const std::string& sprite, glm::vec2 at, float scale,
              glm::vec4 color, bool additive, float life) {
    // Parented to the layer itself, so `at` is in the layer's own coordinates.
    return Spawn(fx, fx.GetObject(), name, sprite, at, scale, color, additive, life);
}

void Sparks(AnimationLayer& fx, glm::vec2 at, glm::vec4 color, int count, float reach, float life, float size) {
    for (int i = 0; i < count; ++i) {
        // The half step spreads the sparks evenly without sending the first one straight right: a
        // count of 5 gives 36, 108, 180, 252 and 324 degrees. A count of 0 skips the loop, so it
        // never divides by zero.
        float a = (static_cast<float>(i) + 0.5f) / static_cast<float>(count) * 2.0f * kPi;
        glm::vec2 dir{std::cos(a), std::sin(a)};
        Object& s = Spawn(fx, "Spark", kSparkle, at, size, color, true, life);
        MoveTo(&s, at + dir * reach, life).Ease(Ease::OutCubic);
        // Sparks end by shrinking to a fifth rather than by fading: a size of 0.3 is down to 0.06
        // when the pool takes the sprite.
        ScaleTo(&s, size * 0.2f, life).Ease(Ease::InQuad);
        RotateTo(&s, 180.0f, life, RotateMode::Relative);
    }
}

void Flash(AnimationLayer& fx, glm::vec2 at, glm::vec4 color, float from, float to, float life) {
    Object& f = Spawn(fx, "Flash", kGlow, at, from, color, true, life);
    // Growth is quick at first while the fade starts slowly, so the flash is seen near full size:
    // at half its life it has done three quarters of its growth and still has three quarters of
    // its opacity.
    ScaleTo(&f, to, life).Ease(Ease::OutQuad);
    FadeTo(&f, 0.0f, life).Ease(Ease::InQuad);
}

void Ring(AnimationLayer& fx, glm::vec2 at, glm::vec4 color, float from, float to, float life) {
    Object& r = Spawn(fx, "Ring", kRing, at, from, color, true, life);
    ScaleTo(&r, to, life).Ease(Ease::OutCubic);
    FadeTo(&r, 0.0f, life).Delay(life * 0.3f).Ease(Ease::InQuad);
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
        // Values outside the six cases get an opaque warm white, so callers can pass a colourless
        // piece unchecked.
        default:
            return {1.0f, 1.0f, 0.9f, 1.0f};
    }
}

void BoardEffects::ObstacleHit(AnimationLayer& fx, glm::vec2 at, glm::vec4 color) {
    Sparks(fx, at, color, 5, 0.5f, 0.3f, 0.3f);
}

void BoardEffects::WaterSplash(AnimationLayer& fx, glm::vec2 at) {
    constexpr glm::vec4 kWater{0.45f, 0.78f, 1.0f, 0.95f};
    constexpr glm::vec4 kSpray{0.75f, 0.92f, 1.0f, 1.0f};
    // All three parts start together; the sparks last longest, so the splash is over after 0.35 s.
    Flash(fx, at, kWater, 0.4f, 0.85f, 0.25f);
    Ring(fx, at, kSpray, 0.3f, 0.9f, 0.3f);
    Sparks(fx, at, kSpray, 6, 0.4f, 0.35f, 0.28f);
}

void BoardEffects::LayerPeel(AnimationLayer& fx, glm::vec2 at, const std::string& sprite, glm::vec4 color) {
    constexpr float kPeelSeconds = 0.3f;
    // An empty name leaves out only the ghost; the bits and the ring still show. The ghost is
    // tinted white, so the picture keeps its own colours.
    if (!sprite.empty()) {
        Object& ghost = Spawn(fx, "LayerPeel", sprite, at, 1.0f, {1.0f, 1.0f, 1.0f, 1.0f}, false, kPeelSeconds);
        ScaleTo(&ghost, 1.3f, kPeelSeconds).Ease(Ease::OutQuad);
        MoveTo(&ghost, at + glm::vec2(0.0f, 0.12f), kPeelSeconds).Ease(Ease::OutQuad);
        FadeTo(&ghost, 0.0f, kPeelSeconds).Ease(Ease::InQuad);
    }
    Sparks(fx, at, color, 7, 0.6f, 0.4f, 0.32f);
    Ring(fx, at, color, 0.3f, 0.9f, 0.3f);
}

void BoardEffects::FlyAway(AnimationLayer& fx, Object& sprite) {
    constexpr float kRise = 0.3f;
    constexpr float kAway = 0.5f;
    constexpr float kSwell = 1.2f;
    // The targets are local positions worked out now, so a sprite moved later to a container with
    // other coordinates would fly off course. From (0, 0) in cells it goes to (0, 1), then to (3,
    // 0).
    const glm::vec2 up = sprite.LocalPosition2D() + glm::vec2(0.0f, kTile);
    // Read before any tween starts, so a sprite at 0.5 swells to 0.6 and returns to 0.5. Only x is
    // read: the sprite must be scaled evenly.
    const float scale = sprite.LocalScale().x;
    sprite.GetOrAdd<OpacityGroup>();
    Sequence(&sprite)
        .Append(MoveTo(&sprite, up, kRise).Ease(Ease::OutSine))
        .Join(ScaleTo(&sprite, kSwell * scale, kRise).Ease(Ease::OutSine))
        .Append(MoveTo(&sprite, up + glm::vec2(3.0f * kTile, -kTile), kAway).Ease(Ease::InOutSine))
        .Join(ScaleTo(&sprite, scale, kAway).Ease(Ease::InSine))
        .Join(FadeTo(&sprite, 0.0f, kAway).Ease(Ease::InSine));
    fx.ReturnSprite(sprite, kRise + kAway);
}

Object& BoardEffects::FlyAwayCopy(AnimationLayer& fx, glm::vec2 at, const std::string& sprite) {
    // Taken directly and not through Spawn, because FlyAway books the return itself.
    Object& copy = fx.TakeSprite(fx.GetObject(), "FlyAway", sprite);
    copy.SetLocalPosition2D(at);
    FlyAway(fx, copy);
    return copy;
}

void BoardEffects::CatJump(AnimationLayer& fx, const std::string& sprite, glm::vec2 from, glm::vec2 to, float seconds) {
    constexpr float kLeap = 0.9f;  // how high the arc rises, in cells
    constexpr float kLift = 0.3f;  // the cat sits on the roof
    constexpr float kStart = 0.7f;
    constexpr float kLand = 0.55f;
    // The extra 0.05 s lets the jump finish before the pool takes the cat.
    Object& cat =
        Spawn(fx, "CatJump", sprite, from + glm::vec2(0.0f, kLift), kStart, glm::vec4(1.0f), false, seconds + 0.05f);
    Handle<Object> h = &cat;
    JumpTo(h, to + glm::vec2(0.0f, kLift), kLeap * kTile, 1, seconds).Ease(Ease::Linear);
    ScaleTo(h, kLand, seconds).Ease(Ease::InSine);
}

void BoardEffects::JigsawPieceFlight(AnimationLayer& fx, Object& parent, const std::string& sprite, glm::vec2 from,
                                     glm::vec2 to, float seconds) {
    constexpr float kGrow = 0.25f;
    constexpr float kSettle = 0.2f;
    constexpr float kTilt = 10.0f;
    constexpr float kWobbleOut = 0.2f;
    // What is left for the arc: 1.2 s leaves 0.75 s. Below 0.45 s the clamp keeps the length from
    // going negative.
    float path = std::max(0.0f, seconds - kGrow - kSettle);
    Object& o = Spawn(fx, parent, "JigsawPiece", sprite, from, 0.0f, glm::vec4(1.0f), false, seconds);
    o.SetRotation(kTilt);
    // The arc rises two cells above a piece that falls to its cell, one cell above one that climbs.
    float left = std::min(from.x, to.x);
    float span = std::abs(from.x - to.x);
    // A piece that stays level counts as climbing.
    float h = from.y > to.y ? from.y + 2.0f * kTile : to.y + kTile;
    PathSegment arc{to, {left + 0.25f * span, h}, {left + 0.75f * span, h}};
    Handle<Object> h0 = &o;
    Sequence(&o)
        .Append(ScaleTo(h0, 1.45f, kGrow).Ease(Ease::OutSine))
        .Append(ScaleTo(h0, 1.2f, kSettle).Ease(Ease::InOutSine))
        .Append(PathTo(h0, {arc}, path).Ease(Ease::InOutSine))
        .Join(ScaleTo(h0, 1.0f, path).Ease(Ease::InOutSine));
    // Turning runs in a second sequence beside the first, which handles only scale and position.
    // With 1.2 s its steps take 0.25 + 0.2 + 0.2 + 0.55 s, so both end together.
    Sequence(&o)
        .Append(RotateTo(h0, 0.0f, kGrow).Ease(Ease::OutSine))
        .AppendInterval(kSettle)
        .Append(RotateTo(h0, -kTilt, kWobbleOut).Ease(Ease::Linear))
        .Append(RotateTo(h0, 0.0f, std::max(0.0f, path - kWobbleOut)).Ease(Ease::Linear));
}

float BoardEffects::ShakeStrength(BoardShake shake) {
    constexpr float kStrengthPerLevel = 0.0456f;
    // The root tames strong shakes: a value of 4 gives 0.0912, just twice what a value of 1 gives.
    return std::sqrt(static_cast<float>(shake)) * kStrengthPerLevel;
}

float BoardEffects::ShakeSeconds(BoardShake shake) {
    switch (shake) {
        case BoardShake::Normal:
            return 0.22f;
        case BoardShake::Strong:
            return 0.26f;
        case BoardShake::Violent:
            return 0.30f;
        default:
            return 0.0f;
    }
}

void BoardEffects::Shake(Object& boardLayer, BoardShake shake, float delay, std::uint32_t seed,
                         std::function<void()> done) {
    const float strength = ShakeStrength(shake);
    Handle<Object> layer = &boardLayer;
    // Killing comes before the reset, or a running shake could push the layer off again. This ends
    // every tween on the layer, not just shakes.
    KillTweens(&boardLayer);
    boardLayer.SetLocalPosition2D({0.0f, 0.0f});
    // Each step draws a new offset in [-strength, strength] on each axis.
    auto jolt = [layer, strength, state = seed](const float&) mutable {
        auto next = [&state] {
            // Unsigned overflow wraps, which the generator relies on. The upper 24 bits fit a
            // float exactly and map to [-1, 1), so the same seed repeats the same shake.
            state = state * 1664525u + 1013904223u;
            return static_cast<float>(state >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
        };
        if (Object* o = layer.Get()) {
            const float x = next();
            o->SetLocalPosition2D({x * strength, next() * strength});
        }
    };
    // The 0 to 1 value is ignored; the tween serves only to call `jolt` on each step.
    Sequence(&boardLayer)
        .AppendInterval(delay)
        .Append(FloatTo(
                    &boardLayer, [] { return 0.0f; }, std::move(jolt), 1.0f, ShakeSeconds(shake))
                    .Ease(Ease::Linear))
        .Then([layer, done = std::move(done)] {
            // Rest comes before `done`, so a shake started from the callback is not undone here.
            // `done` may be empty.
            if (Object* o = layer.Get()) {
                o->SetLocalPosition2D({0.0f, 0.0f});
            }
            if (done) {
                done();
            }
        });
}

void BoardEffects::BlindsCollectFlight(AnimationLayer& fx, Object& icon, glm::vec2 to, float delay, float scale) {
    constexpr float kFlight = 1.0f;
    constexpr float kTurn = 0.3f;
    constexpr float kTilt = -20.0f;
    constexpr float kShrinkFrom = 0.5f;
    constexpr float kShrink = 0.5f;
    constexpr float kSame = 1e-4f;
    const glm::vec2 from = icon.LocalPosition2D();
    // From straight above it swings out to the left; from the right it arcs over to the left; otherwise it
    // leaves leftwards and rises.
    glm::vec2 c1{-2.0f * kTile, kTile};
    glm::vec2 c2{0.0f, 2.0f * kTile};
    // The control points are offsets from the icon's start. In cells, an icon at (5, 2) bound for
    // (3, 6) is right of its target, so it bends by (7, 3) and (5, 4). The tolerance absorbs
    // rounding between equal columns.
    if (std::abs(from.x - to.x) <= kSame && from.y >= to.y) {
        c1 = {-2.0f * kTile, -kTile};
        c2 = {-2.0f * kTile, kTile};
    } else if (from.x > to.x) {
        c1 = {2.0f * kTile, kTile};
    }
    Handle<Object> h = &icon;
    TweenBuilder path = PathTo(h, {{to, from + c1, from + c2}}, kFlight);
    TweenBuilder shrink = ScaleTo(h, scale, kShrink);
    // Path and shrink share one easing, with a sine when the pools or the curve are absent.
    if (CurvePtr curve =
            AnimationCurvePools::Instance() ? AnimationCurvePools::Instance()->CollectGoalCurve : nullptr) {
        path.Ease(curve);
        shrink.Ease(curve);
    } else {
        path.Ease(Ease::InOutSine);
        shrink.Ease(Ease::InOutSine);
    }
    // Insert times count from the sequence's start, so they include the delay. With a delay of 0.2
    // the icon flies from 0.2 to 1.2, is fully tilted at 0.5, shrinks from 0.7, and everything
    // ends at 1.2 as it is returned.
    Sequence(&icon)
        .AppendInterval(delay)
        .Append(path)
        .Join(RotateTo(h, kTilt, kTurn).Ease(Ease::Linear))
        .Insert(delay + kTurn, RotateTo(h, 0.0f, kFlight - kTurn).Ease(Ease::Linear))
        .Insert(delay + kShrinkFrom, shrink);
    fx.ReturnSprite(icon, delay + kFlight);
}

}  // namespace lb
