/*
 * Checks the VTSkeletonGraphic and VTSkeletonAnimation nodes, which pass animation, flip, skin and
 * opacity calls to a skeleton component on the same object. Each test feeds the skeleton two
 * hand-made clips, drives it through the node and reads the result back from the skeleton. A node
 * with no skeleton beside it must answer with defaults and ignore commands.
 */
#include <gtest/gtest.h>

#include <memory>

#include "framework/skeleton/VTSkeleton.h"
#include "support/WorldFixture.h"

namespace lb {
namespace {

// One bone that "Show" moves right over 0.5 s and "Idle" lifts over 1 s.
SkeletonDataPtr TwoClips() {
    auto data = std::make_shared<SkeletonData>();
    BoneData root;
    root.name = "root";
    data->bones.push_back(root);
    const auto clip = [](const char* name, float duration, glm::vec2 to) {
        ClipData c{name, duration, {}};
        TrackData track;
        // The start key keeps its default time and value, so only the end key tells the clips
        // apart.
        TrackKey start;
        TrackKey end;
        end.time = duration;
        end.value = {to, 0, 0};
        track.keys = {start, end};
        c.tracks.push_back(track);
        return c;
    };
    data->clips.push_back(clip("Show", 0.5f, {100, 0}));
    data->clips.push_back(clip("Idle", 1.0f, {0, 50}));
    data->skins["Gold"] = {};
    return data;
}

TEST(SkeletonNodeTest, PlaysQueuesAndMeasuresClips) {
    test::ScopedWorld w;
    Object& o = w.world.CreateObject("Hero");
    auto& node = o.Add<VTSkeletonGraphic>();
    EXPECT_FLOAT_EQ(node.GetAnimationDuration("Show"), 1.0f);  // no skeleton yet: the default
    auto& skeleton = o.Add<SkeletonGraphic>();
    skeleton.SetData(TwoClips());
    EXPECT_FLOAT_EQ(node.GetAnimationDuration("Show"), 0.5f);
    EXPECT_FLOAT_EQ(node.GetAnimationDuration("Missing"), 1.0f);
    EXPECT_FLOAT_EQ(node.GetAnimationDuration(""), 1.0f);

    node.SetAnimation("Show", false);
    node.AddAnimation("Idle", true, 0);
    node.SetAnimation("", true);  // ignored: Show goes on
    EXPECT_EQ(skeleton.CurrentClip(), "Show");
    // 40 ticks of 1/60 s are about 0.67 s: past the 0.5 s of Show, so the queued Idle has taken
    // over.
    for (int i = 0; i < 40; ++i) {
        w.world.Tick(1.0f / 60.0f);
    }
    EXPECT_EQ(skeleton.CurrentClip(), "Idle");
    EXPECT_TRUE(skeleton.IsLooping());

    node.FlipX(true);
    // The second call must leave the flip on: FlipX sets a state and does not toggle it.
    node.FlipX(true);
    EXPECT_TRUE(skeleton.FlipX());
    node.SetSkin("Gold");
    EXPECT_EQ(skeleton.Skin(), "Gold");

    skeleton.SetColor({1, 0, 0, 1});
    node.SetOpacity(0.5f);
    EXPECT_EQ(skeleton.Color(), glm::vec4(1, 1, 1, 0.5f));  // a tint is replaced
    EXPECT_FLOAT_EQ(node.Opacity(), 0.5f);
}

TEST(SkeletonNodeTest, WorldSkeletonsKeepTheirColourAndBareNodesDoNothing) {
    test::ScopedWorld w;
    Object& o = w.world.CreateObject("Effect");
    auto& skeleton = o.Add<SkeletonAnimation>();
    skeleton.SetData(TwoClips());
    auto& node = o.Add<VTSkeletonAnimation>();
    skeleton.SetColor({1, 0, 0, 1});
    node.SetOpacity(0.5f);
    // Only the alpha changes here; the red tint stays, unlike on a SkeletonGraphic.
    EXPECT_EQ(skeleton.Color(), glm::vec4(1, 0, 0, 0.5f));
    o.Add<SkeletonAnimationUnscaled>();
    EXPECT_TRUE(skeleton.RealTime());

    auto& bare = w.world.CreateObject("Bare").Add<VTSkeletonGraphic>();
    bare.SetAnimation("Show", true);
    bare.FlipY(true);
    bare.SetOpacity(0.2f);
    // With no skeleton to hold the 0.2, the opacity reads as the default 1.
    EXPECT_FLOAT_EQ(bare.Opacity(), 1.0f);
    EXPECT_EQ(bare.SkeletonGraphic(), nullptr);
}

}  // namespace
}  // namespace lb
