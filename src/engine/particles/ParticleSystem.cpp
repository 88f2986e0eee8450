/*
 * Emits, moves and draws particles kept in one flat vector that holds the live ones only. Play
 * starts a cycle with its burst, Update first ages and moves what is alive and then emits what the
 * rate owes, and Draw works out colour, size and rotation from each particle's age without
 * changing any state. Settings are read afresh on each call, but space must stay the same while
 * particles live, since Spawn stores positions in the space chosen at that moment and Draw reads
 * them in the current one.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

#include "engine/assets/Texture.h"

namespace lb {
namespace {

constexpr float kDegrees = 0.01745329252f;
constexpr float kTurn = 6.28318530718f;

glm::vec2 Rotate(glm::vec2 v, float cosine, float sine) {
    return {v.x * cosine - v.y * sine, v.x * sine + v.y * cosine};
}

}  // namespace

// Returns a value from 0 up to but not including 1: the top 24 bits fit a float exactly and are
// divided by 2^24. The state must never be 0, as xorshift would stay there, which is why SetSeed
// replaces a zero seed. Restart does not rewind the state, so a repeat run needs SetSeed before
// it.
float ParticleSystem::Random01() {
    // xorshift: cheap, and seeded per system so that a restart with the same seed repeats itself.
    _random ^= _random << 13;
    _random ^= _random >> 17;
    _random ^= _random << 5;
    return static_cast<float>(_random >> 8) * (1.0f / 16777216.0f);
}

// Must run after maxParticles changes and before the new room can be used. The vector's reserve
// only grows, so a lower limit takes effect through the size check in Spawn.
void ParticleSystem::Reserve() {
    _settings.maxParticles = std::max(0, _settings.maxParticles);
    _particles.reserve(static_cast<std::size_t>(_settings.maxParticles));
}

void ParticleSystem::OnCreate() {
    Reserve();
}

void ParticleSystem::OnEnable() {
    if (_settings.playOnEnable) {
        Restart();
    }
}

void ParticleSystem::Restart() {
    _particles.clear();
    // Play returns at once while emitting, so the flag has to be cleared first.
    _emitting = false;
    Play();
}

// Particles still alive from an earlier cycle stay; only the clock and the emission debt start
// again.
void ParticleSystem::Play() {
    if (_emitting) {
        return;
    }
    Reserve();
    _emitting = true;
    _time = 0.0f;
    _owed = 0.0f;
    Emit(_settings.burst);
}

void ParticleSystem::Stop(bool clear) {
    _emitting = false;
    _owed = 0.0f;
    if (clear) {
        _particles.clear();
    }
}

// Counts of zero or less emit nothing, and whatever exceeds the free room is dropped by Spawn.
void ParticleSystem::Emit(int count) {
    Reserve();
    for (int i = 0; i < count; ++i) {
        Spawn();
    }
}

void ParticleSystem::Spawn() {
    // Capacity is checked as well because Settings() can raise maxParticles without a Reserve; the
    // extra room opens at the next Play or Emit.
    if (_particles.size() >= static_cast<std::size_t>(_settings.maxParticles) ||
        _particles.size() >= _particles.capacity()) {
        return;  // a full pool drops the particle rather than grow in a frame
    }
    const ParticleSettings& s = _settings;
    // The spread is centred on the direction: 90 with a spread of 40 gives 70 to 110 degrees. The
    // order of random draws from here down decides what a seed produces, so moving one changes
    // every seeded effect.
    const float angle = (s.direction + (Random01() - 0.5f) * s.spread) * kDegrees;
    const glm::vec2 heading{std::cos(angle), std::sin(angle)};
    glm::vec2 position{0.0f};
    if (s.radius > 0.0f) {
        const float a = Random01() * kTurn;
        // The square root spreads the points evenly over the area; without it they would crowd the
        // centre. A draw of 0.25 lands at half the radius, which encloses a quarter of the circle.
        position = glm::vec2(std::cos(a), std::sin(a)) * s.radius * std::sqrt(Random01());
    }
    glm::vec2 velocity = heading * Between(s.speed);
    float size = Between(s.size);
    if (s.space == ParticleSpace::World) {
        const Object& o = GetObject();
        position = o.LocalToWorld(position);
        velocity = o.LocalToWorldDirection(velocity);
        // World particles are drawn without the node's matrix, so its scale is built in here. The
        // absolute value keeps a mirrored node from giving a negative size.
        size *= std::abs(o.WorldScale().x);
    }
    float spin = Between(s.spin);
    if (s.randomSpin && Random01() < 0.5f) {
        spin = -spin;
    }
    glm::vec4 color{1.0f};
    if (!s.palette.empty()) {
        // The float product can round up to the palette size, so the index is held to the last
        // entry.
        const auto pick = std::min(s.palette.size() - 1, static_cast<std::size_t>(Random01() * s.palette.size()));
        color = s.palette[pick];
    }
    // The minimum life keeps the division by life in Draw valid. Braces evaluate from left to
    // right, so lifetime, rotation and phase are drawn in a fixed order.
    _particles.push_back(Particle{position, velocity, color, 0.0f, std::max(1e-3f, Between(s.lifetime)), size,
                                  Between(s.rotation), spin, Random01() * kTurn});
}

void ParticleSystem::Update(float dt) {
    if (!_emitting && _particles.empty()) {
        return;
    }
    glm::vec2 gravity = _settings.gravity;
    if (_settings.space == ParticleSpace::World) {
        gravity = GetObject().LocalToWorldDirection(gravity);
    }
    // Held at 0 so that a long frame stops a particle instead of reversing it: a drag of 2 keeps
    // 0.8 of the speed over 0.1 s and nothing from 0.5 s on.
    const float keep = std::max(0.0f, 1.0f - _settings.drag * dt);
    for (std::size_t i = 0; i < _particles.size();) {
        Particle& p = _particles[i];
        p.age += dt;
        if (p.age >= p.life) {
            // The last particle fills the gap, so removal is cheap but order is not kept. The
            // index stays put because the particle moved in has not been aged yet.
            p = _particles.back();
            _particles.pop_back();
            continue;
        }
        p.velocity = (p.velocity + gravity * dt) * keep;
        p.position += p.velocity * dt;
        p.rotation += p.spin * dt;
        ++i;
    }
    if (!_emitting) {
        return;
    }
    _time += dt;
    _owed += _settings.rate * dt;
    // At a rate of 30, a step of 0.05 s owes 1.5: one spawns and 0.5 carries over. Particles
    // refused by a full pool are still paid off, so they do not pour out later.
    while (_owed >= 1.0f) {
        _owed -= 1.0f;
        Spawn();
    }
    if (_time >= _settings.duration) {
        if (_settings.looping && _settings.duration > 0.0f) {
            // Keeps the overshoot so that cycles do not drift: 1.02 s into a 1 s cycle becomes
            // 0.02. The test for a positive duration above prevents a division by zero here.
            _time = std::fmod(_time, _settings.duration);
            Emit(_settings.burst);
        } else {
            _emitting = false;
        }
    }
}

void ParticleSystem::Draw(const DrawContext& context, DrawList& list) const {
    if (_particles.empty()) {
        return;
    }
    DrawContext c = context;
    if (_settings.space == ParticleSpace::World) {
        const glm::mat3 world = GetObject().WorldMatrix();
        if (std::abs(glm::determinant(world)) < 1e-12f) {
            return;  // scaled to nothing: no way back from the world to this node
        }
        // The inverse cancels the node's own matrix, so stored world positions reach the screen
        // unaffected by where the emitter is now.
        c.toScreen = context.toScreen * glm::inverse(world);
    }
    const TextureId texture = _sprite && _sprite->texture ? _sprite->texture->Id() : 0;
    const glm::vec4 uv = _sprite ? _sprite->uv : glm::vec4(0.0f, 0.0f, 1.0f, 1.0f);
    const glm::vec2 uvs[4] = {{uv.x, uv.y}, {uv.z, uv.y}, {uv.z, uv.w}, {uv.x, uv.w}};
    const ParticleSettings& s = _settings;
    const glm::vec4 tint = Color();
    for (const Particle& p : _particles) {
        const float t = p.age / p.life;
        float scale = s.sizeOverLife ? s.sizeOverLife->Evaluate(t) : 1.0f;
        // The default fade holds full alpha until t is 0.8, then falls to 0.5 at 0.9 and 0 at the
        // end.
        float alpha = s.alphaOverLife ? s.alphaOverLife->Evaluate(t) : std::min(1.0f, (1.0f - t) * 5.0f);
        glm::vec4 color = p.color * (s.startColor + (s.endColor - s.startColor) * t) * tint;
        color.a *= std::clamp(alpha, 0.0f, 1.0f);
        if (color.a <= 0.0f || scale <= 0.0f) {
            continue;
        }
        float halfWidth = 0.5f * p.size * scale * s.aspect;
        const float halfHeight = 0.5f * p.size * scale;
        if (s.flutter != 0.0f) {
            // A flat piece of paper turning over: narrower edge-on and a little darker.
            const float turn = std::cos(p.phase + p.age * s.flutter * kTurn);
            // The floor leaves a thin sliver when edge-on instead of nothing. At a turn of 0.5 the
            // width halves and the shade is 0.825.
            halfWidth *= std::max(0.08f, std::abs(turn));
            const float shade = 0.65f + 0.35f * std::abs(turn);
            color.r *= shade;
            color.g *= shade;
            color.b *= shade;
        }
        float degrees = p.rotation;
        // A particle at rest has no heading and keeps its plain rotation, which otherwise acts as
        // an offset from the heading.
        if (s.alignToVelocity && (p.velocity.x != 0.0f || p.velocity.y != 0.0f)) {
            degrees += std::atan2(p.velocity.y, p.velocity.x) / kDegrees;
        }
        const float cosine = std::cos(degrees * kDegrees);
        const float sine = std::sin(degrees * kDegrees);
        // The corners run top left, top right, bottom right, bottom left, in step with uvs.
        const glm::vec2 corners[4] = {p.position + Rotate({-halfWidth, halfHeight}, cosine, sine),
                                      p.position + Rotate({halfWidth, halfHeight}, cosine, sine),
                                      p.position + Rotate({halfWidth, -halfHeight}, cosine, sine),
                                      p.position + Rotate({-halfWidth, -halfHeight}, cosine, sine)};
        c.AddQuad(list, corners, uvs, color, texture, Blend());
    }
}

}  // namespace lb
