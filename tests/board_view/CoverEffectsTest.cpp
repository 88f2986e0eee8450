// What the player sees of covers, locks, walls, stashes and jigsaw pieces: a real move or blast on a
// small board plays the pooled animation of each hit in its own container, on its cell, with its clip,
// at the time of the hit, and nothing of it is left once it has played.

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board_view/ViewFixture.h"
#include "engine/scene/DrawOrder.h"
#include "engine/scene/Graphic.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/template/TemplateLoader.h"
#include "engine/ui/SpriteImage.h"
#include "framework/animation/AnimationPools.h"
#include "puzzle/level/scene/LevelBoard.h"
#include "puzzle/model/board/TilePage.h"
#include "puzzle/model/level/BoosterType.h"
#include "puzzle/play/view/AnimationLayer.h"
#include "puzzle/play/view/elements/ElementSprites.h"
#include "puzzle/play/view/tiles/CoverLayer.h"
#include "puzzle/play/view/tiles/PortalNodes.h"
#include "puzzle/play/view/tiles/TileLayer.h"

namespace lb::test {
namespace {

constexpr float kStep = 1.0f / 60.0f;

// Five rows of colours 1 to 4 with no line; dragging (2,2) down lines up three 1s along row 3, cells
// (3,0) to (3,2). Row 4 starts with a row special that a tap fires along it.
const std::vector<std::vector<std::string>> kCells = {
    {"#4=2", "#4=3", "#4=4", "#4=2", "#4=3"},      {"#4=3", "#4=4", "#4=2", "#4=3", "#4=4"},
    {"#4=4", "#4=2", "#4=1", "#4=4", "#4=2"},      {"#4=1", "#4=1", "#4=3", "#4=2", "#4=4"},
    {"1#4=1#5=2", "#4=3", "#4=4", "#4=1", "#4=3"},
};

struct Cell {
    int Row;
    int Col;
    std::string Text;
};

// The level: tile strings and cell strings put over the plain board, the goals and more of the page.
std::string LevelJson(const std::vector<Cell>& tiles, const std::vector<Cell>& cells, const std::string& goals,
                      const std::string& page) {
    std::string tileRows;
    std::string cellRows;
    for (int r = 0; r < 5; ++r) {
        std::string tileRow;
        std::string cellRow;
        for (int c = 0; c < 5; ++c) {
            std::string tile = r == 0 ? "1" : "3";
            std::string cell = kCells[r][c];
            for (const Cell& t : tiles) {
                tile = t.Row == r && t.Col == c ? t.Text : tile;
            }
            for (const Cell& t : cells) {
                cell = t.Row == r && t.Col == c ? t.Text : cell;
            }
            tileRow += std::string(c ? "," : "") + tile;
            cellRow += std::string(c ? "," : "") + cell;
        }
        tileRows += std::string(r ? "," : "") + "\"" + std::to_string(r) + "\":\"" + tileRow + "\"";
        cellRows += std::string(r ? "," : "") + "\"" + std::to_string(r) + "\":\"" + cellRow + "\"";
    }
    return "{\"3\":20,\"6\":\"" + goals + "\",\"4\":[1,2,3,4],\"5\":[{\"1\":\"0,0\",\"2\":{" + tileRows + "},\"3\":{" +
           cellRows + "}" + page + "}]}";
}

// Templates load from the start, as in the game: portals take their animation when the board is built.
struct TemplatesFirst {
    TemplatesFirst() { TemplateLoader::SetInstance(&loader); }
    ~TemplatesFirst() { TemplateLoader::SetInstance(nullptr); }
    TemplateLoader loader;
};

class CoverBoard : private TemplatesFirst, public KindsFixture {
  public:
    explicit CoverBoard(const std::string& level) : KindsFixture(level) {}

    TileLayer& Tiles() const { return *view->TileLayerObject().Get<TileLayer>(); }
    CoverLayer& Covers() const { return *view->CoverLayerObject().Get<CoverLayer>(); }
    void Tap(int row, int col) {
        glm::vec2 a = At(row, col);
        board->OnTouchBegan(a.x, a.y);
        board->OnTouchEnded(a.x, a.y);
    }
};

// The pooled nodes of a type now under a container.
std::vector<AnimationNode*> NodesIn(Object* container, AnimationType type) {
    std::vector<AnimationNode*> nodes;
    for (std::size_t i = 0; container && i < container->ChildCount(); ++i) {
        auto* node = container->Child(i).Get<AnimationNode>();
        if (node && node->Type() == type && container->Child(i).ActiveInHierarchy()) {
            nodes.push_back(node);
        }
    }
    return nodes;
}

std::string ClipOf(AnimationNode& node) {
    Object* child = node.GetObject().Find(AnimationNode::kAnimationChild);
    auto* skeleton = child ? child->Get<SkeletonAnimation>() : nullptr;
    return skeleton ? skeleton->CurrentClip() : std::string();
}

struct Effect {
    const char* what;
    std::vector<Cell> tiles;
    std::vector<Cell> cells;
    const char* goals;
    const char* page;
    bool blast;  // the row special on row 4 fires; else the match along row 3
    // Where the node lands: the animation layer's container of an order, or a tile layer container.
    std::function<Object*(CoverBoard&)> container;
    AnimationType type;
    const char* clip;  // empty for the kinds that play by themselves
    int row, col;      // the cell it plays on
    glm::vec2 offset;  // from the cell's centre
    float from, to;    // when it shows, after the move
    float gone;        // nothing of it left by then
};

Object* Layer(CoverBoard& b, AnimationOrder order) {
    return b.view->Animations()->Container(order);
}

TEST(CoverEffects, EachHitPlaysItsPooledAnimationOnItsCellAtItsTimeAndLeavesNothing) {
    auto order = [](AnimationOrder o) { return [o](CoverBoard& b) { return Layer(b, o); }; };
    auto tiles = [](Object* (TileLayer::*container)() const) {
        return [container](CoverBoard& b) { return (b.Tiles().*container)(); };
    };
    // clang-format off
    const std::vector<Effect> effects = {
        {"grass", {{3, 1, "3|2:1#2"}}, {}, "1=30", "", false, order(AnimationOrder::ElementParticles),
         AnimationType::GrassplotParticle_2, "", 3, 1, {}, 0.2f, 0.3f, 1.6f},
        {"petal", {{3, 1, "3|2:4#2"}}, {}, "1=30", "", false, order(AnimationOrder::Petal),
         AnimationType::Petal, "Explode_2", 3, 1, {}, 0.2f, 0.3f, 1.0f},
        {"hay", {{4, 1, "3|3:11#2"}}, {}, "1=30", "", false, order(AnimationOrder::Hay),
         AnimationType::Hay_2, "", 4, 1, {}, 0.2f, 0.3f, 1.2f},
        {"hay hit by a blast", {{4, 2, "3|3:11"}}, {}, "1=30", "", true, order(AnimationOrder::Hay),
         AnimationType::Hay_1, "", 4, 2, {}, 0.1f, 0.2f, 1.2f},
        {"jam", {{3, 1, "3|2:3"}}, {}, "1=30#19=9", "", false, tiles(&TileLayer::JamAnimations),
         AnimationType::Jam, "Explode", 3, 1, {}, 0.2f, 0.3f, 1.0f},
        {"carpet", {{3, 0, "3|2:2"}}, {}, "1=30#11=9", "", false, tiles(&TileLayer::CarpetAnimations),
         AnimationType::Carpet, "Spread", 3, 1, {}, 0.2f, 0.3f, 0.8f},
        {"double rope", {}, {{3, 1, "#4=1#7=2=2"}}, "1=30", "", false, order(AnimationOrder::Rope),
         AnimationType::Rope, "Explode_2", 3, 1, {}, 0.2f, 0.3f, 1.2f},
        {"last rope shows the other rope", {}, {{3, 1, "#4=1#7=1=1"}}, "1=30", "", false,
         order(AnimationOrder::Rope), AnimationType::Rope, "Explode_2", 3, 1, {}, 0.2f, 0.3f, 1.2f},
        {"ice", {}, {{3, 1, "#4=1#7=3=1"}}, "1=30", "", false, order(AnimationOrder::IceLock),
         AnimationType::IceLock, "Explode", 3, 1, {}, 0.2f, 0.3f, 1.0f},
        {"wall on the left edge", {{4, 2, "3|5:2#1"}}, {}, "1=30", "", true, order(AnimationOrder::Statue),
         AnimationType::Wall, "ExplodeCol", 4, 2, {-0.57f, 0.0f}, 0.05f, 0.15f, 1.2f},
        {"jigsaw piece lands", {}, {{4, 1, "21#6=1"}}, "1=30", R"(,"7":["1:1,3-1,3|2:0"])", false,
         order(AnimationOrder::Top), AnimationType::Jigsaw, "Collect", 1, 3, {}, 1.1f, 1.5f, 2.2f},
        {"envelope", {{3, 0, "3|11:3=1|2:1"}, {3, 1, "3|2:1"}}, {}, "1=30#13=1", "", false,
         order(AnimationOrder::Top), AnimationType::Envelope, "Collect_S_1", 3, 0, {0.57f, 0.0f}, 0.45f, 0.65f,
         3.0f},
    };
    // clang-format on
    for (const Effect& e : effects) {
        SCOPED_TRACE(e.what);
        const auto start = [&e](CoverBoard& board) {
            if (e.blast) {
                board.Tap(4, 0);
            } else {
                board.Drag(2, 2, 3, 2);
            }
        };
        {
            // Left while the effect plays: the board takes its nodes and timers with it.
            CoverBoard left(LevelJson(e.tiles, e.cells, e.goals, e.page));
            start(left);
            left.Run(e.to);
        }
        CoverBoard b(LevelJson(e.tiles, e.cells, e.goals, e.page));
        start(b);
        float now = 0.0f;
        AnimationNode* node = nullptr;
        while (!node && now < e.to + kStep) {
            b.Run(kStep);
            now += kStep;
            std::vector<AnimationNode*> nodes = NodesIn(e.container(b), e.type);
            for (AnimationNode* n : nodes) {
                glm::vec2 d = n->GetObject().LocalPosition2D() - (b.board->GetTilePosition(e.row, e.col) + e.offset);
                node = std::abs(d.x) < 0.01f && std::abs(d.y) < 0.01f ? n : node;
            }
        }
        ASSERT_NE(node, nullptr) << "nothing played by " << e.to << " s";
        EXPECT_GE(now, e.from) << "shown at " << now << " s";
        EXPECT_EQ(node->GetObject().Parent()->Name(), e.container(b)->Name());
        EXPECT_EQ(ClipOf(*node), e.clip);
        b.Run(e.gone - now);
        EXPECT_TRUE(NodesIn(e.container(b), e.type).empty()) << "still playing at " << e.gone << " s";
    }
}

// The last layer of a tile cover leaves the picture with its hit, under its burst (and a jam's neighbours
// close over it then); the page lets the cover go when the hit settles.
TEST(CoverEffects, TheLastLayerOfATileCoverGoesWithItsHit) {
    struct Case {
        const char* what;
        Cell tile;
        const char* goals;
    };
    const Case cases[] = {
        {"grass", {3, 1, "3|2:1"}, "1=30"},
        {"petal", {3, 1, "3|2:4"}, "1=30"},
        {"jam", {3, 1, "3|2:3"}, "1=30#19=9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CoverBoard b(LevelJson({c.tile}, {}, c.goals, ""));
        const TileData* tile = b.page->GetTileAt(3, 1);
        ASSERT_TRUE(tile && tile->TileCover);
        ASSERT_NE(b.Tiles().GetTileCoverNode(3, 1), nullptr);
        b.Drag(2, 2, 3, 2);
        float now = 0.0f;
        while (b.Tiles().GetTileCoverNode(3, 1) && now < 1.5f) {
            b.Run(kStep);
            now += kStep;
        }
        ASSERT_EQ(b.Tiles().GetTileCoverNode(3, 1), nullptr) << "never taken off the picture";
        ASSERT_TRUE(tile->TileCover) << "drawn until the page let it go";
        const float drawn = now;
        while (tile->TileCover && now < 2.0f) {
            b.Run(kStep);
            now += kStep;
        }
        EXPECT_NEAR(now - drawn, 0.3f, 0.05f) << "taken off the picture at " << drawn << " s, the page at " << now;
    }
}

// An envelope no goal wants leaves with its stash: none opens to wait over the board for a flight.
TEST(CoverEffects, AnEnvelopeNoGoalWantsLeavesNothingBehind) {
    CoverBoard b(LevelJson({{3, 0, "3|11:3=1|2:1"}, {3, 1, "3|2:1"}}, {}, "1=30", ""));
    ASSERT_NE(b.Tiles().GetTileStashNode(3, 0), nullptr);
    b.Drag(2, 2, 3, 2);
    for (float now = 0.0f; now < 3.0f; now += kStep) {
        b.Run(kStep);
        ASSERT_TRUE(NodesIn(Layer(b, AnimationOrder::Top), AnimationType::Envelope).empty()) << now << " s";
    }
    EXPECT_EQ(b.Tiles().GetTileStashNode(3, 0), nullptr);
    EXPECT_FALSE(b.page->GetTileAt(3, 0)->TileStash);
}

// Covers overlap in a fixed order whatever order they were made in: bales and grass from the top-left down
// to the right, jam and petals with the upper row over the lower one; and all of them stay under the pieces.
// A cover made again later (jam spreading back, a jam jar refilling, a bale redrawn) takes the same place.
TEST(CoverEffects, CoversOverlapInTheirOwnOrderAlsoWhenOneIsMadeAgain) {
    struct Pair {
        TilePos below;
        TilePos above;
    };
    struct Case {
        const char* what;
        const char* tile;  // the tile string of every covered cell
        bool top;          // a cover over the pieces (hay), else one on the tile
        std::vector<Pair> pairs;
    };
    // Covered: (2,1), (3,1), (3,2).
    const std::vector<Case> cases = {
        {"hay", "3|3:11", true, {{{3, 1}, {3, 2}}, {{2, 1}, {3, 1}}, {{2, 1}, {3, 2}}}},
        {"grass", "3|2:1#2", false, {{{3, 1}, {3, 2}}, {{2, 1}, {3, 1}}, {{2, 1}, {3, 2}}}},
        {"jam", "3|2:3", false, {{{3, 1}, {3, 2}}, {{3, 1}, {2, 1}}}},
        {"petals", "3|2:4#3", false, {{{3, 1}, {3, 2}}, {{3, 1}, {2, 1}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CoverBoard b(LevelJson({{2, 1, c.tile}, {3, 1, c.tile}, {3, 2, c.tile}}, {}, "1=30", ""));
        World& world = b.scoped.world;
        auto node = [&](TilePos at) {
            return c.top ? b.Covers().GetTopCoverNode(at.Row, at.Col) : b.Tiles().GetTileCoverNode(at.Row, at.Col);
        };
        auto check = [&](const char* when) {
            SCOPED_TRACE(when);
            for (const Pair& p : c.pairs) {
                std::pair<int, int> below = DrawnAt(world, node(p.below));
                std::pair<int, int> above = DrawnAt(world, node(p.above));
                ASSERT_GE(below.first, 0);
                ASSERT_GE(above.first, 0);
                EXPECT_LT(below.second, above.first)
                    << p.below.Row << "," << p.below.Col << " under " << p.above.Row << "," << p.above.Col;
            }
            // Tile covers lie under the pieces, bales over them.
            std::pair<int, int> piece = DrawnAt(world, &b.Node(3, 1).GetObject());
            std::pair<int, int> cover = DrawnAt(world, node({3, 1}));
            EXPECT_EQ(c.top, cover.first > piece.second);
        };
        check("as built");
        if (c.top) {
            b.Covers().RemoveTopCoverNode(3, 1);
            b.Covers().UpdateTopCover(3, 1);
        } else {
            b.Tiles().CreateTileCover(3, 1);
        }
        b.Run(0.3f);  // the old node is gone
        check("made again");
    }
}

// A portal's mouths idle in a loop; a piece falling through plays each one's pass clip once, then both idle
// again.
TEST(CoverEffects, PortalMouthsFlareOnceAsAPieceGoesThroughThenIdle) {
    // The portal leads from (2,4) over the hole (3,4) to (4,4).
    CoverBoard b(LevelJson({{3, 4, "0"}, {4, 4, "3|8:2#4#4#4"}}, {{3, 4, "-1"}}, "1=30", ""));
    PortalEnterNode* enter = b.Covers().GetPortalEnterNode(2, 4);
    PortalExitNode* exit = b.Covers().GetPortalExitNode(4, 4);
    ASSERT_NE(enter, nullptr);
    ASSERT_NE(exit, nullptr);
    ASSERT_NE(enter->PortalAnimation(), nullptr);
    EXPECT_EQ(ClipOf(*enter->PortalAnimation()), "Idle_Enter");
    EXPECT_EQ(ClipOf(*exit->PortalAnimation()), "Idle_Exit");
    // The row special clears the exit cell: the piece on the portal's entrance drops through.
    b.Tap(4, 0);
    bool flared = false;
    for (float t = 0.0f; t < 1.0f && !flared; t += kStep) {
        b.Run(kStep);
        flared = enter->IsTransporting();
    }
    ASSERT_TRUE(flared);
    EXPECT_EQ(ClipOf(*enter->PortalAnimation()), "Transport_Enter");
    EXPECT_EQ(ClipOf(*exit->PortalAnimation()), "Transport_Exit");
    enter->Transport();  // a second pass while the first plays is not started again
    b.Run(0.6f);
    EXPECT_FALSE(enter->IsTransporting());
    EXPECT_EQ(ClipOf(*enter->PortalAnimation()), "Idle_Enter");
    EXPECT_EQ(ClipOf(*exit->PortalAnimation()), "Idle_Exit");
}

// The piece dropping through sinks into the entrance's lower edge, shrinking, and rises from the exit's upper
// edge, growing: it is never drawn over the hole between the mouths, and is cut off at the mouths' edges.
TEST(CoverEffects, APieceGoingThroughAPortalSinksIntoOneMouthAndRisesFromTheOther) {
    CoverBoard b(LevelJson({{3, 4, "0"}, {4, 4, "3|8:2#4#4#4"}}, {{3, 4, "-1"}}, "1=30", ""));
    Handle<ElementNode> piece(&b.Node(2, 4));
    const glm::vec2 hole = b.board->GetTilePosition(3, 4);
    b.Tap(4, 0);
    float smallest = 1.0f;
    for (float t = 0.0f; t < 2.0f && piece; t += kStep) {
        b.Run(kStep);
        const Object& object = piece->GetObject();
        const MoveStatus status = piece->GetElementData()->MoveStatus();
        if (status == MoveStatus::PortalExit || status == MoveStatus::PortalEnter) {
            EXPECT_GT(std::abs(object.LocalPosition2D().y - hole.y), 0.5f) << t;
            smallest = std::min(smallest, object.LocalScale().x);
            // Drawn only inside the mouth's cell it is in: what has sunk past the entrance's edge is hidden,
            // whatever lies beyond it.
            const Object* clip = object.Parent();
            ASSERT_NE(clip->Get<RectClip>(), nullptr) << t;
            const Rect cell = clip->LocalRect();
            const glm::vec2 centre = b.board->GetTilePosition(status == MoveStatus::PortalExit ? 2 : 4, 4);
            EXPECT_NEAR(cell.min.x, centre.x - 0.57f, 1e-4f);
            EXPECT_NEAR(cell.min.y, centre.y - 0.57f, 1e-4f);
            EXPECT_NEAR(cell.max.y, centre.y + 0.57f, 1e-4f);
            EXPECT_EQ(clip->Parent()->Name(), "Order" + std::to_string(static_cast<int>(ElementOrder::Moving)));
        }
    }
    ASSERT_TRUE(piece);
    EXPECT_LT(smallest, 0.45f);
    EXPECT_EQ(piece->GetElementData()->Row(), 4);
    EXPECT_NEAR(piece->GetObject().LocalScale().x, 1.0f, 1e-4f);
}

// Hay over a piece or a carpet roll, hit by a match beside it, by a row blast over it or by the hammer: each
// hit takes one bale off at its time with its burst, and the bale left shows its own picture; the last bale
// leaves the picture with its hit, and the piece or roll under it is free but has not been hit through it.
TEST(CoverEffects, EachHitOnHayTakesOneBaleAndTheLastFreesWhatIsUnderItUnhit) {
    struct Hit {
        const char* what;
        std::function<void(CoverBoard&)> run;
        float at;  // when the bale goes, after the touch
    };
    const std::vector<Hit> hits = {
        {"a match beside it", [](CoverBoard& b) { b.Drag(2, 2, 3, 2); }, 0.2f},
        {"a row blast over it", [](CoverBoard& b) { b.Tap(4, 0); }, 0.1f},
        {"the hammer", [](CoverBoard& b) { LevelBoard::UseGameBooster(*b.board, 4, 1, BoosterType::Hammer); },
         LevelBoard::kHammerStrikeSeconds},
    };
    const std::vector<std::pair<const char*, std::string>> unders = {{"a piece", "#4=3"},
                                                                     {"a carpet roll", "16#6=2#8=8"}};
    for (const Hit& hit : hits) {
        for (const auto& [underWhat, under] : unders) {
            for (int bales : {2, 1}) {
                SCOPED_TRACE(std::string(hit.what) + " on " + std::to_string(bales) + " over " + underWhat);
                const std::string hay = bales == 2 ? "3|3:11#2" : "3|3:11";
                CoverBoard b(LevelJson({{4, 1, hay}}, {{4, 1, under}}, "1=30", ""));
                const ElementDataPtr covered = b.page->GetElementAt(4, 1);
                const int level = static_cast<int>(covered->ElementLevel());
                ASSERT_TRUE(covered->IsCovered(ElementCoveredType::Hay));
                hit.run(b);
                const AnimationType burst = bales == 2 ? AnimationType::Hay_2 : AnimationType::Hay_1;
                float now = 0.0f;
                while (NodesIn(Layer(b, AnimationOrder::Hay), burst).empty() && now < hit.at + 0.5f) {
                    ASSERT_NE(b.Covers().GetTopCoverNode(4, 1), nullptr) << "gone before its burst, at " << now;
                    b.Run(kStep);
                    now += kStep;
                }
                ASSERT_EQ(NodesIn(Layer(b, AnimationOrder::Hay), burst).size(), 1u) << "no burst by " << now;
                EXPECT_NEAR(now, hit.at, 0.05f);
                b.Run(kStep);
                Object* bale = b.Covers().GetTopCoverNode(4, 1);
                if (bales == 2) {
                    ASSERT_NE(bale, nullptr);
                    EXPECT_EQ(bale->Get<SpriteRenderer>()->Sprite(), ElementSprites::Find("Elements-Hay_1"));
                } else {
                    EXPECT_EQ(bale, nullptr) << "the last bale is still drawn after its hit";
                }
                b.Run(1.0f);
                const TileCover* left = b.page->GetTopCover(4, 1);
                EXPECT_EQ(left ? static_cast<int>(left->CoverLevel()) : 0, bales - 1);
                ASSERT_EQ(b.page->GetElementAt(4, 1), covered) << "what lay under the hay was cleared";
                EXPECT_EQ(static_cast<int>(covered->ElementLevel()), level);
                EXPECT_EQ(covered->MatchStatus(), MatchStatus::None);
                EXPECT_EQ(covered->IsCovered(ElementCoveredType::Hay), bales == 2);
                EXPECT_TRUE(b.Node(4, 1).GetObject().ActiveInHierarchy());
            }
        }
    }
}

}  // namespace
}  // namespace lb::test
