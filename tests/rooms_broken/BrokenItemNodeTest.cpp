// The broken room's item view: a skeleton item's still pose, entrance, show, relief and disappearance, the
// build animations' lengths and the float that follows them, and a reload that stops what was running.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/template/TemplateLoader.h"
#include "framework/ui/VTRawImageWebp.h"
#include "rooms/broken/BrokenItemNode.h"
#include "rooms/model/StoryCfg.h"
#include "rooms_scene/RoomFixture.h"

namespace lb::test {
namespace {

constexpr int kRoom = 2;
// The slot number used for a character. Slot 3 gets the same skeleton in these tests but counts as
// an ordinary item, which shows in the relief animation.
constexpr int kCharacter = 1000;

// A character of room 2 whose clips last as long as their names say they do.
constexpr const char* kHero = R"(<skeleton>
  <bone name="root"/>
  <clip name="Still" length="0.2"/>
  <clip name="Enter" length="1.5"/>
  <clip name="Idle" length="2"/>
  <clip name="Show" length="0.7"/>
  <clip name="Relief" length="1.2"/>
  <clip name="Disappear" length="0.6"/>
</skeleton>)";

// Serves skeletons and node templates from the in-memory _texts map, so a test can add or replace
// one by address before it makes the node that uses it.
class BrokenItemNodeTest : public RoomFixture {
  protected:
    void SetUp() override {
        RoomFixture::SetUp();
        _texts["Test/Hero.skeleton"] = kHero;
        for (int slot : {3, kCharacter}) {
            for (int skin : {1, 2}) {
                // Slot and skin are part of the address, so the hero is entered for both slots and
                // both skins; a reload to skin 2 finds a template too.
                _texts[BrokenItemNode::SkeletonAddress(kRoom, skin, slot)] =
                    R"(<node name="Hero" size="100 200"><SkeletonGraphic data="Test/Hero.skeleton"/></node>)";
            }
        }
        // Looks the address up at each call, so texts added after SetUp are found as well. An
        // unknown address gives nullopt.
        auto source = [this](std::string_view address) -> std::optional<std::string> {
            auto found = _texts.find(std::string(address));
            return found == _texts.end() ? std::nullopt : std::optional<std::string>(found->second);
        };
        _skeletons = std::make_unique<SkeletonLibrary>(source);
        SkeletonLibrary::SetInstance(_skeletons.get());
        _loader = std::make_unique<TemplateLoader>(source);
        TemplateLoader::SetInstance(_loader.get());
    }
    void TearDown() override {
        // The nodes go first, while the skeleton library and the template loader they were built
        // from are still installed.
        _world->world.DestroyAll();
        TemplateLoader::SetInstance(nullptr);
        SkeletonLibrary::SetInstance(nullptr);
        RoomFixture::TearDown();
    }

    // A skeleton item at half scale: the template's 100 x 200 becomes a node of 50 x 100. No
    // relief clip is named here, yet the tests expect the clip called "Relief" to play.
    static std::shared_ptr<SkinItemCfg> Hero(SkinBuildType build = SkinBuildType::None, float delay = 0.0f) {
        auto cfg = std::make_shared<SkinItemCfg>();
        cfg->Scale = 0.5f;
        SkinAniamtionCfg& a = cfg->AniamtionCfg;
        a.AniType = SkinAniType::Spine;
        a.BuildType = build;
        a.BuildDelay = delay;
        a.EnterSpineName = "Enter";
        a.StillSpineName = "Still";
        a.IdleSpineName = "Idle";
        a.ShowSpineName = "Show";
        a.DisappearSpineName = "Disappear";
        a.SkinIdleType = SkinIdleType::Float2;
        return cfg;
    }
    // A picture item, with its 80 x 120 image registered for slot 3, skin 1 only; nodes using this
    // config must be made with those numbers.
    std::shared_ptr<SkinItemCfg> Picture(SkinBuildType build, float delay = 0.0f,
                                         SkinIdleType idle = SkinIdleType::Float2) {
        auto cfg = std::make_shared<SkinItemCfg>();
        cfg->Position = {100.0f, 50.0f};
        cfg->AniamtionCfg.BuildType = build;
        cfg->AniamtionCfg.BuildDelay = delay;
        cfg->AniamtionCfg.SkinIdleType = idle;
        // The qualifier is needed because this class's own Picture hides the fixture's function of
        // the same name.
        RoomFixture::Picture(BuildingRes::GetSkinItemFile(StoryBuildingType::Broken, 1, kRoom, 3, 1, 0), 80, 120);
        return cfg;
    }
    // Makes the item with skin 1. begin marks a fresh room, where a character holds its still pose
    // instead of idling; with build set, a picture does not float until a build or
    // ReloadIdleAnimation starts it. The node can destroy itself when it leaves, so tests that
    // play that keep a Handle rather than trust the reference.
    static BrokenItemNode& Make(int slot, std::shared_ptr<SkinItemCfg> cfg, bool begin, bool build) {
        auto& node = VTNode::CreateNode<BrokenItemNode>("Item", "Item");
        node.Init(StoryBuildingType::Broken, 1, kRoom, slot, 1, std::move(cfg), begin, build);
        return node;
    }

    // These own what the static instances point to, and they live until the fixture is destroyed,
    // after TearDown has cleared both instances.
    std::unique_ptr<SkeletonLibrary> _skeletons;
    std::unique_ptr<TemplateLoader> _loader;
};

TEST_F(BrokenItemNodeTest, ACharacterHoldsItsStillPoseEntersShowsItselfAndLeavesByItsClips) {
    BrokenItemNode& node = Make(kCharacter, Hero(SkinBuildType::None, 0.5f), true, true);
    ASSERT_NE(node.Animation(), nullptr);
    EXPECT_EQ(node.Animation()->CurrentClip(), "Still");  // a fresh room: the pose before the entrance
    EXPECT_FALSE(node.Animation()->RaycastTarget());
    EXPECT_FLOAT_EQ(node.Width(), 50.0f);
    EXPECT_FLOAT_EQ(node.Height(), 100.0f);
    EXPECT_FALSE(node.Image()->GetObject().ActiveSelf());

    // The answer is the length of the Enter clip, 1.5 s; 0.1 s after its end the idle loop must
    // have taken over.
    EXPECT_FLOAT_EQ(node.PlayBeginAnimation(), 1.5f);
    EXPECT_EQ(node.Animation()->CurrentClip(), "Enter");
    Seconds(1.6f);
    EXPECT_EQ(node.Animation()->CurrentClip(), "Idle");
    EXPECT_TRUE(node.Animation()->IsLooping());

    // Show lasts 0.7 s, less than the 1 s adjustment: the item stands built after its 0.5 s delay.
    EXPECT_FLOAT_EQ(node.PlayBuildAnimation(), 0.5f);
    // The item is hidden during the build delay and appears when Show starts.
    EXPECT_FALSE(node.GetObject().ActiveSelf());
    Seconds(0.4f);
    EXPECT_FALSE(node.IsFloating());
    Seconds(0.2f);
    EXPECT_TRUE(node.GetObject().ActiveSelf());
    EXPECT_EQ(node.Animation()->CurrentClip(), "Show");
    EXPECT_TRUE(node.IsFloating());

    // The 0.2 s delay is not part of the answer, which is the clip's length alone.
    EXPECT_FLOAT_EQ(node.PlayReliefAnimation(0.2f), 1.2f);
    Seconds(0.25f);
    EXPECT_EQ(node.Animation()->CurrentClip(), "Relief");

    Handle<BrokenItemNode> handle(&node);
    // The node destroys itself when the 0.6 s clip ends: the handle still holds at 0.5 s and is
    // empty at 0.7 s.
    EXPECT_FLOAT_EQ(node.PlayDisappearAnimation(), 0.6f);
    EXPECT_EQ(node.Animation()->CurrentClip(), "Disappear");
    Seconds(0.5f);
    EXPECT_TRUE(handle);
    Seconds(0.2f);
    EXPECT_FALSE(handle);
}

TEST_F(BrokenItemNodeTest, OnlyCharactersWithAReliefClipReact) {
    auto noStill = Hero();
    noStill->AniamtionCfg.StillSpineName.reset();
    BrokenItemNode& item = Make(3, Hero(), false, false);
    EXPECT_EQ(item.Animation()->CurrentClip(), "Idle");  // not a fresh room: idle at once
    // The skeleton has a Relief clip, but slot 3 is no character, so nothing plays and the answer
    // is 0.
    EXPECT_FLOAT_EQ(item.PlayReliefAnimation(0.0f), 0.0f);
    _texts["Test/Plain.skeleton"] = R"(<skeleton><bone name="root"/><clip name="Idle" length="2"/></skeleton>)";
    _texts[BrokenItemNode::SkeletonAddress(kRoom, 2, kCharacter)] =
        R"(<node name="Plain" size="100 200"><SkeletonGraphic data="Test/Plain.skeleton"/></node>)";
    BrokenItemNode& plain = Make(kCharacter, Hero(), false, false);
    // The node was made with the hero of skin 1; the reload swaps in the plain skeleton, which
    // lacks both Still and Relief.
    plain.Reload(2, noStill, true, false);
    EXPECT_EQ(plain.Animation()->CurrentClip(), "");  // a fresh room without a still pose stays at setup
    EXPECT_FLOAT_EQ(plain.PlayReliefAnimation(0.0f), 0.0f);
}

TEST_F(BrokenItemNodeTest, BuildAnimationsAnswerTheirLengthsAndTheFloatFollowsThem) {
    // A picture without a build type answers 0 even with a 0.4 s delay, unlike the character
    // above, which answered its 0.5 s delay.
    struct Case {
        SkinBuildType build;
        float delay;
        float answer;
    } cases[] = {
        {SkinBuildType::Jump, 0.2f, 1.0f},  {SkinBuildType::Scale, 0.0f, 0.52f}, {SkinBuildType::Drop, 0.1f, 0.65f},
        {SkinBuildType::Swing, 0.0f, 0.9f}, {SkinBuildType::Grow, 0.0f, 0.66f},  {SkinBuildType::FadeIn, 0.3f, 0.7f},
        {SkinBuildType::None, 0.4f, 0.0f},  {SkinBuildType::Brush, 0.0f, 0.0f},
    };
    for (const auto& c : cases) {
        BrokenItemNode& node = Make(3, Picture(c.build, c.delay), false, true);
        Frames(1);
        EXPECT_FALSE(node.IsFloating());
        EXPECT_NEAR(node.PlayBuildAnimation(), c.answer, 1e-5f) << static_cast<int>(c.build);
        float turned = 0.0f;
        // Stops at least one frame short of the end: an answer of 1.0 gives 60 - 1 = 59 frames.
        // For an answer of 0 the limit is -1 and the loop is skipped.
        for (int frame = 0; frame < static_cast<int>(c.answer * 60.0f) - 1; ++frame) {
            Frames(1);
            // An angle above 180 is read as a turn the other way, so 350 counts as 10 degrees; the
            // largest turn of the whole build is kept.
            turned =
                std::max(turned, std::abs(node.Rotation2D() > 180.0f ? node.Rotation2D() - 360.0f : node.Rotation2D()));
        }
        // With an answer of 0 there is no build to wait for and the float may already run, so this
        // check applies to the timed builds.
        if (c.answer > 0.0f) {
            EXPECT_FALSE(node.IsFloating()) << static_cast<int>(c.build);
        }
        Frames(4);
        EXPECT_TRUE(node.IsFloating()) << static_cast<int>(c.build);
        EXPECT_TRUE(node.GetObject().ActiveSelf());
        EXPECT_NEAR(node.ScaleX(), 1.0f, 1e-3f) << static_cast<int>(c.build);
        EXPECT_NEAR(node.Image()->Opacity(), 1.0f, 1e-3f) << static_cast<int>(c.build);
        EXPECT_EQ(turned, 0.0f) << static_cast<int>(c.build);  // the broken room's swing does not rock
        node.GetObject().DestroyNow();
    }
}

TEST_F(BrokenItemNodeTest, AReloadStopsARunningBuildAndStartsTheNewSkinAtRest) {
    BrokenItemNode& node = Make(3, Picture(SkinBuildType::Jump), false, true);
    Frames(1);
    node.PlayBuildAnimation();
    Frames(4);  // half-way up, squashed
    auto moved = Picture(SkinBuildType::None);
    // A height far from the first config's 50 makes it visible if the stopped jump still wrote its
    // own position.
    moved->Position = {100.0f, 300.0f};
    node.SetActive(true);
    node.Reload(1, moved, false, true);
    // Long enough for the jump to have ended if it were still running, so a late effect of it
    // would show in the checks below.
    Seconds(1.5f);
    EXPECT_NEAR(node.PositionY(), 300.0f, 1e-3f);
    EXPECT_NEAR(node.ScaleX(), 1.0f, 1e-3f);
    EXPECT_NEAR(node.ScaleY(), 1.0f, 1e-3f);
    EXPECT_FLOAT_EQ(node.Image()->Opacity(), 1.0f);
    EXPECT_FALSE(node.IsFloating());  // the dropped build starts no float of its own
}

TEST_F(BrokenItemNodeTest, ItemsLeaveByFadingOrClearingAndStayForTheLayerOtherwise) {
    // FadeOut takes 0.4 s and then removes the node. Clean and Cover answer 0 and leave it in
    // place, so the loop destroys those itself.
    for (auto [kind, answer] : {std::pair{SkinDisappearType::FadeOut, 0.4f}, std::pair{SkinDisappearType::Clean, 0.0f},
                                std::pair{SkinDisappearType::Cover, 0.0f}}) {
        auto cfg = Picture(SkinBuildType::None);
        cfg->AniamtionCfg.SkinDisappearType = kind;
        BrokenItemNode& node = Make(3, cfg, false, false);
        Handle<BrokenItemNode> handle(&node);
        EXPECT_FLOAT_EQ(node.PlayDisappearAnimation(), answer);
        Seconds(0.5f);
        EXPECT_EQ(static_cast<bool>(handle), answer == 0.0f) << static_cast<int>(kind);
        if (handle) {
            handle->GetObject().DestroyNow();
        }
    }
    auto cfg = Picture(SkinBuildType::None);
    cfg->CleanDelay = 0.3f;
    BrokenItemNode& dirt = Make(3, cfg, false, false);
    Handle<BrokenItemNode> handle(&dirt);
    // Clearing moves the image inside the node, so the height is measured on the image's own
    // object.
    const float y = dirt.Image()->GetObject().LocalPosition2D().y;
    // The 0.3 s CleanDelay is included, which leaves 0.35 s for the motion. The check at 0.55 s
    // falls 0.25 s into it, and by 0.7 s the node is gone.
    EXPECT_FLOAT_EQ(dirt.PlayClearAnimation(), 0.65f);
    Seconds(0.55f);
    EXPECT_GT(dirt.Image()->GetObject().LocalPosition2D().y, y + 75.0f);  // rising as it fades
    EXPECT_LT(dirt.Image()->Opacity(), 0.5f);
    Seconds(0.15f);
    EXPECT_FALSE(handle);
}

TEST_F(BrokenItemNodeTest, AFloatRestartedWithAPhaseStartsThatFarIntoItsLoop) {
    BrokenItemNode& node = Make(3, Picture(SkinBuildType::None), false, true);
    // No float runs yet because the node waits for its build, so this is the resting height.
    const float y0 = node.PositionY();
    // A phase longer than the loop wraps round: 5 - 4 = 1 s. The tolerance of 0.5 leaves room for
    // the frame that runs before the check.
    node.ReloadIdleAnimation(5.0f);  // 1 s into the 4 s loop: half-way down its 20 units
    Frames(1);
    EXPECT_NEAR(node.PositionY(), y0 - 10.0f, 0.5f);
}

}  // namespace
}  // namespace lb::test
