/*
 * Builds a world with five cells, starts a pooled effect in each over a still picture of its
 * surroundings, and then ticks and draws it for each frame. Build loads the atlases, installs the
 * scene's own skeleton library as the shared instance, lays out the pictures and starts the
 * effects. Counters start through CollectionEventNode and skeleton clips through AnimationNode;
 * after that Frame only passes time to the world. The destructor takes the world's objects down
 * before the library and withdraws the shared instance.
 */
#include "effects/PooledEffectScene.h"

#include "engine/assets/Assets.h"
#include "engine/assets/SpriteAtlases.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/ScreenSpace.h"
#include "engine/scene/World.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/template/TemplateLoader.h"
#include "engine/ui/SpriteImage.h"
#include "events/collect/CollectionEventNode.h"
#include "framework/animation/AnimationPools.h"
#include "gallery/SceneWorld.h"

namespace lb::dev {
namespace {

// The kit's light, the board's spark, the event items and the gift popup's padlocks.
constexpr const char* kAtlases[] = {"ui/Kit.png", "GameScene/Elements.png", "Common/BoosterButton.png",
                                    "Alert/MysterGiftAlert/MysterGiftAlert.png"};
constexpr float kCell = 500.0f;  // canvas units between the cells' centres: five across a 64:27 screen

class PooledEffectScene final : public FrameScene {
  public:
    explicit PooledEffectScene(TextureStore& textures) : _scene(textures) {}
    // Members are destroyed in reverse order, so _skeletons would go before the world in _scene.
    // Emptying the world here keeps its objects from outliving the skeleton library they were
    // built with.
    ~PooledEffectScene() override {
        _scene.world.DestroyAll();
        // Clears the shared pointer only if it still points at this scene's library. A Build that
        // stopped at a missing atlas never installed it, and another scene may have installed its
        // own since.
        if (SkeletonLibrary::HasInstance() && &SkeletonLibrary::Instance() == &_skeletons) {
            SkeletonLibrary::SetInstance(nullptr);
        }
    }

    // Returns false at the first thing that is missing, with `error` filled in; `error` must not
    // be null. The destructor copes with a scene left at any of these points.
    bool Build(glm::vec2 screen, std::string* error) {
        for (const char* atlas : kAtlases) {
            if (!_assets.Atlases().Load(atlas)) {
                *error = std::string("the atlas ") + atlas + " is not baked";
                return false;
            }
        }
        _scene.Register();
        // Installed before any template is instantiated, so that effects with a skeleton find this
        // library when they are built and played.
        SkeletonLibrary::SetInstance(&_skeletons);
        _world.Screen().SetScreenSize(screen);
        Object& ui = _world.CreateObject("ui");
        ui.Add<Canvas>();
        for (int i = 0; i < 5; ++i) {
            Backdrop(ui, Cell(i));
        }
        // What each effect plays on: board tiles under the counters, a locked gift button, a claimed box's card,
        // a sticker's slot.
        Picture(ui, "Kit-Panel-Inset", {Cell(0), -40.0f}, {300.0f, 300.0f}, true);
        Picture(ui, "Kit-Panel-Inset", {Cell(1), -40.0f}, {300.0f, 300.0f}, true);
        Picture(ui, "Kit-Button-Green", {Cell(2), -60.0f}, {250.0f, 96.0f}, true);
        Picture(ui, "Kit-Panel-Inset", {Cell(3), 0.0f}, {330.0f, 330.0f}, true);
        Picture(ui, "MysterGiftAlert-Gift", {Cell(3), 60.0f}, {130.0f, 130.0f}, false);
        Picture(ui, "Kit-Panel-Inset", {Cell(4), 0.0f}, {260.0f, 300.0f}, true);
        // The checks short-circuit, so the first effect that fails keeps the later ones from being
        // started. The offsets are from the cell's centre: the padlock sits at x = -90 in the
        // middle cell, the stamp at x = 508 in the fourth.
        if (!Counter(ui, "GameScene/CollectionBowknot.prefab", Cell(0), 6) ||
            !Counter(ui, "GameScene/CollectionAirplane.prefab", Cell(1), 2) ||
            !Effect(ui, "Animations/MysterGift/MGUnlocked.prefab", "Unlocked", {Cell(2) - 90.0f, -54.0f}) ||
            !Effect(ui, "Animations/MysterGift/MGCollected.prefab", "Collected", {Cell(3) + 8.0f, -102.0f}) ||
            !Effect(ui, "Alert/StickerEvent/Animation/StickerShine.prefab", "StickerCollect", {Cell(4), 0.0f})) {
            *error = "a pooled effect template did not build";
            return false;
        }
        return true;
    }

    // No clock is kept here: every effect was started in Build, so the sum of the ticks is the
    // time since its start.
    double Frame(double realSeconds, DrawList& list) override {
        _world.Tick(static_cast<float>(realSeconds));
        list.clearColor = {0.99f, 0.91f, 0.81f, 1.0f};
        _world.Draw(list);
        return 0.0;
    }

  private:
    // Index 2 is the middle of the screen: 0 to 4 give -1000, -500, 0, 500 and 1000.
    static float Cell(int i) { return static_cast<float>(i - 2) * kCell; }

    void Backdrop(Object& ui, float x) {
        Object& o = ui.AddChild("Backdrop");
        o.EnsureRect();
        o.SetSizeDelta({kCell - 40.0f, 1020.0f});
        o.SetAnchoredPosition({x, 0.0f});
        auto& image = o.Add<SpriteImage>();
        image.SetSprite(_assets.Atlases().Find("Kit-Panel-Blue"));
        image.SetType(ImageType::Sliced);
        image.SetColor({0.24f, 0.2f, 0.42f, 1.0f});  // a dusk panel, so that added light shows as it does in play
    }

    // The sprite's name also names the object. `sliced` is for panels and buttons drawn at a size
    // of their own; the gift icon goes without it.
    void Picture(Object& ui, const char* sprite, glm::vec2 at, glm::vec2 size, bool sliced) {
        Object& o = ui.AddChild(sprite);
        o.EnsureRect();
        o.SetSizeDelta(size);
        o.SetAnchoredPosition(at);
        auto& image = o.Add<SpriteImage>();
        image.SetSprite(_assets.Atlases().Find(sprite));
        if (sliced) {
            image.SetType(ImageType::Sliced);
        }
    }

    // A collect event's counter rising from a tile, at the board's scale of a wide screen.
    bool Counter(Object& ui, const char* address, float x, int count) {
        Object* node = _loader.Instantiate(address, _world, &ui);
        // A template that did not build and one whose root lacks the component both end as null
        // here, so one check covers the two.
        CollectionEventNode* counter = node ? node->Get<CollectionEventNode>() : nullptr;
        if (!counter) {
            return false;
        }
        node->SetLocalPosition2D({x, -40.0f});
        counter->CollectAction(count, 1.0f);
        return true;
    }

    // A pooled effect played once at `at`, twice its size so that its sparkles show at the gallery's scale.
    bool Effect(Object& ui, const char* address, const char* clip, glm::vec2 at) {
        Object* node = _loader.Instantiate(address, _world, &ui);
        AnimationNode* effect = node ? node->Get<AnimationNode>() : nullptr;
        if (!effect) {
            return false;
        }
        node->SetLocalPosition2D(at);
        node->SetLocalScale2D(glm::vec2(2.0f));
        effect->PlaySpineGraphic(clip, "", false, false);
        return true;
    }

    SceneWorld _scene;
    // Has to stay at one address while installed, since the shared instance is a plain pointer to
    // it.
    SkeletonLibrary _skeletons;
    World& _world = _scene.world;
    Assets& _assets = _scene.assets;
    TemplateLoader& _loader = _scene.loader;
};

}  // namespace

// A scene whose Build failed is destroyed on return, which also withdraws its skeleton library if
// it was already installed.
std::unique_ptr<FrameScene> MakePooledEffectScene(TextureStore& textures, glm::vec2 screen, std::string* error) {
    auto scene = std::make_unique<PooledEffectScene>(textures);
    if (!scene->Build(screen, error)) {
        return nullptr;
    }
    return scene;
}

}  // namespace lb::dev
