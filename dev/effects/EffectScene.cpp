/*
 * Builds a world with three cells side by side, starts an effect in each, and advances and draws
 * it one frame at a time. MakeEffectScene constructs the scene and hands it out only once Build
 * has succeeded, so Frame can count on a complete world. One running clock, _time, drives the
 * parts the templates do not animate themselves: the trail's path, the shine's sweep and the
 * button's glow. The effects themselves move on with the world's tick.
 */
#include "effects/EffectScene.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Assets.h"
#include "engine/assets/SpriteAtlases.h"
#include "engine/scene/BandMask.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/ScreenSpace.h"
#include "engine/scene/World.h"
#include "engine/template/TemplateLoader.h"
#include "engine/ui/SpriteImage.h"
#include "gallery/SceneWorld.h"

namespace lb::dev {
namespace {

constexpr const char* kKit = "ui/Kit.png";
constexpr float kCell = 850.0f;         // canvas units between the cells' centres: three across a 64:27 screen
constexpr float kFlightSeconds = 1.6f;  // one loop of the trail's flight
constexpr float kTwoPi = 6.28318530718f;

class EffectScene final : public FrameScene {
  public:
    explicit EffectScene(TextureStore& textures) : _scene(textures) {}

    // On failure it fills `error`, which must not be null, and leaves the world half built, so the
    // caller has to drop the scene.
    bool Build(glm::vec2 screen, std::string* error) {
        // The backdrops and the button find their sprites by name, so the atlas has to be loaded
        // before either is made.
        if (!_assets.Atlases().Load(kKit)) {
            *error = "the kit atlas is not baked";
            return false;
        }
        _scene.Register();
        _world.Screen().SetScreenSize(screen);
        Object& ui = _world.CreateObject("ui");
        ui.Add<Canvas>();
        for (int i = 0; i < 3; ++i) {
            Backdrop(ui, static_cast<float>(i - 1) * kCell);
        }
        Button(ui, {-kCell, -40.0f});
        Object* sparkle = _loader.Instantiate("Effects/SparkleBurst.prefab", _world, &ui);
        Object* confetti = _loader.Instantiate("Effects/ConfettiBurst.prefab", _world, &ui);
        _trail = _loader.Instantiate("Effects/GlowTrail.prefab", _world, &ui);
        if (!sparkle || !confetti || !_trail) {
            *error = "an effect template did not build";
            return false;
        }
        sparkle->SetLocalPosition2D({-kCell, -40.0f});
        confetti->SetLocalPosition2D({0.0f, -420.0f});
        // Puts the trail at its starting point, (850, 40), before the first tick.
        PlaceTrail();
        return true;
    }

    // The clock moves first and everything it drives is set before the tick, so one picture shows
    // a single moment.
    double Frame(double realSeconds, DrawList& list) override {
        _time += static_cast<float>(realSeconds);
        PlaceTrail();
        if (auto* band = _band.Get()) {
            // The band waits 0.15 s at 0, then crosses in 0.8 s and stays at 1: at 0.55 s it is
            // halfway, from 0.95 s on it is done.
            band->SetPosition(std::clamp((_time - 0.15f) / 0.8f, 0.0f, 1.0f));
        }
        if (auto* button = _button.Get()) {
            // The extra light fades exponentially from 0.7: after 0.2 s the brightness is about
            // 1.26.
            button->SetBrightness(1.0f + 0.7f * std::exp(-_time * 5.0f));
        }
        _world.Tick(static_cast<float>(realSeconds));
        list.clearColor = {0.99f, 0.91f, 0.81f, 1.0f};
        _world.Draw(list);
        return 0.0;
    }

  private:
    void Backdrop(Object& ui, float x) {
        Object& o = ui.AddChild("Backdrop");
        o.EnsureRect();
        o.SetSizeDelta({kCell - 60.0f, 1020.0f});
        o.SetAnchoredPosition({x, 0.0f});
        auto& image = o.Add<SpriteImage>();
        image.SetSprite(_assets.Atlases().Find("Kit-Panel-Blue"));
        image.SetType(ImageType::Sliced);
        image.SetColor({0.24f, 0.2f, 0.42f, 1.0f});  // a dusk panel, so that added light shows as it does in play
    }

    // The gold button the sparkle bursts from, brightened at the start, with a shine swept over it.
    void Button(Object& ui, glm::vec2 at) {
        SpritePtr gold = _assets.Atlases().Find("Kit-RoundButton-Gold");
        Object& o = ui.AddChild("Button");
        o.EnsureRect();
        o.SetSizeDelta({300.0f, 319.0f});
        o.SetAnchoredPosition(at);
        auto& image = o.Add<SpriteImage>();
        image.SetSprite(gold);
        _button = Handle<SpriteImage>(&image);
        Object& shine = o.AddChild("Shine");
        shine.EnsureRect();
        shine.Stretch();
        auto& band = shine.Add<BandMask>();
        band.SetAngle(65.0f);
        band.SetWidth(90.0f);
        band.SetPosition(0.0f);
        _band = Handle<BandMask>(&band);
        // The same sprite stretched over the same area, so the light that the band lets through
        // keeps the button's outline.
        Object& light = shine.AddChild("Light");
        light.EnsureRect();
        light.Stretch();
        auto& lit = light.Add<SpriteImage>();
        lit.SetSprite(gold);
        lit.SetColor({1.0f, 1.0f, 0.9f, 0.85f});
        lit.SetBlend(BlendMode::Additive);
    }

    // A figure of eight over the right-hand cell.
    void PlaceTrail() {
        if (!_trail) {
            return;
        }
        // Height runs at twice the rate of the sideways swing, which crosses the path over itself.
        // At 0.2 s the angle is an eighth of a turn, giving about (1090, 320).
        const float a = _time / kFlightSeconds * kTwoPi;
        _trail->SetLocalPosition2D({kCell + 340.0f * std::sin(a), 40.0f + 280.0f * std::sin(2.0f * a)});
    }

    // Declared first because the references below bind to its members, and destroyed last for the
    // same reason.
    SceneWorld _scene;
    World& _world = _scene.world;
    Assets& _assets = _scene.assets;
    TemplateLoader& _loader = _scene.loader;
    Object* _trail = nullptr;
    Handle<BandMask> _band;
    Handle<SpriteImage> _button;
    float _time = 0.0f;
};

}  // namespace

std::unique_ptr<FrameScene> MakeEffectScene(TextureStore& textures, glm::vec2 screen, std::string* error) {
    auto scene = std::make_unique<EffectScene>(textures);
    if (!scene->Build(screen, error)) {
        return nullptr;
    }
    return scene;
}

}  // namespace lb::dev
