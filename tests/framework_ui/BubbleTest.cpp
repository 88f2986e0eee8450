/*
 * Checks the size, content and life of bubbles and tips. A shaper with fixed character sizes makes
 * every text width a simple product, so the expected backgrounds and plates can be worked out by
 * hand. The fixture loads small icons under the names the rows look up, while the bubbles and tips
 * themselves mostly come from real templates. Timed tests stop game time to show that the actions
 * run on real time.
 */
#include "engine/text/TextShaper.h"
#include "framework/labels/VTLabel.h"
#include "framework/tips/Bubble.h"
#include "framework/tips/TextTips.h"
#include "framework/ui/VTDeviceUtil.h"
#include "framework_ui/AtlasFixture.h"
#include "support/ProblemCounter.h"

namespace lb {
namespace {

// Every character is 20 wide and a line 40 high, so that sizes are plain sums.
class BlockShaper final : public TextShaper {
  public:
    // Leaves an empty layout: the sizes checked here come from Measure alone.
    void Shape(std::string_view, const TextStyle&, float, TextLayout& out) override { out = {}; }
    glm::vec2 Measure(std::string_view text, const TextStyle&) override {
        return {20.0f * static_cast<float>(text.size()), 40.0f};
    }
};

class BubbleTest : public test::AtlasFixture {
  protected:
    BubbleTest() {
        TextShaper::Install(&shaper);
        LoadSprites({{"LevelTag-MultiplyTarget-Icon1", 40, 40},
                     {"LevelTag-MultiplyTarget-Icon3", 40, 40},
                     {"Reward-Icon-1", 40, 40},
                     {"Reward-Icon-20", 40, 40},
                     {"Reward-Icon-31", 40, 40}});
        // The real interface atlas, next to the test's own sprites.
        assets.Atlases().Load("ui/Kit.png");
    }
    ~BubbleTest() override {
        // The base destructor would empty the world too, but only after the shaper, a member of
        // this class, is gone. So the objects are destroyed here, while it still exists.
        w.world.DestroyAll();
        TextShaper::Install(nullptr);
    }
    float ArrowY(const Bubble& b) const { return b.Arrow()->AnchoredPositionY(); }

    BlockShaper shaper;
};

TEST_F(BubbleTest, ARewardRowSizesTheBackgroundAndSitsUnderTheArrow) {
    Bubble* bubble = Bubble::Create(7, &ui);
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(bubble->Mark(), 7);
    // A null list is accepted and builds no row, unlike an empty list, which does build one.
    bubble->ShowReward(nullptr);
    EXPECT_FALSE(bubble->RewardsFrame());

    // The third type is given by its number, which matches the sprite Reward-Icon-31.
    std::vector<Reward> rewards{{RewardType::Coins, 100}, {RewardType::Life, 1}, {static_cast<RewardType>(31), 2}};
    bubble->ShowReward(&rewards);
    VTImage* row = bubble->RewardsFrame();
    ASSERT_TRUE(row);
    // Asked for 150 + 100 per reward and the margins; the row then fills the background.
    EXPECT_FLOAT_EQ(bubble->BgWidth(), 450 + 45);
    // With three rewards the background is 495 wide, which makes the row 470.
    EXPECT_FLOAT_EQ(row->Width(), 495 - 45 + 20);
    EXPECT_FLOAT_EQ(bubble->BgHeight(), row->Height() + 30);
    EXPECT_FLOAT_EQ(row->AnchoredPositionY(), 5);
    EXPECT_FLOAT_EQ(ArrowY(*bubble), bubble->BgHeight() / 2 + 2);
    EXPECT_EQ(row->GetObject().ChildCount(), 3u);
}

TEST_F(BubbleTest, AnEmptyRowKeepsTheTemplatesSmallestBackground) {
    Bubble* bubble = Bubble::Create(0, &ui);
    ASSERT_NE(bubble, nullptr);
    float minWidth = bubble->BgWidth();
    std::vector<Reward> none;
    bubble->ShowReward(&none);
    // No rewards ask for a width of 150, which is less than the template offers, so the background
    // keeps its size and the row is fitted to it.
    EXPECT_FLOAT_EQ(bubble->RewardsFrame()->Width(), std::max(150.0f, minWidth - 45 + 20));
    EXPECT_FLOAT_EQ(bubble->BgWidth(), minWidth);
}

TEST_F(BubbleTest, MultipliedGoalsCopyTheModelPerGoal) {
    Bubble* bubble = Bubble::CreateLevelTagBubble(1, &ui);
    ASSERT_NE(bubble, nullptr);
    // The target none gets no entry, so three targets make two, and the width is 150 + 2 * 100 =
    // 350 before the margins. Icon 1 belongs to the first remaining target and icon 3 to the
    // second.
    bubble->ShowMultiplyRewards({EventTargetType::none, EventTargetType::Bowknot, EventTargetType::Energy}, 2);
    Object& row = bubble->RewardsFrame()->GetObject();
    ASSERT_EQ(row.ChildCount(), 2u);
    EXPECT_FLOAT_EQ(bubble->BgWidth(), 350 + 45);
    const char* icons[] = {"LevelTag-MultiplyTarget-Icon1", "LevelTag-MultiplyTarget-Icon3"};
    for (std::size_t i = 0; i < 2; ++i) {
        Object& entry = row.Child(i);
        EXPECT_TRUE(entry.ActiveSelf());
        EXPECT_EQ(entry.Find("Label")->Get<VTUILabel>()->Text(), "x 2");
        EXPECT_EQ(entry.Find("Icon")->Get<VTImage>()->AtlasName(), icons[i]);
    }
}

TEST_F(BubbleTest, TextWidensTheBackgroundOnlyPastItsTemplateSize) {
    Bubble* shortBubble = Bubble::Create(0, &ui);
    float minWidth = shortBubble->BgWidth();
    shortBubble->ShowInfoWithText("Hi");  // 40 wide
    EXPECT_FLOAT_EQ(shortBubble->BgWidth(), minWidth);
    EXPECT_FLOAT_EQ(shortBubble->InfoText()->AnchoredPositionY(), 10);

    Bubble* longBubble = Bubble::Create(0, &ui);
    longBubble->ShowInfoWithText("Clears a whole row!");  // 19 characters: 380 wide
    EXPECT_FLOAT_EQ(longBubble->BgWidth(), 380 + 25);
    EXPECT_GE(longBubble->InfoText()->Width(), 380) << "the text's box holds its whole line";
    // One line needs 40 + 30 = 70, below the smallest height of 120, so the height is 120 and the
    // arrow sits at 62.
    EXPECT_FLOAT_EQ(longBubble->BgHeight(), std::max(120.0f, 40.0f + 30));
    EXPECT_FLOAT_EQ(ArrowY(*longBubble), longBubble->BgHeight() / 2 + 2);
}

TEST_F(BubbleTest, HiddenBubbleShowsAgainFromNothingAndHidingForGoodDestroysIt) {
    Bubble* bubble = Bubble::Create(0, &ui);
    w.world.SetTimeScale(0.0f);
    bubble->ShowAction();
    Frames(30);
    EXPECT_FLOAT_EQ(bubble->ScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(bubble->Opacity(), 1.0f);
    // False only deactivates the bubble, so it can be shown again; true further down destroys it.
    bubble->HideAction(false);
    Frames(20);
    EXPECT_FALSE(bubble->GetObject().ActiveSelf());
    bubble->ShowAction();
    // Read before any frame has run: the second show starts from zero and not from the full scale
    // the first one reached.
    EXPECT_FLOAT_EQ(bubble->ScaleX(), 0.0f);
    EXPECT_TRUE(bubble->GetObject().ActiveSelf());
    Frames(30);
    Handle<Bubble> handle(bubble);
    bubble->HideAction(true);
    Frames(20);
    EXPECT_FALSE(handle);
}

TEST_F(BubbleTest, TheStickerAlbumsBubbleIsBuiltFromItsTemplate) {
    EXPECT_EQ(test::CountProblems([this] { EXPECT_NE(Bubble::CreateSEBubble(0, &ui), nullptr); }), 0);
}

class TextTipTest : public BubbleTest {
  protected:
    // Created after the BubbleTest part is built, so the shaper and the atlases are already in
    // place. It may be null, so the tests check it before use.
    TextTip* tip = TextTip::Create("Common/Game/TextTip.prefab", &ui);
};

TEST_F(TextTipTest, StaysInsideTheWindowAndEndsOnRealTime) {
    ASSERT_NE(tip, nullptr);
    // The width is cut to whole units: 399.8 becomes 399.
    tip->Reload("Tip.Key", 399.8f);
    EXPECT_FLOAT_EQ(tip->TipLabel()->Width(), 399);
    tip->SetStayDuration(0.2f);
    // Half the window's width in world units, at 100 interface units to one.
    float half = VTDeviceUtil::GetFitWinWidth() / 200.0f;
    w.world.SetTimeScale(0.0f);
    int done = 0;
    // Asked for 0.5 from the window's edge, a tip that reaches 399 / 200 = 1.995 to each side
    // would stick out, so its centre is moved in to half - 1.995. Vertically it starts 0.67 above
    // the point given.
    tip->ShowAction({half - 0.5f, 1.0f}, [&] { ++done; });
    EXPECT_NEAR(tip->GetObject().WorldPosition().x, half - 399.0f / 200.0f, 1e-4f);
    EXPECT_NEAR(tip->GetObject().WorldPosition().y, 1.67f, 1e-4f);
    EXPECT_FLOAT_EQ(tip->Opacity(), 0.0f);
    // With a stay of 0.2 s the whole action ends between 0.85 s and 0.95 s; the callback runs once
    // and the tip is deactivated, not destroyed.
    w.Run(0.85f);
    EXPECT_EQ(done, 0);
    EXPECT_TRUE(tip->GetObject().ActiveSelf());
    w.Run(0.1f);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(tip->GetObject().ActiveSelf());
    EXPECT_NEAR(tip->GetObject().WorldPosition().y, 1.67f - 0.268f, 1e-3f);
}

// The plate grows with a line longer than the tip's box, up to the width given, and keeps its size for a short one.
TEST_F(TextTipTest, ThePlateWrapsTheLine) {
    ASSERT_NE(tip, nullptr);
    Object* plate = tip->GetObject().Find("Bg");
    ASSERT_NE(plate, nullptr);
    // Read before the first Reload, because that may resize the tip.
    const float box = tip->GetObject().Size().x;
    const float margins = 2.0f * TextTip::kPlateMargin;
    struct Case {
        const char* key;
        float containerWidth;
        float plate;
    };
    const Case cases[] = {
        {"Tip.Key", 1000.0f, box + margins},                                          // 7 characters, 140 wide
        {"Buy the bundle to unlock this free gift!", 1500.0f, 40 * 20.0f + margins},  // 800 wide
        {"Buy the bundle to unlock this free gift!", 600.0f, 600.0f + margins},       // shrunk to the width given
    };
    // One tip serves all the cases in turn, so the last also shows that a plate grown to 800 comes
    // back down to 600.
    for (const Case& c : cases) {
        tip->Reload(c.key, c.containerWidth);
        EXPECT_FLOAT_EQ(plate->Size().x, c.plate) << c.key << " in " << c.containerWidth;
    }
}

TEST_F(TextTipTest, ShowingBeforeReloadIsRefused) {
    ASSERT_NE(tip, nullptr);
    // The refusal reports exactly one problem and leaves the tip hidden. An empty template path
    // likewise gives null.
    EXPECT_EQ(test::CountProblems([&] { tip->ShowAction({0, 0}); }), 1);
    EXPECT_FALSE(tip->IsShowing());
    EXPECT_EQ(TextTip::Create(""), nullptr);
}

TEST_F(BubbleTest, AButtonChangedTipRestartsFromItsPlace) {
    Object& object = ui.AddChild("Changed");
    object.EnsureRect();
    auto& tip = object.Add<ButtonChangedTip>();
    Object& labelObject = object.AddChild("TipLabel");
    labelObject.EnsureRect();
    labelObject.Add<VTLocalizedText>();
    tip.Reload("Settings.MusicOn");
    tip.ShowAction({0, 100});
    Frames(10);
    EXPECT_GT(tip.Opacity(), 0.0f);
    // The first showing is still under way. The second must start over, at zero opacity and at the
    // given place, without adding to how far the first had got.
    tip.ShowAction({0, 100});
    EXPECT_FLOAT_EQ(tip.Opacity(), 0.0f);
    EXPECT_EQ(tip.Position2D(), glm::vec2(0, 100));
    w.Run(1.3f);
    EXPECT_FALSE(object.ActiveSelf());
}

}  // namespace
}  // namespace lb
