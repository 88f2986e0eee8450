// What boosters, bonus moves, hints and planes show on the board: the pooled node each step puts into the
// board's animation layer (type, container, clip, place) at the step's time, and nothing left after its life.

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <glm/geometric.hpp>

#include "board_view/ViewFixture.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/template/TemplateLoader.h"
#include "puzzle/level/scene/LevelBoard.h"
#include "puzzle/model/board/MatchMatrixHint.h"
#include "puzzle/model/board/TilePage.h"
#include "puzzle/model/level/BoosterType.h"
#include "puzzle/play/clearing/PlanePath.h"
#include "puzzle/play/controller/TilePageLayer.h"
#include "puzzle/play/view/BonusEffectTrail.h"
#include "puzzle/play/view/MatchHintNode.h"

namespace lb::test {
namespace {

// Four colours in diagonal stripes: no move anywhere until a cell says otherwise.
std::vector<std::vector<std::string>> Stripes(int size,
                                              const std::vector<std::pair<std::pair<int, int>, std::string>>& put) {
    std::vector<std::vector<std::string>> rows(size, std::vector<std::string>(size));
    for (int r = 0; r < size; ++r) {
        for (int c = 0; c < size; ++c) {
            rows[r][c] = "#4=" + std::to_string((r + c) % 4 + 1);
        }
    }
    for (const auto& [at, text] : put) {
        rows[at.first][at.second] = text;
    }
    return rows;
}

class BoosterFixture : public LayerFixture {
  public:
    explicit BoosterFixture(const std::vector<std::vector<std::string>>& rows) : LayerFixture(rows) {}

    // Everything the layer's containers hold now.
    std::size_t LayerContents() const {
        std::size_t n = 0;
        Object& root = layer->GetObject();
        for (std::size_t i = 0; i < root.ChildCount(); ++i) {
            // Idle sprites of the hand-made effects wait in the layer's pool.
            n += root.Child(i).Name() != AnimationLayer::kSpritePool ? root.Child(i).ChildCount() : 0;
        }
        return n;
    }
    ElementDataPtr At(int row, int col) const { return page->GetElementAt(row, col); }
};

struct Step {
    const char* what;
    std::function<void(BoosterFixture&)> run;
    AnimationType type;
    AnimationOrder order;
    const char* clip;  // empty for a node that plays by itself
    float shownAt;     // when the node is in its container
    float lifetime;    // from shownAt until it is back in its pool
    int row, col;
    // What the step does to the board when its node shows, checked just before and just after.
    float changeAt;
    std::function<bool(BoosterFixture&)> changed;
};

std::vector<Step> Steps() {
    auto special = [](int r, int c) {
        return [r, c](BoosterFixture& f) {
            ElementDataPtr e = f.At(r, c);
            return e && e->IsEffect();
        };
    };
    return {
        {"hammer", [](BoosterFixture& f) { LevelBoard::UseGameBooster(*f.board, 2, 2, BoosterType::Hammer); },
         AnimationType::BoosterHammer, AnimationOrder::Booster, "Use", 0.0f, 2.1f, 2, 2, 0.0f, nullptr},
        {"cross hammer",
         [](BoosterFixture& f) { LevelBoard::UseGameBooster(*f.board, 2, 2, BoosterType::HammerCross); },
         AnimationType::BoosterHammerCross, AnimationOrder::Booster, "Use", 0.0f, 2.8f, 2, 2, 0.0f, nullptr},
        {"pre-level booster, second of two",
         [](BoosterFixture& f) {
             float delay = 0.0f;
             ASSERT_TRUE(LevelBoard::CreatePreBoosterEffect(*f.board, {EffectType::Row, EffectType::Bomb}, delay));
             EXPECT_FLOAT_EQ(delay, 0.3f);
         },
         AnimationType::BoosterPre, AnimationOrder::Top, "Use", 0.15f, 1.6f, -1, -1, 0.33f, nullptr},
        {"bonus move",
         [](BoosterFixture& f) {
             LevelBoard::CreateBonusEffect(*f.board, 1, 3, f.board->GetTilePositionToWorldSpace(4, 0), 0);
         },
         AnimationType::BonusEffectParticle, AnimationOrder::BonusEffectParticle, "", 0.278f, 2.0f, 1, 3, 0.278f,
         special(1, 3)},
        {"shuffle booster", [](BoosterFixture& f) { f.view->PlayBoardAnimation("BoosterShuffle", 0, 0); },
         AnimationType::BoosterShuffle, AnimationOrder::Booster, "Use", 0.0f, 1.8f, -1, -1, 0.0f, nullptr},
    };
}

TEST(BoosterViews, EachStepPlaysItsPooledNodeOnItsCellAtItsTimeAndLeavesNothing) {
    for (const Step& s : Steps()) {
        SCOPED_TRACE(s.what);
        BoosterFixture f(Stripes(5, {}));
        ASSERT_NE(f.layer, nullptr);
        s.run(f);
        float now = 0.0f;
        if (s.shownAt > 0.0f) {
            f.Run(s.shownAt - 0.02f);
            EXPECT_EQ(f.Playing(s.order).size(), s.type == AnimationType::BoosterPre ? 1u : 0u) << "not yet";
            if (s.changed) {
                EXPECT_FALSE(s.changed(f)) << "before " << s.changeAt << " s";
            }
            f.Run(0.04f);
            now = s.shownAt + 0.02f;
        }
        if (s.changed) {
            EXPECT_TRUE(s.changed(f)) << "after " << s.changeAt << " s";
        }
        std::vector<AnimationNode*> playing = f.Playing(s.order);
        ASSERT_FALSE(playing.empty());
        AnimationNode& node = *playing.back();
        EXPECT_EQ(node.Type(), s.type);
        if (s.row >= 0) {
            glm::vec2 at = node.GetObject().LocalPosition2D();
            glm::vec2 cell = f.layer->GetTilePosition(s.row, s.col);
            EXPECT_NEAR(at.x, cell.x, 1e-4f);
            EXPECT_NEAR(at.y, cell.y, 1e-4f);
        }
        if (*s.clip) {
            SkeletonAnimation* skeleton = BoosterFixture::SkeletonOf(node);
            ASSERT_NE(skeleton, nullptr);
            EXPECT_EQ(skeleton->CurrentClip(), s.clip);
        }
        f.Run(s.shownAt + s.lifetime + 0.5f - now);
        EXPECT_TRUE(f.Playing(s.order).empty()) << "back in its pool";
        f.Run(3.0f);
        EXPECT_EQ(f.LayerContents(), 0u) << "nothing left in the layer";
    }
}

TEST(BoosterViews, PreLevelSpecialsLandEighteenHundredthsAfterTheirAnimation) {
    BoosterFixture f(Stripes(5, {}));
    float delay = 0.3f;
    ASSERT_TRUE(LevelBoard::CreatePreBoosterEffect(*f.board, {EffectType::Rainbow}, delay));
    EXPECT_FLOAT_EQ(delay, 0.45f);
    EXPECT_TRUE(f.board->IsRepairingElements()) << "the chosen piece is held";
    auto rainbows = [&f] {
        int n = 0;
        for (const auto& [key, e] : f.page->ElementDatas()) {
            n += e && e->IsEffectRainbow() ? 1 : 0;
        }
        return n;
    };
    f.Run(0.27f);  // frames of 1/60 s: 0.283 s
    EXPECT_TRUE(f.Playing(AnimationOrder::Top).empty());
    f.Run(0.03f);  // 0.317 s
    ASSERT_EQ(f.Playing(AnimationOrder::Top).size(), 1u);
    f.Run(0.13f);  // 0.45 s
    EXPECT_EQ(rainbows(), 0);
    f.Run(0.05f);  // 0.5 s
    EXPECT_EQ(rainbows(), 1);
    f.Run(0.3f);
    EXPECT_FALSE(f.board->IsRepairingElements());
}

// The bonus phase sets the specials off one every 0.15 s, rainbows only once no other is left.
TEST(BoosterViews, BonusSpecialsGoOffBeforeRainbows) {
    BoosterFixture f(Stripes(6, {{{1, 1}, "1#5=5"}, {{1, 4}, "1#4=1#5=2"}, {{4, 1}, "1#4=1#5=3"}}));
    std::vector<ElementDataPtr> fired;
    ASSERT_TRUE(LevelBoard::ClearEffectElementNodes(*f.board, &fired));
    ASSERT_EQ(fired.size(), 2u);
    for (const ElementDataPtr& e : fired) {
        EXPECT_FALSE(e->IsEffectRainbow());
        EXPECT_EQ(e->MatchStatus(), MatchStatus::DelayExplode);
    }
    EXPECT_EQ(f.At(1, 1)->MatchStatus(), MatchStatus::None) << "the rainbow waits";
    f.Run(6.0f);
    fired.clear();
    ASSERT_TRUE(LevelBoard::ClearEffectElementNodes(*f.board, &fired));
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_TRUE(fired[0]->IsEffectRainbow());
    f.Run(6.0f);
    // The refill may line up a new special now and then; the bonus fires it too and then ends.
    for (int round = 0; round < 5 && LevelBoard::ClearEffectElementNodes(*f.board); ++round) {
        f.Run(6.0f);
    }
    EXPECT_FALSE(LevelBoard::ClearEffectElementNodes(*f.board));
}

TEST(BoosterViews, BonusTrailFliesFromTheCounterToTheCellAndGoes) {
    BoosterFixture f(Stripes(5, {}));
    const glm::vec2 from = f.board->GetTilePositionToWorldSpace(6, -3);
    ASSERT_TRUE(LevelBoard::CreateBonusEffect(*f.board, 2, 2, from, 0));
    Object* container = f.layer->Container(AnimationOrder::BonusEffectParticle);
    ASSERT_NE(container, nullptr);
    ASSERT_EQ(container->ChildCount(), 1u);
    Object& trail = container->Child(0);
    ASSERT_NE(trail.Get<BonusEffectTrail>(), nullptr);
    const glm::vec2 start = trail.WorldPosition();
    EXPECT_NEAR(start.x, from.x, 1e-3f);
    EXPECT_NEAR(start.y, from.y, 1e-3f);
    f.Run(0.27f);
    const glm::vec2 end = trail.LocalPosition2D();
    const glm::vec2 cell = f.layer->GetTilePosition(2, 2);
    EXPECT_NEAR(end.x, cell.x, 1e-4f);
    EXPECT_NEAR(end.y, cell.y, 1e-4f);
    f.Run(0.6f);
    for (std::size_t i = 0; i < container->ChildCount(); ++i) {
        EXPECT_EQ(container->Child(i).Get<BonusEffectTrail>(), nullptr) << "the trail is gone";
    }
    // A bonus move only turns an idle plain piece.
    ElementDataPtr special = f.At(2, 2);
    ASSERT_TRUE(special && special->IsEffect());
    EXPECT_TRUE(special->IsEffectRow() || special->IsEffectCol() || special->IsEffectBomb());
    EXPECT_FALSE(LevelBoard::CreateBonusEffect(*f.board, 2, 2, from, 0));
    ASSERT_TRUE(LevelBoard::CreateBonusEffect(*f.board, 0, 0, from, LevelBoard::kAirplaneEvent));
    f.Run(0.3f);
    EXPECT_TRUE(f.At(0, 0)->IsEffectSingle()) << "a plane in an airplane event";
}

// What the board's own steps earn of the level's collect event, reported with the cell and when to show it: a
// bonus move five bowknots, or its plane in an airplane event; a hammer or a pre-level special the bowknot of
// the red piece it takes, and nothing for another colour or in the bonus phase.
TEST(BoosterViews, BoardStepsReportTheirCollectEventItems) {
    struct Report {
        int type, count;
        float delay;
        bool operator==(const Report&) const = default;
    };
    constexpr int kBowknot = LevelBoard::kBowknotEvent;
    constexpr int kAirplane = LevelBoard::kAirplaneEvent;
    const glm::vec2 counter{-8.0f, 0.0f};
    struct Case {
        const char* what;
        std::function<void(BoosterFixture&)> run;
        std::vector<Report> expected;
    };
    // Stripes put red (1) on (2, 2) and blue on (2, 3).
    const std::vector<Case> cases = {
        {"bonus move in a bowknot event",
         [&](BoosterFixture& f) { LevelBoard::CreateBonusEffect(*f.board, 2, 2, counter, kBowknot); },
         {{kBowknot, 5, LevelBoard::kBonusTrailSeconds}}},
        {"bonus move in an airplane event",
         [&](BoosterFixture& f) { LevelBoard::CreateBonusEffect(*f.board, 2, 2, counter, kAirplane); },
         {{kAirplane, 1, LevelBoard::kBonusTrailSeconds}}},
        {"bonus move without an event",
         [&](BoosterFixture& f) { LevelBoard::CreateBonusEffect(*f.board, 2, 2, counter, 0); },
         {}},
        {"hammer on a red piece",
         [](BoosterFixture& f) { LevelBoard::UseGameBooster(*f.board, 2, 2, BoosterType::Hammer); },
         {{kBowknot, 1, LevelBoard::kHammerStrikeSeconds}}},
        {"hammer on a blue piece",
         [](BoosterFixture& f) { LevelBoard::UseGameBooster(*f.board, 2, 3, BoosterType::Hammer); },
         {}},
        {"hammer in the bonus phase",
         [](BoosterFixture& f) {
             f.game->Status = GameStatus::BonusEffect;
             LevelBoard::UseGameBooster(*f.board, 2, 2, BoosterType::Hammer);
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoosterFixture f(Stripes(5, {}));
        std::vector<Report> reports;
        std::vector<glm::vec2> where;
        f.board->OnRunCollectionAction.Add(f.board, [&](int type, glm::vec2 world, int count, float delay) {
            reports.push_back({type, count, delay});
            where.push_back(world);
        });
        c.run(f);
        EXPECT_EQ(reports, c.expected);
        for (const glm::vec2& at : where) {
            const glm::vec2 cell = f.board->GetTilePositionToWorldSpace(2, 2);
            EXPECT_NEAR(glm::distance(at, cell), 0.0f, 1e-4f);
        }
        f.Run(2.5f);
    }
    // A pre-level special reports the bowknot of the piece it takes, when it lands there.
    BoosterFixture f(Stripes(5, {}));
    int bowknots = 0;
    f.board->OnRunCollectionAction.Add(f.board, [&](int, glm::vec2, int count, float) { bowknots += count; });
    float delay = 0.0f;
    ASSERT_TRUE(LevelBoard::CreatePreBoosterEffect(*f.board, {EffectType::Bomb}, delay));
    f.Run(0.15f);
    EXPECT_EQ(bowknots, 0);
    f.Run(0.1f);
    const auto specials = LevelBoard::GetEffectElements(*f.board);
    ASSERT_EQ(specials.size(), 1u);
    const bool red = (specials[0]->Row() + specials[0]->Col()) % 4 + 1 == static_cast<int>(ElementColor::Red);
    EXPECT_EQ(bowknots, red ? 1 : 0);
}

TEST(BoosterViews, TrailCurvesBendDiagonalFlightsAndSwayStraightOnes) {
    BonusEffectTrail trail;
    auto sway = std::make_shared<Curve>(Curve::Smooth({{0.0f, 0.0f}, {0.5f, 0.1f}, {1.0f, 0.0f}}));
    trail.SetMoveCurve(2, sway);
    struct Case {
        glm::vec2 start, end;
        float t;
        glm::vec2 expected;
    };
    const float s = BonusEffectTrail::kSway * sway->Evaluate(0.5f);
    const std::vector<Case> cases = {
        {{0, 0}, {0, 4}, 0.5f, {s, 2.0f}},     // straight up: sideways by the curve
        {{0, 0}, {4, 0}, 0.5f, {2.0f, s}},     // straight across: up by the curve
        {{0, 0}, {4, 2}, 0.5f, {2.0f, 1.0f}},  // diagonal, no curve: evenly
        {{1, 1}, {3, 5}, 1.0f, {3.0f, 5.0f}},  // every flight ends on its cell
    };
    for (const Case& c : cases) {
        glm::vec2 p = trail.PositionAt(c.start, c.end, c.t, 0);
        EXPECT_NEAR(p.x, c.expected.x, 1e-4f);
        EXPECT_NEAR(p.y, c.expected.y, 1e-4f);
    }
}

// Strokes lie on the outline of the hinted cells, one between each pair of its corners; dismissed after 4.5 s
// they stop, and half a second later they are back in their pool with the marker gone.
TEST(BoosterViews, HintMarkerStrokesTheOutlineAndGoesWithTheHint) {
    // Moving (3,2) up puts three of colour 2 in row 2.
    BoosterFixture f(
        Stripes(6, {{{2, 0}, "#4=2"}, {{2, 1}, "#4=2"}, {{2, 2}, "#4=4"}, {{3, 2}, "#4=2"}, {{3, 1}, "#4=1"}}));
    f.board->EnableHint(true);
    f.board->ShowHint();
    MatchHintNode* marker = f.view->HintMarker();
    ASSERT_NE(marker, nullptr);
    const std::vector<Handle<AnimationNode>> strokes = marker->Animations();
    ASSERT_GE(strokes.size(), 4u);
    const glm::vec2 origin = f.board->GetTilePosition(0, 0);
    for (const Handle<AnimationNode>& h : strokes) {
        ASSERT_TRUE(h);
        EXPECT_EQ(h->Type(), AnimationType::MatchHint);
        ASSERT_NE(h->GetObject().Get<MatchHintAnimation>(), nullptr);
        EXPECT_TRUE(h->GetObject().Get<MatchHintAnimation>()->LineParticle()->IsEmitting());
        // The middle of a cell edge: on a half-cell line one way, a grid line the other.
        const glm::vec2 p = marker->GetObject().LocalPosition2D() + h->GetObject().LocalPosition2D() - origin;
        const float u = p.x / BoardGeometry::kTileSize;
        const float v = p.y / BoardGeometry::kTileSize;
        const bool across = std::abs(h->GetObject().Rotation()) < 1.0f;
        const float onGrid = across ? v - 0.5f : u + 0.5f;
        const float midEdge = across ? u : v;
        EXPECT_NEAR(onGrid, std::round(onGrid), 1e-3f);
        EXPECT_NEAR(midEdge, std::round(midEdge), 1e-3f);
    }
    f.Run(4.45f);
    EXPECT_EQ(f.view->HintMarker(), marker) << "still shown";
    f.Run(0.1f);
    EXPECT_EQ(f.view->HintMarker(), nullptr);
    for (const Handle<AnimationNode>& h : strokes) {
        ASSERT_TRUE(h) << "the strokes live out their particles";
        EXPECT_FALSE(h->GetObject().Get<MatchHintAnimation>()->LineParticle()->IsEmitting());
    }
    f.Run(0.55f);
    EXPECT_EQ(f.LayerContents(), 0u);
}

TEST(BoosterViews, TwoSpecialsToSwapShowAnOrbitAroundThePairAndAMoveTakesItAway) {
    BoosterFixture f(Stripes(6, {{{2, 2}, "1#4=1#5=4"}, {{2, 3}, "1#4=1#5=2"}}));
    f.board->EnableHint(true);
    f.board->ShowHint();
    const auto& halves = f.view->SuperMatchHints();
    ASSERT_EQ(halves.size(), 2u);
    ElementNode& a = f.Node(2, 2);
    ElementNode& b = f.Node(2, 3);
    Object* pieces = a.GetObject().Parent();
    EXPECT_EQ(pieces, b.GetObject().Parent()) << "both lifted together";
    const char* clips[] = {"Hint_1", "Hint_2"};
    for (int i = 0; i < 2; ++i) {
        AnimationNode& half = *halves[i];
        EXPECT_EQ(half.Type(), AnimationType::SuperMatchHint);
        SkeletonAnimation* skeleton = BoosterFixture::SkeletonOf(half);
        ASSERT_NE(skeleton, nullptr);
        EXPECT_EQ(skeleton->CurrentClip(), clips[i]);
        EXPECT_TRUE(skeleton->IsLooping());
        glm::vec2 middle = (f.board->GetTilePosition(2, 2) + f.board->GetTilePosition(2, 3)) * 0.5f;
        EXPECT_NEAR(half.GetObject().LocalPosition2D().x, middle.x, 1e-4f);
        EXPECT_NEAR(half.GetObject().Rotation(), 0.0f, 1e-3f) << "a pair side by side";
    }
    // The far half draws under the pieces, the near half over them.
    EXPECT_NE(halves[0]->GetObject().Parent(), pieces);
    EXPECT_EQ(halves[1]->GetObject().Parent(), pieces);
    EXPECT_GT(halves[1]->GetObject().SiblingIndex(), b.GetObject().SiblingIndex());
    f.board->StopHint();
    EXPECT_TRUE(f.view->SuperMatchHints().empty());
    EXPECT_NE(a.GetObject().Parent(), pieces) << "back among the pieces";
    EXPECT_EQ(f.Playing(AnimationOrder::Elements).size(), 0u);
}

// A plane's own view leaves the pieces for the top container, flies to its target in the rules' time, goes
// off there and is recycled a second later; the path starts and ends where it should and turns towards the
// target.
TEST(BoosterViews, PlaneFliesItsOwnViewToTheTargetAndIsRecycled) {
    BoosterFixture f(Stripes(6, {{{1, 1}, "1#4=1#5=1"}}));
    ElementNode& plane = f.Node(1, 1);
    glm::vec2 a = f.board->GetTilePositionToWorldSpace(1, 1);
    f.board->OnTouchBegan(a.x, a.y);
    f.board->OnTouchEnded(a.x, a.y);
    f.Run(0.35f);
    Object* top = f.layer->Container(AnimationOrder::Top);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(plane.GetObject().Parent(), top);
    f.Run(3.0f);
    EXPECT_EQ(top->ChildCount(), 0u) << "recycled";
    EXPECT_FALSE(f.board->IsRepairingElements());

    const glm::vec2 from{0.0f, 0.0f};
    for (const glm::vec2 to : {glm::vec2{3.42f, -2.28f}, glm::vec2{-3.42f, -2.28f}, glm::vec2{0.0f, 1.14f}}) {
        for (float swing : {10.0f, 45.0f, 80.0f}) {
            PlanePath path = PlanePath::Make(from, to, swing);
            EXPECT_NEAR(path.At(0.0f).x, from.x, 1e-4f);
            EXPECT_NEAR(path.At(1.0f).x, to.x, 1e-4f);
            EXPECT_NEAR(path.At(1.0f).y, to.y, 1e-4f);
            // No kink where the arcs meet each other and the straight part: the heading runs on.
            auto heading = [&](float t) { return glm::normalize(path.At(t + 1e-3f) - path.At(t - 1e-3f)); };
            for (float join : {path.BigShare, path.BigShare + path.SmallShare}) {
                EXPECT_GT(glm::dot(heading(join - 0.01f), heading(join + 0.01f)), 0.9f)
                    << "to " << to.x << "," << to.y << " swing " << swing << " at " << join;
            }
        }
    }
}

}  // namespace
}  // namespace lb::test
