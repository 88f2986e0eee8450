/*
 * Follows pooled objects from spawn through return to reuse or destruction. PrefabObjectPool
 * copies a template object and keeps returned copies under a parking parent, while ObjectPool is a
 * component that builds from a template address through the global TemplateLoader. Parent() and
 * IsDying() show which way a return went. Delayed returns and timers move only when the world
 * runs, so the timed tests step it with w.Run.
 */
#include <gtest/gtest.h>

#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/template/TemplateLoader.h"
#include "framework/pools/GameObjectPool.h"
#include "framework/pools/ObjectPool.h"
#include "support/WorldFixture.h"

namespace lb {
namespace {

class PoolFixture : public ::testing::Test {
  protected:
    PoolFixture()
        : prefab(w.world.CreateObject("Spark")),
          parking(w.world.CreateObject("Parking")),
          layer(w.world.CreateObject("Layer")) {
        prefab.AddChild("Animation");
        prefab.SetActive(false);
    }

    // Declared first because members are initialised in declaration order and the three references
    // come from this world.
    test::ScopedWorld w;
    Object& prefab;
    Object& parking;
    Object& layer;
};

TEST_F(PoolFixture, ReturnsBeyondTheLimitAreLetGoAndDoubleReturnsCountOnce) {
    PrefabObjectPool none(&prefab, &parking, 0);
    Object* a = none.Spawn();
    none.Recycle(a);
    EXPECT_EQ(none.Count(), 0);
    EXPECT_TRUE(a->IsDying());

    PrefabObjectPool pool(&prefab, &parking, 1);
    Object* b = pool.Spawn();
    Object* c = pool.Spawn();
    ASSERT_NE(b, c);
    EXPECT_NE(b->Find("Animation"), nullptr);  // a copy of the whole template
    pool.Recycle(b);
    // If the second return were stored too, two later spawns would hand the same object to two
    // users.
    pool.Recycle(b);
    EXPECT_EQ(pool.Count(), 1);
    pool.Recycle(c);  // the pool is full
    EXPECT_TRUE(c->IsDying());
    EXPECT_FALSE(b->IsDying());
    EXPECT_EQ(b->Parent(), &parking);
    EXPECT_FALSE(parking.ActiveSelf());
    EXPECT_EQ(pool.Spawn(), b);  // the last returned is the next given out
}

TEST_F(PoolFixture, SpawnParametersPlaceTheObject) {
    PrefabObjectPool pool(&prefab, &parking, 5);
    layer.SetLocalPosition2D({100.0f, 50.0f});
    // Without a position the object lands on the world origin, not on the layer's: the layer
    // stands at (100, 50), yet the world position is (0, 0).
    Object* placed = pool.Spawn(PoolParams{&layer, {}, {}});
    EXPECT_EQ(placed->Parent(), &layer);
    EXPECT_EQ(placed->WorldPosition(), glm::vec2(0.0f));
    EXPECT_EQ(placed->WorldRotation(), 0.0f);
    // Given values are world values as well, so (10, 20) under this layer means a local offset of
    // (-90, -30).
    Object* exact = pool.Spawn(PoolParams{&layer, glm::vec2(10.0f, 20.0f), 45.0f});
    EXPECT_NEAR(exact->WorldPosition().x, 10.0f, 1e-4f);
    EXPECT_NEAR(exact->WorldPosition().y, 20.0f, 1e-4f);
    EXPECT_NEAR(exact->WorldRotation(), 45.0f, 1e-4f);
    Object* parked = pool.Spawn(PoolParams{});
    EXPECT_EQ(parked->Parent(), &parking);
}

TEST_F(PoolFixture, ALateReturnDoesNotTakeBackTheNextUse) {
    PrefabObjectPool pool(&prefab, &parking, 5);
    Object* node = pool.Spawn(PoolParams{&layer, {}, {}});
    int ownedCalls = 0;
    // The first use leaves two things pending, a timer at 0.5 s and a return at 1.0 s. The early
    // Recycle has to cancel the effect of both.
    w.world.Timers().After(node, 0.5f, [&] { ++ownedCalls; });
    pool.DelayRecycle(node, 1.0f);
    pool.Recycle(node);  // returned early by another path
    EXPECT_EQ(pool.Spawn(PoolParams{&layer, {}, {}}), node);
    // The same pointer comes back for the second use, so the pointer cannot tell the uses apart;
    // the generation number does.
    const std::uint32_t secondUse = pool.SpawnGeneration(*node);
    pool.DelayRecycle(node, 2.0f);
    // At 1.5 s both times of the first use have passed but the second use's 2.0 s has not. The
    // later 0.6 s brings the total to 2.1 s and the valid return happens.
    w.Run(1.5f, 0.05f);
    EXPECT_EQ(node->Parent(), &layer);  // the first use's pending return did nothing
    EXPECT_EQ(ownedCalls, 0);           // the first use's timers ended with it
    pool.Recycle(node, secondUse - 1);  // a stale return by generation
    EXPECT_EQ(node->Parent(), &layer);
    w.Run(0.6f, 0.05f);
    EXPECT_EQ(node->Parent(), &parking);
}

TEST_F(PoolFixture, DeadIdleObjectsAreNeverGivenOutAndDisposeLetsAllGo) {
    PrefabObjectPool pool(&prefab, &parking, 5);
    Object* a = pool.Spawn();
    Object* b = pool.Spawn();
    pool.Recycle(a);
    pool.Recycle(b);
    b->DestroyNow();  // destroyed behind the pool's back, e.g. with its parent
    EXPECT_EQ(pool.Count(), 1);
    // The destroyed object was returned last and would have been next in line; the pool passes
    // over it and gives out the older one.
    EXPECT_EQ(pool.Spawn(), a);
    pool.Recycle(a);
    int released = 0;
    // The action only counts, yet the object is dying after Dispose, so setting it does not
    // replace the pool's own release.
    pool.ReleaseAction = [&](Handle<Object>&, const std::optional<PoolParams>&) { ++released; };
    pool.Dispose();
    EXPECT_EQ(pool.Count(), 0);
    EXPECT_EQ(released, 1);  // the owner hears of each idle object let go
    EXPECT_TRUE(a->IsDying());

    // A pool whose delayed return outlives it.
    Object* c = nullptr;
    {
        PrefabObjectPool shortLived(&prefab, &parking, 5);
        c = shortLived.Spawn(PoolParams{&layer, {}, {}});
        shortLived.DelayRecycle(c, 0.1f);
    }
    // Runs past the 0.1 s at which the return was due. The pool is gone by then, so the object
    // stays under its layer.
    w.Run(0.3f, 0.05f);
    EXPECT_EQ(c->Parent(), &layer);
}

TEST(ObjectPoolTest, MakesAheadHandsOutActiveAndKeepsAtMostItsLimit) {
    test::ScopedWorld w;
    TemplateLoader loader([](std::string_view address) -> std::optional<std::string> {
        if (address == "Coins/Coin.prefab") {
            return R"(<node name="Coin"><node name="Icon"/></node>)";
        }
        return std::nullopt;
    });
    TemplateLoader::SetInstance(&loader);
    ObjectPool& pool = w.world.CreateObject("CoinPool").Add<ObjectPool>();
    pool.Init("Coins/Coin.prefab", 2, 2);
    EXPECT_EQ(pool.IdleCount(), 2);
    Object* a = pool.GetObject();
    Object* b = pool.GetObject();
    // The two objects made ahead are in use, so this one is built on demand: the limit caps idle
    // objects, not those handed out.
    Object* c = pool.GetObject();
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->ActiveSelf());
    EXPECT_NE(c->Find("Icon"), nullptr);
    EXPECT_EQ(c->Get<PooledObject>()->Pool(), &pool);
    pool.ReturnObject(a);
    // Were this repeat counted, it would take the second idle place and the next object returned
    // would be let go.
    pool.ReturnObject(a);
    pool.ReturnObject(b);
    pool.ReturnObject(c);  // two are idle already
    EXPECT_EQ(pool.IdleCount(), 2);
    EXPECT_TRUE(c->IsDying());
    EXPECT_FALSE(a->ActiveSelf());

    ObjectPool& empty = w.world.CreateObject("Nothing").Add<ObjectPool>();
    empty.Init("", 1, 1);
    EXPECT_EQ(empty.GetObject(), nullptr);
    // The loader is a local of this test, so the global pointer is cleared before it goes out of
    // scope.
    TemplateLoader::SetInstance(nullptr);
}

}  // namespace
}  // namespace lb
