/*
 * Lays out text made of character sprites and checks widths, positions, node reuse and fitting,
 * then the animated counter built on such labels. A label looks up one sprite per character under
 * its prefix, places the characters around its centre and may shrink itself to a perfect width.
 * The sprites come from the fixture in known sizes, so the expected numbers can be worked out by
 * hand. The counter tests step frames to watch a number climb, and the last test builds a label
 * from a template.
 */
#include "framework/labels/VTAnimatedLabel.h"
#include "framework/labels/VTLabel.h"
#include "framework/ui/VTImage.h"
#include "framework_ui/AtlasFixture.h"

namespace lb {
namespace {

class LabelTest : public test::AtlasFixture {
  protected:
    // The names are the prefix D- plus the character. The widths differ so that a wrong advance or
    // centre shows, and no sprite exists for the question mark.
    LabelTest() { LoadSprites({{"D-1", 20, 40}, {"D-2", 30, 50}, {"D-A", 30, 40}, {"D-B", 30, 40}, {"D-x", 24, 30}}); }
    // Nodes left over from a longer text stay in the list but inactive, so they are skipped here.
    std::vector<float> ShownX(const VTLabel& label) const {
        std::vector<float> xs;
        for (const auto& node : label.CharacterNodes()) {
            if (node && node->Active()) {
                xs.push_back(node->GetObject().AnchoredPosition().x);
            }
        }
        return xs;
    }
    VTUILabel& label = VTUILabel::Create("D-", "Count", &ui);
};

TEST_F(LabelTest, CharactersAreCentredAndGapsFollowTheSpaceRules) {
    // Worked through for the first row: 1 is 20 wide, the space takes the same 20 and 2 is 30
    // wide, 70 in total. The line starts at -35, so 1 is centred at -35 + 10 = -25 and 2 at 35 -
    // 15 = 20. For AB with offset 4 the width is 30 + 4 + 30 = 64, with centres at -17 and 17.
    struct Case {
        const char* text;
        float spaceWidth;
        bool ignoreSpace;
        float offset;
        float width;
        std::vector<float> xs;
    } cases[] = {
        // A space of width 0 advances by the widest character placed so far.
        {"1 2", 0, false, 0, 70, {-25, 20}},
        {"1 2", 10, false, 0, 60, {-20, 15}},
        {"1 2", 10, true, 0, 50, {-15, 10}},
        // The offset counts between characters in the total, after each character for the cursor.
        {"AB", 0, false, 4, 64, {-17, 17}},
        // A character without a sprite is a space; ignored, it vanishes without a gap.
        {"1?2", 0, false, 0, 70, {-25, 20}},
        {"1?2", 0, true, 0, 50, {-15, 10}},
        // A newline takes no room and does not break the line.
        {"A\nB", 0, false, 0, 60, {-15, 15}},
    };
    for (const auto& c : cases) {
        // Neighbouring rows repeat the same text, so it is emptied in between and setting it again
        // is a real change under the new settings.
        label.SetText("");
        label.SetSpaceCharacterWidth(c.spaceWidth);
        label.SetIgnoreSpaceCharacter(c.ignoreSpace);
        label.SetCharacterOffset(c.offset);
        label.SetText(c.text);
        EXPECT_FLOAT_EQ(label.ContentWidth(), c.width) << c.text;
        EXPECT_FLOAT_EQ(label.Width(), c.width) << c.text;
        EXPECT_EQ(ShownX(label), c.xs) << c.text;
    }
    EXPECT_FLOAT_EQ(label.ContentHeight(), 40);
}

TEST_F(LabelTest, NodesAreReusedAndAnEmptyTextHidesThemWithoutRefitting) {
    label.SetText("122");
    ASSERT_EQ(label.CharacterNodes().size(), 3u);
    EXPECT_FLOAT_EQ(label.ContentHeight(), 50);
    VTNode* first = label.CharacterNodes()[0].Get();
    // Two characters need only two of the three nodes; the third is kept, hidden.
    label.SetText("21");
    EXPECT_EQ(label.CharacterNodes().size(), 3u);
    EXPECT_EQ(label.CharacterNodes()[0].Get(), first);
    EXPECT_EQ(static_cast<VTImage*>(first)->AtlasName(), std::nullopt);
    EXPECT_EQ(ShownX(label).size(), 2u);
    EXPECT_FALSE(static_cast<VTImage*>(first)->Image().RaycastTarget());

    label.SetPerfectWidth(25);
    float fitted = label.ScaleX();
    // The text 21 is 30 + 20 = 50 wide, so fitting it into 25 halves the scale.
    EXPECT_FLOAT_EQ(fitted, 0.5f);
    // An empty text has no width to fit, so the scale stays as it was.
    label.SetText("");
    EXPECT_EQ(label.ContentSize(), glm::vec2(0, 0));
    EXPECT_TRUE(ShownX(label).empty());
    EXPECT_FLOAT_EQ(label.ScaleX(), fitted);
}

TEST_F(LabelTest, PerfectWidthShrinksAndComesBackToTheFullScale) {
    label.SetPerfectWidth(40);
    label.SetText("AB1");  // 80 wide
    EXPECT_FLOAT_EQ(label.ScaleX(), 0.5f);
    // At 20 wide the text already fits into 40. The scale returns to 1 and is not stretched to 2.
    label.SetText("1");
    EXPECT_FLOAT_EQ(label.ScaleX(), 1.0f);
}

TEST_F(LabelTest, TheFirstTextDropsTheTemplatesChildrenButNotItsOwn) {
    VTUILabel& fromTemplate = VTUILabel::Create("D-", "Price", &ui);
    fromTemplate.GetObject().AddChild("Placeholder");
    fromTemplate.SetText("12");
    // The placeholder goes at the end of the frame; the two children left are the character
    // images.
    Frames(1);
    ASSERT_EQ(fromTemplate.GetObject().ChildCount(), 2u);
    EXPECT_NE(fromTemplate.GetObject().Find("VTImage"), nullptr);
    EXPECT_EQ(fromTemplate.GetObject().Find("Placeholder"), nullptr);
}

TEST_F(LabelTest, SpriteLabelOpacityReachesEveryCharacterButNotLaterOnes) {
    VTSpriteLabel& world = VTSpriteLabel::Create("D-", "Moves");
    world.SetText("12");
    // 20 + 30 = 50 pixels become 0.5, so 100 pixels make one unit. The first character's centre,
    // at -25 + 10 = -15 pixels, becomes -0.15.
    EXPECT_FLOAT_EQ(world.ContentWidth(), 0.5f);  // world units
    EXPECT_FLOAT_EQ(world.CharacterNodes()[0]->PositionX(), -0.15f);
    world.SetOpacity(0.5f);
    // The third character gets its node after SetOpacity ran and starts fully opaque, while the
    // label still reports 0.5.
    world.SetText("122");
    EXPECT_FLOAT_EQ(world.CharacterNodes()[0]->Opacity(), 0.5f);
    EXPECT_FLOAT_EQ(world.CharacterNodes()[2]->Opacity(), 1.0f);
    EXPECT_FLOAT_EQ(world.Opacity(), 0.5f);
}

TEST_F(LabelTest, SpriteFrameFillsItsImagesAndMakesMore) {
    Object& frameObject = ui.AddChild("Frame");
    frameObject.EnsureRect();
    // One image exists beforehand; three characters make the frame add two more.
    VTImage::Create("Slot", &frameObject);
    auto& frame = frameObject.Add<VTLabelSpriteFrame>();
    frame.SetPrefixString("D-");
    frame.SetText("2 1");
    std::vector<VTImage*> images;
    frameObject.GetAllInChildren(images, true);
    ASSERT_EQ(images.size(), 3u);
    EXPECT_EQ(images[0]->Sprite()->Size(), glm::vec2(30, 50));
    // The space keeps an image of its own, invisible but as large as the 2 before it, so that it
    // holds its place.
    EXPECT_FLOAT_EQ(images[1]->Opacity(), 0.0f);
    EXPECT_FLOAT_EQ(images[1]->Width(), 30);
    EXPECT_FLOAT_EQ(images[1]->Height(), 50);
    frame.SetText("1");
    EXPECT_TRUE(images[0]->GetObject().ActiveSelf());
    EXPECT_FALSE(images[1]->GetObject().ActiveSelf());
    EXPECT_FALSE(images[2]->GetObject().ActiveSelf());
}

class AnimatedLabelTest : public LabelTest {
  protected:
    VTAnimatedLabel& count = VTAnimatedLabel::Create("D-", "Coins", &ui);
};

TEST_F(AnimatedLabelTest, CountsAtLeastOneAFrameOnRealTime) {
    w.world.SetTimeScale(0.0f);
    Frames(1);
    // The first step is taken within the call, so 1 shows before another frame has run. A step of
    // at least one per frame then reaches 3 two frames later.
    count.UpdateLabelNumber(3, true);
    EXPECT_TRUE(count.Updating());
    EXPECT_EQ(count.Text(), "1");
    Frames(1);
    EXPECT_EQ(count.Text(), "2");
    Frames(1);
    EXPECT_EQ(count.Text(), "3");
    EXPECT_FALSE(count.Updating());
}

TEST_F(AnimatedLabelTest, DownwardsNegativeAndNoDurationShowAtOnce) {
    count.UpdateLabelNumber(100, false);
    EXPECT_EQ(count.Text(), "100");
    // Only upward counts are animated; a lower number shows at once.
    count.UpdateLabelNumber(50, true);
    EXPECT_EQ(count.Text(), "50");
    EXPECT_FALSE(count.Updating());
    count.UpdateLabelNumber(-5, true);
    // A negative number is shown as 0.
    EXPECT_EQ(count.Text(), "0");
    count.SetDuration(0);
    count.UpdateLabelNumber(900, true);
    EXPECT_EQ(count.Text(), "900");
    EXPECT_FALSE(count.Updating());
}

TEST_F(AnimatedLabelTest, ANewCountStartsFromTheShownValue) {
    count.SetAnimateType(AnimatedType::Linear);
    Frames(1);
    count.UpdateLabelNumber(600, true);
    // Together with the step taken in the call this makes 30 steps. A linear count to 600 is then
    // near 300, and the bounds of 250 and 350 allow for frame timing.
    Frames(29);  // half a second
    int shown = count.CurrentNumber();
    EXPECT_GT(shown, 250);
    EXPECT_LT(shown, 350);
    // The new target is only ten above the shown value, so a count that restarted from zero would
    // fail the next check.
    count.UpdateLabelNumber(shown + 10, true);
    EXPECT_GE(count.CurrentNumber(), shown + 1);
    w.Run(1.1f);
    EXPECT_EQ(count.CurrentNumber(), shown + 10);
    EXPECT_FALSE(count.Updating());
}

TEST_F(AnimatedLabelTest, TextIsGroupedAndPrefixed) {
    count.UpdateLabelNumber(1234567, false);
    EXPECT_EQ(count.Text(), "1 234 567");
    count.SetFormatting(false);
    count.UpdateLabelNumber(1234568, false);
    EXPECT_EQ(count.Text(), "1234568");
    count.SetFormatting(true);
    count.SetTextPrefix("x");
    count.UpdateLabelNumber(1234567, false);
    EXPECT_EQ(count.Text(), "x1 234 567");
}

TEST(AnimatedCurveTest, CurvesRunFromZeroToOne) {
    // The numbers 0 to 10 are cast to curve types, and the tolerance admits curves that only come
    // close to their end values.
    for (int type = 0; type <= 10; ++type) {
        auto t = static_cast<AnimatedType>(type);
        EXPECT_NEAR(AnimatedCurve(t, 0.0f, 3.0f), 0.0f, 0.002f) << type;
        EXPECT_NEAR(AnimatedCurve(t, 1.0f, 3.0f), 1.0f, 0.002f) << type;
    }
    // Ease in is 0.5 cubed, 0.125. Ease in and out at a quarter is half of (2 * 0.25) squared,
    // also 0.125.
    EXPECT_FLOAT_EQ(AnimatedCurve(AnimatedType::EaseIn, 0.5f, 3.0f), 0.125f);
    EXPECT_FLOAT_EQ(AnimatedCurve(AnimatedType::EaseInOut, 0.25f, 2.0f), 0.125f);
}

}  // namespace
}  // namespace lb

namespace lb {
namespace {

TEST_F(LabelTest, ATemplateLabelReplacesItsStandInsOnceBuilt) {
    std::ofstream(root / "TestAtlas/Price.prefab") << R"(<node name="Price" size="10 10">
  <VTUILabel prefix="D-" text="12" offset="2" perfectWidth="26"/>
  <node name="StandIn"><VTImage/></node>
</node>)";
    Object* price = loader.Instantiate("TestAtlas/Price.prefab", w.world, &ui);
    ASSERT_NE(price, nullptr);
    auto* made = price->Get<VTUILabel>();
    ASSERT_NE(made, nullptr);
    // 20 + 2 + 30 = 52, and the perfect width of 26 halves the scale.
    EXPECT_FLOAT_EQ(made->ContentWidth(), 52);
    EXPECT_FLOAT_EQ(made->ScaleX(), 0.5f);
    Frames(1);
    EXPECT_EQ(price->Find("StandIn"), nullptr);
    EXPECT_EQ(price->ChildCount(), 2u);
}

}  // namespace
}  // namespace lb
