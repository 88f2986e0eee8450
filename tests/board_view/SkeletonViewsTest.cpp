// The kinds drawn by skeletons: each step of the rules plays the clip its kind names, the clips exist,
// and the clips the board waits for last as long as it waits.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board_view/ViewFixture.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/ui/SpriteImage.h"
#include "puzzle/model/elements/kinds/PathElements.h"
#include "puzzle/model/elements/kinds/ReleasingElements.h"
#include "puzzle/model/page/ScarfCfg.h"
#include "puzzle/play/clearing/BoardClearRules.h"
#include "puzzle/play/clearing/ClearController.h"
#include "puzzle/play/view/elements/kinds/AnimatedNodes.h"
#include "puzzle/play/view/elements/kinds/MoverNodes.h"
#include "puzzle/play/view/tiles/ScarfLayer.h"

namespace lb::test {
namespace {

// The tests compare this by the whole name where one clip must play, and by its beginning where
// several would do.
std::string Clip(const ElementNode& node) {
    return node.CurrentAnimation();
}

// Gives 0 for a node without a skeleton and for a clip the skeleton lacks. Compared with a
// positive wait, the length therefore also proves that the clip exists.
float Seconds(const ElementNode& node, const std::string& clip) {
    const SkeletonAnimation* skeleton = node.GetSkeletonAnimation();
    return skeleton ? skeleton->Duration(clip).value_or(0.0f) : 0.0f;
}

// What the board plans to wait for a cat house's hit, which its clips are made to last.
constexpr float kCatHit = 0.4f;
// For hits in which the cat comes out, whether it was in the chest before or hides first. A cat
// that merely hides takes kCatHit.
constexpr float kCatInOrOut = 0.8f;
// The wait for a cat that jumps out without its house being hit.
constexpr float kCatShowWait = 0.5f;

TEST(CatHouseViews, EachHitPlaysTheClipOfWhatHappensToChestAndCatForAsLongAsTheBoardWaits) {
    // level and catOut describe the house as the level sets it up, levelAfter and catOutAfter what
    // the rules leave behind. hide and show are the flags the rules raise for the hit.
    struct Case {
        int level;
        bool catOut;
        int levelAfter;
        bool catOutAfter;
        bool hide, show, clearAll;
        const char* clip;
        float seconds;  // how long the clip plays, which the board waits
        const char* idleAfter;
    };
    // The hit's clip carries the level before the hit and the idle the level after: a cat out at 3
    // that hides plays Cat_hide_3 and then Chest_idle_2. With clearAll, a house of several levels
    // plays Chest_explode_all_ whether the cat is out or not, while one at level 1 plays its plain
    // last hit.
    const std::vector<Case> cases = {
        {3, false, 2, false, false, false, false, "Chest_explode_3", kCatHit, "Chest_idle_2"},
        {1, false, 0, false, false, false, false, "Chest_explode_1", kCatHit, ""},
        {2, false, 1, true, false, true, false, "Cat_explode_show_2", kCatInOrOut, "Cat_idle_1"},
        {4, true, 3, true, false, false, false, "Cat_explode_4", kCatHit, "Cat_idle_3"},
        {1, true, 0, true, false, false, false, "Cat_explode_1", kCatHit, ""},
        {3, true, 2, false, true, false, false, "Cat_hide_3", kCatHit, "Chest_idle_2"},
        {3, true, 2, true, true, true, false, "Cat_hide_show_3", kCatInOrOut, "Cat_idle_2"},
        {3, true, 0, true, false, false, true, "Chest_explode_all_3", kCatHit, ""},
        {1, true, 0, true, false, false, true, "Cat_explode_1", kCatHit, ""},
        {4, false, 0, false, false, false, true, "Chest_explode_all_4", kCatHit, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clip);
        std::string cell = "13#6=" + std::to_string(c.level) + (c.catOut ? "#11=1" : "");
        KindsFixture f({{"", "", ""}, {"", cell, ""}, {"", "", ""}});
        ElementNode& node = f.Node(1, 1);
        // rfind with position 0 returns 0 exactly when the name starts with the given text. The
        // end is left open, as an idle can come in more than one variant.
        EXPECT_EQ(Clip(node).rfind(c.catOut ? "Cat_idle_" : "Chest_idle_", 0), 0u) << Clip(node);
        auto& house = dynamic_cast<ElementCatHouse&>(*f.page->GetElementAt(1, 1));
        // The flags, the hide type and the level are all on the record before the view hears of
        // the hit, since the view picks the clip from them.
        house.WillHide = c.hide;
        house.WillShow = c.show;
        house.SetHideType(c.catOutAfter ? HideType::Hided : HideType::None);
        ElementDataPtr e = f.page->GetElementAt(1, 1);
        e->SetElementLevel(static_cast<ElementLevel>(c.levelAfter));
        // The level before the hit is passed along because the record already holds the one after
        // it.
        f.view->PlayObstacleHit(*e, c.level, c.clearAll, false);
        EXPECT_EQ(Clip(node), c.clip);
        EXPECT_FLOAT_EQ(Seconds(node, c.clip), c.seconds);
        // The extra 0.05 s carries the node past the end of the hit's clip, where the idle takes
        // over.
        f.Run(Seconds(node, c.clip) + 0.05f);
        // An empty name means the house is used up and has no idle to go back to.
        if (*c.idleAfter) {
            EXPECT_EQ(Clip(node), c.idleAfter);
        }
    }
}

TEST(CatHouseViews, TheBoardWaitsForAsLongAsTheHitsClipPlays) {
    // A house whose three-plank hit is drawn longer than planned.
    constexpr float kLongHit = 0.7f;
    const std::string address = ElementNode::SkeletonAddress("ElementCatHouse");
    // Stands in for the plain asset lookup: other addresses are passed through unchanged, missing
    // ones give nullopt, and in the cat house's skeleton one clip is stretched from 0.4 s to 0.7
    // s.
    auto source = [&address](std::string_view wanted) -> std::optional<std::string> {
        if (!Assets::Instance().Exists(wanted)) {
            return std::nullopt;
        }
        std::optional<std::string> text = Assets::Instance().LoadText(wanted);
        // Has to match the skeleton's text to the letter, including the order of the attributes.
        const std::string planned = R"(name="Chest_explode_3" length="0.4")";
        if (text && wanted == address) {
            const std::size_t at = text->find(planned);
            // An ASSERT can't be used in a function that returns a value, so this one reports and
            // goes on. If the text was not replaced, the length check after the fixture is built
            // stops the test.
            EXPECT_NE(at, std::string::npos);
            if (at != std::string::npos) {
                text->replace(at, planned.size(), R"(name="Chest_explode_3" length="0.7")");
            }
        }
        return text;
    };
    KindsFixture f(CellsLevelJson({{"", "", ""}, {"", "13#6=3", ""}, {"", "", ""}}), source);
    ElementDataPtr house = f.page->GetElementAt(1, 1);
    // Makes sure the stretched skeleton is the one in use; with the planned 0.4 s the measurement
    // below would say nothing about where the wait comes from.
    ASSERT_FLOAT_EQ(Seconds(f.Node(1, 1), "Chest_explode_3"), kLongHit);
    auto& rules = dynamic_cast<BoardClearRules&>(f.board->ClearController()).Rules();
    auto group = std::make_shared<MatchingGroup>();
    ExplodeData blast(1, 1, MatchType::Effect);
    // The blast is aimed at the house's own cell and collects into the group, which the board then
    // clears. This way the board's own timing runs, where the other tests tell the view directly.
    rules.CheckExplodeElement(1, 1, 0.0f, *group, blast, true);
    f.board->ClearMatchingGroup(group);
    float hit = -1.0f;
    float released = -1.0f;
    // Steps a frame at a time and notes when the level drops and when the house is free again. The
    // limit of 2 s ends the loop if that never happens; released then stays at -1 and the last
    // check fails.
    for (float t = 0.0f; t < 2.0f && released < 0.0f; t += 1.0f / 60.0f) {
        f.Run(1.0f / 60.0f);
        if (hit < 0.0f && house->ElementLevel() == ElementLevel::Lv2) {
            hit = t;
        }
        // The status is looked at only once the hit has been seen, because a house not struck yet
        // may have the status None as well.
        if (hit >= 0.0f && house->MatchStatus() == MatchStatus::None) {
            released = t;
        }
    }
    ASSERT_GE(hit, 0.0f);
    EXPECT_EQ(Clip(f.Node(1, 1)), "Chest_idle_2");
    // The tolerance is a little more than one frame of 1/60 s, the step of the measurement. A
    // board that waited the planned 0.4 s would be 0.3 s off.
    EXPECT_NEAR(released - hit, kLongHit, 0.02f);
}

TEST(CatHouseViews, AJumpingCatDropsOntoTheRoofBeforeTheBoardReleasesTheHouse) {
    KindsFixture f({{"", "", ""}, {"", "13#6=2", ""}, {"", "", ""}});
    ElementNode& node = f.Node(1, 1);
    ElementDataPtr e = f.page->GetElementAt(1, 1);
    // The cat is already out in the record when the clip is named.
    e->SetHideType(HideType::Hided);
    f.view->PlayElementClip(*e, "CatShow");
    EXPECT_EQ(Clip(node), "Cat_show_2");
    // Here the clip needs to fit into the wait rather than fill it, as the board releases the
    // house after kCatShowWait either way.
    EXPECT_LE(Seconds(node, "Cat_show_2"), kCatShowWait);
    // Runs exactly as long as the board waits, with nothing added, so the idle must have begun by
    // the time the house is released.
    f.Run(kCatShowWait);
    EXPECT_EQ(Clip(node), "Cat_idle_2");
    // The cat sits on its house; its idle comes in two ways.
    for (int level = 1; level <= 4; ++level) {
        for (bool other : {false, true}) {
            // Duration is empty for a clip the skeleton lacks, so this looks for all eight idles,
            // two for each of the four levels.
            EXPECT_TRUE(node.GetSkeletonAnimation()->Duration(ElementCatHouseNode::CatIdleName(level, other)));
        }
    }
}

TEST(YoYoViews, AYoYoWearsTheSkinOfItsColourAndWayAndSpinsThroughItsFlight) {
    // The stops 1.0, 1.3 and 0.3 lead right along row 1 and then up column 3. That is why the
    // yo-yo starts in Blue_4 and wears Blue_1 after its first landing.
    KindsFixture f({{"", "", "", ""}, {"29#4=4#a=1>1.0-2>2|1>1.3-2>2|1>0.3", "", "", ""}, {"", "", "", ""}});
    auto& node = dynamic_cast<ElementYoYoNode&>(f.Node(1, 0));
    const ElementDataPtr element = f.page->GetElementAt(1, 0);
    auto& yoyo = dynamic_cast<ElementYoYo&>(*element);
    SkeletonAnimation& skeleton = *node.GetSkeletonAnimation();
    EXPECT_EQ(skeleton.Skin(), "Blue_4");
    EXPECT_EQ(Clip(node), "Idle_1");
    EXPECT_TRUE(node.SpriteName().empty());  // the skeleton draws it, the number over it
    // Every colour flying every way has its skin.
    for (int color = 1; color <= 6; ++color) {
        // Six colours times eight ways make 48 skins. A missing one would otherwise show up only
        // in a level that happens to use it.
        for (TileDirection way :
             {TileDirection::Up, TileDirection::Down, TileDirection::Left, TileDirection::Right, TileDirection::UpLeft,
              TileDirection::UpRight, TileDirection::DownLeft, TileDirection::DownRight}) {
            const std::string skin = ElementYoYoNode::SkinName(static_cast<ElementColor>(color), way);
            EXPECT_TRUE(skeleton.Data()->skins.contains(skin)) << skin;
        }
    }
    // Counted on the record first; the Collect clip then finds pieces already gathered and changes
    // the idle.
    yoyo.DidCollect(1);
    f.view->PlayElementClip(*element, "Collect");
    EXPECT_EQ(Clip(node), "Idle_2");  // pieces are coming in
    f.view->PlayElementClip(*element, "StartMove");
    EXPECT_EQ(Clip(node), "StartMove");
    // The clip must last exactly the time set aside for getting ready, or the spin would not begin
    // together with the flight.
    EXPECT_FLOAT_EQ(Seconds(node, "StartMove"), ElementYoYoNode::kMovePrepareSeconds);
    f.Run(ElementYoYoNode::kMovePrepareSeconds + 0.05f);
    EXPECT_EQ(Clip(node), "Moving");
    // Finishing the move first turns the record to its next leg, so the skin chosen on landing
    // already points the new way.
    yoyo.DidMoveFinished();
    f.view->PlayElementClip(*element, "Land");
    EXPECT_EQ(Clip(node), "EndMove");
    EXPECT_EQ(skeleton.Skin(), "Blue_1");  // it flies up next
    f.Run(Seconds(node, "EndMove") + 0.05f);
    EXPECT_EQ(Clip(node), "Idle_1");
    f.view->PlayElementClip(*element, "Disappear");
    EXPECT_EQ(Clip(node), "Disappear");
}

TEST(TravellerViews, KitesAndCloudsTugOnEachHitAndSettleWhenTheyRest) {
    std::vector<std::vector<std::string>> rows(8, std::vector<std::string>(5, ""));
    // #13 gives the route as row-column stops. The kite at (2, 1) goes to (2, 3) and then (3, 3);
    // the two clouds at the ends of the other route list the same stops in opposite order.
    rows[2][1] = "25#13=2-1|2-3|3-3";
    rows[4][1] = "41#8=4#13=4-1|4-4|7-4";
    rows[7][4] = "41#13=7-4|4-4|4-1";
    // The cells between the two clouds, corner (4, 4) included, hold the chain's pieces. The route
    // runs along row 4 and then down column 4.
    for (auto [r, c] : {std::pair{4, 2}, {4, 3}, {4, 4}, {5, 4}, {6, 4}}) {
        rows[r][c] = "42";
    }
    KindsFixture f(rows);
    // One kite and one cloud go through the same steps, as their skeletons name their clips alike.
    for (auto [row, col] : {std::pair{2, 1}, std::pair{4, 1}}) {
        SCOPED_TRACE(row);
        ElementNode& node = f.Node(row, col);
        const ElementDataPtr element = f.page->GetElementAt(row, col);
        EXPECT_EQ(Clip(node), "Idle_1");
        // From rest the first tug is Activate_1 and leads to the livelier Idle_2; from there a
        // further one is Activate_2.
        f.view->PlayElementClip(*element, "Activate");
        EXPECT_EQ(Clip(node), "Activate_1");
        f.Run(Seconds(node, "Activate_1") + 0.05f);
        EXPECT_EQ(Clip(node), "Idle_2");
        f.view->PlayElementClip(*element, "Activate");
        EXPECT_EQ(Clip(node), "Activate_2");
        // Reset cuts in on the tug still playing and doesn't wait for it to end.
        f.view->PlayElementClip(*element, "Reset");
        EXPECT_EQ(Clip(node), "Reset");
        f.Run(Seconds(node, "Reset") + 0.05f);
        EXPECT_EQ(Clip(node), "Idle_1");
        f.view->PlayElementClip(*element, "Activate");
        EXPECT_EQ(Clip(node), "Activate_1");  // the first hit since it rested
        // A step it has no clip for squashes the skeleton; the picture never shows under it.
        f.view->PlayElementClip(*element, "Land");
        f.Run(0.3f);
        EXPECT_TRUE(node.SpriteName().empty());
    }
    // Collected, a kite leaves as a flying copy of its picture.
    f.view->PlayElementClip(*f.page->GetElementAt(2, 1), "Leave");
    Object& layer = f.view->AnimationLayerObject();
    const SpriteRenderer* copy = nullptr;
    // The copy hangs in the animation layer and not under the kite's node, so it is found by its
    // name there.
    for (std::size_t i = 0; i < layer.ChildCount(); ++i) {
        if (layer.Child(i).Name() == "FlyAway") {
            copy = layer.Child(i).Get<SpriteRenderer>();
        }
    }
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy->Sprite(), nullptr);
    EXPECT_EQ(copy->Sprite()->name, "Elements-Kite");
}

// The board waits this long after a cake box's, cake roll's, safe's or bullion's hit before it goes on.
constexpr float kReleaserHit = 0.3f;

TEST(ReleaserViews, CakeBoxesAndRollsLoseALayerPerHitAndBurstOnTheirLast) {
    KindsFixture f({{"30#6=4", "", "", ""}, {"", "", "", ""}, {"", "", "", ""}});
    ElementNode& box = f.Node(0, 0);
    EXPECT_EQ(Clip(box), "Idle_4");
    // At level 4 the hit plays Explode_4 and settles on Idle_3, and so on down to 2. The last hit
    // stands apart below because no idle follows it.
    for (int level = 4; level >= 2; --level) {
        f.Hit(0, 0, level - 1);
        EXPECT_EQ(Clip(box), "Explode_" + std::to_string(level));
        EXPECT_FLOAT_EQ(Seconds(box, Clip(box)), kReleaserHit);
        f.Run(kReleaserHit + 0.05f);
        EXPECT_EQ(Clip(box), "Idle_" + std::to_string(level - 1));
    }
    f.Hit(0, 0, 0);
    EXPECT_EQ(Clip(box), "Explode_1");

    // A roll flies out of its box and lands with a pop.
    auto roll = std::make_shared<ElementCakeRoll>(1, 3);
    // The roll isn't part of the level, so its record is put on the page first and its node made
    // from it. The short run lets it start its idle.
    f.page->SetElement(roll);
    f.board->CreateElementNode(roll);
    f.Run(0.02f);
    ElementNode& view = f.Node(1, 3);
    EXPECT_EQ(Clip(view), "Idle_2");
    // The flight takes 0.5 s after a wait of 0.2 s. At 0.4 s the roll is still turning in the air,
    // and at 0.9 s it has landed and must stand upright again.
    f.view->PlaySpawnFlight(*roll, f.board->GetTilePosition(0, 0), 0.5f, 0.2f, 0.0f);
    f.Run(0.2f + 0.2f);
    EXPECT_GT(view.GetObject().Rotation(), 1.0f);
    f.Run(0.5f);
    EXPECT_NEAR(view.GetObject().Rotation(), 0.0f, 1e-3f);
    f.Hit(1, 3, 1);
    EXPECT_EQ(Clip(view), "Explode_2");
    f.Hit(1, 3, 0);
    EXPECT_EQ(Clip(view), "Explode_1");
}

TEST(ReleaserViews, ASafeLightsAHitAtATimeOpensOnItsThirdAndClosesForGood) {
    KindsFixture f({{"37#4=1#10=3", "", ""}, {"", "", ""}, {"", "", ""}});
    ElementNode& node = f.Node(0, 0);
    const ElementDataPtr element = f.page->GetElementAt(0, 0);
    auto& safe = dynamic_cast<ElementSafe&>(*element);
    EXPECT_EQ(Clip(node), "Idle_3");
    // The rules count the hit, then name it.
    const std::vector<std::pair<int, const char*>> hits = {{2, "Explode_3"}, {1, "Explode_2"}, {0, "Explode_1"}};
    const std::vector<const char*> idles = {"Idle_2", "Idle_1", "Idle_3"};
    for (std::size_t i = 0; i < hits.size(); ++i) {
        safe.Progress = hits[i].first;
        f.view->PlayElementClip(*element, "Explode");
        EXPECT_EQ(Clip(node), hits[i].second);
        EXPECT_FLOAT_EQ(Seconds(node, Clip(node)), kReleaserHit);
        f.Run(kReleaserHit + 0.05f);
        EXPECT_EQ(Clip(node), idles[i]);  // opened, it locks again for three more
    }
    // Closing for good while a hit still shows: it shuts, and its lock clicks, once the hit has played.
    std::vector<std::string> sounds;
    // Collects the names of the sounds from here on, so the hits above leave nothing in the list.
    f.view->SetSoundPlayer([&](const std::string& name) { sounds.push_back(name); });
    safe.Progress = 1;
    f.view->PlayElementClip(*element, "Explode");
    f.Run(0.1f);
    safe.Finished = true;
    f.view->PlayElementClip(*element, "Close");
    // 0.1 s into the hit, Close has been asked for but must hold back: the clip goes on and no
    // lock is heard yet.
    EXPECT_EQ(Clip(node), "Explode_2");
    EXPECT_TRUE(sounds.empty());
    // With the 0.1 s before, 0.4 s have passed since the hit, which is past its 0.3 s, so the
    // closing has started.
    f.Run(kReleaserHit);
    EXPECT_EQ(Clip(node), "Close_2");
    EXPECT_EQ(sounds, std::vector<std::string>{"ElementSafeLock"});
    EXPECT_EQ(ElementSafeNode::CloseName(3), "Close_3");
    // 0 gives the same clip as 3: a safe that has just been opened locks again for three hits, so
    // it closes from the full set.
    EXPECT_EQ(ElementSafeNode::CloseName(0), "Close_3");
}

TEST(ReleaserViews, ABullionLosesItsPlateToTheFirstHit) {
    KindsFixture f({{"", "", ""}, {"", "", ""}, {"", "", ""}});
    auto bullion = std::make_shared<ElementBullion>(1, 1);
    f.page->SetElement(bullion);
    f.board->CreateElementNode(bullion);
    f.Run(0.02f);
    ElementNode& node = f.Node(1, 1);
    // The bullion's idles are named without the underscore that its hits have. The clip names are
    // compared as they stand, so the difference matters.
    EXPECT_EQ(Clip(node), "Idle2");
    f.Hit(1, 1, 1);
    EXPECT_EQ(Clip(node), "Explode_2");
    EXPECT_FLOAT_EQ(Seconds(node, "Explode_2"), kReleaserHit);
    f.Run(kReleaserHit + 0.05f);
    EXPECT_EQ(Clip(node), "Idle1");
}

TEST(ScarfViews, EachHitPullsTheFringeBackAndTheFringeGoesWhenItsClipEnds) {
    const std::string level = R"({"3":20,"6":"1=30","4":[1,2,3,4],"5":[{"1":"0,0",
        "2":{"0":"1,1,1,1","1":"3,3,3,3","2":"3,3,3,3","3":"3,3,3,3"},"6":["2,3|2,1"]}]})";
    KindsFixture f(level);
    auto& scarfs = *f.view->ScarfLayerObject().Get<ScarfLayer>();
    ScarfDataPtr scarf = f.page->GetScarfData(2, 2);
    ASSERT_NE(scarf, nullptr);
    auto clipOf = [&](Object* cell) { return cell->Get<SkeletonAnimation>()->CurrentClip(); };
    using ID = ScarfLayer::CellID;
    // The cells are numbered from the end that stays: 0 is the ending, the highest is the front,
    // and a hit takes the highest away.
    EXPECT_EQ(scarfs.CellAt(*scarf, 0), ID::Ending);
    EXPECT_EQ(scarfs.CellAt(*scarf, 1), ID::Loop);
    EXPECT_EQ(scarfs.CellAt(*scarf, 2), ID::Front);
    Object* ending = scarfs.CellObject(*scarf, 0);
    Object* middle = scarfs.CellObject(*scarf, 1);
    // The front cell ends itself during the test, so it is held by a Handle that can tell. The
    // other two outlast both hits and can be plain pointers.
    Handle<Object> front = scarfs.CellObject(*scarf, 2);
    EXPECT_EQ(clipOf(ending), "ending_idle1");
    EXPECT_EQ(clipOf(middle), "loop_idle");

    f.view->PlayScarfHit(*scarf, 2, 1, false);
    EXPECT_EQ(clipOf(front.Get()), "front_move1");
    // The pull of the front lasts as long as the board takes to clear a cover, so cover and fringe
    // are done together.
    EXPECT_FLOAT_EQ(front->Get<SkeletonAnimation>()->Duration("front_move1").value_or(0.0f),
                    ClearController::kCoverClearSeconds);
    EXPECT_EQ(clipOf(middle), "loop_move2");
    EXPECT_EQ(clipOf(ending), "ending_move1");
    // The middle cell counts as the front from the moment of the hit, although its clip still
    // pulls it out of the loop. It takes up front_idle when that clip ends.
    EXPECT_EQ(scarfs.CellAt(*scarf, 1), ID::Front);
    f.Run(ScarfLayer::kPullSeconds + 0.05f);
    EXPECT_TRUE(front);  // ends a moment after its clip
    EXPECT_EQ(clipOf(middle), "front_idle");
    EXPECT_EQ(clipOf(ending), "ending_idle1");
    f.Run(ScarfLayer::kFrontEndDelay + 0.05f);
    EXPECT_FALSE(front);

    f.view->PlayScarfHit(*scarf, 2, 2, false);
    // Now the middle cell is pulled away as the front. The ending is the last one left and settles
    // on its second idle.
    EXPECT_EQ(clipOf(middle), "front_move2");
    EXPECT_EQ(clipOf(ending), "ending_move2");
    f.Run(ScarfLayer::kPullSeconds + 0.05f);
    EXPECT_EQ(clipOf(ending), "ending_idle2");
}

TEST(JarViews, JamJarsAndJigsawBoxesCrackALayerPerHitAndBurstOnTheLastOrAllAtOnce) {
    struct Case {
        const char* cell;
        int levelAfter;
        bool clearAll;
        const char* clip;
        float seconds;  // as long as the board waits
        const char* idleAfter;
    };
    // Kind 27 has no clip of its own for clearAll: from level 3 it goes straight to Explode_1.
    // Kind 21 plays ExplodeAll_ with the level it had, and its final bursts last 0.5 s against 0.4
    // s for losing a layer.
    const std::vector<Case> cases = {
        {"27#6=2", 1, false, "Explode_2", 0.45f, "Idle_1"}, {"27#6=3", 0, true, "Explode_1", 0.45f, ""},
        {"27#6=1", 0, false, "Explode_1", 0.45f, ""},       {"21#6=2", 1, false, "Explode_2", 0.4f, "Idle_1"},
        {"21#6=2", 0, true, "ExplodeAll_2", 0.5f, ""},      {"21#6=1", 0, false, "Explode_1", 0.5f, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cell) + " " + c.clip);
        KindsFixture f({{"", "", ""}, {"", c.cell, ""}, {"", "", ""}});
        ElementNode& node = f.Node(1, 1);
        EXPECT_EQ(Clip(node).rfind("Idle_", 0), 0u);
        // The fixture's Hit takes the level left, while the clip carries the level before: 2 down
        // to 1 plays Explode_2.
        f.Hit(1, 1, c.levelAfter, c.clearAll);
        EXPECT_EQ(Clip(node), c.clip);
        EXPECT_FLOAT_EQ(Seconds(node, c.clip), c.seconds);
        if (*c.idleAfter) {
            f.Run(c.seconds + 0.05f);
            EXPECT_EQ(Clip(node), c.idleAfter);
        }
    }
}

TEST(RabbitsViews, EachHitCatchesTheNextRabbitAndAMoveWithoutOneLetsTheLastGo) {
    KindsFixture f({{"43", "", ""}, {"", "", ""}, {"", "", ""}});
    auto& node = dynamic_cast<ElementRabbitsNode&>(f.Node(0, 0));
    const ElementDataPtr element = f.page->GetElementAt(0, 0);
    auto& box = dynamic_cast<ElementRabbits&>(*element);
    EXPECT_EQ(node.SpriteName(), "Elements-Rabbits-Box");
    EXPECT_EQ(node.CaughtShown(), 0);
    // Increase comes before the view is told. The level passed with the hit stays 0, so the number
    // shown has to come from the record.
    for (int caught = 1; caught <= 2; ++caught) {
        box.Increase();
        f.view->PlayObstacleHit(*element, 0, false, false);
        EXPECT_EQ(node.CaughtShown(), caught);
    }
    // A move without a hit takes one rabbit back in the record, and the Regress clip makes the
    // view follow: 2 down to 1.
    box.Decrease();
    f.view->PlayElementClip(*element, "Regress");
    EXPECT_EQ(node.CaughtShown(), 1);
    // A view reused for a new box shows every rabbit free.
    box.Decrease();
    // The view isn't told of the second Decrease, so it still shows one rabbit caught. Init alone
    // has to bring it in line with the record.
    node.Init(element);
    EXPECT_EQ(node.CaughtShown(), 0);
}

TEST(RainbowChainViews, ADarkChainShimmersAndALitOneDoesNot) {
    std::vector<std::vector<std::string>> rows(5, std::vector<std::string>(5, ""));
    // The two clouds at the ends name each other's cell as their route, and the two pieces between
    // them form the chain.
    rows[1][0] = "41#8=4#13=1-0|1-3";
    rows[1][1] = "42";
    rows[1][2] = "42";
    rows[1][3] = "41#13=1-3|1-0";
    KindsFixture f(rows);
    ElementNode& piece = f.Node(1, 1);
    ASSERT_NE(piece.GetSkeletonAnimation(), nullptr);
    EXPECT_EQ(Clip(piece), "Idle_1");
    EXPECT_TRUE(piece.GetSkeletonAnimation()->GetObject().ActiveSelf());
    // The chain is lit through the cloud at its end, and the change is checked on a piece in the
    // middle.
    f.view->LightRainbowChain(*f.page->GetElementAt(1, 0), true);
    // A lit piece has its skeleton's object switched off rather than another clip played, so the
    // check is on ActiveSelf and not on the clip's name.
    EXPECT_FALSE(piece.GetSkeletonAnimation()->GetObject().ActiveSelf());
    f.view->LightRainbowChain(*f.page->GetElementAt(1, 0), false);
    EXPECT_TRUE(piece.GetSkeletonAnimation()->GetObject().ActiveSelf());
}

}  // namespace
}  // namespace lb::test
