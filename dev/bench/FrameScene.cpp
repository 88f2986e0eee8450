/*
 * Builds and draws the benchmark's fixed scene. Build loads the atlases, makes its own world and
 * skeleton library the global instances, then fills one canvas with sprites and skeletons; the
 * texts stay outside the world as shaped layouts. Each Frame ticks the world and appends
 * everything to the caller's draw list, timing itself by thread processor time. The globals are
 * set during Build and given back by the destructor, so a second scene built meanwhile would take
 * them over.
 */
#include "bench/FrameScene.h"

#include "bench/FrameTiming.h"
#include "engine/assets/Assets.h"
#include "engine/render/StoreTextureUploader.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/Object.h"
#include "engine/scene/ScreenSpace.h"
#include "engine/scene/World.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/text/TextDraw.h"
#include "engine/text/TextShaper.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/SpriteImage.h"

namespace lb::dev {
namespace {

constexpr glm::vec2 kScreen{1920.0f, 1080.0f};
constexpr int kSprites = 300;
constexpr int kTexts = 20;
constexpr int kSkeletons = 30;
constexpr const char* kKit = "ui/Kit.png";
constexpr const char* kChestAtlas = "Alert/RewardChest.png";
constexpr const char* kChest = "Spine/Common/RewardChest.skeleton";
constexpr const char* kBackground = "Kit-Panel-Inset";

const char* const kKitSprites[] = {
    "Kit-Badge-Red", "Kit-Badge-Gold", "Kit-RoundButton-Blue", "Kit-RoundButton-Green", "Kit-Close",
    "Kit-Plus",      "Kit-Tick",       "Kit-Sparkle",          "Kit-Digit-White-7"};

class KitScene final : public FrameScene {
  public:
    KitScene(TextureStore& textures, TextShaper& text) : _textures(textures), _text(text) {}

    // Objects go first, while the world, the skeleton library and the assets still exist. Each
    // global is cleared only if it still points at this scene's own, so a newer instance set by
    // someone else is left in place.
    ~KitScene() override {
        _world.DestroyAll();
        if (World::InstanceOrNull() == &_world) {
            World::SetInstance(nullptr);
        }
        if (SkeletonLibrary::HasInstance() && &SkeletonLibrary::Instance() == _skeletons.get()) {
            SkeletonLibrary::SetInstance(nullptr);
        }
    }

    bool Build(std::string* error) {
        _assets = std::make_unique<Assets>(
            AssetsSettings{Assets::DefaultRoots(), std::make_shared<StoreTextureUploader>(_textures)});
        // Both atlases must load before the globals are touched: a failed Build returns here and
        // leaves the current world and skeleton library as they were.
        if (!_assets->Atlases().Load(kKit) || !_assets->Atlases().Load(kChestAtlas)) {
            *error = "the kit atlas is not baked";
            return false;
        }
        World::SetInstance(&_world);
        // Both callbacks capture `this` and read _assets, so the scene must stay at one address,
        // and _assets must be set before the library is used.
        _skeletons = std::make_unique<SkeletonLibrary>(
            [this](std::string_view address) { return _assets->LoadText(address); },
            [this](std::string_view name, std::string_view where) { return _assets->Atlases().Find(name, where); });
        SkeletonLibrary::SetInstance(_skeletons.get());
        _world.Screen().SetScreenSize(kScreen);
        Object& canvas = _world.CreateObject("ui");
        canvas.Add<Canvas>();
        Object& background = canvas.AddChild("background");
        background.EnsureRect();
        background.SetSizeDelta(kScreen);
        auto& image = background.Add<SpriteImage>();
        image.SetSprite(_assets->Atlases().Find(kBackground));
        image.SetType(ImageType::Sliced);
        for (int i = 0; i < kSprites; ++i) {
            Object& o = canvas.AddChild("sprite");
            o.EnsureRect();
            auto& sprite = o.Add<SpriteImage>();
            sprite.SetSprite(
                _assets->Atlases().Find(kKitSprites[static_cast<std::size_t>(i) % std::size(kKitSprites)]));
            sprite.SetNativeSize();
            // Twenty columns by fifteen rows around the canvas centre: sprite 0 sits at (-860,
            // -480), sprite 299 at (850, 416).
            float x = static_cast<float>(i % 20) * 90.0f - 860.0f;
            float y = static_cast<float>(i / 20) * 64.0f - 480.0f;
            o.SetLocalPosition2D({x, y});
            // Endless back-and-forth tweens keep every sprite changing without starting new ones.
            // The move lasts 0.70 to 0.76 s depending on i % 7, so neighbours drift out of step.
            MoveXTo(&o, x + 40.0f, 0.7f + 0.01f * static_cast<float>(i % 7)).Loops(-1, LoopType::Yoyo);
            ScaleTo(&o, 1.2f, 0.5f).Loops(-1, LoopType::Yoyo);
        }
        for (int i = 0; i < kSkeletons; ++i) {
            Object& o = canvas.AddChild("chest");
            o.EnsureRect();
            // Ten columns by three rows: x runs from -810 to 810, y from -300 to 300.
            o.SetLocalPosition2D(
                {static_cast<float>(i % 10) * 180.0f - 810.0f, static_cast<float>(i / 10) * 300.0f - 300.0f});
            o.SetLocalScale({0.5f, 0.5f, 1.0f});
            auto& chest = o.Add<SkeletonGraphic>();
            chest.SetDataAddress(kChest);
            chest.SetAnimation("Idle", true);
        }
        for (int i = 0; i < kTexts; ++i) {
            TextStyle style;
            style.size = 40.0f;
            style.box = {600.0f, 60.0f};
            style.anchor = TextAnchor::MiddleCenter;
            style.outline = {true, {0.79f, 0.44f, 0.03f, 1.0f}, {0.0f, 0.0f}, 4.0f};
            _layouts.emplace_back();
            // Shaped once here, so a frame only pays for appending the finished layouts. The space
            // after \xB7 also ends the hex escape; a digit there would be read as part of it.
            _text.Shape("Level " + std::to_string(i + 1) + " \xC2\xB7 1 250 coins", style, 1.0f, _layouts.back());
        }
        return true;
    }

    double Frame(double realSeconds, DrawList& list) override {
        const double start = ThreadSeconds();
        _world.Tick(static_cast<float>(realSeconds));
        _world.Draw(list);
        for (std::size_t i = 0; i < _layouts.size(); ++i) {
            TextDrawParams params;
            // Column by column: x kept, y flipped, then the translation. Text 4 lands at x = 320 +
            // 640 * 1 = 960 and y = 80 + 48 * 4 = 272.
            params.toScreen =
                glm::mat3(1.0f, 0.0f, 0.0f, 0.0f, -1.0f, 0.0f, 320.0f + 640.0f * static_cast<float>(i % 3),
                          80.0f + 48.0f * static_cast<float>(i), 1.0f);
            AppendText(_layouts[i], params, list);
        }
        return ThreadSeconds() - start;
    }

  private:
    // Borrowed: the store and the shaper must outlive the scene.
    TextureStore& _textures;
    TextShaper& _text;
    World _world;
    std::unique_ptr<Assets> _assets;
    // Declared after _assets so that it is destroyed before the assets its callbacks read.
    std::unique_ptr<SkeletonLibrary> _skeletons;
    std::vector<TextLayout> _layouts;
};

}  // namespace

std::unique_ptr<FrameScene> MakeFrameScene(TextureStore& textures, TextShaper& text, std::string* error) {
    auto scene = std::make_unique<KitScene>(textures, text);
    if (!scene->Build(error)) {
        return nullptr;
    }
    return scene;
}

std::optional<Image> FrameScenePicture(std::string* error) {
    // Cleared so that an empty string further down means no step has left a message of its own.
    error->clear();
    Assets assets(AssetsSettings{Assets::DefaultRoots(), std::make_shared<HeadlessTextureUploader>()});
    SpritePtr frame = assets.Atlases().Load(kKit) ? assets.Atlases().TryFind(kBackground) : nullptr;
    auto bytes = frame ? assets.LoadBytes(frame->texture->Name()) : std::nullopt;
    auto picture = bytes ? DecodeImage(*bytes, error) : std::nullopt;
    if (!picture && error->empty()) {
        *error = "the kit atlas is not baked";
    }
    return picture;
}

}  // namespace lb::dev
