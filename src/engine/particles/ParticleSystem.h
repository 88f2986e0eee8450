#pragma once
// A particle emitter drawn as one graphic: sparkles, confetti and glows that rise from a reward or trail
// behind a flying icon. Particles live in a pool sized once (maxParticles), so a steady frame allocates
// nothing, and a system with nothing alive and nothing to emit returns from its update at once.

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/assets/SpriteFrame.h"
#include "engine/scene/Graphic.h"
#include "engine/tween/Ease.h"

namespace lb {

// Where particles live once emitted: Local moves them with the emitter, World leaves them behind it.
enum class ParticleSpace : std::uint8_t { Local, World };

// Sizes, speeds and distances are in the emitter's local units: canvas units under a canvas, world units
// among sprites. Angles are degrees, 0 along +x, counter-clockwise.
struct ParticleSettings {
    int maxParticles = 64;
    float duration = 1.0f;  // one cycle of emission
    bool looping = false;
    bool playOnEnable = true;
    float rate = 0.0f;               // particles a second while emitting
    int burst = 0;                   // emitted at the start of every cycle
    glm::vec2 lifetime{1.0f, 1.0f};  // min, max seconds
    glm::vec2 speed{100.0f, 100.0f};
    float direction = 90.0f;
    float spread = 360.0f;  // width of the cone about the direction
    float radius = 0.0f;    // particles start inside this circle
    glm::vec2 gravity{0.0f};
    float drag = 0.0f;  // share of the speed lost per second
    glm::vec2 size{20.0f, 20.0f};
    float aspect = 1.0f;             // width over height
    glm::vec2 rotation{0.0f, 0.0f};  // start, min max
    glm::vec2 spin{0.0f, 0.0f};      // degrees a second, min max; the sign is random when randomSpin
    bool randomSpin = false;
    bool alignToVelocity = false;
    float flutter = 0.0f;  // turns a second of a flip about the long axis (paper confetti)
    glm::vec4 startColor{1.0f};
    glm::vec4 endColor{1.0f};
    std::vector<glm::vec4> palette;  // when set, each particle takes one of these, times the colour over life
    CurvePtr sizeOverLife;           // multiplies the size; none keeps it
    CurvePtr alphaOverLife;          // multiplies the alpha; none fades out over the last fifth
    ParticleSpace space = ParticleSpace::Local;
};

class ParticleSystem : public Graphic {
  public:
    ParticleSettings& Settings() { return _settings; }
    const ParticleSettings& Settings() const { return _settings; }
    const SpritePtr& Sprite() const { return _sprite; }
    void SetSprite(SpritePtr sprite) { _sprite = std::move(sprite); }
    void SetSeed(std::uint32_t seed) { _random = seed ? seed : 0x9E3779B9u; }

    // Clears what is alive and starts a new cycle from the beginning (with its burst).
    void Restart();
    void Play();
    // Ends the emission; particles already out live out their time unless clear is set.
    void Stop(bool clear = false);
    void StopEmitting() { Stop(false); }
    // Emits count particles now, emitting or not.
    void Emit(int count);
    bool IsEmitting() const { return _emitting; }
    bool IsAlive() const { return _emitting || !_particles.empty(); }
    int AliveCount() const { return static_cast<int>(_particles.size()); }

    void OnCreate() override;
    void OnEnable() override;
    void Update(float deltaSeconds) override;
    void Draw(const DrawContext& context, DrawList& list) const override;
    Rect LocalBounds() const override { return {}; }
    bool HitTest(glm::vec2) const override { return false; }

  private:
    struct Particle {
        glm::vec2 position;
        glm::vec2 velocity;
        glm::vec4 color;
        float age;
        float life;
        float size;
        float rotation;
        float spin;
        float phase;
    };

    float Random01();
    float Between(glm::vec2 range) { return range.x + (range.y - range.x) * Random01(); }
    void Spawn();
    void Reserve();

    ParticleSettings _settings;
    SpritePtr _sprite;
    std::vector<Particle> _particles;
    std::uint32_t _random = 0x9E3779B9u;
    float _time = 0.0f;
    float _owed = 0.0f;  // fraction of a particle carried to the next frame
    bool _emitting = false;
};

}  // namespace lb
