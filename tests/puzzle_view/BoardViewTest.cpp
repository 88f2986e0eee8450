#include <array>
#include <cmath>
#include <map>
#include <set>

#include <glm/geometric.hpp>

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/assets/Assets.h"
#include "engine/assets/Image.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/OpacityGroup.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/template/TemplateLoader.h"
#include "engine/ui/SpriteImage.h"
#include "puzzle/play/refill/RepairController.h"
#include "puzzle/play/view/AnimationLayer.h"
#include "puzzle/play/view/BoardView.h"
#include "puzzle/play/view/elements/ElementNode.h"
#include "puzzle/play/view/elements/ElementRes.h"
#include "puzzle/play/view/elements/ElementSprites.h"
#include "puzzle/play/view/tiles/ConveyorNode.h"
#include "puzzle/play/view/tiles/CoverLayer.h"
#include "puzzle/play/view/tiles/TileGeneratorNode.h"
#include "puzzle/play/view/tiles/TileLayer.h"
#include "puzzle_controller/BoardFixture.h"

namespace lb::test {
namespace {

// The board of the controller's tests with its views, drawn from the baked board atlas.
class ViewFixture : public BoardFixture {
  public:
    explicit ViewFixture(const std::vector<std::string>& rows) : BoardFixture(rows) { Attach(); }
    ViewFixture(const std::string& json, uint64_t seed) : BoardFixture(json, seed) { Attach(); }
    ~ViewFixture() {
        scoped.world.DestroyAll();
        TemplateLoader::SetInstance(nullptr);
        SkeletonLibrary::SetInstance(nullptr);
        Assets::SetInstance(nullptr);
    }

    void Attach() {
        Assets::SetInstance(&assets);
        SkeletonLibrary::SetInstance(&skeletons);
        TemplateLoader::SetInstance(&loader);  // the board's effects are pooled templates
        view = &board->GetObject().Add<BoardView>();
        view->Init();
    }

    // Every piece has one live view standing where the piece's record says, and no view is left over.
    void ExpectViewsMatchPieces() const {
        std::set<const BoardPiece*> pieces;
        for (const auto& [key, piece] : board->ElementNodes()) {
            pieces.insert(piece.get());
            ElementNode* node = view->GetElementNodeAt(piece->Element->Row(), piece->Element->Col());
            ASSERT_NE(node, nullptr) << key;
            EXPECT_EQ(node->GetElementData(), piece->Element);
            glm::vec2 at = node->GetObject().LocalPosition2D();
            EXPECT_NEAR(at.x, piece->Position.x, 1e-4f);
            EXPECT_NEAR(at.y, piece->Position.y, 1e-4f);
            EXPECT_TRUE(node->GetObject().ActiveInHierarchy());
        }
        EXPECT_EQ(view->ViewCount(), static_cast<int>(pieces.size()));
    }

    Assets assets{AssetsSettings{Assets::DefaultRoots(), nullptr}};
    SkeletonLibrary skeletons;
    TemplateLoader loader;
    BoardView* view = nullptr;
};

const std::vector<std::string> kSwapBoard = {"23423", "14134", "31242", "24323", "32434"};

TEST(BoardViews, EveryPieceGetsAViewAtItsCellAndTheRulesTalkToTheViews) {
    ViewFixture f(kSwapBoard);
    f.Run(0.05f);
    f.ExpectViewsMatchPieces();
    EXPECT_EQ(f.board->Views(), f.view);
    ElementNode* red = f.view->GetElementNodeAt(2, 1);
    ASSERT_NE(red, nullptr);
    SpriteRenderer* sprite = red->Container().Find("ElementSprite")->Get<SpriteRenderer>();
    ASSERT_NE(sprite->Sprite(), nullptr);
    EXPECT_EQ(sprite->Sprite()->name, "Elements-Normal_1");
}

TEST(BoardViews, ASwapSlidesTheViewsAndAMatchClearsAndRefillsThem) {
    ViewFixture f(kSwapBoard);
    f.board->StartGame();
    f.Run(0.05f);
    ElementNode* moving = f.view->GetElementNodeAt(2, 1);
    glm::vec2 from = moving->GetObject().LocalPosition2D();
    glm::vec2 to = f.board->GetTilePosition(1, 1);
    int redId = moving->GetElementData()->ElementID();
    ElementNode* other = f.view->GetElementNodeAt(1, 1);
    f.settles = 0;
    f.Drag(2, 1, 1, 1);
    f.Run(0.1f);
    glm::vec2 half = moving->GetObject().LocalPosition2D();
    EXPECT_GT(half.y, from.y + 0.2f);  // on its way, not there yet
    EXPECT_LT(half.y, to.y - 0.2f);
    // Halfway both have grown to 1.2, and the piece the player moves passes over the other.
    EXPECT_NEAR(moving->GetObject().LocalScale().x, 1.2f, 0.04f);
    EXPECT_NEAR(other->GetObject().LocalScale().x, 1.2f, 0.04f);
    EXPECT_GT(moving->GetObject().Parent()->SiblingIndex(), other->GetObject().Parent()->SiblingIndex());
    f.Run(0.1f);
    EXPECT_NEAR(moving->GetObject().LocalScale().x, 1.0f, 1e-4f);
    f.Run(4.0f);
    EXPECT_EQ(f.settles, 1);
    f.ExpectViewsMatchPieces();
    EXPECT_GT(f.view->Pools().IdleCount(redId), 0);  // the cleared reds went back to their pool
}

// A new piece starts a cell above the spawn row, outside the frame: it is drawn through the board's cells
// only, so it slides in from behind the top edge while it fades in, and rests among the others.
TEST(BoardViews, NewPiecesComeInFromBehindTheBoardsTopEdge) {
    ViewFixture f(kSwapBoard);
    f.board->StartGame();
    f.Run(0.05f);
    f.Drag(2, 1, 1, 1);
    ElementNode* entering = nullptr;
    for (int frame = 0; frame < 120 && !entering; ++frame) {
        f.Run(1.0f / 60.0f);
        for (int col = 0; col < 5 && !entering; ++col) {
            ElementNode* node = f.view->GetElementNodeAt(0, col);
            if (node && node->GetElementData()->MoveStatus() == MoveStatus::Entering) {
                entering = node;
            }
        }
    }
    ASSERT_NE(entering, nullptr);
    Handle<ElementNode> piece(entering);
    const int col = entering->GetElementData()->Col();
    EXPECT_GT(entering->GetObject().LocalPosition2D().y, f.board->GetTilePosition(0, col).y + 0.57f);
    EXPECT_LT(OpacityGroup::At(entering->GetObject()).alpha, 0.5f);
    const Object* container = entering->GetObject().Parent();
    EXPECT_NE(container->Get<Mask>(), nullptr);
    EXPECT_NE(container->Get<RectClip>(), nullptr);
    f.Run(4.0f);
    ASSERT_TRUE(piece);
    EXPECT_EQ(piece->GetObject().Parent()->Get<Mask>(), nullptr);  // at rest it is drawn whole again
    EXPECT_FLOAT_EQ(OpacityGroup::At(piece->GetObject()).alpha, 1.0f);
}

// A swap sounds as it starts, a match as the swap ends, and each match that the falling pieces make after
// it a step higher; a swap that matches nothing sounds once and goes back in silence.
TEST(BoardViews, SwapsAndMatchesSoundAndACascadeClimbs) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        int r1, c1, r2, c2;
        std::vector<std::string> starts;  // the sounds heard first, in order
        bool more;                        // and a further match sound after them
    };
    // Pulling (3,2) down lines up the 1s of row 4; the 2s of row 3 then drop beside the 2 at (4,3).
    const std::vector<std::string> cascade = {"34343", "43434", "34343", "42133", "11224"};
    const Case cases[] = {{"a match and its cascade", cascade, 3, 2, 4, 2, {"Swap", "Match_1", "Match_2"}, true},
                          {"no match", kSwapBoard, 0, 0, 0, 1, {"Swap"}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ViewFixture f(c.rows);
        f.board->StartGame();
        f.Run(0.05f);
        std::vector<std::string> heard;
        f.view->SetSoundPlayer([&](const std::string& name) {
            if (name == "Swap" || name.rfind("Match_", 0) == 0) {
                heard.push_back(name);
            }
        });
        f.Drag(c.r1, c.c1, c.r2, c.c2);
        EXPECT_EQ(heard, std::vector<std::string>{"Swap"});  // at once
        f.Run(3.0f);
        ASSERT_GE(heard.size(), c.starts.size());
        EXPECT_EQ(std::vector<std::string>(heard.begin(), heard.begin() + c.starts.size()), c.starts);
        EXPECT_EQ(heard.size() > c.starts.size(), c.more);
    }
}

// A shuffle lifts each piece it moves over the board and bows it to its new cell in one second; the pieces
// are back among the others, on their cells, before the board reports the shuffle.
TEST(BoardViews, AShuffleCarriesThePiecesAlongCurvesToTheirNewCells) {
    ViewFixture f(kSwapBoard);
    f.board->StartGame();
    f.Run(0.05f);
    std::map<ElementNode*, glm::vec2> before;
    for (const auto& [key, piece] : f.board->ElementNodes()) {
        before[f.view->GetElementNodeAt(piece->Element->Row(), piece->Element->Col())] = piece->Position;
    }
    int reported = 0;
    f.board->RepairController().OnShuffleElementsSuccess.Add(f.board, [&] { ++reported; });
    ASSERT_TRUE(f.board->RepairController().ShuffleElements(false));
    f.Run(0.5f);
    const Object* lifted = f.view->Animations()->Container(AnimationOrder::Elements);
    ASSERT_NE(lifted, nullptr);
    int moved = 0;
    for (const auto& [node, from] : before) {
        const glm::vec2 to = f.board->GetTilePosition(node->GetElementData()->Row(), node->GetElementData()->Col());
        if (glm::length(to - from) < 1e-3f) {
            continue;
        }
        ++moved;
        EXPECT_EQ(node->GetObject().Parent(), lifted);
        // Halfway along its way: off the straight line from its old cell to its new one.
        const glm::vec2 at = node->GetObject().LocalPosition2D();
        EXPECT_GT(glm::length(at - (from + to) * 0.5f), 0.2f);
    }
    EXPECT_GT(moved, 4);
    f.Run(0.55f);
    EXPECT_EQ(reported, 0);
    EXPECT_EQ(lifted->ChildCount(), 0u);
    f.ExpectViewsMatchPieces();
    f.Run(0.3f);
    EXPECT_EQ(reported, 1);
    // Leaving while the pieces are in the air takes them and their ways with the board.
    ViewFixture left(kSwapBoard);
    left.board->StartGame();
    left.Run(0.05f);
    ASSERT_TRUE(left.board->RepairController().ShuffleElements(false));
    left.Run(0.5f);
    left.board->GetObject().Destroy();
    left.Run(1.5f);
}

TEST(BoardViews, RecycledViewsComeBackCleanAndRecyclingTwiceDoesNothing) {
    ViewFixture f(kSwapBoard);
    f.Run(0.05f);
    ElementNode* red = f.view->GetElementNodeAt(2, 1);
    ElementDataPtr element = red->GetElementData();
    red->Select();
    red->RunHintAction(TileDirection::Up);
    f.Run(0.3f);
    red->SetElementOpacity(0.2f);
    ElementPools& pools = f.view->Pools();
    Object& parking = *f.board->GetObject().Find("ElementPools");
    pools.Recycle(red);
    pools.Recycle(red);
    EXPECT_EQ(pools.IdleCount(element->ElementID()), 1);
    ElementNode& again = pools.Spawn(element, parking);
    EXPECT_EQ(&again, red);
    EXPECT_FALSE(again.IsSelected());
    EXPECT_FALSE(again.IsHinting());
    EXPECT_EQ(again.Container().LocalPosition2D(), glm::vec2(0.0f));
    EXPECT_EQ(again.Container().LocalScale(), glm::vec3(1.0f));
    EXPECT_FLOAT_EQ(OpacityGroup::At(again.GetObject()).alpha, 1.0f);
    pools.Recycle(&again);
}

TEST(BoardViews, SpecialsGoOffWithTheirBlastAndLeavingMidCascadeEndsEverything) {
    // A row special between reds: tapping it clears its row and the board refills.
    ViewFixture f({"23423", "14134", "3R242", "24323", "32434"});
    f.board->StartGame();
    f.Run(0.05f);
    glm::vec2 at = f.At(2, 1);
    f.board->OnTouchBegan(at.x, at.y);
    f.board->OnTouchEnded(at.x, at.y);
    f.Run(0.1f);
    EXPECT_GT(f.view->AnimationLayerObject().ChildCount(), 0u);  // the streaks are running
    f.Run(0.2f);
    f.board->GetObject().Destroy();  // leave mid-cascade
    f.Run(2.0f);
}

TEST(BoardViews, TheBoardFitsAnAreaAndReportsItsWorldRectangle) {
    EXPECT_FLOAT_EQ(BoardView::FitScale({10.0f, 5.0f}, {5.0f, 5.0f}), 0.5f);
    EXPECT_FLOAT_EQ(BoardView::FitScale({0.0f, 5.0f}, {5.0f, 5.0f}), 1.0f);
    ViewFixture f(kSwapBoard);
    f.view->FitInto(Rect{{1.0f, -2.0f}, {5.0f, 2.0f}});
    Rect r = f.view->WorldRect();
    EXPECT_NEAR(r.Center().x, 3.0f, 1e-4f);
    EXPECT_NEAR(r.Center().y, 0.0f, 1e-4f);
    EXPECT_NEAR(std::max(r.Size().x, r.Size().y), 4.0f, 1e-4f);
}

TEST(BoardViews, GoalIconsFlyToTheirTargetAndLandWhenTheCountDrops) {
    ViewFixture f(kSwapBoard);
    std::vector<GoalType> asked;
    f.view->SetGoalTarget([&](GoalType type) -> std::optional<glm::vec2> {
        asked.push_back(type);
        return glm::vec2(-20.0f, 3.0f);
    });
    int landed = 0;
    f.board->OnDidCollectGoal.Add(f.board, [&](GoalType, int, bool) { ++landed; });
    f.board->StartGame();
    f.Drag(2, 1, 1, 1);
    f.Run(0.6f);
    EXPECT_EQ(asked.size(), 3u);
    Object* flights = f.board->GetObject().Find("Flights");
    ASSERT_NE(flights, nullptr);
    EXPECT_EQ(flights->ChildCount(), 3u);
    f.Run(1.0f);
    EXPECT_EQ(landed, 3);
    EXPECT_EQ(f.game->Goal->GetGoalItem(GoalType::Normal_1)->DisplayCount(), 27);
}

// Items of some goals (statues, candles, ...) wiggle on their cell, then wait as long, before their one-second
// flight; the others leave at once. Each lands on its icon as large as it stands on a board of scale 1 times the
// scale the scene draws its goals at, however the board itself is scaled, and the board counts it then.
TEST(BoardViews, SomeGoalItemsWiggleBeforeTheyFlyAndEachLandsOnItsIconAtTheScenesGoalScale) {
    struct Case {
        GoalType type;
        float lead;
        float boardScale;
        float flightScale;
    };
    for (const Case& c : {Case{GoalType::Statue, 0.72f, 1.0f, 1.0f}, Case{GoalType::Candle, 0.72f, 0.5f, 1.0f},
                          Case{GoalType::Normal_1, 0.0f, 0.5f, 0.82f}, Case{GoalType::Coins, 0.0f, 1.25f, 1.0f}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        ViewFixture f(kSwapBoard);
        f.board->GetObject().SetLocalScale2D(glm::vec2(c.boardScale));
        const glm::vec2 icon{-6.0f, 3.0f};
        constexpr float kGoalScale = 0.8f;
        f.view->SetGoalTarget([&](GoalType) -> std::optional<glm::vec2> { return icon; });
        f.view->SetGoalScale([] { return kGoalScale; });
        int landed = 0;
        f.board->OnDidCollectGoal.Add(f.board, [&](GoalType, int, bool) { ++landed; });
        const glm::vec2 from = f.board->GetTilePosition(2, 2);
        GoalFlight flight;
        flight.Scale = c.flightScale;
        f.view->FlyGoal(c.type, nullptr, from, flight);
        f.board->FlyGoal(c.type, 0.0f);
        Object* flights = f.board->GetObject().Find("Flights");
        ASSERT_NE(flights, nullptr);
        ASSERT_EQ(flights->ChildCount(), 1u);
        Handle<Object> item = &flights->Child(0);
        EXPECT_NEAR(item->WorldScale().x, c.boardScale * c.flightScale, 1e-4f);  // as the board shows it
        f.Run(0.06f);
        if (c.lead > 0.0f) {
            EXPECT_GT(std::abs(item->Rotation()), 1.0f);            // shaking
            EXPECT_GT(item->LocalScale().x, 1.1f * c.flightScale);  // swelling
        }
        f.Run(0.03f);
        const float moved = glm::length(item->LocalPosition2D() - from);
        if (c.lead > 0.0f) {
            EXPECT_LT(moved, 0.3f);  // still on its cell
        } else {
            EXPECT_GT(moved, 0.1f / c.boardScale);  // on its way
        }
        f.Run(c.lead + 0.88f);
        ASSERT_TRUE(item);
        EXPECT_EQ(landed, 0);
        EXPECT_LT(glm::distance(glm::vec2(item->WorldPosition()), icon), 0.3f);
        EXPECT_NEAR(item->WorldScale().x, kGoalScale * c.flightScale, 0.04f);
        f.Run(0.05f);
        EXPECT_EQ(landed, 1);
        EXPECT_TRUE(!item || item->Parent()->Name() == AnimationLayer::kSpritePool);  // back in the effects' pool
    }
}

// The wiggle: the angle jolts to +5, -10, +10 and -5 degrees off its rest and each time springs back, in 0.06,
// 0.12, 0.12 and 0.06 s; meanwhile the item swells evenly to 1.5 in 0.14 s and settles to 1.3, and hops 0.25 up
// and settles half way down.
TEST(BoardViews, AWigglingGoalItemJoltsItsAngleBackToRestWhileItSwellsAndHops) {
    ViewFixture f(kSwapBoard);
    f.view->SetGoalTarget([](GoalType) -> std::optional<glm::vec2> { return glm::vec2(-6.0f, 3.0f); });
    const glm::vec2 from = f.board->GetTilePosition(2, 2);
    f.view->FlyGoal(GoalType::Statue, nullptr, from, GoalFlight{});
    Object* flights = f.board->GetObject().Find("Flights");
    ASSERT_NE(flights, nullptr);
    ASSERT_EQ(flights->ChildCount(), 1u);
    Handle<Object> item = &flights->Child(0);
    struct Moment {
        int frames;  // of 1/60 s from the start
        float minDegrees;
        float maxDegrees;
        float scale;  // 0: not looked at
        float lift;
    };
    const Moment moments[] = {
        {4, -10.5f, -3.5f, 1.238f, 0.119f},  // the second jolt springs back; the swell and the hop run evenly
        {8, -8.0f, -0.5f, 1.476f, 0.238f},  {12, 3.0f, 10.5f, 0.0f, 0.0f},  // the third jolt
        {19, -5.5f, -0.5f, 0.0f, 0.0f},                                     // the last
        {24, -0.2f, 0.2f, 1.3f, 0.125f},                                    // at rest, settled, still on its cell
    };
    const float frame = 1.0f / 60.0f;
    int now = 0;
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.frames);
        for (; now < m.frames; ++now) {
            f.scoped.world.Tick(frame);
        }
        ASSERT_TRUE(item);
        EXPECT_GE(item->Rotation(), m.minDegrees);
        EXPECT_LE(item->Rotation(), m.maxDegrees);
        if (m.scale > 0.0f) {
            EXPECT_NEAR(item->LocalScale().x, m.scale, 0.03f);
            EXPECT_NEAR(item->LocalPosition2D().y - from.y, m.lift, 0.015f);
        }
    }
}

// The outline of a single tile at (5, 5): drawn by the eight empty cells around it.
TEST(BoardTiles, ASingleTileGetsARoundedFrameFromItsEmptyNeighbours) {
    ViewFixture f({"0"});  // the drawing below needs only the atlas
    std::string rows = R"({"5":[{"1":"0,0","2":{"5":",,,,,3"}}]})";
    auto level = std::make_shared<LevelCfg>(1, LevelType::Main);
    ASSERT_TRUE(level->Parse(rows));
    const TilePageCfg& page = *level->CurrentTilePageCfg();
    auto names = [&](int row, int col) {
        Object& node = f.scoped.world.CreateObject("Border");
        std::multiset<std::string> out;
        EXPECT_TRUE(TileLayer::InitBorder(node, page, row, col));
        for (std::size_t i = 0; i < node.ChildCount(); ++i) {
            auto* r = node.Child(i).Get<SpriteRenderer>();
            out.insert(r->Sprite()->name + "@" + std::to_string(static_cast<int>(node.Child(i).Rotation())));
        }
        return out;
    };
    EXPECT_EQ(names(4, 4), (std::multiset<std::string>{"Tile-BorderCorner_1@0"}));
    EXPECT_EQ(names(4, 5), (std::multiset<std::string>{"Tile-BorderBar_Short_2@0"}));
    EXPECT_EQ(names(5, 6), (std::multiset<std::string>{"Tile-BorderBar_Short_2@90"}));
    Object& far = f.scoped.world.CreateObject("Far");
    EXPECT_FALSE(TileLayer::InitBorder(far, page, 3, 5));
    EXPECT_STREQ(TileLayer::TileBackground(0, 0), "Tile-TileBg_1");
    EXPECT_STREQ(TileLayer::TileBackground(0, 1), "Tile-TileBg_2");
}

// Where two pieces of the outline meet, or a notch's grout meets the tiles, a pixel that straddles the
// joint is sampled half from each side: the rounded pieces carry their rim and grout a little past the
// joint, under their neighbours, so that such a pixel never lets the room behind show through as a line.
TEST(BoardTiles, TheOutlinesRoundPiecesRunOnUnderTheirNeighbours) {
    ViewFixture f({"0"});
    struct Case {
        const char* sprite;
        float inner, outer;
        bool grout;
    } cases[] = {{"Tile-BorderCorner_1", 16, 30, false}, {"Tile-BorderCorner_2", 24, 38, true}};
    for (const Case& c : cases) {
        SpritePtr frame = ElementSprites::Find(c.sprite);
        ASSERT_TRUE(frame);
        auto bytes = f.assets.LoadBytes(frame->texture->Name());
        ASSERT_TRUE(bytes);
        auto page = DecodeImage(*bytes);
        ASSERT_TRUE(page);
        // Texels of the piece as drawn for the up-left corner, y down; the rim bends round (42, 42).
        auto alpha = [&](int x, int y) {
            const int px = static_cast<int>(frame->pixelRect.x) + x, py = static_cast<int>(frame->pixelRect.y) + y;
            return page->rgba[(static_cast<std::size_t>(py) * page->width + px) * 4 + 3];
        };
        const int crest = static_cast<int>(42 - (c.inner + c.outer) / 2);
        for (int past : {42, 43}) {
            EXPECT_GT(alpha(past, crest), 250) << c.sprite << ": the rim's end along the top, " << past;
            EXPECT_GT(alpha(crest, past), 250) << c.sprite << ": the rim's end along the left, " << past;
        }
        // The cell's edges lie 6 texels in; the tiles beyond them have grout of their own along it.
        EXPECT_EQ(alpha(4, 12) > 250 && alpha(12, 4) > 250 && alpha(5, 5) > 250, c.grout) << c.sprite;
    }
}

// Stone caps stand where one, three or four hard walls meet; a straight run or an L-bend gets none.
TEST(BoardTiles, HardWallCapsStandWhereOneThreeOrFourWallsMeet) {
    // Hard walls on the top edges of (2, 1) and (2, 2), and on the left edge of (2, 1).
    std::string json = R"({"5":[{"1":"0,0","2":{"0":"3,3,3,3","1":"3,3,3,3","2":"3,3|4:1#2#1|5:2#2#1,3|4:1#2#1,3",
                                                 "3":"3,3,3,3"}}]})";
    auto level = std::make_shared<LevelCfg>(1, LevelType::Main);
    ASSERT_TRUE(level->Parse(json));
    const TilePageCfg& cfg = *level->CurrentTilePageCfg();
    struct Case {
        int row, col;
        bool cap;
    };
    const Case cases[] = {
        {2, 1, false},  // top-left of (2, 1): the top and left walls bend there
        {2, 2, false},  // between the two top walls: straight on
        {2, 3, true},   // the far end of the top run
        {3, 1, true},   // the foot of the left wall
        {0, 0, false},  // no wall at all
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CoverLayer::NeedsWallTap(cfg, c.row, c.col), c.cap) << c.row << "," << c.col;
    }
}

// A hard wall's ends: one that goes on straight or that nothing meets gets its end piece; one met by a
// single wall across it gets none, where a vertical wall draws the joint instead.
TEST(BoardTiles, HardWallEndsFollowTheWallsThatMeetThem) {
    // Hard walls on the top edges of (2, 1) and (2, 2), and on the left edge of (2, 1).
    ViewFixture f(R"({"3":20,"6":"1=30","4":[1,2,3,4],"5":[{"1":"0,0","2":{"0":"1,1,1,1","1":"3,3,3,3",
        "2":"3,3|4:1#2#1|5:2#2#1,3|4:1#2#1,3","3":"3,3,3,3"},"3":{"0":",,,","1":",,,","2":",,,","3":",,,"}}]})",
                  7);
    auto* covers = f.view->CoverLayerObject().Get<CoverLayer>();
    auto pieces = [&](int row, int col, TileDirection side) {
        std::multiset<std::string> names;
        Object* node = covers->GetTileWallNode(row, col, side);
        EXPECT_NE(node, nullptr) << row << "," << col;
        for (std::size_t i = 0; node && i < node->ChildCount(); ++i) {
            if (auto* r = node->Child(i).Get<SpriteRenderer>(); r && r->Sprite()) {
                names.insert(r->Sprite()->name);
            }
        }
        return names;
    };
    // Its right end goes on straight; its left end meets the left wall going down.
    EXPECT_EQ(pieces(2, 1, TileDirection::Up), (std::multiset<std::string>{"HardWall-1", "HardWall-3"}));
    EXPECT_EQ(pieces(2, 2, TileDirection::Up), (std::multiset<std::string>{"HardWall-1", "HardWall-2", "HardWall-3"}));
    // Its top meets the top wall leaving to the right: the joint; its foot meets nothing.
    EXPECT_EQ(pieces(2, 1, TileDirection::Left),
              (std::multiset<std::string>{"HardWall-4", "HardWall-7", "HardWall-6"}));
}

// A spawn tile's marker shows a badge for each kind its generator drops: two side by side, three with
// the middle one drawn over the outer two, any other count stacked in the middle.
TEST(BoardTiles, AGeneratorMarkerShowsABadgeForEachKindItDrops) {
    ViewFixture f(R"({"3":20,"6":"1=30","4":[1,2,3,4],"5":[{"1":"0,0","2":{"0":"1|10:1,1|10:2,1|10:3,1|10:4",
        "1":"3,3,3,3","2":"3,3,3,3","3":"3,3,3,3"},"3":{"0":",,,","1":",,,","2":",,,","3":",,,"},
        "4":["1:0|2:1=10#2=10#3=10","1:1|2:1=10#2=10#3=10|3:1=7#4=1|5:0",
             "1:2|2:1=10#2=10#3=10|3:1=7#4=1-1=8#4=1|5:0","1:3|2:1=10#2=10#3=10|3:1=7#4=1-1=8#4=1-1=24#4=1|5:0",
             "1:4|2:1=10#2=10#3=10|3:1=7#4=1-1=8#4=1-1=23#4=1-1=24#4=1|5:0"]}]})",
                  7);
    auto* covers = f.view->CoverLayerObject().Get<CoverLayer>();
    struct Icon {
        int type;
        float x, scale;
    };
    struct Case {
        int col;
        std::vector<Icon> icons;  // in drawing order
    };
    const Case cases[] = {
        {0, {{7, 0.0f, 1.0f}}},
        {1, {{7, -0.15f, 0.98f}, {8, 0.15f, 0.98f}}},
        {2, {{7, -0.26f, 0.95f}, {24, 0.26f, 0.95f}, {8, 0.0f, 0.98f}}},
        {3, {{7, 0.0f, 1.0f}, {8, 0.0f, 1.0f}, {23, 0.0f, 1.0f}, {24, 0.0f, 1.0f}}},
    };
    // Over the pieces from the bottom: scarfs, jigsaws, blinds, then the markers over them all.
    Object& layer = f.view->CoverLayerObject();
    ASSERT_TRUE(layer.Find("ScarfLayer") && layer.Find("JigsawLayer") && layer.Find("BlindsLayer"));
    EXPECT_LT(layer.Find("ScarfLayer")->SiblingIndex(), layer.Find("JigsawLayer")->SiblingIndex());
    EXPECT_LT(layer.Find("JigsawLayer")->SiblingIndex(), layer.Find("BlindsLayer")->SiblingIndex());
    EXPECT_EQ(layer.Find("TileGenerators")->SiblingIndex(), static_cast<int>(layer.ChildCount()) - 1);
    for (const Case& c : cases) {
        Object* node = covers->GetTileGeneratorNode(0, c.col);
        ASSERT_NE(node, nullptr) << c.col;
        ASSERT_NE(node->Find("propeller"), nullptr);
        Object* icons = node->Find("icons");
        ASSERT_NE(icons, nullptr);
        ASSERT_EQ(icons->ChildCount(), c.icons.size()) << c.col;
        for (std::size_t i = 0; i < c.icons.size(); ++i) {
            Object& icon = icons->Child(i);
            auto* sprite = icon.Get<SpriteRenderer>();
            ASSERT_TRUE(sprite && sprite->Sprite()) << c.col << ":" << i;
            EXPECT_EQ(sprite->Sprite()->name, "TileGenerator-Icon-" + std::to_string(c.icons[i].type));
            EXPECT_NEAR(icon.LocalPosition2D().x, c.icons[i].x, 1e-5f) << c.col << ":" << i;
            EXPECT_NEAR(icon.LocalScale().x, c.icons[i].scale, 1e-5f) << c.col << ":" << i;
        }
    }
}

// One turn per spawn; a spawn while the propeller turns adds no second turn.
TEST(BoardTiles, AGeneratorPropellerTurnsOnceAndComesToRest) {
    ViewFixture f(R"({"3":20,"6":"1=30","4":[1,2,3,4],"5":[{"1":"0,0","2":{"0":"1|10:1,1|10:1,1|10:1",
        "1":"3,3,3","2":"3,3,3"},"3":{"0":",,","1":",,","2":",,"},
        "4":["1:0|2:1=10#2=10#3=10","1:1|2:1=10#2=10#3=10|3:1=7#4=1|5:0"]}]})",
                  7);
    auto* covers = f.view->CoverLayerObject().Get<CoverLayer>();
    Object* node = covers->GetTileGeneratorNode(0, 1);
    ASSERT_NE(node, nullptr);
    auto* marker = node->Get<TileGeneratorNode>();
    ASSERT_NE(marker, nullptr);
    Object* propeller = marker->Propeller();
    ASSERT_NE(propeller, nullptr);
    covers->RunSpawnAction(0, 1);
    f.Run(0.4f);
    EXPECT_TRUE(marker->IsSpinning());
    EXPECT_GT(propeller->Rotation(), 0.0f);
    covers->RunSpawnAction(0, 1);  // ignored: it still turns
    f.Run(0.45f);
    EXPECT_FALSE(marker->IsSpinning());
    EXPECT_EQ(propeller->Rotation(), 0.0f);
    covers->RunSpawnAction(0, 1);
    EXPECT_TRUE(marker->IsSpinning());
}

// Jam and carpet number their quarter pieces differently; a covered diagonal with one open side is blank.
TEST(BoardTiles, QuarterPiecesFollowTheirNeighbours) {
    struct Case {
        bool jam;
        int quarter;
        bool d, v, h;
        int piece;
    };
    const Case cases[] = {
        {true, 0, false, true, true, 17},   // inner corner, up-left
        {true, 3, true, false, false, 13},  // outer corner, down-right (diagonal either way)
        {true, 1, false, false, true, 2},   // edge along the top, up-right
        {true, 2, false, true, false, 5},   // edge along the left, down-left
        {true, 0, true, true, true, 6},     // full
        {false, 0, true, true, true, 9},    // carpet's full
        {false, 3, false, true, true, 10},  // carpet's inner corner, down-right
        {false, 1, true, true, false, 0},   // diagonal covered, one side open: blank
        {true, 4, true, true, true, 0},     // no such quarter
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TileLayer::QuarterPiece(c.jam, c.quarter, c.d, c.v, c.h), c.piece)
            << (c.jam ? "jam " : "carpet ") << c.quarter << c.d << c.v << c.h;
    }
}

// A belt cell's quarters follow the cells the belt joins it to: rails along its sides, rounded outer
// corners, an inner corner where it turns, a pulley in the middle of a tight loop, and nothing in a quarter
// that the next cell's turn draws over.
TEST(BoardTiles, BeltCellsTakeTheirPiecesFromTheCellsAlongTheBelt) {
    struct Case {
        const char* what;
        std::vector<TilePos> corners;
        bool loop;
        TilePos cell;
        std::array<int, 4> pieces;  // up-left, up-right, down-left, down-right
    };
    const Case cases[] = {
        {"one cell", {{2, 2}}, false, {2, 2}, {1, 2, 3, 4}},
        {"straight across", {{2, 1}, {2, 3}}, false, {2, 2}, {5, 5, 6, 6}},
        {"straight down", {{1, 2}, {3, 2}}, false, {2, 2}, {7, 8, 7, 8}},
        {"in from above, out to the right", {{1, 2}, {2, 2}, {2, 3}}, false, {2, 2}, {7, 13, 3, 6}},
        {"up, then left in the next cell", {{3, 2}, {1, 2}, {1, 1}}, false, {2, 2}, {0, 8, 7, 8}},
        {"the end of an open belt", {{2, 1}, {2, 2}}, false, {2, 2}, {5, 2, 6, 4}},
        {"a tight loop", {{1, 1}, {1, 2}, {2, 2}, {2, 1}}, true, {2, 2}, {17, 8, 6, 4}},
        {"round a tight bend", {{3, 3}, {3, 2}, {2, 2}, {2, 3}}, false, {2, 3}, {5, 2, 6, 4}},
    };
    for (const Case& c : cases) {
        ConveyorCfg belt(c.corners, c.loop);
        EXPECT_EQ(ConveyorTileNode::QuarterPieces(c.cell, belt.TilePoints, c.loop), c.pieces) << c.what;
    }
    // Steps along the belt: none past the ends of an open one, round and round a loop.
    ConveyorCfg open({{0, 0}, {0, 3}}, false);
    ConveyorCfg loop({{0, 0}, {0, 1}, {1, 1}, {1, 0}}, true);
    const TilePos first{0, 0};
    const TilePos third{1, 1};
    EXPECT_FALSE(ConveyorTileNode::GetPoint(-1, &first, &open.TilePoints, false));
    EXPECT_EQ(ConveyorTileNode::GetPoint(3, &first, &open.TilePoints, false), TilePos(0, 3));
    EXPECT_EQ(ConveyorTileNode::GetPoint(-1, &first, &loop.TilePoints, true), TilePos(1, 0));
    EXPECT_EQ(ConveyorTileNode::GetPoint(3, &third, &loop.TilePoints, true), TilePos(0, 1));
    EXPECT_EQ(ConveyorTileNode::GetPoint(-9, &third, &loop.TilePoints, true), TilePos(0, 1));
    const TilePos away{5, 5};
    EXPECT_FALSE(ConveyorTileNode::GetPoint(1, &away, &loop.TilePoints, true));
}

// Two arrows per cell glide along the belt, 1.5 s a pass: half a cell apart on a straight cell; round a
// turn they enter at one edge, curve and turn towards the other, 3 s a round, the second half a round
// behind; they fade in on the first cell of an open belt and out on its last.
TEST(BoardTiles, BeltArrowsGlideAlongTheBeltAndRoundItsTurns) {
    // Along row 1 from (1,0), then down column 2 to (3,2).
    ViewFixture f(R"({"3":20,"6":"1=30","4":[1,2,3,4],"5":[{"1":"0,0","2":{"0":"1,1,1,1","1":"3,3,3,3",
        "2":"3,3,3,3","3":"3,3,3,3"},"3":{"0":",,,","1":",,,","2":",,,","3":",,,"},"5":["1:1,0-1,2-3,2"]}]})",
                  7);
    Object* belts = f.view->TileLayerObject().Find("Conveyors");
    ASSERT_TRUE(belts && belts->ChildCount() == 1);
    auto* belt = belts->Child(0).Get<ConveyorNode>();
    ASSERT_NE(belt, nullptr);
    std::vector<Object*> arrows;  // A and B of each cell, in the belt's order
    for (std::size_t i = 0; i < belt->GetObject().ChildCount(); ++i) {
        Object& child = belt->GetObject().Child(i);
        if (child.Name() == "ArrowA" || child.Name() == "ArrowB") {
            arrows.push_back(&child);
            auto* sprite = child.Get<SpriteRenderer>();
            ASSERT_TRUE(sprite && sprite->Sprite());
            EXPECT_EQ(sprite->Order(), ConveyorNode::kArrowOrder);
        }
    }
    ASSERT_EQ(arrows.size(), 10u);
    enum { FirstA, FirstB, StraightA, StraightB, TurnA, TurnB, DownA, DownB, LastA, LastB };
    struct Seen {
        float at;  // seconds after the board was built
        int arrow;
        TilePos cell;
        glm::vec2 offset;  // from the cell's centre
        float angle;       // 0 points right
        float alpha;
    };
    const float h = BoardGeometry::kHalfTile / 2;  // a quarter cell
    const float mid = -0.0890625f;                 // halfway round the turn's curve
    // clang-format off
    const Seen seen[] = {
        {0.75f, StraightA, {1, 1}, {h, 0}, 0, 1},
        {0.75f, StraightB, {1, 1}, {-h, 0}, 0, 1},
        {0.75f, FirstB, {1, 0}, {-h, 0}, 0, 0.293f},
        {0.75f, LastA, {3, 2}, {0, -h}, -90, 0.293f},
        {0.75f, DownB, {2, 2}, {0, h}, -90, 1},
        {0.75f, TurnA, {1, 2}, {-h, 0}, 0, 1},
        {0.75f, TurnB, {1, 2}, {0, -h}, -90, 1},
        {1.50f, TurnA, {1, 2}, {mid, mid}, -45, 1},
        {2.25f, TurnA, {1, 2}, {0, -h}, -90, 1},
        {2.25f, TurnB, {1, 2}, {-h, 0}, 0, 1},
        {2.25f, StraightA, {1, 1}, {h, 0}, 0, 1},
        {3.00f, TurnB, {1, 2}, {mid, mid}, -45, 1},
        {3.75f, TurnA, {1, 2}, {-h, 0}, 0, 1},
        {3.75f, TurnB, {1, 2}, {0, -h}, -90, 1},
    };
    // clang-format on
    float now = 0.0f;
    for (const Seen& s : seen) {
        f.Run(s.at - now);
        now = s.at;
        const Object& arrow = *arrows[static_cast<std::size_t>(s.arrow)];
        const glm::vec2 want = belt->CellCentre(s.cell.Row, s.cell.Col) + s.offset;
        SCOPED_TRACE(arrow.Name() + " of " + std::to_string(s.cell.Row) + "," + std::to_string(s.cell.Col) + " at " +
                     std::to_string(s.at));
        EXPECT_NEAR(arrow.LocalPosition2D().x, want.x, 0.02f);
        EXPECT_NEAR(arrow.LocalPosition2D().y, want.y, 0.02f);
        EXPECT_NEAR(std::remainder(arrow.Rotation() - s.angle, 360.0f), 0.0f, 2.0f);
        EXPECT_NEAR(arrow.Get<OpacityGroup>()->Alpha(), s.alpha, 0.03f);
    }
}

TEST(BoardViews, ALockShowsOverItsPieceAndAPooledViewForgetsIt) {
    ViewFixture f({"2L423", "14134", "31242"});
    f.Run(0.05f);
    ElementNode* tied = f.view->GetElementNodeAt(0, 1);
    ASSERT_NE(tied, nullptr);
    Object* lock = tied->GetObject().Find("Lock");
    ASSERT_NE(lock, nullptr);
    EXPECT_TRUE(lock->ActiveSelf());
    EXPECT_EQ(lock->Get<SpriteRenderer>()->Sprite()->name, "Elements-Lock_1_1");
    ElementDataPtr tiedElement = tied->GetElementData();
    ElementDataPtr free = f.view->GetElementNodeAt(1, 0)->GetElementData();  // a red piece, no lock
    ASSERT_EQ(free->ElementID(), tiedElement->ElementID());
    Object& parking = *f.board->GetObject().Find("ElementPools");
    f.view->Pools().Recycle(tied);
    ElementNode& again = f.view->Pools().Spawn(free, parking);
    EXPECT_EQ(&again, tied);
    EXPECT_FALSE(lock->ActiveSelf());
    f.view->Pools().Recycle(&again);
}

}  // namespace
}  // namespace lb::test
