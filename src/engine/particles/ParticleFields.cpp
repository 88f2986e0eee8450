// Template fields of the particle emitter.

#include <string>

#include "engine/particles/EffectFields.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/template/ComponentRegistry.h"

namespace lb {
namespace {

// Builds a setter for one member of ParticleSettings, a plain struct with no setters for Field to
// take. V is deduced from the member pointer, so rate is read as a float and lifetime as a vec2 by
// the same code. The value goes straight into the settings: a negative maxParticles stays as read
// until Reserve raises it to 0.
template <class V>
auto Setting(V ParticleSettings::*member) {
    // The member pointer is captured by value because the setter runs after this function has
    // returned.
    return [member](ParticleSystem& p, std::string_view text, FieldContext& context) {
        if (!detail::Parse(text, p.Settings().*member)) {
            context.Problem("cannot read '" + std::string(text) + "'");
        }
    };
}

// The text names a curve that the context looks up, so nothing is parsed here. Draw accepts a null
// curve and then keeps the size or applies its own fade.
auto CurveSetting(CurvePtr ParticleSettings::*member) {
    return [member](ParticleSystem& p, std::string_view text, FieldContext& context) {
        p.Settings().*member = context.FindCurve(text);
    };
}

// "#ffd23f; #ff5d8f; 1 1 1 1": colours separated by semicolons.
void ReadPalette(ParticleSystem& p, std::string_view text, FieldContext& context) {
    auto& palette = p.Settings().palette;
    // The field replaces the palette instead of adding to it. Blank text leaves it empty, and
    // Spawn then starts from white.
    palette.clear();
    while (!text.empty()) {
        const auto end = text.find(';');
        std::string_view part = text.substr(0, end);
        // Steps past this part before the continue below can run, so the loop is sure to end.
        // "#ffd23f; 1 1 1 1" gives "#ffd23f" first, then " 1 1 1 1", then empty text.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        // Only spaces at the two ends go; those inside separate the components of a colour.
        while (!part.empty() && part.front() == ' ') {
            part.remove_prefix(1);
        }
        while (!part.empty() && part.back() == ' ') {
            part.remove_suffix(1);
        }
        // A trailing or doubled semicolon is no error.
        if (part.empty()) {
            continue;
        }
        glm::vec4 colour{1.0f};
        // A colour that cannot be read is reported and left out, while the others keep their
        // order.
        if (detail::Parse(part, colour)) {
            palette.push_back(colour);
        } else {
            context.Problem("cannot read colour '" + std::string(part) + "'");
        }
    }
}

void DescribeParticles(ComponentFields<ParticleSystem>& f) {
    EffectGraphicFields(f);
    // StopEmitting is registered below instead of Stop because a pointer to Stop would lose its
    // default argument and could not be called without one.
    f.Field("sprite", &ParticleSystem::SetSprite)
        .Custom("seed",
                [](ParticleSystem& p, std::string_view text, FieldContext& context) {
                    int seed = 0;
                    // Zero is accepted: SetSeed swaps it for a fixed nonzero seed.
                    if (detail::Parse(text, seed)) {
                        p.SetSeed(static_cast<std::uint32_t>(seed));
                    } else {
                        context.Problem("cannot read '" + std::string(text) + "'");
                    }
                })
        .Custom("maxParticles", Setting(&ParticleSettings::maxParticles))
        .Custom("duration", Setting(&ParticleSettings::duration))
        .Custom("looping", Setting(&ParticleSettings::looping))
        .Custom("playOnEnable", Setting(&ParticleSettings::playOnEnable))
        .Custom("rate", Setting(&ParticleSettings::rate))
        .Custom("burst", Setting(&ParticleSettings::burst))
        .Custom("lifetime", Setting(&ParticleSettings::lifetime))
        .Custom("speed", Setting(&ParticleSettings::speed))
        .Custom("direction", Setting(&ParticleSettings::direction))
        .Custom("spread", Setting(&ParticleSettings::spread))
        .Custom("radius", Setting(&ParticleSettings::radius))
        .Custom("gravity", Setting(&ParticleSettings::gravity))
        .Custom("drag", Setting(&ParticleSettings::drag))
        .Custom("size", Setting(&ParticleSettings::size))
        .Custom("aspect", Setting(&ParticleSettings::aspect))
        .Custom("rotation", Setting(&ParticleSettings::rotation))
        .Custom("spin", Setting(&ParticleSettings::spin))
        .Custom("randomSpin", Setting(&ParticleSettings::randomSpin))
        .Custom("alignToVelocity", Setting(&ParticleSettings::alignToVelocity))
        .Custom("flutter", Setting(&ParticleSettings::flutter))
        .Custom("startColor", Setting(&ParticleSettings::startColor))
        .Custom("endColor", Setting(&ParticleSettings::endColor))
        .Custom("palette", &ReadPalette)
        .Custom("sizeOverLife", CurveSetting(&ParticleSettings::sizeOverLife))
        .Custom("alphaOverLife", CurveSetting(&ParticleSettings::alphaOverLife))
        .Custom("space",
                [](ParticleSystem& p, std::string_view text, FieldContext& context) {
                    // The match is exact, case included; any other text is reported and the space
                    // stays as it was.
                    if (text == "Local") {
                        p.Settings().space = ParticleSpace::Local;
                    } else if (text == "World") {
                        p.Settings().space = ParticleSpace::World;
                    } else {
                        context.Problem("unknown value '" + std::string(text) + "'");
                    }
                })
        .Operation("Restart", &ParticleSystem::Restart)
        .Operation("Play", &ParticleSystem::Play)
        .Operation("StopEmitting", &ParticleSystem::StopEmitting);
}

const ComponentRegistrar<ParticleSystem> kParticleSystem("ParticleSystem", &DescribeParticles);

}  // namespace
}  // namespace lb
