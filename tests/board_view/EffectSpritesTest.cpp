// The board's hand-made effects draw their sprites from the animation layer's pool: a second effect takes
// the same objects back, each comes back clean, and a late or second return cannot cut a later use short.

#include <functional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board_view/ViewFixture.h"
#include "engine/scene/OpacityGroup.h"
#include "engine/ui/SpriteImage.h"
#include "puzzle/play/view/AnimationLayer.h"
#include "puzzle/play/view/BoardEffects.h"
#include "puzzle/play/view/elements/ElementRes.h"

namespace lb::test {
namespace {

// Runs the hand-made effects on a plain three by three board. Shown and Parked split the pooled
// sprites into those in use and those idle, and the tests compare the two by object address: the
// same address before and after means the sprite was used again, not made anew.
class EffectSpritesFixture : public LayerFixture {
  public:
    EffectSpritesFixture() : LayerFixture({{"1", "2", "3"}, {"4", "5", "6"}, {"1", "2", "3"}}) {}

    // The effect's sprites standing anywhere on the board (the pool's idle ones are parked apart).
    std::set<const Object*> Shown(const char* name) const {
        // Two roots are searched because an effect may draw in either layer; the set holds an
        // object once even if both walks reach it.
        std::set<const Object*> found;
        Collect(layer->GetObject(), name, found);
        Collect(view->FlightLayerObject(), name, found);
        return found;
    }
    Object* Parked() const { return layer->GetObject().Find(AnimationLayer::kSpritePool); }

  private:
    static void Collect(const Object& under, const char* name, std::set<const Object*>& found) {
        for (std::size_t i = 0; i < under.ChildCount(); ++i) {
            const Object& child = under.Child(i);
            // The whole subtree is skipped, so an idle sprite can't count as shown whatever name
            // it carries.
            if (child.Name() == AnimationLayer::kSpritePool) {
                continue;
            }
            if (child.Name() == name) {
                found.insert(&child);
            }
            Collect(child, name, found);
        }
    }
};

// An idle sprite carries the pool's own name, no picture and neutral values. Anything left over
// would show in the next effect that doesn't set that value itself. The ASSERT lines leave only
// this helper, so a caller's loop goes on to the next sprite.
void ExpectClean(const Object& o) {
    SCOPED_TRACE(o.Name());
    EXPECT_EQ(o.Name(), AnimationLayer::kSpritePool);
    EXPECT_NEAR(o.LocalPosition2D().x, 0.0f, 1e-6f);
    EXPECT_NEAR(o.LocalPosition2D().y, 0.0f, 1e-6f);
    EXPECT_NEAR(o.LocalScale().x, 1.0f, 1e-6f);
    EXPECT_NEAR(o.LocalScale().y, 1.0f, 1e-6f);
    EXPECT_NEAR(o.Rotation(), 0.0f, 1e-6f);
    ASSERT_NE(o.Get<OpacityGroup>(), nullptr);
    EXPECT_NEAR(o.Get<OpacityGroup>()->Alpha(), 1.0f, 1e-6f);
    const auto* sprite = o.Get<SpriteRenderer>();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->Sprite(), nullptr);
    EXPECT_EQ(sprite->Color(), glm::vec4(1.0f));
    EXPECT_EQ(sprite->Blend(), BlendMode::Alpha);
}

std::string Cat() {
    return ElementRes::GetGoalIconName(static_cast<int>(GoalType::Cat));
}

struct Effect {
    const char* what;
    const char* name;  // of each sprite it shows
    float seconds;     // when the last of them is back
    std::function<void(EffectSpritesFixture&)> play;
};

// The lambdas copy the local points and colour, since they run after this function has returned.
// Point b lies one cell, 1.14 units, from a on each axis.
std::vector<Effect> Effects() {
    const glm::vec2 a{0.0f, 0.0f};
    const glm::vec2 b{1.14f, -1.14f};
    const glm::vec4 red{1.0f, 0.35f, 0.29f, 1.0f};
    return {
        {"hit spark", "Spark", 0.3f, [=](auto& f) { BoardEffects::ObstacleHit(*f.layer, a, red); }},
        {"lost layer", "LayerPeel", 0.4f,
         [=](auto& f) { BoardEffects::LayerPeel(*f.layer, a, "Elements-Cookie_2", red); }},
        {"water splash", "Flash", 0.35f, [=](auto& f) { BoardEffects::WaterSplash(*f.layer, a); }},
        {"cat leap", "CatJump", 0.55f, [=](auto& f) { BoardEffects::CatJump(*f.layer, Cat(), a, b, 0.5f); }},
        {"fly-away copy", "FlyAway", 0.8f,
         [=](auto& f) { BoardEffects::FlyAwayCopy(*f.layer, a, "Elements-Cookie_2"); }},
        {"jigsaw piece", "JigsawPiece", 0.9f,
         [=](auto& f) {
             BoardEffects::JigsawPieceFlight(*f.layer, f.layer->EnsureContainer(AnimationOrder::Top),
                                             "Elements-Cookie_2", a, b, 0.9f);
         }},
        {"goal icon", "GoalFlight", 1.1f,
         [=](auto& f) { f.view->FlyGoal(GoalType::Normal_1, nullptr, a, GoalFlight{}); }},
    };
}

TEST(EffectSprites, ASecondEffectTakesTheFirstOnesSpritesBackCleanAndMakesNoNewOne) {
    for (const Effect& e : Effects()) {
        SCOPED_TRACE(e.what);
        // A new board for each effect starts with an empty pool, so the idle count below comes
        // from this effect alone.
        EffectSpritesFixture f;
        e.play(f);
        f.Run(0.05f);
        const std::set<const Object*> first = f.Shown(e.name);
        ASSERT_FALSE(first.empty());
        f.Run(e.seconds + 0.1f);
        EXPECT_TRUE(f.Shown(e.name).empty());
        ASSERT_NE(f.Parked(), nullptr);
        const int idle = f.layer->IdleSprites();
        // At least, not exactly: an effect may also borrow sprites under other names, which Shown
        // doesn't count.
        EXPECT_GE(idle, static_cast<int>(first.size()));
        std::set<const Object*> parked;
        for (std::size_t i = 0; i < f.Parked()->ChildCount(); ++i) {
            ExpectClean(f.Parked()->Child(i));
            parked.insert(&f.Parked()->Child(i));
        }
        for (const Object* o : first) {
            EXPECT_TRUE(parked.contains(o));
        }

        e.play(f);
        f.Run(0.05f);
        const std::set<const Object*> second = f.Shown(e.name);
        EXPECT_EQ(second.size(), first.size());
        for (const Object* o : second) {
            EXPECT_TRUE(parked.contains(o));  // taken back from the pool, none made anew
        }
        // Counts what has left the parking node under any name. With 6 idle and 4 out, the pool
        // must report 2, so its own count has to agree with the scene tree.
        int out = 0;
        for (const Object* o : parked) {
            out += o->Parent() != f.Parked() ? 1 : 0;
        }
        EXPECT_GE(out, static_cast<int>(second.size()));
        EXPECT_EQ(f.layer->IdleSprites(), idle - out);
    }
}

TEST(EffectSprites, ASpriteReturnedEarlyStopsWhereThePoolParksItAndItsOldEndCannotTakeItsNextUse) {
    EffectSpritesFixture f;
    BoardEffects::ObstacleHit(*f.layer, {0.5f, 0.5f});
    f.Run(0.1f);
    const std::set<const Object*> sparks = f.Shown("Spark");
    ASSERT_FALSE(sparks.empty());
    for (const Object* spark : sparks) {
        f.layer->ReturnSprite(const_cast<Object&>(*spark));
        f.layer->ReturnSprite(const_cast<Object&>(*spark));  // a second return is ignored
    }
    // Had the second return counted, this would be twice the number of sparks.
    EXPECT_EQ(f.layer->IdleSprites(), static_cast<int>(sparks.size()));
    // A tween still running would move, fade or scale a parked spark, and the clean check would
    // catch it.
    f.Run(0.1f);  // their sparks' tweens ended with the first use
    for (std::size_t i = 0; i < f.Parked()->ChildCount(); ++i) {
        ExpectClean(f.Parked()->Child(i));
    }

    // The same sparks again: the first hit's return, due at 0.3 s, leaves this use alone.
    BoardEffects::ObstacleHit(*f.layer, {0.5f, 0.5f});
    // The second hit starts at 0.2 s. The next check, at 0.35 s, falls after the first hit's
    // return at 0.3 s but before the second's own at 0.5 s; the last one, at 0.55 s, falls after
    // both.
    EXPECT_EQ(f.Shown("Spark"), sparks);
    f.Run(0.15f);
    EXPECT_EQ(f.Shown("Spark"), sparks);
    f.Run(0.2f);
    EXPECT_TRUE(f.Shown("Spark").empty());
}

TEST(EffectSprites, APictureAViewHandsOverIsDestroyedNotTakenIntoThePool) {
    EffectSpritesFixture f;
    // Made directly under the layer, not borrowed from the pool.
    Object& body = f.layer->GetObject().AddChild("Body");
    body.Add<SpriteRenderer>();
    // The handle turns false once the object is destroyed, while the reference would dangle, so
    // only the handle is read after the run.
    Handle<Object> h = &body;
    BoardEffects::FlyAway(*f.layer, body);
    f.Run(1.0f);
    EXPECT_FALSE(h);
    EXPECT_EQ(f.layer->IdleSprites(), 0);
}

TEST(EffectSprites, LeavingTheBoardWithEveryHandMadeEffectInTheAirTouchesNothingAfterwards) {
    EffectSpritesFixture f;
    for (const Effect& e : Effects()) {
        e.play(f);
    }
    // Shorter than the shortest effect, 0.3 s, so each one still has its end to come.
    f.Run(0.2f);
    ASSERT_GT(f.layer->GetObject().ChildCount(), 1u);
    // The fixture outlives the board and keeps running for 2 s, past the longest effect's 1.1 s,
    // so any end still pending would come due with its sprites gone.
    f.board->GetObject().Destroy();
    f.Run(2.0f);  // the sanitizers watch every late return and tween
}

}  // namespace
}  // namespace lb::test
