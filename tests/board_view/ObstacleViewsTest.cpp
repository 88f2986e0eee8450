/*
 * Plays the obstacle kinds, scarfs, blinds and jigsaws through the board view and checks what is
 * then on show. Apart from the plain slat table, the tests build a KindsFixture from a grid of
 * cell strings or a whole level in JSON, change the page's record where a step needs it, tell the
 * view or one of its tile layers, and advance time with Run. Data and view are told separately, so
 * the order matters: the record takes its new state before the call that shows it. What is
 * asserted right after a call is the start of an effect, and what follows a Run is a later moment
 * of it.
 */
#include <algorithm>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "board_view/ViewFixture.h"
#include "engine/assets/Assets.h"
#include "engine/scene/OpacityGroup.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/ui/SpriteImage.h"
#include "puzzle/model/elements/kinds/ChargingElements.h"
#include "puzzle/model/elements/kinds/ReleasingElements.h"
#include "puzzle/model/page/BlindsCfg.h"
#include "puzzle/model/page/JigsawCfg.h"
#include "puzzle/play/view/AnimationLayer.h"
#include "puzzle/play/view/BoardView.h"
#include "puzzle/play/view/elements/ElementNode.h"
#include "puzzle/play/view/elements/kinds/ChargingNodes.h"
#include "puzzle/play/view/elements/kinds/LayeredNodes.h"
#include "puzzle/play/view/elements/kinds/PictureNodes.h"
#include "puzzle/play/view/tiles/BlindsLayer.h"
#include "puzzle/play/view/tiles/JigsawLayer.h"
#include "puzzle/play/view/tiles/ScarfLayer.h"

namespace lb::test {
namespace {

TEST(ObstacleViews, EveryKindOfTheLevelsShowsItsOwnPictureAtEachLevel) {
    struct Case {
        const char* cell;
        const char* sprite;
    };
    // The number before the first # picks the kind, #4 its colour and #6 its level, so 10#4=6#6=3
    // has to show Elements-ColoredBox-6_3.
    const std::vector<std::vector<Case>> table = {
        {{"9#6=1", "Elements-Statue_1"},
         {"9#6=2", "Elements-Statue_2"},
         {"9#6=3", "Elements-Statue_3"},
         {"12#6=1", "Elements-Cookie_1"},
         {"12#6=3", "Elements-Cookie_3"},
         {"24", "Elements-Coins"}},
        {{"10#4=2#6=1", "Elements-ColoredBox-2_1"}, {"10#4=6#6=3", "Elements-ColoredBox-6_3"}},
    };
    // One empty row goes on top, so the table's row r lies on board row r + 1, which is how the
    // nodes are looked up below.
    std::vector<std::vector<std::string>> rows{{"", "", "", "", "", ""}};
    for (const auto& row : table) {
        rows.emplace_back();
        for (const Case& c : row) {
            rows.back().push_back(c.cell);
        }
        // The second table row has only two cases; padding it to six cells keeps the grid
        // rectangular.
        rows.back().resize(6);
    }
    KindsFixture f(rows);
    for (std::size_t r = 0; r < table.size(); ++r) {
        for (std::size_t c = 0; c < table[r].size(); ++c) {
            EXPECT_EQ(f.Node(int(r) + 1, int(c)).SpriteName(), table[r][c].sprite) << table[r][c].cell;
        }
    }
    // A sprite name alone would not tell which class drew it, so the casts pin down the classes as
    // well.
    EXPECT_NE(dynamic_cast<ElementStatueNode*>(&f.Node(1, 0)), nullptr);
    EXPECT_NE(dynamic_cast<ElementCookieNode*>(&f.Node(1, 3)), nullptr);
}

TEST(ObstacleViews, AHitDrawsTheLevelLeftAndTheKindsOwnCrumbsFlyInsteadOfAPeel) {
    // The two lower rows alternate colours 2 and 3 like a chequerboard, so no two neighbours there
    // share a colour.
    KindsFixture f({{"", "12#6=3", "", ""}, {"#4=2", "#4=3", "#4=2", "#4=3"}, {"#4=3", "#4=2", "#4=3", "#4=2"}});
    ElementNode& book = f.Node(0, 1);
    // The third argument is the level left after the hit: the cell was made at 3 and goes down to
    // 2.
    f.Hit(0, 1, 2);
    EXPECT_EQ(f.Peels(), 0);
    Object* crumbs = f.view->Animations()->Container(AnimationOrder::Cookie);
    ASSERT_NE(crumbs, nullptr);
    ASSERT_EQ(crumbs->ChildCount(), 1u);
    // The crumbs are named after the layer that was struck, 3, and not after the level left, 2.
    EXPECT_EQ(crumbs->Child(0).Get<AnimationNode>()->Type(), AnimationType::Cookie_3);
    EXPECT_EQ(book.SpriteName(), "Elements-Cookie_3");  // drawn anew at the top of the squash
    f.Run(0.1f);
    EXPECT_EQ(book.SpriteName(), "Elements-Cookie_2");
    EXPECT_GT(book.Container().LocalPosition2D().y, 0.05f);  // lifted
    f.Run(0.25f);
    // 0.35 s after the hit the lift and the squash have played out, and the picture must be back
    // exactly where it rested, or repeated hits would make it drift.
    EXPECT_NEAR(book.Container().LocalPosition2D().y, 0.0f, 1e-4f);
    EXPECT_NEAR(book.Container().LocalScale().x, 1.0f, 1e-4f);

    // The last layer without counting pops and shrinks away, and peels nothing.
    f.Hit(0, 1, 0);
    f.Run(0.3f);
    EXPECT_EQ(f.Peels(), 0);
    // The picture goes away by scaling its container to nothing, so the node can still be asked
    // here.
    EXPECT_NEAR(book.Container().LocalScale().x, 0.0f, 1e-3f);
}

TEST(ObstacleViews, ASecondHitMidShakeStartsTheShakeOverFromAStraightPicture) {
    KindsFixture f({{"", "", ""}, {"", "9#6=3", ""}, {"", "", ""}});
    auto& statue = dynamic_cast<ElementStatueNode&>(f.Node(1, 1));
    f.Hit(1, 1, 2);
    // 0.1 s is short enough to be in the middle of the shake, which the assertion on IsBreaking
    // makes sure of; otherwise the second hit would test nothing.
    f.Run(0.1f);
    ASSERT_TRUE(statue.IsBreaking());
    f.Hit(1, 1, 1);
    // No time has run since the second hit, so the comparison can be exact. A shake started from a
    // half-shaken picture would take that offset for its rest and end crooked.
    EXPECT_EQ(statue.Container().LocalPosition2D(), glm::vec2(0.0f));
    EXPECT_EQ(statue.Container().LocalScale(), glm::vec3(1.0f));
    f.Run(0.4f);
    EXPECT_FALSE(statue.IsBreaking());
    EXPECT_EQ(statue.SpriteName(), "Elements-Statue_1");

    // Collected, the statue flies out of its stone.
    f.Hit(1, 1, 0, false, true);
    // Level 0 has a picture of its own, Statue_0, and a collected statue shows it both on its cell
    // and in flight.
    EXPECT_EQ(statue.SpriteName(), "Elements-Statue_0");
    EXPECT_EQ(statue.FlightSprite(), "Elements-Statue_0");
}

TEST(ObstacleViews, ACollectedColouredBoxShowsItsLastLayer) {
    struct Case {
        int level;
        bool clearAll;
        const char* sprite;  // what it shows once collected
    };
    // Without clearAll, a box at 3 ends on picture 1 but a box at 2 keeps picture 2. With
    // clearAll, the boxes at 1, 2 and 3 alike end on picture 1.
    for (const Case c : {Case{3, false, "Elements-ColoredBox-4_1"}, Case{2, false, "Elements-ColoredBox-4_2"},
                         Case{1, true, "Elements-ColoredBox-4_1"}, Case{3, true, "Elements-ColoredBox-4_1"},
                         Case{2, true, "Elements-ColoredBox-4_1"}}) {
        // Collecting uses the box up, so each case gets a board of its own.
        KindsFixture f({{"", "", ""}, {"", "10#4=4#6=" + std::to_string(c.level), ""}, {"", "", ""}});
        f.Hit(1, 1, 0, c.clearAll, true);
        EXPECT_EQ(f.Node(1, 1).SpriteName(), c.sprite) << c.level << " " << c.clearAll;
        // The picture that flies is layer 1 in all five cases, even where the cell itself still
        // shows layer 2.
        EXPECT_EQ(f.Node(1, 1).FlightSprite(), "Elements-ColoredBox-4_1");
    }
}

TEST(ObstacleViews, TheRefrigeratorOpensThenHandsOutItsSodasAndAReusedOneComesBackShut) {
    // A refrigerator covers two by two cells: 6 stands in the top left one and -1 fills the other
    // three. The second one, at (1, 2), is there for the reuse at the end.
    KindsFixture f({{"", "", "", ""}, {"6", "-1", "6", "-1"}, {"-1", "-1", "-1", "-1"}, {"", "", "", ""}});
    auto& fridge = dynamic_cast<ElementRefrigeratorNode&>(f.Node(1, 0));
    // The body is drawn open from the start and the door is a separate picture over it, so the
    // sprite's name can't tell a shut one from an open one.
    EXPECT_EQ(fridge.SpriteName(), "Elements-Refrigerator-Open");
    EXPECT_TRUE(fridge.ShowsDoor());
    EXPECT_EQ(fridge.ShownSodas(), 0);
    auto& record = dynamic_cast<ElementRefrigerator&>(*f.page->GetElementAt(1, 0));
    // The rules' flag is set before the clip is named, in the same order as CollectSoda and its
    // clip below.
    record.IsClearDoor = true;
    f.view->PlayElementClip(record, "Door");
    f.Run(0.1f);
    EXPECT_FALSE(fridge.ShowsDoor());
    EXPECT_EQ(fridge.ShownSodas(), 9);
    record.CollectSoda(3);
    f.view->PlayElementClip(record, "Soda");
    // Nine sodas less the three collected leave six, and the view shows that at once, with no time
    // run.
    EXPECT_EQ(fridge.ShownSodas(), 6);

    Object& parking = *f.board->GetObject().Find("ElementPools");
    // The opened node goes back to the pool so that Spawn can hand it out for the second
    // refrigerator. State kept from its first life would show as a missing door or as six sodas.
    // The old reference is not used after this.
    f.view->Pools().Recycle(&fridge);
    auto& again = dynamic_cast<ElementRefrigeratorNode&>(f.view->Pools().Spawn(f.page->GetElementAt(1, 2), parking));
    EXPECT_TRUE(again.ShowsDoor());
    EXPECT_EQ(again.ShownSodas(), 0);
}

TEST(ObstacleViews, TheWardrobeShowsTheSkirtsLeftAndNoneWithoutFourColours) {
    // #b lists the colours in the order of the hooks. The first wardrobe has four, the second only
    // three, which the last check needs.
    KindsFixture f(
        {{"", "", "", ""}, {"35#b=1|2|3|4", "-1", "35#b=1|2|3", "-1"}, {"-1", "-1", "-1", "-1"}, {"", "", "", ""}});
    auto& wardrobe = dynamic_cast<ElementSkirtNode&>(f.Node(1, 0));
    EXPECT_EQ(wardrobe.ShownSkirts(), 4);
    auto& record = dynamic_cast<ElementSkirt&>(*f.page->GetElementAt(1, 0));
    record.SetMatchColor(ElementColor::Green);
    // The result is 1 for the first colour cleared and 2 for the second below. It is not the index
    // of the hook, as blue hangs on hook 3.
    ASSERT_EQ(record.ClearColor(), 1);
    f.view->PlayElementClip(record, "Skirt");
    EXPECT_EQ(wardrobe.ShownSkirts(), 3);
    // The green one jumps off its hook; the others swing, one after another, and hang on.
    EXPECT_EQ(wardrobe.Skirt(1)->CurrentClip(), "Collect");
    EXPECT_EQ(wardrobe.Skirt(0)->CurrentClip(), "Shake");
    // Hook 0 swings already while hook 3 still idles: the swings start staggered, not together.
    EXPECT_EQ(wardrobe.Skirt(3)->CurrentClip(), "Idle");
    f.Run(0.5f);
    // Half a second is enough for the late swing to start and finish, so hook 3 idles again.
    EXPECT_EQ(wardrobe.Skirt(3)->CurrentClip(), "Idle");
    EXPECT_EQ(wardrobe.Skirt(2)->Skin(), "Yellow");
    EXPECT_EQ(wardrobe.Skirt(1)->CurrentClip(), "Collect");  // held, gone from sight
    record.SetMatchColor(ElementColor::Blue);
    ASSERT_EQ(record.ClearColor(), 2);
    f.view->PlayElementClip(record, "Skirt");
    EXPECT_EQ(wardrobe.Skirt(3)->CurrentClip(), "Collect");
    EXPECT_EQ(wardrobe.ShownSkirts(), 2);
    // Three colours are not enough for a set, so this wardrobe shows none at all rather than
    // three.
    EXPECT_EQ(dynamic_cast<ElementSkirtNode&>(f.Node(1, 2)).ShownSkirts(), 0);
}

TEST(ObstacleViews, AScarfLiesOverItsRunAndEachHitPullsItsFringeBackUntilItGoes) {
    // In the scarf entry 2,3|2,1 the run starts at column 3 of row 2 and ends at column 1, so it
    // covers three cells with (2, 2) in the middle.
    const std::string level = R"({"3":20,"6":"1=30","4":[1,2,3,4],"5":[{"1":"0,0",
        "2":{"0":"1,1,1,1","1":"3,3,3,3","2":"3,3,3,3","3":"3,3,3,3"},"6":["2,3|2,1"]}]})";
    KindsFixture f(level);
    BoardView& view = *f.view;
    auto& scarfs = *view.ScarfLayerObject().Get<ScarfLayer>();
    ScarfDataPtr scarf = f.page->GetScarfData(2, 2);
    ASSERT_NE(scarf, nullptr);
    Object* node = scarfs.GetScarfNode(*scarf);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(scarfs.CellCount(*scarf), 3);
    // Centred on the middle cell and turned to run leftwards from its start.
    glm::vec2 middle = f.board->GetTilePosition(2, 2);
    EXPECT_NEAR(node->LocalPosition2D().x, middle.x, 1e-4f);
    EXPECT_NEAR(node->LocalPosition2D().y, middle.y, 1e-4f);
    EXPECT_FLOAT_EQ(node->Rotation(), -90.0f);

    // The third argument counts the hits, 1 to 3 for the three cells, and the flag marks the one
    // that finishes the scarf. CellCount falls from 3 to 2 to 1.
    view.PlayScarfHit(*scarf, 2, 1, false);
    EXPECT_EQ(scarfs.CellCount(*scarf), 2);
    view.PlayScarfHit(*scarf, 2, 2, false);
    EXPECT_EQ(scarfs.CellCount(*scarf), 1);
    view.PlayScarfHit(*scarf, 2, 3, true);
    // The layer forgets the scarf as soon as the last hit comes, but its objects stay to play the
    // pull, so the layer's children are counted only after kPullSeconds.
    EXPECT_EQ(scarfs.GetScarfNode(*scarf), nullptr);
    f.Run(ScarfLayer::kPullSeconds + 0.05f);
    EXPECT_EQ(view.ScarfLayerObject().ChildCount(), 0u);  // the pieces and the scarf have ended themselves
}

// No kind is left to the plain view, whose rules would then wait on nothing, and every one shows a picture
// or plays a clip of its skeleton.
TEST(ObstacleViews, EveryKindOnTheBoardGetsItsOwnViewClassAndAPicture) {
    KindsFixture f({{"", "", "", "", "", "", "", "", ""},
                    {"3", "7", "8#4=3#10=4", "11#8=1", "13", "14", "15#6=1", "16#6=2#8=1", "17#6=2"},
                    {"18", "21#6=2", "23#4=1#10=3", "26", "27#6=2", "28#6=3", "39", "40", "37#4=1#10=3"},
                    {"22#6=3", "-1", "36#6=6", "-1", "6", "-1", "35#b=1|2|3|4", "-1", "19#6=2"},
                    {"-1", "-1", "-1", "-1", "-1", "-1", "-1", "-1", "-1"},
                    {"43", "-1", "2#6=2", "9#6=1", "4#6=1", "10#4=1#6=1", "12#6=1", "33#6=1", "34#6=1"},
                    {"-1", "-1", "20#4=1", "24", "5#6=1", "", "", "", ""}});
    std::set<const ElementData*> kinds;
    for (const auto& [key, piece] : f.board->ElementNodes()) {
        const ElementDataPtr& e = piece->Element;
        // Normal pieces are turned away before the insert, so they never count. An element met
        // again under another key is skipped, since its insert fails.
        if (e->ElementType() == ElementType::Normal || !kinds.insert(e.get()).second) {
            continue;
        }
        ElementNode& node = f.Node(e->Row(), e->Col());
        // typeid on a reference gives the class of the object itself. A cast to ElementNode would
        // succeed for the derived classes too and prove nothing.
        EXPECT_NE(typeid(node), typeid(ElementNode)) << static_cast<int>(e->ElementType());
        // A picture, or a skeleton showing a clip.
        EXPECT_TRUE(!node.SpriteName().empty() || !node.CurrentAnimation().empty())
            << static_cast<int>(e->ElementType());
    }
    // The filled rows hold 9, 9, 5, 8 and 3 elements, 34 together, not counting -1 and empty
    // cells. The number guards the loop: with elements left out it would still pass every check
    // above. It must change along with the grid.
    EXPECT_EQ(kinds.size(), 34u);
}

TEST(ObstacleViews, BlindsShowWhatTheyWantAndHowManyAndRollUpWhenDone) {
    // In the blinds entry 1:1-1-2-3 spans rows 1 to 2 and columns 1 to 3, and 4:12 is the number
    // still wanted, which the tag shows.
    const std::string level = R"({"3":20,"6":"1=30","4":[1,2,3,4],"5":[{"1":"0,0",
        "2":{"0":"1,1,1,1","1":"3,3,3,3","2":"3,3,3,3","3":"3,3,3,3"},"9":["1:1-1-2-3|2:0|3:13|4:12"]}]})";
    KindsFixture f(level);
    BoardView& view = *f.view;
    auto& layer = *view.BlindsLayerObject().Get<BlindsLayer>();
    ASSERT_EQ(f.page->BlindsDatas().size(), 1u);
    BlindsData& blinds = *f.page->BlindsDatas().front();
    Object* node = layer.GetBlindsNode(blinds);
    ASSERT_NE(node, nullptr);
    Object* tag = node->Find("Rope/BoneFollower");
    ASSERT_NE(tag, nullptr);
    // Reads the number off the tag: each child of Number is one digit, and the last character of
    // its sprite's name is that digit. Two children, 1 and 2, give "12".
    auto digits = [&] {
        std::string shown;
        Object* count = tag->Find("Number");
        for (std::size_t i = 0; i < count->ChildCount(); ++i) {
            shown += count->Child(i).Get<SpriteRenderer>()->Sprite()->name.back();
        }
        return shown;
    };
    EXPECT_EQ(digits(), "12");
    EXPECT_EQ(tag->Find("Icon")->Get<SpriteRenderer>()->Sprite()->name, "Goals-Icon-7");
    // Centred on its two rows and three columns; its cord runs down the middle column and hangs to the middle.
    glm::vec2 centre = (f.board->GetTilePosition(1, 1) + f.board->GetTilePosition(2, 3)) * 0.5f;
    EXPECT_NEAR(node->LocalPosition2D().x, centre.x, 1e-4f);
    EXPECT_NEAR(node->LocalPosition2D().y, centre.y, 1e-4f);
    std::vector<std::string> slats;
    for (std::size_t i = 0; i < node->ChildCount(); ++i) {
        // The node also holds the rope, so the slats are picked by name. They come row by row from
        // the top left, and the expected list relies on that order.
        if (node->Child(i).Name() == "Slat") {
            slats.push_back(node->Child(i).Get<SpriteRenderer>()->Sprite()->name);
        }
    }
    EXPECT_EQ(slats,
              (std::vector<std::string>{"Blinds-1", "Blinds-16", "Blinds-2", "Blinds-3", "Blinds-18", "Blinds-4"}));
    auto* rope = node->Find("Rope")->Get<SkeletonAnimation>();
    EXPECT_EQ(rope->CurrentClip(), "IdleRope_1");
    f.Run(0.05f);
    // The position may be missing, so it is tested before it is read. It is in world space and has
    // to be brought into the node's own space to compare.
    ASSERT_TRUE(layer.GetCollectPos(blinds));
    EXPECT_NEAR(node->WorldToLocal(*layer.GetCollectPos(blinds)).y, 0.13f, 0.05f);

    // A landing swings the cord once; a second landing meanwhile only lowers the count.
    blinds.Collect(3);
    // The tag follows what has landed: 12 less 3 is 9, and one more landing below makes it 8.
    blinds.DidCollect(3);
    layer.DidCollect(blinds);
    EXPECT_EQ(digits(), "9");
    EXPECT_EQ(rope->CurrentClip(), "ShakeRope_1");
    f.Run(0.2f);
    blinds.DidCollect(1);
    layer.DidCollect(blinds);
    EXPECT_EQ(digits(), "8");
    // 0.2 s have run since the first landing. Had the second one restarted the swing, the elapsed
    // time would be back near 0.
    EXPECT_GT(rope->Elapsed(), 0.15f);
    layer.PlayDismiss(blinds);
    // The layer no longer knows the blinds, yet the node lives on for the dismissal, so node and
    // rope may still be read until kDismissSeconds have passed.
    EXPECT_EQ(layer.GetBlindsNode(blinds), nullptr);
    EXPECT_EQ(rope->CurrentClip(), "ExplodeRope_1");
    f.Run(BlindsLayer::kBurstDelay + 0.05f);
    int bursts = 0;
    for (std::size_t i = 0; i < node->ChildCount(); ++i) {
        bursts += node->Child(i).Name() == "SlatBurst" ? 1 : 0;
    }
    // One burst for each slat: two rows of three.
    EXPECT_EQ(bursts, 6);
    f.Run(BlindsLayer::kDismissSeconds);
    EXPECT_EQ(view.BlindsLayerObject().ChildCount(), 0u);
}

// The slats as drawn cover the blind's cells whole, their frame reaching a little past the outer edges, and
// none of the cells around them.
TEST(ObstacleViews, ABlindsSlatsCoverExactlyItsCells) {
    // Two blinds: one over rows 1 to 2 and columns 1 to 3, one a single row high over columns 0 to
    // 1 of row 4.
    const std::string level = R"({"3":20,"6":"1=30","4":[1,2,3,4],"5":[{"1":"0,0",
        "2":{"0":"1,1,1,1,1","1":"3,3,3,3,3","2":"3,3,3,3,3","3":"3,3,3,3,3","4":"3,3,3,3,3"},
        "9":["1:1-1-2-3|2:0|3:13|4:12","1:4-0-4-1|2:0|3:13|4:5"]}]})";
    KindsFixture f(level);
    auto& layer = *f.view->BlindsLayerObject().Get<BlindsLayer>();
    ASSERT_EQ(f.page->BlindsDatas().size(), 2u);
    std::vector<Rect> drawn;
    for (const auto& blinds : f.page->BlindsDatas()) {
        Object* node = layer.GetBlindsNode(*blinds);
        ASSERT_NE(node, nullptr);
        for (std::size_t i = 0; i < node->ChildCount(); ++i) {
            const Object& slat = node->Child(i);
            if (slat.Name() == "Slat") {
                Rect r = slat.Get<SpriteRenderer>()->LocalBounds();
                ASSERT_GT(r.Size().x, 0.0f);
                // Adding the two positions gives the slat's place in the layer. This holds as long
                // as neither object is turned or scaled.
                const glm::vec2 at = node->LocalPosition2D() + slat.LocalPosition2D();
                drawn.push_back({r.min + at, r.max + at});
            }
        }
    }
    auto covered = [&](glm::vec2 p) {
        return std::any_of(drawn.begin(), drawn.end(), [p](const Rect& r) { return r.Contains(p); });
    };
    // The spans of the level string written out once more by hand; a change to one needs the same
    // change here.
    auto underBlind = [](int row, int col) {
        return (row >= 1 && row <= 2 && col >= 1 && col <= 3) || (row == 4 && col <= 1);
    };
    for (int row = 0; row < 5; ++row) {
        for (int col = 0; col < 5; ++col) {
            SCOPED_TRACE(testing::Message() << "cell " << row << "," << col);
            const bool under = underBlind(row, col);
            // A covered cell is covered to its corners; a cell beside one keeps all but the frame's edge.
            const float reach = (under ? 0.45f : 0.3f) * BoardGeometry::kTileSize;
            const glm::vec2 at = f.board->GetTilePosition(row, col);
            // The centre and four points towards the corners are probed. In a covered cell they
            // reach 0.45 of a tile, just short of the border at 0.5. In a free cell 0.3 is enough,
            // which lets a neighbour's frame reach up to 0.2 of a tile into it.
            for (const glm::vec2 d : {glm::vec2(0, 0), glm::vec2(-reach, -reach), glm::vec2(reach, -reach),
                                      glm::vec2(-reach, reach), glm::vec2(reach, reach)}) {
                EXPECT_EQ(covered(at + d), under) << d.x << "," << d.y;
            }
        }
    }
}

// What the blinds collect flies into their plate in 1 s after its delay, over the board, and lands as large
// as the plate's icon.
TEST(ObstacleViews, WhatBlindsCollectFliesIntoTheirPlateAfterItsDelay) {
    const std::string level = R"({"3":20,"6":"1=30","4":[1,2,3,4],"5":[{"1":"0,0",
        "2":{"0":"1,1,1,1","1":"3,3,3,3","2":"3,3,3,3","3":"3,3,3,3"},"9":["1:1-1-2-3|2:0|3:13|4:12"]}]})";
    KindsFixture f(level);
    BoardView& view = *f.view;
    BlindsData& blinds = *f.page->BlindsDatas().front();
    auto& layer = *view.BlindsLayerObject().Get<BlindsLayer>();
    const glm::vec2 from = f.board->GetTilePosition(0, 0);
    GoalFlight flight;
    flight.Delay = 0.2f;
    view.PlayBlindsCollectFlight(blinds, nullptr, from, flight);
    Object* container = view.Animations()->Container(AnimationOrder::CollectGoal);
    ASSERT_NE(container, nullptr);
    ASSERT_EQ(container->ChildCount(), 1u);
    // A Handle, because the icon may be gone by the end of the test, and a handle can be asked
    // whether its object still exists where a raw pointer would dangle.
    Handle<Object> icon(&container->Child(0));
    // The plate's position is in world space and the icon's is relative to the container, so the
    // plate's is converted once here.
    const glm::vec2 plate = container->WorldToLocal(*layer.GetCollectPos(blinds));
    f.Run(0.15f);
    EXPECT_NEAR(glm::distance(icon->LocalPosition2D(), from), 0.0f, 1e-4f);  // still waiting
    // The clock now stands at 0.65 s. Less the 0.2 s delay, the icon is 0.45 s into its flight of
    // 1 s, just before the half at which it begins to shrink.
    f.Run(0.5f);
    EXPECT_NEAR(icon->LocalScale().x, 1.0f, 1e-3f);  // it shrinks only over the second half
    // At 1.15 s the flight is 0.95 s old: almost there, but the icon must still exist. The
    // tolerances of place and scale leave room for the last 0.05 s.
    f.Run(0.5f);
    ASSERT_TRUE(icon);
    EXPECT_LT(glm::distance(icon->LocalPosition2D(), plate), 0.1f);
    EXPECT_NEAR(icon->LocalScale().x, BlindsLayer::CollectScale(blinds), 0.03f);
    f.Run(0.1f);
    EXPECT_TRUE(!icon || icon->Parent()->Name() == AnimationLayer::kSpritePool);  // back in the effects' pool
}

TEST(BlindsSlats, EdgesAndTheCordColumnTakeTheirOwnSlats) {
    auto rows = [](int rowsHigh, int cols) {
        std::vector<std::string> out;
        for (int r = 0; r < rowsHigh; ++r) {
            std::string row;
            for (int c = 0; c < cols; ++c) {
                // substr(7) cuts off "Blinds-", so a row reads as bare numbers, such as "1 10 11
                // 2".
                row += (c ? " " : "") + BlindsLayer::SlatSprite(r, c, rowsHigh, cols).substr(7);
            }
            out.push_back(row);
        }
        return out;
    };
    EXPECT_EQ(rows(1, 1), (std::vector<std::string>{"1"}));
    // The corners are 1 to 4. An even width has two middle columns, 10 to 15. An odd one, as in
    // the next case, has a single cord column, 16 at the top and 18 at the bottom, with 5 and 7
    // filling the gap to the corners.
    EXPECT_EQ(rows(3, 4), (std::vector<std::string>{"1 10 11 2", "6 12 13 8", "3 14 15 4"}));
    EXPECT_EQ(rows(2, 5), (std::vector<std::string>{"1 5 16 5 2", "3 7 18 7 4"}));
    // With a single column the left edge's slats are taken, as the top left corner is for a single
    // cell.
    EXPECT_EQ(rows(3, 1), (std::vector<std::string>{"1", "6", "3"}));
    EXPECT_EQ(BlindsLayer::RopeIndex(1), 0);
    EXPECT_EQ(BlindsLayer::RopeIndex(12), BlindsLayer::kMostRopeIndex);
}

TEST(ObstacleViews, AJigsawFrameShowsSlotsUntilItsPiecesLandAndFadesWhenWhole) {
    // The last entry names three target cells after 1:, namely 2,0 and 2,1 and 3,1.
    const std::string level = R"({"3":20,"6":"1=30","4":[1,2,3,4],"5":[{"1":"0,0",
        "2":{"0":"1,1,1,1","1":"3,3,3,3","2":"3,3,3,3","3":"3,3,3,3"},"7":["2:0|1:2,0-2,1-3,1"]}]})";
    KindsFixture f(level);
    auto& layer = *f.view->JigsawLayerObject().Get<JigsawLayer>();
    ASSERT_EQ(f.page->JigsawDatas().size(), 1u);
    JigsawData& jigsaw = *f.page->JigsawDatas().front();
    ASSERT_NE(layer.GetJigsawNode(jigsaw), nullptr);
    EXPECT_EQ(layer.PlacedPieces(jigsaw), 0);
    // A piece on its way keeps its slot; once landed the piece shows.
    TilePos cell = jigsaw.TargetTilePoints.front();
    // The steps follow a piece's flight: its cell leaves the targets and becomes an actioning
    // point, and the landing takes that point away before DidCollect. The count stays 0 until
    // then. The cell was copied first, as erasing would invalidate a reference to it.
    jigsaw.TargetTilePoints.erase(jigsaw.TargetTilePoints.begin());
    jigsaw.AddActioningPoint(cell);
    layer.UpdateJigsaw(jigsaw);
    EXPECT_EQ(layer.PlacedPieces(jigsaw), 0);
    jigsaw.RemoveActioningPoint(cell);
    layer.DidCollect(jigsaw, cell.Row, cell.Col);
    EXPECT_EQ(layer.PlacedPieces(jigsaw), 1);
    layer.PlayDismiss(jigsaw);
    EXPECT_EQ(layer.GetJigsawNode(jigsaw), nullptr);
    // The layer lets go of the jigsaw at once, but the frame waits kDismissDelay and then fades
    // for kDismissSeconds before its object ends.
    f.Run(JigsawLayer::kDismissDelay + JigsawLayer::kDismissSeconds + 0.05f);
    EXPECT_EQ(f.view->JigsawLayerObject().ChildCount(), 0u);
}

TEST(ObstacleViews, EveryHitOnAGlassShowsANewCrackBeforeItShatters) {
    struct Case {
        int most;   // the hits it takes
        int hits;   // taken so far
        int crack;  // the crack picture it shows
    };
    // Three crack pictures are spread over the hits before the last. With 4 hits each gets its
    // own; with 8 the first shows crack 1, the fourth crack 2 and the seventh crack 3. Crack 0 is
    // the untouched glass.
    for (const Case c : {Case{4, 0, 0}, Case{4, 1, 1}, Case{4, 2, 2}, Case{4, 3, 3}, Case{6, 1, 1}, Case{6, 3, 2},
                         Case{6, 5, 3}, Case{8, 1, 1}, Case{8, 4, 2}, Case{8, 7, 3}}) {
        KindsFixture f({{"", "", ""}, {"", "36#6=" + std::to_string(c.most), "-1"}, {"", "-1", "-1"}});
        auto& glass = dynamic_cast<ElementGlassNode&>(f.Node(1, 1));
        // The level is the number of hits still to come, so 6 in all with 3 taken leaves level 3.
        f.page->GetElementAt(1, 1)->SetElementLevel(static_cast<ElementLevel>(c.most - c.hits));
        EXPECT_EQ(glass.PictureFor(0), "Elements-Glass-Crack_" + std::to_string(c.crack)) << c.most << " " << c.hits;
        if (c.hits > 0) {
            // PlayHit wants the level before this hit, one more than the record now holds: for 8
            // and 4 that is 5. The clip is named after the hits taken, here 4.
            glass.PlayHit(c.most - c.hits + 1, false, false);
            EXPECT_EQ(glass.CurrentAnimation(), fmt::format("Explode_{}_{}", glass.SetIndex(), c.hits));
        }
    }
}

}  // namespace
}  // namespace lb::test
