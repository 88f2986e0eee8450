/*
 * Sets out a fixed page of framework widgets and draws it through a world of its own. Build loads
 * the kit atlas, registers the scene's instances and only then creates widgets, whose factories
 * are not handed the assets or the loader. Frame advances and draws that same world, so the
 * flights started in Build move only as frames are stepped.
 */
#include "gallery/WidgetScene.h"

#include "engine/assets/SpriteAtlases.h"
#include "engine/scene/ScreenSpace.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/SpriteImage.h"
#include "framework/animation/AnimationPools.h"
#include "framework/animation/CollectAnimation.h"
#include "framework/labels/VTAnimatedLabel.h"
#include "framework/timers/TimePanel.h"
#include "framework/tips/Bubble.h"
#include "framework/tips/TextTips.h"
#include "gallery/SceneWorld.h"

namespace lb::dev {
namespace {

class WidgetScene final : public FrameScene {
  public:
    explicit WidgetScene(TextureStore& textures) : _scene(textures) {}
    // The objects go first, while the skeleton library is still registered and alive. Members are
    // destroyed in reverse order, so without this call _skeletons would be gone before the
    // SceneWorld destructor cleared the world.
    ~WidgetScene() override {
        _scene.world.DestroyAll();
        // Unregisters only its own library, leaving one that another owner has registered since.
        if (SkeletonLibrary::HasInstance() && &SkeletonLibrary::Instance() == &_skeletons) {
            SkeletonLibrary::SetInstance(nullptr);
        }
    }

    bool Build(glm::vec2 screen, std::string* error) {
        // Checked before anything is registered, so a failure here leaves the current instances as
        // they were.
        if (!_scene.assets.Atlases().Load("ui/Kit.png")) {
            *error = "the kit atlas is not baked";
            return false;
        }
        _scene.Register();
        SkeletonLibrary::SetInstance(&_skeletons);
        World& world = _scene.world;
        world.Screen().SetScreenSize(screen);
        Object& ui = world.CreateObject("ui");
        ui.Add<Canvas>();
        ui.Add<VTNode>();
        Piece(ui, "Kit-Frame-Blue", {0, 0}, {1700, 980});
        const char* colours[] = {"White", "Gold", "Green", "Blue", "Red"};
        const char* texts[] = {"1 250", "x3", "+500", "12:59", "$4.99"};
        // Rows run from y 330 down to -150 in steps of 120, each label at the position of its
        // counter. The colour completes the sprite prefix, "Kit-Digit-White-" for the first row.
        for (int i = 0; i < 5; ++i) {
            Piece(ui, "Kit-Counter", {-560, 330 - 120.0f * i}, {340, 100});
            auto& label = VTUILabel::Create(std::string("Kit-Digit-") + colours[i] + "-", colours[i], &ui);
            label.SetAnchoredPosition({-560, 330 - 120.0f * i});
            label.SetCharacterOffset(-4);
            label.SetSpaceCharacterWidth(18);
            label.SetText(texts[i]);
        }
        auto& infinite = VTUILabel::Create("Kit-Digit-Gold-", "Unlimited", &ui);
        infinite.SetAnchoredPosition({-560, -300});
        infinite.SetSpaceCharacterWidth(18);
        infinite.SetText("∞ 59m");

        Object& button = Piece(ui, "Kit-RoundButton-Green", {180, 300}, {160, 170});
        (void)button;
        // A factory that gives null leaves its widget out of the picture, and the rest of the page
        // is still built.
        if (Bubble* bubble = Bubble::Create(1, &ui)) {
            bubble->GetObject().EnsureRect();
            bubble->SetAnchoredPosition({180, 100});
            bubble->ShowInfoWithText("Clears a whole row of pieces!");
        }
        if (Bubble* tag = Bubble::CreateLevelTagBubble(2, &ui)) {
            tag->GetObject().EnsureRect();
            tag->SetAnchoredPosition({180, -160});
            tag->ShowInfoWithText("Hard level: rewards x2");
        }
        if (TextTip* tip = TextTip::Create("Common/Game/TextTip.prefab", &ui)) {
            tip->Reload("", 420);
            tip->TipLabel()->SetText("Merge board is full");
            // Placed by world position, unlike the bubbles, which are anchored within their
            // parent.
            tip->GetObject().SetWorldPosition({2.5f, -3.4f});
        }
        // Time panels of sales and events: days with hours, days, hours with seconds, minutes and seconds.
        _scene.assets.Atlases().Load("Common/Common.png");
        // In order: 1 day 1 h 1 min 1 s, exactly 2 days, 2 h 0 min 5 s, and 59 min 59 s, one for
        // each form named above.
        const int times[] = {90061, 172800, 7205, 3599};
        for (int i = 0; i < 4; ++i) {
            Piece(ui, "Kit-Panel-Blue", {640, 330 - 120.0f * i}, {380, 100});
            if (TimePanel* panel = TimePanel::Create(&ui)) {
                panel->GetObject().EnsureRect();
                panel->GetObject().SetAnchoredPosition({640, 330 - 120.0f * i});
                panel->GetObject().SetLocalScale({0.85f, 0.85f, 1.0f});
                const int left = times[i];
                // Captures a copy, since the panel keeps the callback after the loop and the array
                // are gone. The answer is constant, so the countdown stands still and the picture
                // does not depend on the number of frames.
                panel->OnGetRemainSeconds = [left] { return left; };
                panel->StartUpdateTime();
            }
        }
        // Flights of the currencies on their way to a counter.
        AnimationType flights[] = {AnimationType::CollectCoin, AnimationType::CollectStar, AnimationType::CollectEnergy,
                                   AnimationType::CollectTulip};
        for (int i = 0; i < 4; ++i) {
            AnimationNode* node = AnimationPools::Instance()->Spawn(flights[i]);
            // A flight that cannot be spawned leaves a gap; the others keep their places, which
            // depend only on the index.
            if (!node) {
                continue;
            }
            node->GetObject().SetParent(&ui, false);
            // The tulip flight is told apart because its Reload takes a number, while the other
            // flights' Reload takes none.
            if (auto* tulip = node->GetObject().Get<CollectAnimationTulip>()) {
                tulip->Reload(25);
            } else if (auto* flight = node->GetObject().Get<CollectAnimation>()) {
                flight->Reload();
            }
            // The tween runs on after Build returns, so it is given a handle and not a bare
            // pointer. The local position is set after SetParent, as it is relative to the new
            // parent. The gallery steps 30 frames of 1/60 s, so its picture shows the flights near
            // the end of this half second.
            Handle<Object> moving(&node->GetObject());
            moving->SetLocalPosition({-260.0f + 120.0f * i, -250.0f, 0.0f});
            MoveBy(moving, {-20.0f, 120.0f}, 0.5f).Ease(Ease::Linear);
        }
        return true;
    }

    // Ticks before drawing, so the list shows the state after the step. SceneApp ignores the
    // returned value.
    double Frame(double realSeconds, DrawList& list) override {
        _scene.world.Tick(static_cast<float>(realSeconds));
        list.clearColor = {0.99f, 0.91f, 0.81f, 1.0f};
        _scene.world.Draw(list);
        return 0.0;
    }

  private:
    // The sprite's name also names the object. The sprite is looked up in the atlases already
    // loaded, so Build has to load the kit before its first call.
    Object& Piece(Object& ui, const char* sprite, glm::vec2 at, glm::vec2 size) {
        Object& o = ui.AddChild(sprite);
        o.EnsureRect();
        o.SetSizeDelta(size);
        o.SetAnchoredPosition(at);
        auto& image = o.Add<SpriteImage>();
        image.SetSprite(_scene.assets.Atlases().Find(sprite));
        // Sliced, so that one sprite can be stretched to different sizes without distorting its
        // borders.
        image.SetType(ImageType::Sliced);
        return o;
    }

    SceneWorld _scene;
    SkeletonLibrary _skeletons;
};

}  // namespace

std::unique_ptr<FrameScene> MakeWidgetScene(TextureStore& textures, glm::vec2 screen, std::string* error) {
    auto scene = std::make_unique<WidgetScene>(textures);
    // On failure the scene is destroyed here, possibly before it registered anything, which its
    // destructor's instance checks allow for.
    if (!scene->Build(screen, error)) {
        return nullptr;
    }
    return scene;
}

}  // namespace lb::dev
