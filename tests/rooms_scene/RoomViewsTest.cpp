/*
 * Checks how a room item node takes its name, picture and size from its configuration, how build
 * animations and the selection pulse move it and let it come back to rest, and where a flight path
 * bends. The node tests run on a room fixture that supplies pictures and advances frames or
 * seconds, so a result that needs time is read only after the clock has moved on. Two helpers
 * build the configuration and the node. The flight path test calls a static function and needs no
 * fixture.
 */
#include <gtest/gtest.h>

#include "engine/ui/SpriteImage.h"
#include "framework/ui/VTRawImageWebp.h"
#include "rooms/model/StoryCfg.h"
#include "rooms/scene/BuildingLayer.h"
#include "rooms/view/SkinItemNode.h"
#include "rooms_scene/RoomFixture.h"

namespace lb {
namespace {

using test::RoomFixture;

SkinItemNode& MakeNode(int slotID, int skinID, std::shared_ptr<SkinItemCfg> cfg) {
    auto& node = VTNode::CreateNode<SkinItemNode>("Item", "Item");
    node.Init(StoryBuildingType::Main, 1, 1, slotID, skinID, std::move(cfg));
    return node;
}

// The position is fixed at (100, 50), which gives the placement test a known value.
std::shared_ptr<SkinItemCfg> Item(int idx, SkinBuildType build, float delay = 0.0f,
                                  SkinAniType type = SkinAniType::General) {
    auto cfg = std::make_shared<SkinItemCfg>();
    cfg->Idx = idx;
    cfg->Position = {100.0f, 50.0f};
    cfg->AniamtionCfg.BuildType = build;
    cfg->AniamtionCfg.BuildDelay = delay;
    cfg->AniamtionCfg.AniType = type;
    return cfg;
}

TEST_F(RoomFixture, AnItemIsNamedPlacedAndSizedByItsPicture) {
    Picture("Room_1_1_1/Skin_2/7_2.bytes", 300, 120);
    auto cfg = Item(2, SkinBuildType::None);
    // The scale applies to the picture's own size, so 300 by 120 at 0.5 becomes 150 by 60.
    cfg->Scale = 0.5f;
    SkinItemNode& node = MakeNode(7, 2, cfg);
    EXPECT_EQ(node.GetObject().Name(), "7_2");
    EXPECT_EQ(node.Image()->WebpAssetKey(), "Room_1_1_1/Skin_2/7_2.bytes");
    Frames(2);  // an uncached picture arrives later; the node takes its size then
    EXPECT_FLOAT_EQ(node.Width(), 150.0f);
    EXPECT_FLOAT_EQ(node.Height(), 60.0f);
    EXPECT_EQ(node.Position2D(), glm::vec2(100.0f, 50.0f));
    // The skin stays 2 while Idx drops to 0, and the name turns from 7_2 into 7. The suffix
    // therefore follows Idx and not the skin.
    node.Reload(2, Item(0, SkinBuildType::None));
    EXPECT_EQ(node.GetObject().Name(), "7");
}

TEST_F(RoomFixture, BuildAnimationsAnswerTheirNominalLengthAndEndAtRest) {
    AllPictures();
    struct Case {
        SkinBuildType build;
        float delay;
        // Expected return value with the delay included: Drop with a delay of 0.5 answers 1.05, so
        // its own length is 0.55. None answers 0 even with a delay of 0.3.
        float answer;
    } cases[] = {
        {SkinBuildType::Jump, 0.0f, 0.8f},  {SkinBuildType::Scale, 0.1f, 0.62f}, {SkinBuildType::Drop, 0.5f, 1.05f},
        {SkinBuildType::Swing, 0.0f, 0.9f}, {SkinBuildType::Grow, 0.2f, 0.86f},  {SkinBuildType::None, 0.3f, 0.0f},
        {SkinBuildType::Brush, 0.0f, 0.0f}, {SkinBuildType::FadeIn, 0.0f, 0.0f},
    };
    for (const auto& c : cases) {
        SkinItemNode& node = MakeNode(3, 3, Item(0, c.build, c.delay));
        Frames(1);
        const glm::vec2 rest = node.Position2D();
        EXPECT_NEAR(node.PlayBuildAnimation(), c.answer, 1e-5f) << static_cast<int>(c.build);
        // A build that answers a length leaves the node inactive straight after the call, even
        // without a delay as for Jump. A zero answer leaves it active.
        EXPECT_EQ(node.GetObject().ActiveSelf(), c.answer == 0.0f);
        // Outlasts the longest answer in the table, 1.05.
        Seconds(1.6f);
        EXPECT_TRUE(node.GetObject().ActiveSelf());
        EXPECT_NEAR(node.ScaleX(), 1.0f, 1e-3f);
        EXPECT_NEAR(node.ScaleY(), 1.0f, 1e-3f);
        EXPECT_NEAR(node.PositionY(), rest.y, 1e-3f);
        // A tiny negative turn may read as almost a full circle, so 359.995 is taken as -0.005
        // before it is compared with zero.
        EXPECT_NEAR(node.Rotation2D() > 180.0f ? node.Rotation2D() - 360.0f : node.Rotation2D(), 0.0f, 1e-2f);
        EXPECT_FLOAT_EQ(node.Image()->Opacity(), 1.0f);
        node.GetObject().DestroyNow();
    }
    // A skeleton item is not drawn from a picture and builds no picture animation.
    SkinItemNode& spine = MakeNode(3, 3, Item(0, SkinBuildType::Jump, 0.0f, SkinAniType::Spine));
    EXPECT_EQ(spine.PlayBuildAnimation(), 0.0f);
}

TEST_F(RoomFixture, TheJumpStartsLowerByHalfItsHeightUpToAThirdOfTwoHundredAndFifty) {
    // Half of 100 is 50, below the cap of 83.33. Half of 400 would be 200, so there the cap
    // decides.
    for (auto [height, drop] : {std::pair{100.0f, 50.0f}, std::pair{400.0f, 250.0f / 3.0f}}) {
        SkinItemNode& node = MakeNode(3, 3, Item(0, SkinBuildType::Jump));
        node.SetHeight(height);
        const float rest = node.PositionY();
        node.PlayJumpAnimation(0.0f);
        // No frame has passed, so the lowered start must be set within the play call itself.
        EXPECT_NEAR(node.PositionY(), rest - drop, 1e-3f);
        node.GetObject().DestroyNow();
    }
}

TEST_F(RoomFixture, ASelectedItemPulsesOnceAndComesBackPlain) {
    AllPictures();
    SkinItemNode& node = MakeNode(3, 1, Item(0, SkinBuildType::None));
    node.OnSelected();
    // Selecting again while the pulse runs must still leave one ordinary pulse to read below.
    node.OnSelected();
    Seconds(0.5f);
    EXPECT_TRUE(node.IsPulsing());
    EXPECT_LT(node.GetBrightValue(), 0.4f);  // on its way down from 0.5 to -0.5
    EXPECT_GT(node.GetBrightValue(), -0.5f);
    // The pulse value is an offset from normal brightness, so -0.1 shows as 0.9.
    EXPECT_NEAR(node.Image()->Image().Brightness(), 1.0f + node.GetBrightValue(), 1e-4f);
    node.OnUnselected();
    EXPECT_FALSE(node.IsPulsing());
    EXPECT_EQ(node.GetBrightValue(), 0.0f);
    EXPECT_EQ(node.Image()->Image().Brightness(), 1.0f);
}

TEST(BuildingLayerTest, FlightsBendBelowTheirLineAndAShortOneLoopsWide) {
    struct Case {
        glm::vec2 start, end;
        // The end point comes first, followed by the two bend points. On the flight of 100 these
        // lie outside the line, at x -100 and 150. The flight without length has no direction, yet
        // must give finite points, since a NaN fails the comparison.
        std::array<glm::vec2, 3> want;
    } cases[] = {
        {{0, 0}, {1000, 0}, {glm::vec2{1000, 0}, glm::vec2{350, -350}, glm::vec2{805, -105}}},
        {{0, 0}, {100, 0}, {glm::vec2{100, 0}, glm::vec2{-100, -200}, glm::vec2{150, -150}}},
        {{5, 5}, {5, 5}, {glm::vec2{5, 5}, glm::vec2{5, 5}, glm::vec2{5, 5}}},
    };
    for (const auto& c : cases) {
        auto got = BuildingLayer::GetFlyPath(c.start, c.end, 0.7f, 0.3f);
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(got[i].x, c.want[i].x, 1e-3f);
            EXPECT_NEAR(got[i].y, c.want[i].y, 1e-3f);
        }
    }
}

}  // namespace
}  // namespace lb
