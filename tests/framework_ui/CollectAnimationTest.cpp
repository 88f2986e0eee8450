/*
 * Checks the flying collect animations: reuse through AnimationPools, the particle trail, and the
 * tulip variant with its count. One test spoils a pooled flight and spawns it again, another
 * builds a flight by hand with only a trail, and the last follows a tulip from Reload to Dismiss.
 * The fixture loads the kit atlas and installs a SkeletonLibrary for the templates to use.
 */
#include "engine/particles/ParticleSystem.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"
#include "framework/animation/AnimationPools.h"
#include "framework/animation/CollectAnimation.h"
#include "framework/labels/VTLabel.h"
#include "framework_ui/AtlasFixture.h"

namespace lb {
namespace {

class CollectAnimationTest : public test::AtlasFixture {
  protected:
    CollectAnimationTest() {
        assets.Atlases().Load("ui/Kit.png");
        SkeletonLibrary::SetInstance(&skeletons);
    }
    ~CollectAnimationTest() override {
        // The world is emptied while the skeleton library is still installed and alive.
        w.world.DestroyAll();
        SkeletonLibrary::SetInstance(nullptr);
    }
    SkeletonLibrary skeletons;
};

TEST_F(CollectAnimationTest, ARecycledFlightLooksAsNewAfterReload) {
    for (AnimationType type :
         {AnimationType::CollectCoin, AnimationType::CollectStar, AnimationType::CollectStar2,
          AnimationType::CollectEnergy, AnimationType::CollectTulip2, AnimationType::CollectAnimation}) {
        EXPECT_EQ(loader.Check(AnimationRes::GetAnimationPrefabFile(type)), 0) << AnimationRes::GetName(type);
    }
    AnimationNode* node = AnimationPools::Instance()->Spawn(AnimationType::CollectCoin);
    ASSERT_NE(node, nullptr);
    auto* flight = node->GetObject().Get<CollectAnimation>();
    ASSERT_NE(flight, nullptr);
    flight->Reload();
    ASSERT_NE(flight->Icon(), nullptr);
    // Scale, rotation and visibility are all spoiled before recycling, so that the second Reload
    // has something to restore.
    flight->Icon()->SetScale(0.3f);
    flight->Icon()->SetRotation2D(90);
    flight->Icon()->SetActive(false);
    AnimationPools::Instance()->Recycle(node);
    Frames(1);

    AnimationNode* again = AnimationPools::Instance()->Spawn(AnimationType::CollectCoin);
    // A different node would look new anyway; only the same one proves that Reload undid the
    // changes. It also keeps flight valid.
    ASSERT_EQ(again, node);
    flight->Reload();
    EXPECT_FLOAT_EQ(flight->Icon()->ScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(flight->Icon()->Rotation2D(), 0.0f);
    EXPECT_TRUE(flight->Icon()->GetObject().ActiveSelf());
}

TEST_F(CollectAnimationTest, StoppingTheTrailLeavesWhatIsOutAndAMissingEmitterIsFine) {
    Object& root = ui.AddChild("Flight");
    auto& flight = root.Add<CollectAnimation>();
    Object& particle = root.AddChild("Particle");
    auto& trail = particle.AddChild("Lizi1").Add<ParticleSystem>();
    trail.Settings().rate = 60;
    trail.Settings().looping = true;
    // Each particle lives exactly one second. Stopping ends the emission but leaves those already
    // out, and the 1.2 seconds run below outlast them.
    trail.Settings().lifetime = {1.0f, 1.0f};
    flight.Reload();
    Frames(10);
    EXPECT_TRUE(trail.IsEmitting());
    flight.StopParticle();
    EXPECT_FALSE(trail.IsEmitting());
    EXPECT_TRUE(trail.IsAlive());
    w.Run(1.2f);
    EXPECT_FALSE(trail.IsAlive());
    // The hand-built flight has no icon, and neither Reload nor StopParticle needed one.
    EXPECT_EQ(flight.Icon(), nullptr);
}

TEST_F(CollectAnimationTest, TheTulipShowsItsCountAndDismissesOnRealTime) {
    AnimationNode* node = AnimationPools::Instance()->Spawn(AnimationType::CollectTulip);
    ASSERT_NE(node, nullptr);
    auto* tulip = node->GetObject().Get<CollectAnimationTulip>();
    ASSERT_NE(tulip, nullptr);
    node->GetObject().SetParent(&ui);
    tulip->Reload(25);
    ASSERT_NE(tulip->CountLabel(), nullptr);
    EXPECT_EQ(tulip->CountLabel()->Text(), "25");
    // With game time stopped, the label can only fade within 0.12 seconds if the dismissal runs on
    // real time.
    w.world.SetTimeScale(0.0f);
    tulip->Dismiss();
    w.Run(0.12f);
    EXPECT_FLOAT_EQ(tulip->CountLabel()->Opacity(), 0.0f);
    ASSERT_NE(tulip->Animation(), nullptr);
    EXPECT_EQ(tulip->Animation()->CurrentClip(), CollectAnimationTulip::kLightDismiss);
}

}  // namespace
}  // namespace lb
