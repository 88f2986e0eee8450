// The board's pooled effect animations: every recipe finds its template, skeleton and clip (a missing one is
// reported, which fails the test), lands in the container of its order and goes back to its pool in time.

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board_view/ViewFixture.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Graphic.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/template/TemplateLoader.h"
#include "puzzle/play/view/AnimationLayer.h"

namespace lb::test {
namespace {

// A 3 by 3 board, the smallest on which the centre cell (1, 1) used by most recipes has a
// neighbour on each side. The corner cells used by other tests are also on it.
class AnimationLayerFixture : public LayerFixture {
  public:
    AnimationLayerFixture() : LayerFixture({{"1", "2", "3"}, {"4", "5", "6"}, {"1", "2", "3"}}) {}
};

// One row of the table: the call to make, and what the layer must show for it. The type and the
// order are separate expectations, since several types share one container, as the row and column
// blasts do.
struct Recipe {
    const char* what;
    // Run once on a fresh layer and, for effects that end by themselves, a second time after the
    // node has been recycled, so it must not depend on earlier calls.
    std::function<void(AnimationLayer&)> play;
    AnimationType type;
    AnimationOrder order;
    const char* clip;  // empty for the kinds that play by themselves
    // Compared only when it isn't empty, and only for rows that also name a clip.
    const char* skin;
    float lifetime;  // < 0: the caller ends it
};

// Every row of the layer's recipe table.
std::vector<Recipe> Recipes() {
    using L = AnimationLayer;
    // A level or colour in the call shows up in different places: in the type (book Lv5 is
    // BookParticle_5), in the clip (coloured box Lv3 plays Explode_3) or in the skin (purple). The
    // number in a clip name needn't equal the level: chick Lv3 plays ExplodeAll_2 and lollipop Lv2
    // plays ExplodeAll_5.
    return {
        {"clear", [](L& l) { l.PlayClearElementNormal(1, 1, ElementColor::Blue); }, AnimationType::ClearNormalElement_4,
         AnimationOrder::Normal, "", "", 1.0f},
        {"row", [](L& l) { l.PlayAnimationExplodeRow(1, 1); }, AnimationType::ExplodeRow, AnimationOrder::Effect_RowCol,
         "ExplodeRow", "", 1.0f},
        {"col", [](L& l) { l.PlayAnimationExplodeCol(1, 1); }, AnimationType::ExplodeCol, AnimationOrder::Effect_RowCol,
         "ExplodeCol", "", 1.0f},
        {"bomb", [](L& l) { l.PlayAnimationExplodeBomb(1, 1); }, AnimationType::ExplodeBomb,
         AnimationOrder::Effect_Bomb, "Explode", "", 1.0f},
        {"cross", [](L& l) { l.PlayAnimationExplodeCross(1, 1); }, AnimationType::ExplodeCross,
         AnimationOrder::Effect_Cross, "ExplodeCross", "", 1.0f},
        {"supercross row", [](L& l) { l.PlayAnimationExplodeSuperCross(1, 1, EffectType::Row); },
         AnimationType::ExplodeSuperCross, AnimationOrder::Effect_Cross, "ExplodeSuperCross", "BombRow", 1.8f},
        {"supercross col", [](L& l) { l.PlayAnimationExplodeSuperCross(1, 1, EffectType::Bomb); },
         AnimationType::ExplodeSuperCross, AnimationOrder::Effect_Cross, "ExplodeSuperCross", "BombCol", 1.8f},
        {"super rainbow", [](L& l) { l.PlayAnimationExplodeSuperRainbow(1, 1); }, AnimationType::ExplodeSuperRainbow,
         AnimationOrder::Top, "ExplodeSuperRainbow", "Normal", 2.0f},
        {"beam",
         [](L& l) {
             l.PlayRainbowLightAnimation({0, 0}, {1.14f, 0}, ElementColor::Green, false);
         },
         AnimationType::RainbowLight, AnimationOrder::Effect_RainbowLight, "Launch_2", "", 0.6f},
        {"beam of a log",
         [](L& l) {
             // This row differs from the beam before it in colour as well as in the last argument,
             // and the expected clip changes from Launch_2 to Launch_5.
             l.PlayRainbowLightAnimation({0, 0}, {0, 1}, ElementColor::Red, true);
         },
         AnimationType::RainbowLight, AnimationOrder::Effect_RainbowLight, "Launch_5", "", 0.6f},
        {"wait", [](L& l) { l.PlayWaitExplodeAnimation(1, 1, 0.75f); }, AnimationType::WaitExplode,
         AnimationOrder::WaitExplode, "", "", 0.75f},
        {"new", [](L& l) { l.PlayAnimationNewEffect(1, 1); }, AnimationType::NewEffect, AnimationOrder::Elements,
         "NewEffect", "", 0.7f},
        {"tint", [](L& l) { l.PlayAnimationTintEffect(1, 1); }, AnimationType::TintEffect, AnimationOrder::TintEffect,
         "TintEffect", "", 0.7f},
        {"bonus", [](L& l) { l.PlayAnimationBonusEffectParticle(1, 1); }, AnimationType::BonusEffectParticle,
         AnimationOrder::BonusEffectParticle, "", "", 2.0f},
        {"around", [](L& l) { l.PlayAnimationExplodeAround(1, 1); }, AnimationType::ExplodeAround,
         AnimationOrder::ExplodeAround, "Explode", "", 1.7f},
        {"super around", [](L& l) { l.PlayAnimationExplodeSuperAround(1, 1); }, AnimationType::ExplodeSuperAround,
         AnimationOrder::ExplodeAround, "ExplodeSuperAround", "", 1.3f},
        {"book", [](L& l) { l.PlayElementBookExplode(1, 1, ElementLevel::Lv5); }, AnimationType::BookParticle_5,
         AnimationOrder::ElementParticles, "", "", 1.0f},
        {"grass", [](L& l) { l.PlayAnimationGrassplotExplode(1, 1, TileCoverLevel::Lv3); },
         AnimationType::GrassplotParticle_3, AnimationOrder::ElementParticles, "", "", 1.0f},
        {"petal", [](L& l) { l.PlayPetalExplode(1, 1, TileCoverLevel::Lv2); }, AnimationType::Petal,
         AnimationOrder::Petal, "Explode_2", "", -2.0f},
        {"rope", [](L& l) { l.PlayAnimationElementRope(1, 1, LockType::Rope_2); }, AnimationType::Rope,
         AnimationOrder::Rope, "Explode_2", "", 0.8f},
        {"ice", [](L& l) { l.PlayAnimationElementIce(1, 1); }, AnimationType::IceLock, AnimationOrder::IceLock,
         "Explode", "", 0.5f},
        {"statue", [](L& l) { l.PlayAnimationElementStatue(1, 1); }, AnimationType::Statue, AnimationOrder::Statue,
         "Explode", "", 0.85f},
        {"wall", [](L& l) { l.PlayAnimationElementWall(1, 1, TileDirection::Left); }, AnimationType::Wall,
         AnimationOrder::Statue, "ExplodeCol", "", 0.8f},
        {"coloured box", [](L& l) { l.PlayElementColoredBoxExplode(1, 1, ElementColor::Purple, ElementLevel::Lv3); },
         AnimationType::ColoredBox, AnimationOrder::ColoredBox, "Explode_3", "Purple", 0.8f},
        {"unknown box", [](L& l) { l.PlayElementColoredBoxExplode(1, 1, ElementColor::None, ElementLevel::Lv4); },
         AnimationType::ColoredBox, AnimationOrder::ColoredBox, "Unknow", "None", 0.8f},
        {"cookie", [](L& l) { l.PlayElementCookieExplode(1, 1, ElementLevel::Lv2); }, AnimationType::Cookie_2,
         AnimationOrder::Cookie, "", "", 0.6f},
        {"hay", [](L& l) { l.PlayAnimationHayExplode(1, 1, TileCoverLevel::Lv1); }, AnimationType::Hay_1,
         AnimationOrder::Hay, "", "", 0.6f},
        {"cat", [](L& l) { l.PlayAnimationElementCat(1, 1); }, AnimationType::Cat, AnimationOrder::Top, "Collect", "",
         -1.0f},
        {"bread", [](L& l) { l.PlayAnimationElementBread(1, 1); }, AnimationType::Bread, AnimationOrder::Top, "Create",
         "", -1.0f},
        {"jigsaw", [](L& l) { l.PlayAnimationElementJigsaw(1, 1); }, AnimationType::Jigsaw, AnimationOrder::Top,
         "Collect", "", -1.0f},
        {"billiards", [](L& l) { l.PlayAnimationElementBillards(1, 1); }, AnimationType::Billiards,
         AnimationOrder::Billiards, "ElementBilliards", "", -2.0f},
        {"envelope",
         [](L& l) {
             // The call writes a scale back through this reference. It is ignored here; the
             // placement test further down checks its value for each envelope size.
             float scale = 0;
             l.PlayAnimationElementEnvelope({0, 0}, TileDirection::Left, EnvelopeType::Rectangle_2, scale);
         },
         AnimationType::Envelope, AnimationOrder::Top, "Collect_M_2", "", -1.0f},
        {"card flight",
         [](L& l) {
             // The four card rows share one type and one container, so the clip name is what tells
             // a flight, the two ways of dealing and a drop apart.
             l.PlayPokerFlyAnimation({0, 0}, {2, 0});
         },
         AnimationType::Poker, AnimationOrder::Poker, "ElementPokerFly", "", -2.0f},
        {"card dealt on ice",
         [](L& l) {
             // The flag picks the clip: true gives CreateNewElement_2 and false, in the next row,
             // CreateNewElement_1.
             l.PlayPokerCreateAnimation(true, {0, 0});
         },
         AnimationType::Poker, AnimationOrder::Poker, "CreateNewElement_2", "", -2.0f},
        {"card dealt",
         [](L& l) {
             l.PlayPokerCreateAnimation(false, {0, 0});
         },
         AnimationType::Poker, AnimationOrder::Poker, "CreateNewElement_1", "", -2.0f},
        {"card dropped",
         [](L& l) {
             l.PlayPokerDropAnimation({0, 0});
         },
         AnimationType::Poker, AnimationOrder::Poker, "Drop", "", -2.0f},
        {"chick", [](L& l) { l.PlayAnimationElementChick(1, 1, ElementLevel::Lv3); }, AnimationType::Chick,
         AnimationOrder::Top, "ExplodeAll_2", "", -2.0f},
        {"lollipop", [](L& l) { l.PlayAnimationLollipop(1, 1, ElementLevel::Lv2); }, AnimationType::Lollipop,
         AnimationOrder::Top, "ExplodeAll_5", "", -2.0f},
        {"snowman", [](L& l) { l.PlaySnowmanCollect(1, 1); }, AnimationType::Snowman, AnimationOrder::Snowman,
         "Collect", "", -1.0f},
        {"hammer", [](L& l) { l.PlayAnimationBoosterHammer(1, 1); }, AnimationType::BoosterHammer,
         AnimationOrder::Booster, "Use", "", 2.1f},
        {"cross hammer", [](L& l) { l.PlayAnimationBoosterHammerCross(1, 1); }, AnimationType::BoosterHammerCross,
         AnimationOrder::Booster, "Use", "", 2.8f},
        {"shuffle", [](L& l) { l.PlayAnimationBoosterShuffle(); }, AnimationType::BoosterShuffle,
         AnimationOrder::Booster, "Use", "", 1.8f},
        {"pre-level booster", [](L& l) { l.PlayAnimationBoosterPre(1, 1); }, AnimationType::BoosterPre,
         AnimationOrder::Top, "Use", "", 1.6f},
    };
}

// lifetime -1: the caller's; -2: back to the pool when the clip ends.
TEST(AnimationLayer, EveryRecipePlaysItsClipInItsContainerAndEndsOnTime) {
    // Each recipe gets its own board, so the container holds just the node under test and the
    // count of one below is exact. A failed ASSERT leaves the whole test, and the remaining
    // recipes then don't run; the trace names the row that failed.
    for (const Recipe& r : Recipes()) {
        SCOPED_TRACE(r.what);
        AnimationLayerFixture f;
        ASSERT_NE(f.layer, nullptr);
        r.play(*f.layer);
        std::vector<AnimationNode*> playing = f.Playing(r.order);
        ASSERT_EQ(playing.size(), 1u);
        AnimationNode& node = *playing[0];
        EXPECT_EQ(node.Type(), r.type);
        EXPECT_EQ(f.layer->Container(r.order)->Name(), AnimationOrderName(r.order));
        SkeletonAnimation* skeleton = AnimationLayerFixture::SkeletonOf(node);
        // Two kinds of node: one with a skeleton playing a named clip, and one whose animation
        // child carries a particle system instead.
        if (*r.clip) {
            ASSERT_NE(skeleton, nullptr);
            EXPECT_EQ(skeleton->CurrentClip(), r.clip);
            // Also guards the dereference further down, where the clip's duration becomes the
            // expected lifetime.
            ASSERT_TRUE(skeleton->Duration(r.clip).has_value());
            if (*r.skin) {
                EXPECT_EQ(skeleton->Skin(), r.skin);
            }
        } else {
            Object* self = node.GetObject().Find(AnimationNode::kAnimationChild);
            ASSERT_NE(self, nullptr);
            EXPECT_NE(self->Get<ParticleSystem>(), nullptr);
        }
        float lifetime = r.lifetime;
        // Has to come before the test for negative values, or these rows would be taken for ones
        // the caller ends. The exact comparison works because -2 is copied unchanged from the
        // table.
        if (lifetime == -2.0f) {
            lifetime = skeleton != nullptr ? *skeleton->Duration(r.clip) : 1.0f;
        }
        if (lifetime < 0.0f) {
            // Three seconds is longer than the longest fixed lifetime in the table, 2.8 s for the
            // cross hammer, so a node that wrongly recycled itself on such a timer would be gone
            // by now. These rows skip the pool check, as nothing has returned their node.
            f.Run(3.0f);
            EXPECT_EQ(f.Playing(r.order).size(), 1u) << "the caller ends it";
            continue;
        }
        // Brackets the end by 0.1 s on both sides, leaving room for whole frames. For the ice,
        // with 0.5 s, the node must still be there at 0.4 s and gone at 0.6 s. A lifetime of 0.1 s
        // or less would leave nothing to run here.
        f.Run(lifetime - 0.1f);
        EXPECT_EQ(f.Playing(r.order).size(), 1u) << "still playing";
        f.Run(0.2f);
        EXPECT_TRUE(f.Playing(r.order).empty()) << "back in its pool";
        // The pool gives the same node out again.
        r.play(*f.layer);
        ASSERT_EQ(f.Playing(r.order).size(), 1u);
        // Compares addresses: a second node of the same type would mean that the pool had made a
        // new one instead of reusing the first.
        EXPECT_EQ(f.Playing(r.order)[0], &node);
    }
}

TEST(AnimationLayer, ContainersAreMadeOncePerOrderWithItsSortingOrder) {
    AnimationLayerFixture f;
    // A container doesn't exist until something is put in it, so looking one up must not create
    // it.
    EXPECT_EQ(f.layer->Container(AnimationOrder::CollectGoal), nullptr);
    // Taken straight from the pool and placed under an order other than the one its recipe uses
    // (Elements), which shows that the container follows the argument and not the node's type.
    AnimationNode* node = AnimationPools::Instance()->Spawn(AnimationType::NewEffect);
    f.layer->AddNodeInLayer(node, AnimationOrder::CollectGoal, 2, 0);
    Object* goal = f.layer->Container(AnimationOrder::CollectGoal);
    ASSERT_NE(goal, nullptr);
    EXPECT_EQ(goal->Name(), "CollectGoal");
    EXPECT_EQ(goal->Get<VTNode>()->GetSortGroup().Order(), 1200);
    EXPECT_EQ(node->GetObject().LocalPosition2D(), f.layer->GetTilePosition(2, 0));
    // A null node is accepted and ignored, and leaves no empty container behind.
    f.layer->AddNodeInLayer(nullptr, AnimationOrder::Booster, false);
    EXPECT_EQ(f.layer->Container(AnimationOrder::Booster), nullptr);
    f.layer->PlayAnimationExplodeRow(0, 0);
    f.layer->PlayAnimationExplodeCol(2, 2);
    EXPECT_EQ(f.Playing(AnimationOrder::Effect_RowCol).size(), 2u);
    // One child for CollectGoal and one shared by the row and column blasts. A container made per
    // call would give three.
    EXPECT_EQ(f.layer->GetObject().ChildCount(), 2u);
}

// A board's first blast or clear builds no template in the middle of play; an obstacle's burst, which only some
// levels need, still loads at its first use.
TEST(AnimationLayer, TheEffectsOfEveryBoardLoadWithTheBoard) {
    AnimationLayerFixture f;
    Object* templates = f.scoped.world.Find("AnimationPools/Templates", true);
    ASSERT_NE(templates, nullptr);
    // Counted after the board is up and before any effect plays, so it covers just what loading
    // the board brought in.
    const std::size_t loaded = templates->ChildCount();
    // Walks the enum by its numeric values, both ends included, so the colours between Red and
    // Orange must stay contiguous and each must have a clear effect.
    for (int colour = static_cast<int>(ElementColor::Red); colour <= static_cast<int>(ElementColor::Orange); ++colour) {
        f.layer->PlayClearElementNormal(1, 1, static_cast<ElementColor>(colour));
    }
    f.layer->PlayAnimationExplodeRow(1, 1);
    f.layer->PlayAnimationExplodeCol(1, 1);
    f.layer->PlayAnimationExplodeBomb(1, 1);
    f.layer->PlayAnimationExplodeSuperCross(1, 1, EffectType::Row);
    f.layer->PlayAnimationExplodeSuperRainbow(1, 1);
    f.layer->PlayRainbowLightAnimation({0, 0}, {1, 0}, ElementColor::Red, false);
    f.layer->PlayAnimationExplodeSuperAround(1, 1);
    f.layer->PlayAnimationBonusEffectParticle(1, 1);
    EXPECT_EQ(templates->ChildCount(), loaded);
    // The counterpart of the check above: a type not loaded with the board adds exactly one
    // template. Without it, the equal counts would also hold if this object never grew at all.
    f.layer->PlayAnimationElementStatue(1, 1);
    EXPECT_EQ(templates->ChildCount(), loaded + 1);
}

// Each call passes a value just outside what its effect covers, or none at all. The layer must
// drop it quietly and not even make a container, hence the count of zero children rather than a
// look into one container.
TEST(AnimationLayer, LevelsAndColoursOutsideTheTableShowNothing) {
    AnimationLayerFixture f;
    f.layer->PlayClearElementNormal(0, 0, ElementColor::None);
    f.layer->PlayClearElementNormal(0, 0, static_cast<ElementColor>(7));
    f.layer->PlayElementBookExplode(0, 0, ElementLevel::Lv6);
    f.layer->PlayAnimationGrassplotExplode(0, 0, TileCoverLevel::None);
    f.layer->PlayElementCookieExplode(0, 0, ElementLevel::Lv4);
    f.layer->PlayAnimationHayExplode(0, 0, TileCoverLevel::Lv3);
    EXPECT_EQ(f.layer->GetObject().ChildCount(), 0u);
}

// The bursts run from the given level downwards, but not always to the first: Lv3 gives 3 and 2,
// and Lv5 gives 5, 4 and 3. Lv6 has no burst of its own and plays nothing, not even those of the
// levels below.
TEST(AnimationLayer, BookClearAllPlaysEachLayerItTakes) {
    struct Case {
        ElementLevel level;
        std::vector<AnimationType> bursts;
    };
    const std::vector<Case> cases = {
        {ElementLevel::Lv1, {AnimationType::BookParticle_1}},
        {ElementLevel::Lv3, {AnimationType::BookParticle_3, AnimationType::BookParticle_2}},
        {ElementLevel::Lv5,
         {AnimationType::BookParticle_5, AnimationType::BookParticle_4, AnimationType::BookParticle_3}},
        {ElementLevel::Lv6, {}},
    };
    for (const Case& c : cases) {
        AnimationLayerFixture f;
        f.layer->PlayElementBookExplodeAll(1, 1, c.level);
        std::vector<AnimationType> played;
        for (AnimationNode* node : f.Playing(AnimationOrder::ElementParticles)) {
            played.push_back(node->Type());
        }
        // Comparing the vectors checks the order of the bursts as well as their number. The level
        // is printed as an integer to identify the case.
        EXPECT_EQ(played, c.bursts) << static_cast<int>(c.level);
    }
}

TEST(AnimationLayer, BeamsCardsWallsAndEnvelopesArePlacedByTheirArt) {
    AnimationLayerFixture f;
    f.layer->PlayRainbowLightAnimation({0, 0}, {1.14f, 0}, ElementColor::Red, false);
    f.layer->PlayRainbowLightAnimation({1, 1}, {1, 7.8f}, ElementColor::Red, false);
    std::vector<AnimationNode*> beams = f.Playing(AnimationOrder::Effect_RainbowLight);
    ASSERT_EQ(beams.size(), 2u);
    // The beam's art points up, so a flight to the right turns it by -90 degrees. It is centred
    // between its ends: from x = 0 to 1.14 the middle is 0.57.
    EXPECT_NEAR(beams[0]->GetObject().Rotation(), -90.0f, 1e-3f);
    EXPECT_NEAR(beams[0]->GetObject().LocalPosition2D().x, 0.57f, 1e-4f);
    // The beam is stretched along its own y axis, and a flight of 6.8, from y = 1 to 7.8, is the
    // length at which the scale is 1.
    EXPECT_NEAR(beams[1]->GetObject().LocalScale().y, 1.0f, 1e-4f);
    // Adding a full turn before the remainder makes 0, 360 and -360 degrees count as the same
    // heading.
    EXPECT_NEAR(std::fmod(beams[1]->GetObject().Rotation() + 360.0f, 360.0f), 0.0f, 1e-3f);

    f.layer->PlayPokerFlyAnimation({1, 0}, {1, 3.42f});
    AnimationNode* card = f.Playing(AnimationOrder::Poker).at(0);
    // Unlike a beam, a card flight stays at its starting point. Its art lies along x, so flying up
    // turns it by 90 degrees, and the distance of 3.42 is taken up by the x scale, here 0.5.
    EXPECT_EQ(card->GetObject().LocalPosition2D(), glm::vec2(1, 0));
    EXPECT_NEAR(card->GetObject().LocalScale().x, 0.5f, 1e-4f);
    EXPECT_NEAR(card->GetObject().Rotation(), 90.0f, 1e-3f);

    // The wall sits on the edge of its cell, not in the middle: for Up it is moved by kWallEdge
    // along y only.
    f.layer->PlayAnimationElementWall(1, 1, TileDirection::Up);
    EXPECT_EQ(f.Playing(AnimationOrder::Statue).at(0)->GetObject().LocalPosition2D(),
              f.layer->GetTilePosition(1, 1) + glm::vec2(0, AnimationLayer::kWallEdge));

    struct Envelope {
        EnvelopeType type;
        TileDirection direction;
        const char* clip;
        float scale;
    };
    // The type picks the letter: Rectangle_3 is L, Rectangle_2 is M and Rectangle_1 is S. The
    // direction picks the number: Down gives 1, Left and Right give 2. With type None the
    // direction has no say, and Right gives Collect_S_1 at full scale.
    for (const Envelope& e : {Envelope{EnvelopeType::Rectangle_3, TileDirection::Down, "Collect_L_1", 0.23f},
                              Envelope{EnvelopeType::Rectangle_2, TileDirection::Left, "Collect_M_2", 0.27f},
                              Envelope{EnvelopeType::Rectangle_1, TileDirection::Right, "Collect_S_2", 0.37f},
                              Envelope{EnvelopeType::None, TileDirection::Right, "Collect_S_1", 1.0f}}) {
        // Starts at a value that no case expects, so a call that left the scale unwritten would
        // fail the comparison.
        float scale = -1.0f;
        // The returned node is used directly because the envelopes of earlier passes share this
        // layer, so a lookup by container could find one of those instead.
        AnimationNode* node = f.layer->PlayAnimationElementEnvelope({0, 0}, e.direction, e.type, scale);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(AnimationLayerFixture::SkeletonOf(*node)->CurrentClip(), e.clip);
        EXPECT_FLOAT_EQ(scale, e.scale);
    }
}

}  // namespace
}  // namespace lb::test
