// What the board shows when specials go off, alone and in pairs: each step puts the pooled effect of its
// kind into its container, on its cell, with its clip and skin, at the step's time, and the effect is back
// in its pool once its life is over.

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "board_view/ViewFixture.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/OpacityGroup.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/template/TemplateLoader.h"
#include "puzzle/play/view/AnimationLayer.h"
#include "puzzle/play/view/elements/kinds/EffectNodes.h"

namespace lb::test {
namespace {

// Diagonal stripes of four colours (no line of three anywhere) with the given cells put over them;
// row 2 is "1 1 2 1" so that pulling (1,2) down makes a line of four. Red (1) pieces fly to the goal.
std::vector<std::string> Board(const std::vector<std::pair<std::pair<int, int>, char>>& cells) {
    std::vector<std::string> rows = {"23423", "34134", "11212", "42341", "23423"};
    for (const auto& [at, ch] : cells) {
        rows[at.first][at.second] = ch;
    }
    return rows;
}

class EffectsFixture : public KindsFixture {
  public:
    explicit EffectsFixture(const std::vector<std::string>& rows) : KindsFixture(PlainLevelJson(rows)) {
        TemplateLoader::SetInstance(&loader);
        layer = view->Animations();
    }
    ~EffectsFixture() { TemplateLoader::SetInstance(nullptr); }

    void Tap(int row, int col) {
        glm::vec2 a = At(row, col);
        board->OnTouchBegan(a.x, a.y);
        board->OnTouchEnded(a.x, a.y);
    }
    // The pooled nodes of a type now in a container.
    std::vector<AnimationNode*> Playing(AnimationOrder order, AnimationType type) const {
        std::vector<AnimationNode*> nodes;
        if (Object* container = layer->Container(order)) {
            for (std::size_t i = 0; i < container->ChildCount(); ++i) {
                if (auto* node = container->Child(i).Get<AnimationNode>(); node && node->Type() == type) {
                    nodes.push_back(node);
                }
            }
        }
        return nodes;
    }
    // Runs frame by frame until `done` holds; the seconds it took, or -1 past `limit`.
    float RunUntil(const std::function<bool()>& done, float limit) {
        const float frame = 1.0f / 60.0f;
        for (float t = 0.0f; t <= limit; t += frame) {
            if (done()) {
                return t;
            }
            Run(frame);
        }
        return -1.0f;
    }
    static SkeletonAnimation* SkeletonOf(const AnimationNode& node) {
        Object* child = node.GetObject().Find(AnimationNode::kAnimationChild);
        return child != nullptr ? child->Get<SkeletonAnimation>() : nullptr;
    }

    TemplateLoader loader;
    AnimationLayer* layer = nullptr;
};

struct Move {
    int r1, c1, r2, c2;  // a tap on (r1, c1) when r2 < 0
};

struct Case {
    const char* what;
    std::vector<std::pair<std::pair<int, int>, char>> cells;
    Move move;
    AnimationType type;
    AnimationOrder order;
    const char* clip;  // empty: the kind plays by itself
    const char* skin;
    int row, col;       // where it stands; row < 0: not on a cell
    float from, until;  // when it appears, in seconds after the move
    float life;         // how long it stays
};

// Taps fire at once; swaps take 0.2 s.
const std::vector<Case>& Cases() {
    using T = AnimationType;
    using O = AnimationOrder;
    static const std::vector<Case> cases = {
        {"a plain match bursts in its colour",
         {{{4, 0}, '3'}},
         {3, 2, 4, 2},
         T::ClearNormalElement_3,
         O::Normal,
         "",
         "",
         -1,
         -1,
         0.2f,
         0.6f,
         1.0f},
        {"a line of four makes a special",
         {},
         {1, 2, 2, 2},
         T::NewEffect,
         O::Elements,
         "NewEffect",
         "",
         2,
         2,
         0.2f,
         0.6f,
         0.7f},
        {"a row special",
         {{{3, 2}, 'R'}},
         {3, 2, -1, -1},
         T::ExplodeRow,
         O::Effect_RowCol,
         "ExplodeRow",
         "",
         3,
         2,
         0.0f,
         0.1f,
         1.0f},
        {"a column special",
         {{{3, 2}, 'C'}},
         {3, 2, -1, -1},
         T::ExplodeCol,
         O::Effect_RowCol,
         "ExplodeCol",
         "",
         3,
         2,
         0.0f,
         0.1f,
         1.0f},
        {"a bomb",
         {{{3, 2}, 'B'}},
         {3, 2, -1, -1},
         T::ExplodeBomb,
         O::Effect_Bomb,
         "Explode",
         "",
         3,
         2,
         0.0f,
         0.1f,
         1.0f},
        {"a plane takes off",
         {{{3, 2}, 'P'}},
         {3, 2, -1, -1},
         T::ExplodeAround,
         O::ExplodeAround,
         "Explode",
         "",
         3,
         2,
         0.0f,
         0.1f,
         1.7f},
        {"a rainbow's beams",
         {{{3, 2}, 'W'}},
         {3, 2, 3, 3},
         T::RainbowLight,
         O::Effect_RainbowLight,
         "Launch_4",
         "",
         -1,
         -1,
         0.4f,
         0.5f,
         0.6f},
        {"a rainbow's targets sparkle",
         {{{3, 2}, 'W'}},
         {3, 2, 3, 3},
         T::WaitExplode,
         O::WaitExplode,
         "",
         "",
         -1,
         -1,
         0.8f,
         0.9f,
         0.4f},
        {"two lines cross",
         {{{3, 2}, 'R'}, {{3, 3}, 'C'}},
         {3, 3, 3, 2},
         T::ExplodeCross,
         O::Effect_Cross,
         "ExplodeCross",
         "",
         3,
         2,
         0.2f,
         0.3f,
         1.0f},
        {"a bomb and a row",
         {{{3, 2}, 'B'}, {{3, 3}, 'R'}},
         {3, 3, 3, 2},
         T::ExplodeSuperCross,
         O::Effect_Cross,
         "ExplodeSuperCross",
         "BombRow",
         3,
         2,
         0.2f,
         0.3f,
         1.8f},
        {"a bomb and a column",
         {{{3, 2}, 'B'}, {{3, 3}, 'C'}},
         {3, 3, 3, 2},
         T::ExplodeSuperCross,
         O::Effect_Cross,
         "ExplodeSuperCross",
         "BombCol",
         3,
         2,
         0.2f,
         0.3f,
         1.8f},
        {"two rainbows",
         {{{3, 2}, 'W'}, {{3, 3}, 'W'}},
         {3, 3, 3, 2},
         T::ExplodeSuperRainbow,
         O::Top,
         "ExplodeSuperRainbow",
         "Normal",
         3,
         2,
         0.2f,
         0.3f,
         2.0f},
        {"two planes",
         {{{3, 2}, 'P'}, {{3, 3}, 'P'}},
         {3, 3, 3, 2},
         T::ExplodeSuperAround,
         O::ExplodeAround,
         "ExplodeSuperAround",
         "",
         3,
         2,
         0.2f,
         0.3f,
         1.3f},
        // The plane was dragged onto the bomb: it takes off there, where the pair's blast centres.
        {"a plane and a bomb",
         {{{3, 2}, 'B'}, {{3, 3}, 'P'}},
         {3, 3, 3, 2},
         T::ExplodeAround,
         O::ExplodeAround,
         "Explode",
         "",
         3,
         2,
         0.2f,
         0.3f,
         1.7f},
        // The plane flies off with its partner's kind and sets it off where it lands (0.25 s after take-off,
        // then a flight of 0.8 to 1.3 s).
        {"a plane lands with a row",
         {{{3, 2}, 'R'}, {{3, 3}, 'P'}},
         {3, 3, 3, 2},
         T::ExplodeRow,
         O::Effect_RowCol,
         "ExplodeRow",
         "",
         -1,
         -1,
         1.25f,
         1.75f,
         1.0f},
        {"a plane lands with a bomb",
         {{{3, 2}, 'B'}, {{3, 3}, 'P'}},
         {3, 3, 3, 2},
         T::ExplodeBomb,
         O::Effect_Bomb,
         "Explode",
         "",
         -1,
         -1,
         1.25f,
         1.75f,
         1.0f},
        {"a rainbow and a bomb turn pieces",
         {{{3, 2}, 'W'}, {{3, 3}, 'B'}},
         {3, 3, 3, 2},
         T::TintEffect,
         O::TintEffect,
         "TintEffect",
         "",
         -1,
         -1,
         0.8f,
         1.0f,
         0.7f},
    };
    return cases;
}

TEST(SpecialEffects, EachStepPlaysItsPooledEffectOnItsCellAtItsTimeAndGivesItBack) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.what);
        EffectsFixture f(Board(c.cells));
        ASSERT_NE(f.layer, nullptr);
        if (c.move.r2 < 0) {
            f.Tap(c.move.r1, c.move.c1);
        } else {
            f.Drag(c.move.r1, c.move.c1, c.move.r2, c.move.c2);
        }
        const float shown = f.RunUntil([&] { return !f.Playing(c.order, c.type).empty(); }, c.until + 0.02f);
        ASSERT_GE(shown, 0.0f) << "never shown";
        EXPECT_GE(shown, c.from - 0.02f) << "too early";
        AnimationNode& node = *f.Playing(c.order, c.type).front();
        EXPECT_EQ(node.GetObject().Parent()->Name(), AnimationOrderName(c.order));
        if (c.row >= 0) {
            glm::vec2 at = node.GetObject().LocalPosition2D();
            glm::vec2 cell = f.layer->GetTilePosition(c.row, c.col);
            EXPECT_NEAR(at.x, cell.x, 1e-3f);
            EXPECT_NEAR(at.y, cell.y, 1e-3f);
        }
        if (*c.clip) {
            SkeletonAnimation* skeleton = EffectsFixture::SkeletonOf(node);
            ASSERT_NE(skeleton, nullptr);
            EXPECT_EQ(skeleton->CurrentClip(), c.clip);
            if (*c.skin) {
                EXPECT_EQ(skeleton->Skin(), c.skin);
            }
        }
        // Pooled, not made: the node goes back once its life is over.
        Handle<Object> played(&node.GetObject());
        Object* container = f.layer->Container(c.order);
        const float gone = f.RunUntil([&] { return !played || played->Parent() != container; }, c.life + 0.1f);
        EXPECT_GE(gone, 0.0f) << "still playing after its life";
        EXPECT_GE(gone, c.life - 0.1f) << "gone too soon";
        EXPECT_TRUE(played) << "destroyed instead of pooled";
    }
}

TEST(SpecialEffects, AFiringSpecialPlaysOverThePiecesAndTheBoardKeepsNothingOnceSettled) {
    struct Fire {
        const char* what;
        std::vector<std::pair<std::pair<int, int>, char>> cells;
        Move move;
        AnimationOrder order;
        const char* clip;
    };
    const std::vector<Fire> fires = {
        {"a row special", {{{3, 2}, 'R'}}, {3, 2, -1, -1}, AnimationOrder::Effect_RowCol, "ExplodeRow"},
        {"a bomb", {{{3, 2}, 'B'}}, {3, 2, -1, -1}, AnimationOrder::Effect_Bomb, "Explode"},
        {"two bombs", {{{3, 2}, 'B'}, {{3, 3}, 'B'}}, {3, 3, 3, 2}, AnimationOrder::Effect_Bomb, "SuperExplode"},
        {"a rainbow", {{{3, 2}, 'W'}}, {3, 2, 3, 3}, AnimationOrder::Top, "PreLaunch"},
    };
    for (const Fire& fire : fires) {
        SCOPED_TRACE(fire.what);
        EffectsFixture f(Board(fire.cells));
        ElementDataPtr special = f.page->GetElementAt(3, 2);
        ASSERT_TRUE(special && special->IsEffect());
        Handle<ElementNode> view(&f.Node(3, 2));
        if (fire.move.r2 < 0) {
            f.Tap(fire.move.r1, fire.move.c1);
        } else {
            f.Drag(fire.move.r1, fire.move.c1, fire.move.r2, fire.move.c2);
        }
        // The special itself leaves the pieces' layer for its effect's container and goes off there.
        const float moved =
            f.RunUntil([&] { return view && view->GetObject().Parent() == f.layer->Container(fire.order); }, 0.4f);
        ASSERT_GE(moved, 0.0f);
        auto* skeleton = view->GetSkeletonAnimation();
        ASSERT_NE(skeleton, nullptr);
        EXPECT_EQ(skeleton->CurrentClip(), fire.clip);
        // Long after: every effect and the special's view have left the layer.
        f.Run(6.0f);
        EXPECT_FALSE(f.board->IsRepairingElements());
        std::size_t left = 0;
        Object& layer = f.layer->GetObject();
        for (std::size_t i = 0; i < layer.ChildCount(); ++i) {
            // Idle sprites of the hand-made effects wait in the layer's pool.
            left += layer.Child(i).Name() != AnimationLayer::kSpritePool ? layer.Child(i).ChildCount() : 0;
        }
        EXPECT_EQ(left, 0u);
    }
}

// Only the dragged special moves in a swap of two specials (the records stay): it slides onto its partner
// in the swap's time, and a rainbow dragged so sends its beams from there.
TEST(SpecialEffects, ASpecialDraggedOntoItsPartnerSlidesThereAndGoesOffFromThere) {
    EffectsFixture f(Board({{{3, 2}, 'W'}, {{3, 3}, 'R'}}));
    Handle<ElementNode> rainbow(&f.Node(3, 2));
    const glm::vec2 own = f.layer->GetTilePosition(3, 2);
    const glm::vec2 partner = f.layer->GetTilePosition(3, 3);
    f.Drag(3, 2, 3, 3);
    f.Run(0.1f);
    ASSERT_TRUE(rainbow);
    const float halfway = rainbow->GetObject().LocalPosition2D().x;
    EXPECT_GT(halfway, own.x + 0.2f);
    EXPECT_LT(halfway, partner.x - 0.2f);
    ASSERT_GE(
        f.RunUntil([&] { return !f.Playing(AnimationOrder::Effect_RainbowLight, AnimationType::RainbowLight).empty(); },
                   1.0f),
        0.0f);
    // The beam lies from its start to its target: its middle, its length (scale) and its heading.
    const Object& beam =
        f.Playing(AnimationOrder::Effect_RainbowLight, AnimationType::RainbowLight).front()->GetObject();
    const float heading = (beam.Rotation() + 90.0f) * 3.14159265f / 180.0f;
    const float length = beam.LocalScale().y * 6.8f;
    const glm::vec2 from = beam.LocalPosition2D() - 0.5f * length * glm::vec2(std::cos(heading), std::sin(heading));
    EXPECT_NEAR(from.x, partner.x, 1e-3f);
    EXPECT_NEAR(from.y, partner.y + 0.04f, 1e-3f);
    // The tinted row specials go off one per 0.15 s, drawn at random, then the board refills and cascades.
    f.Run(7.0f);
    EXPECT_FALSE(f.board->IsRepairingElements());
}

// A line special and a bomb swapped together: the swap brings the dragged one onto its partner, and from
// there the pair charges on that cell as one, the line special drawn on the bomb until they go off, from
// whichever side it came.
TEST(SpecialEffects, ABombAndALineChargeTogetherOnTheCellDraggedOnto) {
    struct Pair {
        const char* what;
        char left, right;
        Move move;
    };
    const Pair pairs[] = {{"row from the left onto the bomb", 'R', 'B', {3, 2, 3, 3}},
                          {"row from the right onto the bomb", 'B', 'R', {3, 3, 3, 2}},
                          {"bomb onto the column", 'C', 'B', {3, 3, 3, 2}}};
    for (const Pair& p : pairs) {
        SCOPED_TRACE(p.what);
        EffectsFixture f(Board({{{3, 2}, p.left}, {{3, 3}, p.right}}));
        f.Drag(p.move.r1, p.move.c1, p.move.r2, p.move.c2);
        const auto charging = [&] { return f.Playing(AnimationOrder::Effect_Cross, AnimationType::ExplodeSuperCross); };
        ASSERT_GE(f.RunUntil([&] { return !charging().empty(); }, 0.3f), 0.0f);
        const AnimationNode& node = *charging().front();
        const glm::vec2 cell = f.layer->GetTilePosition(p.move.r2, p.move.c2);
        EXPECT_NEAR(node.GetObject().LocalPosition2D().x, cell.x, 1e-3f);
        SkeletonAnimation* skeleton = EffectsFixture::SkeletonOf(node);
        ASSERT_NE(skeleton, nullptr);
        for (float t = 0.0f; t < 0.7f; t += 0.05f) {
            const glm::vec3 line = skeleton->BoneMatrix("line")[2];
            const glm::vec3 body = skeleton->BoneMatrix("body")[2];
            EXPECT_NEAR(line.x, body.x, 0.02f) << t;
            EXPECT_NEAR(line.y, body.y, 0.02f) << t;
            f.Run(0.05f);
        }
    }
}

// Two specials swapped: from the drag until the pair has gone off, every frame shows on the cell dragged onto
// either the special that was dragged there, over its partner, or the pair's effect; never an empty cell or
// the partner alone, whichever way the drag went.
TEST(SpecialEffects, ASwappedPairNeverBlinksAtTheEndOfTheSwap) {
    struct Pair {
        const char* what;
        char left, right;
        Move move;
        AnimationOrder order;  // where the pair's effect plays
    };
    const Pair pairs[] = {
        {"row onto column", 'R', 'C', {3, 2, 3, 3}, AnimationOrder::Effect_Cross},
        {"column onto row", 'R', 'C', {3, 3, 3, 2}, AnimationOrder::Effect_Cross},
        {"row onto bomb", 'R', 'B', {3, 2, 3, 3}, AnimationOrder::Effect_Cross},
        {"two rainbows", 'W', 'W', {3, 2, 3, 3}, AnimationOrder::Top},
        {"bomb onto plane", 'B', 'P', {3, 2, 3, 3}, AnimationOrder::Top},
        {"two bombs", 'B', 'B', {3, 3, 3, 2}, AnimationOrder::Effect_Bomb},
    };
    for (const Pair& p : pairs) {
        SCOPED_TRACE(p.what);
        EffectsFixture f(Board({{{3, 2}, p.left}, {{3, 3}, p.right}}));
        Handle<ElementNode> dragged(&f.Node(p.move.r1, p.move.c1));
        Handle<ElementNode> partner(&f.Node(p.move.r2, p.move.c2));
        f.Drag(p.move.r1, p.move.c1, p.move.r2, p.move.c2);
        const auto shown = [](const Handle<ElementNode>& view) {
            const Object* o = view ? &view->GetObject() : nullptr;
            const OpacityGroup* group = o ? o->Get<OpacityGroup>() : nullptr;
            return o && o->ActiveInHierarchy() && (!group || group->Alpha() > 0.0f);
        };
        bool wentOff = false;
        for (int frame = 0; frame < 30 && !wentOff; ++frame) {
            f.Run(1.0f / 60.0f);
            Object* effects = f.layer->Container(p.order);
            wentOff = effects && effects->ChildCount() > 0;
            if (wentOff) {
                break;
            }
            ASSERT_TRUE(shown(dragged)) << "the dragged special vanished at frame " << frame;
            const Object& a = dragged->GetObject();
            const Object& b = partner->GetObject();
            if (shown(partner) && a.Parent() == b.Parent()) {
                EXPECT_GT(a.SiblingIndex(), b.SiblingIndex()) << "the partner drawn over it at frame " << frame;
            }
        }
        EXPECT_TRUE(wentOff);
        f.Run(5.0f);
        EXPECT_FALSE(f.board->IsRepairingElements());
    }
}

// Leaving the level while a pair swells, beams fly and their targets wait: the board takes its effects,
// the specials' views and their timers with it.
TEST(SpecialEffects, LeavingInTheMiddleOfAnEffectEndsIt) {
    const std::vector<std::vector<std::pair<std::pair<int, int>, char>>> boards = {
        {{{3, 2}, 'B'}, {{3, 3}, 'B'}}, {{{3, 2}, 'W'}, {{3, 3}, 'R'}}, {{{3, 2}, 'W'}}};
    for (float leaveAt : {0.35f, 0.7f, 1.1f}) {
        for (const auto& cells : boards) {
            EffectsFixture f(Board(cells));
            f.Drag(3, 3, 3, 2);
            f.Run(leaveAt);
            f.board->GetObject().Destroy();
            f.Run(2.5f);
        }
    }
}

// Line streaks, bomb bursts and a plane's take-off ring reach past an edge cell; they show over the board's
// cells only.
// The board's outline, which the effects are drawn through, covers every cell and the seams between
// neighbours, and nothing where the outline leaves a cell out (cut corners, a gap inside), in fewer quads
// than cells.
TEST(SpecialEffects, TheBoardsOutlineCoversItsCellsAndNothingElse) {
    const std::set<std::pair<int, int>> missing = {{2, 2}, {4, 0}, {4, 4}};
    std::string level = PlainLevelJson(Board({{{2, 2}, '.'}, {{4, 0}, '.'}, {{4, 4}, '.'}}));
    for (const auto& [full, cut] : {std::pair<std::string, std::string>{"\"4\":\"3,3,3,3,3\"", "\"4\":\",3,3,3,\""},
                                    {"\"2\":\"3,3,3,3,3\"", "\"2\":\"3,3,,3,3\""}}) {
        ASSERT_NE(level.find(full), std::string::npos);
        level.replace(level.find(full), full.size(), cut);
    }
    KindsFixture base(level);
    AnimationLayer* layer = base.view->Animations();
    const Graphic* outline = layer->EnsureContainer(AnimationOrder::Effect_Bomb).Get<Graphic>();
    ASSERT_NE(outline, nullptr);
    DrawList list;
    outline->Draw(DrawContext{}, list);
    auto covered = [&list](glm::vec2 p) {
        return std::any_of(list.quads.begin(), list.quads.end(), [p](const Quad& q) {
            glm::vec2 lo = q.corners[0];
            glm::vec2 hi = q.corners[0];
            for (const glm::vec2& c : q.corners) {
                lo = glm::min(lo, c);
                hi = glm::max(hi, c);
            }
            return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y;
        });
    };
    auto onBoard = [&missing](int row, int col) { return row < 5 && col < 5 && !missing.contains({row, col}); };
    for (int row = 0; row < 5; ++row) {
        for (int col = 0; col < 5; ++col) {
            SCOPED_TRACE(testing::Message() << "cell " << row << "," << col);
            const glm::vec2 at = layer->GetTilePosition(row, col);
            EXPECT_EQ(covered(at), onBoard(row, col));
            for (const auto& [down, right] : {std::pair{1, 0}, {0, 1}}) {
                if (onBoard(row, col) && onBoard(row + down, col + right)) {
                    EXPECT_TRUE(covered(0.5f * (at + layer->GetTilePosition(row + down, col + right))))
                        << "the seam to " << row + down << "," << col + right;
                }
            }
        }
    }
    EXPECT_LT(list.quads.size(), 22u) << "cells that meet share a quad";
}

TEST(SpecialEffects, BlastsAndClearSparksShowOverTheBoardsCellsOnly) {
    const struct {
        char special;
        AnimationOrder order;
    } blasts[] = {
        {'R', AnimationOrder::Effect_RowCol}, {'B', AnimationOrder::Effect_Bomb}, {'P', AnimationOrder::ExplodeAround}};
    for (const auto& blast : blasts) {
        SCOPED_TRACE(blast.special);
        // The bottom corners cut off the board.
        std::vector<std::string> rows = Board({{{3, 2}, blast.special}, {{4, 0}, '.'}, {{4, 4}, '.'}});
        std::string level = PlainLevelJson(rows);
        const std::string fullRow = "\"4\":\"3,3,3,3,3\"";
        ASSERT_NE(level.find(fullRow), std::string::npos);
        level.replace(level.find(fullRow), fullRow.size(), "\"4\":\",3,3,3,\"");
        KindsFixture base(level);
        TemplateLoader loader;
        TemplateLoader::SetInstance(&loader);
        AnimationLayer* layer = base.view->Animations();
        glm::vec2 a = base.At(3, 2);
        base.board->OnTouchBegan(a.x, a.y);
        base.board->OnTouchEnded(a.x, a.y);
        base.Run(0.1f);
        Object* blasts = layer->Container(blast.order);
        ASSERT_NE(blasts, nullptr);
        ASSERT_NE(blasts->Get<RectClip>(), nullptr);
        glm::vec2 size = blasts->Size();
        glm::vec2 content = base.board->PageContentSize();
        EXPECT_NEAR(size.x, content.x, 1e-4f);
        EXPECT_NEAR(size.y, content.y, 1e-4f);
        ASSERT_NE(blasts->Get<Mask>(), nullptr);
        EXPECT_EQ(layer->BoardShapeCells(blast.order), 23u);  // every cell but the cut corners
        EXPECT_EQ(layer->BoardShapeCells(AnimationOrder::Top), 0u) << "planes loop past the frame";
        base.Run(1.5f);
        // The pieces burst into sparks, which stop at the frame too.
        ASSERT_NE(layer->Container(AnimationOrder::Normal), nullptr);
        EXPECT_EQ(layer->BoardShapeCells(AnimationOrder::Normal), 23u);
        base.Run(2.0f);
        TemplateLoader::SetInstance(nullptr);
    }
}

// A piece the goal takes is hidden as its hit lands and its icon flies in its place: no burst on its cell.
TEST(SpecialEffects, APieceTheGoalTakesLeavesAsItsIconWithoutABurst) {
    EffectsFixture f(Board({{{2, 3}, '3'}}));  // pulling (1,2) down lines up three red
    f.Drag(1, 2, 2, 2);
    bool burst = false;
    bool flew = false;
    for (int i = 0; i < 60; ++i) {
        f.Run(1.0f / 60.0f);
        burst = burst || !f.Playing(AnimationOrder::Normal, AnimationType::ClearNormalElement_1).empty();
        Object& root = f.layer->GetObject();
        for (std::size_t c = 0; c < root.ChildCount(); ++c) {
            const std::string& name = root.Child(c).Name();
            burst = burst || name == "Ring" || name == "Flash" || name == "Spark";
        }
        Object& flights = f.view->FlightLayerObject();
        for (std::size_t c = 0; c < flights.ChildCount(); ++c) {
            flew = flew || flights.Child(c).Name() == "GoalFlight";
        }
    }
    EXPECT_TRUE(flew);
    EXPECT_FALSE(burst);
}

// A shake jolts the board layer off its rest by at most √level x 0.0456 each way for 0.22, 0.26 or 0.30 s,
// then leaves it at rest; a shake as strong or weaker meanwhile is ignored, a stronger one starts over.
TEST(SpecialEffects, TheBoardShakesAsHardAndAsLongAsItsLevelSays) {
    struct Case {
        BoardShake first;
        BoardShake second;  // asked 0.1 s later
        float strength;     // of the shake that ends last
        float ends;         // seconds from the first request
    };
    const std::vector<Case> cases = {
        {BoardShake::Normal, BoardShake::None, 0.0456f, 0.22f},
        {BoardShake::Strong, BoardShake::None, 0.0645f, 0.26f},
        {BoardShake::Violent, BoardShake::None, 0.0790f, 0.30f},
        {BoardShake::Strong, BoardShake::Strong, 0.0645f, 0.26f},
        {BoardShake::Strong, BoardShake::Normal, 0.0645f, 0.26f},
        {BoardShake::Normal, BoardShake::Violent, 0.0790f, 0.40f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.first) * 10 + static_cast<int>(c.second));
        EffectsFixture f(Board({}));
        Object& board = *f.view->AnimationLayerObject().Parent();
        f.view->RunShake(c.first, 0.0f);
        const float frame = 1.0f / 60.0f;
        float widest = 0.0f;
        float lastOff = -1.0f;
        for (float t = 0.0f; t < c.ends + 0.2f; t += frame) {
            if (t < 0.1f && t + frame >= 0.1f && c.second != BoardShake::None) {
                f.view->RunShake(c.second, 0.0f);
            }
            f.Run(frame);
            const glm::vec2 at = board.LocalPosition2D();
            widest = std::max({widest, std::fabs(at.x), std::fabs(at.y)});
            if (at.x != 0.0f || at.y != 0.0f) {
                lastOff = t + frame;
            }
        }
        EXPECT_LE(widest, c.strength + 1e-4f);
        EXPECT_GT(widest, 0.5f * c.strength);
        EXPECT_NEAR(lastOff, c.ends, 2.5f * frame);
        EXPECT_EQ(board.LocalPosition2D(), glm::vec2(0.0f));
    }
}

// A shake counts as running from the moment it is asked for, its wait included: a weaker one asked while a
// stronger one waits is ignored, and a stronger one asked meanwhile replaces it, so the waiting one never comes.
TEST(SpecialEffects, AShakeWaitingForItsMomentAlreadyHoldsTheBoard) {
    struct Request {
        BoardShake shake;
        float delay;
    };
    struct Stretch {
        float from;
        float to;
    };
    struct Case {
        const char* what;
        Request first;             // asked at once
        Request second;            // asked 0.1 s later
        std::vector<Stretch> off;  // the only stretches of time the board is off its rest
    };
    const std::vector<Case> cases = {
        {"a bomb pair's shake waits; a line's meanwhile is ignored",
         {BoardShake::Violent, 1.0f},
         {BoardShake::Normal, 0.0f},
         {{1.0f, 1.3f}}},
        {"a stronger shake at once replaces a waiting one",
         {BoardShake::Normal, 1.0f},
         {BoardShake::Strong, 0.0f},
         {{0.1f, 0.36f}}},
        {"a stronger one that waits stops the running one at once",
         {BoardShake::Normal, 0.0f},
         {BoardShake::Violent, 0.5f},
         {{0.0f, 0.1f}, {0.6f, 0.9f}}},
    };
    const float frame = 1.0f / 60.0f;
    const float slack = 2.5f * frame;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EffectsFixture f(Board({}));
        Object& board = *f.view->AnimationLayerObject().Parent();
        f.view->RunShake(c.first.shake, c.first.delay);
        std::vector<Stretch> seen(c.off.size(), Stretch{-1.0f, -1.0f});
        for (float t = 0.0f; t < 1.6f; t += frame) {
            if (t < 0.1f && t + frame >= 0.1f) {
                f.view->RunShake(c.second.shake, c.second.delay);
            }
            f.Run(frame);
            const glm::vec2 at = board.LocalPosition2D();
            if (at.x == 0.0f && at.y == 0.0f) {
                continue;
            }
            const float now = t + frame;
            bool inside = false;
            for (std::size_t i = 0; i < c.off.size(); ++i) {
                if (now > c.off[i].from - slack && now < c.off[i].to + slack) {
                    inside = true;
                    seen[i].from = seen[i].from < 0.0f ? now : seen[i].from;
                    seen[i].to = now;
                }
            }
            EXPECT_TRUE(inside) << "off its rest at " << now;
        }
        for (std::size_t i = 0; i < c.off.size(); ++i) {
            EXPECT_NEAR(seen[i].from, c.off[i].from, slack);
            EXPECT_NEAR(seen[i].to, c.off[i].to, slack);
        }
        EXPECT_EQ(board.LocalPosition2D(), glm::vec2(0.0f));
    }
}

// The specials' skeletons are read as the board opens: the first special a move makes, in the middle of a
// cascade, reads no file in its frame.
TEST(SpecialEffects, TheFirstSpecialOfALevelReadsNoSkeletonWhileItPlays) {
    std::vector<std::string> read;
    KindsFixture f(PlainLevelJson(Board({})), [&](std::string_view address) {
        read.emplace_back(address);
        return Assets::Instance().LoadText(address);
    });
    EXPECT_TRUE(std::ranges::find(read, "GameScene/Elements/ElementEffectRow.skeleton") != read.end());
    read.clear();
    f.Drag(1, 2, 2, 2);
    f.Run(0.5f);
    const auto& elements = f.page->ElementDatas();
    ASSERT_TRUE(std::ranges::any_of(elements, [](const auto& entry) { return entry.second->IsEffect(); }));
    EXPECT_TRUE(read.empty()) << read.front();
}

}  // namespace
}  // namespace lb::test
