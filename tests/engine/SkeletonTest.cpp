/*
 * Checks the skeleton text format and the two players that use it: SkeletonGraphic, which poses
 * and draws bones, and ClipAnimator, which moves ordinary objects. Text is parsed into shared
 * data, a player is given the data, and a clip is started by name. Time then moves either by hand
 * through Advance, for exact numbers, or through world frames, where time scales count too.
 * Results are read from bone matrices, the draw list, object placement and the end events.
 */
#include <gtest/gtest.h>

#include "TestKit.h"
#include "engine/core/Diagnostics.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/ScreenSpace.h"
#include "engine/skeleton/Skeleton.h"

namespace lb {
namespace {

// Keys are a time followed by values, parted by semicolons. Open states no length and lasts until
// its last key, 0.5 s; Pop lasts as long as its motion. Position keys of a bone are absolute: the
// lid rests at y = 40, and its first key repeats that.
constexpr const char* kChest = R"(<skeleton>
  <bone name="root">
    <bone name="box" sprite="Chest/Box">
      <bone name="lid" y="40" sprite="Chest/Lid"/>
    </bone>
    <bone name="glow" sprite="Chest/Glow" color="1 1 1 0"/>
  </bone>
  <skin name="gold"><slot bone="box" sprite="Chest/BoxGold"/></skin>
  <clip name="Open">
    <track bone="lid" property="rotation" keys="0 0; 0.5 -60"/>
    <track bone="lid" property="position" keys="0 0 40; 0.5 10 50"/>
    <track bone="glow" property="alpha" keys="0.25 0; 0.5 1"/>
  </clip>
  <clip name="Idle" length="1"><motion bone="box" name="float" amount="8" length="1"/></clip>
  <clip name="Pop"><motion bone="root" name="pop" length="0.4"/></clip>
</skeleton>)";

// Answers any sprite name with a 100 by 80 frame, so parsing needs no image files and the corner
// checks have a known size.
SpritePtr Frame(std::string_view name, std::string_view) {
    auto frame = std::make_shared<SpriteFrame>();
    frame->name = std::string(name);
    frame->pixelRect = {0, 0, 100, 80};
    frame->uv = {0, 0, 1, 1};
    return frame;
}

// Each member is built from the ones above it, world first, so their order must not change.
struct Skeletons : ::testing::Test {
    World world;
    SkeletonDataPtr data = ParseSkeleton(kChest, "Chest.skeleton", Frame);
    Object& ui = world.CreateObject("ui");
    Object& chestObject = ui.AddChild("chest");
    SkeletonGraphic& chest = chestObject.Add<SkeletonGraphic>();
    Skeletons() {
        ui.Add<Canvas>();
        chest.SetData(data);
    }
    float LidRotation() const {
        // The first column is where the bone's x axis points, so its angle is the rotation; the
        // third column holds the position.
        const glm::mat3 m = chest.BoneMatrix("lid");
        return std::atan2(m[0].y, m[0].x) * 180.0f / 3.14159265f;
    }
};

TEST_F(Skeletons, ParsesBonesSkinsTracksAndMotions) {
    ASSERT_TRUE(data);
    EXPECT_EQ(data->bones.size(), 4u);
    EXPECT_EQ(data->bones[data->FindBone("lid")].parent, data->FindBone("box"));
    EXPECT_FLOAT_EQ(*chest.Duration("Open"), 0.5f);
    EXPECT_FLOAT_EQ(*chest.Duration("Idle"), 1.0f);
    EXPECT_FLOAT_EQ(*chest.Duration("Pop"), 0.4f);
    EXPECT_FALSE(chest.Duration("Nope"));
    EXPECT_EQ(chest.ClipNames(), (std::vector<std::string>{"Open", "Idle", "Pop"}));
}

TEST_F(Skeletons, PlaysHoldsTheLastFrameAndResetsToSetupPose) {
    std::vector<std::string> done;
    chest.OnComplete.Add(&chest,
                         std::function<void(const std::string&)>([&](const std::string& n) { done.push_back(n); }));
    chest.SetAnimation("Open", false);
    chest.Advance(0.25f);
    // Halfway between the keys 0 and -60.
    EXPECT_NEAR(LidRotation(), -30.0f, 1e-3);
    chest.Advance(1.0f);
    EXPECT_NEAR(LidRotation(), -60.0f, 1e-3) << "holds the last frame";
    EXPECT_NEAR(chest.BoneMatrix("lid")[2].x, 10.0f, 1e-4);
    chest.Advance(1.0f);
    // Time has run past the end twice, but a clip that does not loop reports its end once.
    EXPECT_EQ(done, (std::vector<std::string>{"Open"}));
    chest.SetAnimation("Idle", true);  // no blend: the lid is back in its setup pose
    EXPECT_NEAR(LidRotation(), 0.0f, 1e-3);
    // 2.5 s of a looping clip of 1 s gives two ends and leaves 0.5 s on the clock. Halfway
    // through, the float motion is at its full amount, 8.
    chest.Advance(2.5f);
    EXPECT_EQ(done, (std::vector<std::string>{"Open", "Idle", "Idle"}));
    EXPECT_NEAR(chest.Elapsed(), 0.5f, 1e-4);
    EXPECT_NEAR(chest.BoneMatrix("box")[2].y, 8.0f, 1e-4);
}

TEST_F(Skeletons, QueuedClipFollowsAfterItsDelayAndEmptyNamesDoNothing) {
    chest.SetAnimation("Open", false);
    chest.AddAnimation("Idle", true, 0.2f);
    // Idle is due at 0.5 + 0.2 = 0.7 s. At 0.6 s Open still holds, and at 0.8 s Idle has already
    // run 0.1 s, so the overshoot is not lost.
    chest.Advance(0.6f);
    EXPECT_EQ(chest.CurrentClip(), "Open");
    chest.Advance(0.2f);
    EXPECT_EQ(chest.CurrentClip(), "Idle");
    EXPECT_TRUE(chest.IsLooping());
    EXPECT_NEAR(chest.Elapsed(), 0.1f, 1e-4);
    chest.SetAnimation("", false);
    EXPECT_EQ(chest.CurrentClip(), "Idle");
}

TEST_F(Skeletons, TimeScaleRealTimeFlipSkinAndDrawing) {
    chest.SetAnimation("Open", false);
    chest.SetTimeScale(0.5f);
    world.SetTimeScale(0.0f);
    test::Frames(world, 30);
    EXPECT_FLOAT_EQ(chest.Elapsed(), 0.0f);
    chest.SetRealTime(true);
    test::Frames(world, 30);
    // Real time leaves out the world's scale of 0 but not the skeleton's own: 30 frames are 0.5 s,
    // and half of that is 0.25 s.
    EXPECT_NEAR(chest.Elapsed(), 0.25f, 1e-3);

    chest.SetFlip(true, false);
    chest.SetFlip(true, false);  // sets, does not toggle
    EXPECT_TRUE(chest.FlipX());
    EXPECT_LT(chest.BoneMatrix("box")[0].x, 0.0f);

    DrawList list;
    world.Draw(list);
    // Box, lid and glow give the three quads, though the glow's alpha key at 0.25 s is 0.
    EXPECT_EQ(list.quads.size(), 3u) << "the glow is still transparent";  // root has no sprite
    chest.SetSkin("gold");
    // The flip is taken back so that the corner checked below is again on the left.
    chest.SetFlip(false, false);
    chest.SetColor({1, 0, 0, 0.5f});
    // The same list is used again, and the check on its first quad relies on Draw starting it
    // afresh.
    world.Draw(list);
    EXPECT_FLOAT_EQ(list.quads[0].color.a, 0.5f);
    // The box at the canvas centre: 100 by 80 canvas pixels around its pivot.
    EXPECT_NEAR(list.quads[0].corners[0].x, 960 - 50, 1e-3);
    EXPECT_NEAR(list.quads[0].corners[0].y, 540 - 40, 1e-3);
}

TEST_F(Skeletons, BoneFollowerAndCompletionThatDestroysTheOwner) {
    Object& badge = ui.AddChild("badge");
    badge.Add<BoneFollower>().SetTarget(&chest, "lid");
    chest.SetAnimation("Open", false);
    chest.Advance(0.5f);
    test::Frames(world, 1);
    // The badge takes the lid's place at the last key of Open, (10, 50).
    EXPECT_NEAR(badge.LocalPosition().x, 10.0f, 1e-3);
    EXPECT_NEAR(badge.LocalPosition().y, 50.0f, 1e-3);

    chest.SetAnimation("Pop", true);
    chest.OnComplete.Add(
        &chest, std::function<void(const std::string&)>([this](const std::string&) { chestObject.DestroyNow(); }));
    // One second is more than twice the length of Pop, so the chest goes in the middle of the run
    // and the follower goes on for many frames without its target.
    test::Frames(world, 60);
    EXPECT_EQ(ui.Find("chest"), nullptr);
}

TEST(SkeletonFile, ProblemsCarryFileAndLine) {
    std::vector<Problem> problems;
    Diagnostics::SetProblemSink([&](const Problem& p) { problems.push_back(p); });
    auto data = ParseSkeleton(R"(<skeleton>
  <bone name="a"/>
  <clip name="c">
    <track bone="b" property="rotation" keys="0 0"/>
    <track bone="a" property="spin" keys="0 0"/>
    <motion bone="a" name="twirl"/>
  </clip>
</skeleton>)",
                              "Bad.skeleton", Frame);
    // Set back before the assertions, since a failed one leaves the test at once and the sink
    // above writes to a local list.
    Diagnostics::SetProblemSink([](const Problem& p) { ADD_FAILURE() << p.where << ": " << p.message; });
    ASSERT_TRUE(data);
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_EQ(problems[0].where, "Bad.skeleton:4");
    EXPECT_EQ(problems[1].where, "Bad.skeleton:5");
    EXPECT_EQ(problems[2].where, "Bad.skeleton:6");
}

}  // namespace
}  // namespace lb

#include "engine/scene/OpacityGroup.h"
#include "engine/skeleton/ClipAnimator.h"

namespace lb {
namespace {

// Here a node is named by its path from the animator's object, and "." is that object itself.
// Unlike bone tracks, position keys are offsets from where the node rests: 100 + 30 = 130.
TEST(ClipAnimator, MovesNodesFromWhereTheyRestAndReportsEachEnd) {
    auto clips = ParseSkeleton(R"(<clips>
  <clip name="Show">
    <motion node="Icon" name="pop" length="0.4"/>
    <track node="." property="alpha" keys="0 0; 0.2 1"/>
    <track node="Icon" property="position" keys="0 0 0; 0.4 0 30"/>
  </clip>
  <clip name="Bob"><motion node="Icon" name="float" amount="10" length="1"/></clip>
</clips>)",
                               "Reward.clips", Frame);
    ASSERT_TRUE(clips);
    World world;
    Object& root = world.CreateObject("reward");
    Object& icon = root.AddChild("Icon");
    icon.SetLocalPosition2D({5, 100});
    icon.SetLocalScale({2, 2, 1});
    auto& animator = root.Add<ClipAnimator>();
    animator.SetClips(clips);
    std::vector<std::string> ends;
    animator.OnClipEnd.Add(&root,
                           std::function<void(const std::string&)>([&](const std::string& n) { ends.push_back(n); }));
    animator.Play("Show");
    // Play sets the first pose at once: pop starts from nothing, and 0 times the resting scale of
    // 2 is 0.
    EXPECT_FLOAT_EQ(icon.LocalScale().x, 0.0f);
    animator.Advance(0.1f);
    // Nothing here added an opacity group; the animator provides one for the alpha track. 0.1 s is
    // halfway to the key at 0.2 s.
    EXPECT_FLOAT_EQ(root.Get<OpacityGroup>()->Alpha(), 0.5f);
    animator.Advance(0.5f);
    EXPECT_FLOAT_EQ(icon.LocalScale().x, 2.0f) << "scales multiply the resting scale";
    EXPECT_FLOAT_EQ(icon.LocalPosition().y, 130.0f) << "positions move from the resting place";
    EXPECT_FALSE(animator.IsPlaying());
    EXPECT_EQ(ends, (std::vector<std::string>{"Show"}));

    // The next Play takes this as the resting place. A quarter into Bob the offset is half of 10,
    // so y is 5 and not 105.
    icon.SetLocalPosition2D({0, 0});
    animator.Play("Bob", true);
    animator.OnClipEnd.Add(&root, std::function<void(const std::string&)>([&](const std::string&) {
        // Show and the first round of Bob make two ends, so this waits for the second round.
        if (ends.size() == 3) {
            root.DestroyNow();  // the owner goes inside its own end event
        }
    }));
    animator.Advance(0.25f);
    EXPECT_NEAR(icon.LocalPosition().y, 5.0f, 1e-4);
    Handle<Object> alive(&root);
    animator.Advance(1.0f);
    EXPECT_EQ(ends.size(), 2u);
    // Goes through the handle and tests it on each round, because root and animator dangle once
    // the event has destroyed their object.
    for (int i = 0; i < 3 && alive; ++i) {
        alive->Get<ClipAnimator>()->Advance(1.0f);
    }
    EXPECT_FALSE(alive);
}

}  // namespace
}  // namespace lb
