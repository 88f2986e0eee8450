// The kinds drawn by skeletons: each view plays the clips its rules' steps name, and every clip and
// skin a view asks for exists (a missing one is reported, which fails the test).

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board_view/ViewFixture.h"
#include "engine/scene/OpacityGroup.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/template/TemplateLoader.h"
#include "engine/ui/SpriteImage.h"
#include "puzzle/model/elements/kinds/ChargingElements.h"
#include "puzzle/model/elements/kinds/CollectingElements.h"
#include "puzzle/model/elements/kinds/ReleasingElements.h"
#include "puzzle/play/view/elements/ElementNode.h"
#include "puzzle/play/view/elements/kinds/ChargingNodes.h"
#include "puzzle/play/view/elements/kinds/EffectNodes.h"
#include "puzzle/play/view/elements/kinds/LayeredSkeletonNodes.h"
#include "puzzle/play/view/elements/kinds/NormalNodes.h"

namespace lb::test {
namespace {

struct HitCase {
    const char* cell;
    int levelAfter;
    bool clearAll;
    const char* clip;  // what the hit plays
    const char* next;  // what follows once it ends; empty when it holds its last frame
};

// The clip table of the Parts' edge cases, and one case of each path of each kind.
TEST(ElementClips, EachLayeredKindPlaysTheClipOfItsOldLevelThenTheIdleOfTheLevelLeft) {
    const std::vector<HitCase> cases = {
        {"2#6=3", 2, false, "Explode", "Idle"},
        {"2#6=3", 0, true, "Explode", ""},
        {"4#6=2", 1, false, "Explode_2_1", "Idle_1_1"},
        {"5#6=2", 1, false, "Explode_2_2", "Idle_1_2"},
        {"4#6=4", 0, true, "ExplodeAll_4", ""},
        {"4#6=1", 0, false, "Explode_1", ""},
        {"33#6=3", 0, true, "ExplodeAll_2", ""},
        {"33#6=2", 1, false, "Explode_2", "Idle_1"},
        {"34#6=2", 0, true, "ExplodeAll_5", ""},
        {"34#6=3", 2, false, "Explode_3", ""},  // a lollipop queues nothing
        {"16#6=2#8=8", 1, false, "Explode_row_2", "Row_1"},
        {"16#6=3#8=1", 2, false, "Explode_col_3", "Col_2"},
        {"16#6=2#8=4", 0, true, "Explode_col", ""},
        {"17#6=3", 2, false, "Explode_3", "Idle_2"},
        {"17#6=3", 0, true, "ExplodeAll_3", ""},
        {"28#6=4", 0, true, "ExplodeAll_4", ""},
        {"28#6=4", 3, false, "Explode_4", ""},
        {"15#6=2", 1, false, "Explode_2", "Idle1"},
    };
    for (const HitCase& c : cases) {
        KindsFixture f({{"", "", ""}, {"", c.cell, ""}, {"", "", ""}});
        ElementNode& node = f.Node(1, 1);
        ASSERT_NE(node.GetSkeletonAnimation(), nullptr) << c.cell;
        f.Hit(1, 1, c.levelAfter, c.clearAll);
        EXPECT_EQ(node.CurrentAnimation(), c.clip) << c.cell;
        f.Run(1.2f);
        EXPECT_EQ(node.CurrentAnimation(), *c.next ? c.next : c.clip) << c.cell;
    }
}

TEST(ElementClips, TheBookShowsItsLevelThroughItsSkin) {
    KindsFixture f({{"", "", ""}, {"", "2#6=4", ""}, {"", "", ""}});
    SkeletonAnimation* book = f.Node(1, 1).GetSkeletonAnimation();
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(book->Skin(), "Lv4");
    EXPECT_EQ(book->CurrentClip(), "Idle");
    f.Hit(1, 1, 3);
    EXPECT_EQ(book->Skin(), "Lv3");
    EXPECT_EQ(f.Node(1, 1).FlightSprite(), "Elements-Book_1");
}

// Every level of every kind, each hit, clear-all and collection, and the named steps: no clip or skin
// is missing (a missing one fails the test through its report), and a reused view starts over.
TEST(ElementClips, EveryClipAndSkinTheViewsAskForExists) {
    struct Kind {
        const char* type;
        int most;
        const char* extra;
    };
    const std::vector<Kind> kinds = {{"2", 5, ""},     {"4", 4, ""},      {"5", 4, ""},      {"33", 3, ""},
                                     {"34", 4, ""},    {"16", 3, "#8=1"}, {"16", 3, "#8=2"}, {"17", 3, ""},
                                     {"28", 5, ""},    {"15", 3, ""},     {"22", 4, ""},     {"20", 1, "#4=1"},
                                     {"20", 1, "#4=3"}};
    for (const Kind& k : kinds) {
        for (int level = 1; level <= k.most; ++level) {
            for (int how = 0; how < 4; ++how) {
                std::string cell = std::string(k.type) + "#6=" + std::to_string(level) + k.extra;
                bool big = std::string(k.type) == "22";
                KindsFixture f(
                    big ? std::vector<std::vector<std::string>>{{"", "", ""}, {cell, "-1", ""}, {"-1", "-1", ""}}
                        : std::vector<std::vector<std::string>>{{"", "", ""}, {"", cell, ""}, {"", "", ""}});
                int col = big ? 0 : 1;
                ElementNode& node = f.Node(1, col);
                EXPECT_FALSE(node.CurrentAnimation().empty()) << cell;
                switch (how) {
                    case 0:
                        f.Hit(1, col, level - 1);
                        break;
                    case 1:
                        f.Hit(1, col, 0, true);
                        break;
                    case 2:
                        f.Hit(1, col, 0, false, true);
                        break;
                    default:
                        for (const char* step : {"Collect", "Destroy"}) {
                            f.view->PlayElementClip(*f.page->GetElementAt(1, col), step);
                        }
                        break;
                }
                f.Run(1.5f);
            }
        }
    }
}

TEST(ElementClips, ACandleLightsThenFlickersAndBlowsOutAndAReusedViewComesBackUnlit) {
    KindsFixture f({{"", "", ""}, {"20#4=1", "", "20#4=3"}, {"", "", ""}});
    auto& red = dynamic_cast<ElementCandleNode&>(f.Node(1, 0));
    EXPECT_EQ(red.GetSkeletonAnimation()->Skin(), "Red");
    EXPECT_EQ(red.CurrentAnimation(), "Idle_1");
    f.Hit(1, 0, 2);
    EXPECT_EQ(red.CurrentAnimation(), "Light");
    f.Run(0.5f);
    EXPECT_EQ(red.CurrentAnimation(), "Idle_2");
    EXPECT_TRUE(red.GetSkeletonAnimation()->IsLooping());
    f.view->PlayObstacleHit(*f.page->GetElementAt(1, 0), 2, true, false);
    EXPECT_EQ(red.CurrentAnimation(), "Disappear");

    Object& parking = *f.board->GetObject().Find("ElementPools");
    f.view->Pools().Recycle(&red);
    ElementNode& again = f.view->Pools().Spawn(f.page->GetElementAt(1, 2), parking);
    EXPECT_EQ(&again, static_cast<ElementNode*>(&red));
    EXPECT_EQ(again.GetSkeletonAnimation()->Skin(), "Yellow");
    EXPECT_EQ(again.CurrentAnimation(), "Idle_1");
}

// The logic waits fixed times for these clips: a layer's hit must be over before the piece can be hit
// again (0.3 s), and a last layer before its view goes back to the pool.
TEST(ElementClips, HitClipsEndWithinTheWaitsOfTheRules) {
    struct Wait {
        const char* cell;
        const char* clip;
        float most;
    };
    const std::vector<Wait> waits = {
        {"2#6=2", "Explode", 0.3f},
        {"4#6=3", "Explode_3", 0.3f},
        {"33#6=3", "Explode_3", 0.3f},
        {"34#6=4", "Explode_4", 0.3f},
        {"17#6=3", "Explode_3", 0.3f},
        {"28#6=5", "Explode_5", 0.3f},
        {"16#6=3#8=1", "Explode_col_3", 0.3f},
        {"4#6=1", "Explode_1", 1.0f},
        {"33#6=1", "Explode_1", 0.9f},
        {"34#6=1", "Explode_1", 1.0f},
        {"16#6=1#8=1", "Explode_col", 1.1f},
        {"20#4=1", "Disappear", 0.6f},
        {"20#4=1", "Light", 0.5f},
    };
    for (const Wait& w : waits) {
        KindsFixture f({{"", "", ""}, {"", w.cell, ""}, {"", "", ""}});
        SkeletonAnimation* skeleton = f.Node(1, 1).GetSkeletonAnimation();
        ASSERT_NE(skeleton, nullptr) << w.cell;
        ASSERT_TRUE(skeleton->Duration(w.clip).has_value()) << w.cell << " " << w.clip;
        EXPECT_LE(*skeleton->Duration(w.clip), w.most + 1e-4f) << w.cell << " " << w.clip;
    }
}

TEST(ElementClips, SpecialsIdleExplodeAndGrowFromNothingWhenMade) {
    struct Case {
        const char* cell;
        const char* idle;
        const char* explode;
    };
    KindsFixture f({{"1#5=1", "1#5=2", "1#5=3", "1#5=4", "1#5=5"}, {"", "", "", "", ""}});
    const std::vector<Case> cases = {{"plane", "Idle", "Explode"},
                                     {"row", "IdleRow", "ExplodeRow"},
                                     {"col", "IdleCol", "ExplodeCol"},
                                     {"bomb", "Idle", "Explode"},
                                     {"rainbow", "Idle", "Explode"}};
    for (int c = 0; c < 5; ++c) {
        ElementNode& node = f.Node(0, c);
        EXPECT_EQ(node.CurrentAnimation(), cases[c].idle) << cases[c].cell;
        node.PlayExplode(false);
        EXPECT_EQ(node.CurrentAnimation(), cases[c].explode) << cases[c].cell;
        // Every special leaves its cell before its blast ends (the row blast's 0.43 s is the shortest).
        EXPECT_LE(node.GetSkeletonAnimation()->Duration(cases[c].explode).value_or(9.0f), 0.43f) << cases[c].cell;
    }
    auto& rainbow = dynamic_cast<ElementRainbowNode&>(f.Node(0, 4));
    rainbow.Launch();  // it winds up as its beams leave, then rocks while they fly
    EXPECT_EQ(rainbow.CurrentAnimation(), "PreLaunch");
    f.Run(0.3f);
    EXPECT_EQ(rainbow.CurrentAnimation(), "Launch");
    EXPECT_EQ(f.Node(0, 4).GetSkeletonAnimation()->Skin(), "Normal");

    auto& bomb = dynamic_cast<ElementBombNode&>(f.Node(0, 3));
    bomb.SuperExplode();
    bomb.PlayExplode(true);  // the fourth bomb at once and after
    EXPECT_EQ(bomb.CurrentAnimation(), "Explode2");
    EXPECT_LE(bomb.GetSkeletonAnimation()->Duration("Explode2").value_or(9.0f), 0.43f);
    auto& plane = dynamic_cast<ElementPlaneNode&>(f.Node(0, 0));
    plane.Launch();
    f.Run(0.3f);
    EXPECT_EQ(plane.CurrentAnimation(), "Launch2");

    auto& row = dynamic_cast<ElementRowNode&>(f.Node(0, 1));
    row.TintEffect();
    EXPECT_EQ(row.CurrentAnimation(), "WaitExplodeRow");
    EXPECT_NEAR(row.GetSkeletonAnimation()->GetObject().LocalScale().x, 0.0f, 1e-4f);
    f.Run(0.6f);
    EXPECT_EQ(row.CurrentAnimation(), "IdleRow");
    EXPECT_NEAR(row.GetSkeletonAnimation()->GetObject().LocalScale().x, 1.0f, 1e-4f);
}

// The charging and collecting kinds: the rules change the record, name the step, and the view plays the
// step's clip of the record's state.
TEST(ElementClips, ChargingKindsPlayTheirStepsFromTheirRecords) {
    KindsFixture f({{"", "", "", "", ""},
                    {"39", "11#8=2", "8#4=3", "3", "40"},
                    {"36#6=6", "-1", "19#6=2", "14", "11#8=4"},
                    {"-1", "-1", "-1", "", ""}});
    auto clip = [&](int r, int c) { return f.Node(r, c).CurrentAnimation(); };
    EXPECT_EQ(clip(1, 0), "Idle_0");
    EXPECT_EQ(clip(1, 1), "Idle_1");
    EXPECT_TRUE(f.Node(1, 1).GetSkeletonAnimation()->FlipX());  // facing left: the sideways pose mirrored
    EXPECT_EQ(clip(2, 4), "Idle_3");
    EXPECT_EQ(f.Node(1, 2).GetSkeletonAnimation()->Skin(), "Yellow");
    EXPECT_EQ(clip(2, 0), "Idle_2_0");
    EXPECT_EQ(clip(2, 2), "Idle_1");
    EXPECT_EQ(f.Node(2, 2).GetSkeletonAnimation()->Skin(), "Count_2");
    EXPECT_EQ(f.Node(2, 3).GetSkeletonAnimation()->Skin(), "None");
    // A two by two skeleton stands over the middle of its four cells.
    glm::vec2 middle = f.Node(2, 0).GetSkeletonAnimation()->GetObject().LocalPosition2D();
    EXPECT_NEAR(middle.x, 0.57f, 1e-4f);
    EXPECT_NEAR(middle.y, -0.57f, 1e-4f);

    auto step = [&](int r, int c, const char* name) { f.view->PlayElementClip(*f.page->GetElementAt(r, c), name); };
    auto& plasma = dynamic_cast<ElementPlasma&>(*f.page->GetElementAt(1, 0));
    plasma.ProgressIndex = 1;
    step(1, 0, "Charge");
    EXPECT_EQ(clip(1, 0), "Charge_1");
    plasma.ProgressIndex = 3;
    step(1, 0, "Activate");
    EXPECT_EQ(clip(1, 0), "Activate");
    plasma.ProgressIndex = 0;
    step(1, 0, "Reset");
    EXPECT_EQ(clip(1, 0), "Reset");

    step(1, 1, "Charge");
    EXPECT_EQ(clip(1, 1), "Charge_1");
    step(2, 4, "Explode");
    EXPECT_EQ(clip(2, 4), "Explode_3");

    auto& ball = dynamic_cast<ElementCrystalBall&>(*f.page->GetElementAt(1, 2));
    ball.ProgressIndex = 3;
    step(1, 2, "Explode");
    EXPECT_EQ(clip(1, 2), "Explode_3");

    // A glass of six hits: its first hit plays the first crack of the second set; the light waits.
    f.Hit(2, 0, 5);
    EXPECT_EQ(clip(2, 0), "Explode_2_1");
    auto& glass = dynamic_cast<ElementGlassNode&>(f.Node(2, 0));
    EXPECT_FALSE(glass.IsShining());
    auto& juicer = dynamic_cast<ElementJuicer&>(*f.page->GetElementAt(2, 2));
    juicer.Charge = 2;
    step(2, 2, "Charge");
    EXPECT_EQ(clip(2, 2), "Charge_1");
    f.page->GetElementAt(2, 3)->SetElementColor(ElementColor::Green);
    step(2, 3, "Coloring");
    EXPECT_EQ(clip(2, 3), "Coloring");
    EXPECT_EQ(f.Node(2, 3).GetSkeletonAnimation()->Skin(), "Green");
    step(1, 4, "Hit");
    EXPECT_EQ(clip(1, 4), "Hit");
    step(1, 3, "Explode");
    EXPECT_EQ(clip(1, 3), "Explode");
    f.Run(0.5f);
    EXPECT_TRUE(glass.IsShining());
    EXPECT_EQ(clip(1, 0), "Idle_0");
    EXPECT_EQ(clip(1, 1), "Ready_1");
    EXPECT_EQ(clip(2, 4), "Idle_3");
    EXPECT_EQ(clip(2, 2), "Idle_2");
    EXPECT_EQ(clip(2, 3), "Idle");
    EXPECT_EQ(clip(1, 4), "Idle");
    EXPECT_EQ(clip(1, 3), "Idle");

    juicer.Charge = 1;
    f.page->GetElementAt(2, 2)->SetElementLevel(ElementLevel::Lv1);
    step(2, 2, "Reset");
    EXPECT_EQ(clip(2, 2), "Reset");
    EXPECT_EQ(f.Node(2, 2).GetSkeletonAnimation()->Skin(), "Count_1");
    dynamic_cast<ElementToaster&>(*f.page->GetElementAt(1, 3)).Finished = true;
    step(1, 3, "Finish");
    step(1, 3, "Explode");  // finished: no more toast
    EXPECT_EQ(clip(1, 3), "Finish");
    f.page->GetElementAt(2, 0)->SetElementLevel(ElementLevel::None);
    step(2, 0, "SuperExplode");
    EXPECT_EQ(clip(2, 0), "SuperExplode");
    step(1, 4, "Explode");
    EXPECT_EQ(clip(1, 4), "Explode");
    f.Run(1.0f);
    EXPECT_EQ(clip(1, 2), "Idle_0");  // burst as its pieces fly: back to no charge
}

// Every hit of every glass size and every charge of the others: no clip or skin is missing.
TEST(ElementClips, EveryChargeAndCrackHasItsClip) {
    for (int most : {4, 5, 6, 8}) {
        KindsFixture f({{"36#6=" + std::to_string(most), "-1", ""}, {"-1", "-1", ""}, {"", "", ""}});
        for (int level = most - 1; level >= 0; --level) {
            f.Hit(0, 0, level);
            f.Run(0.3f);
        }
        f.view->PlayElementClip(*f.page->GetElementAt(0, 0), "SuperExplode");
        f.Run(1.0f);
    }
    KindsFixture f({{"19#6=3", "8#4=1", "8#4=0", "39"}, {"-1", "", "", ""}});
    auto& juicer = dynamic_cast<ElementJuicer&>(*f.page->GetElementAt(0, 0));
    for (int level = 3; level >= 1; --level) {
        for (int charge = 2; charge <= 4; ++charge) {
            juicer.Charge = charge;
            f.view->PlayElementClip(juicer, "Charge");
            f.Run(0.4f);
        }
        juicer.Charge = 1;
        juicer.SetElementLevel(static_cast<ElementLevel>(level - 1));
        f.view->PlayElementClip(juicer, level > 1 ? "Reset" : "Disappear");
        f.Run(0.6f);
    }
    for (int c : {1, 2}) {
        auto& ball = dynamic_cast<ElementCrystalBall&>(*f.page->GetElementAt(0, c));
        for (int n = 1; n <= 3; ++n) {
            ball.ProgressIndex = n;
            f.view->PlayElementClip(ball, "Explode");
            f.Run(1.2f);
        }
        ball.ProgressIndex = 0;
        f.view->PlayElementClip(ball, "Reset");
    }
    auto& plasma = dynamic_cast<ElementPlasma&>(*f.page->GetElementAt(0, 3));
    for (int n = 1; n <= 3; ++n) {
        plasma.ProgressIndex = n;
        f.view->PlayElementClip(plasma, n < 3 ? "Charge" : "Activate");
        f.Run(0.4f);
    }
    f.Run(0.5f);
}

// Two bombs swapped together: the bomb itself swells and trembles until the pair bursts; its partner
// hides on the same cell. Any other pair leaves the drawing to the blast.
TEST(ElementClips, ABombPairSwellsOnTheBombItselfUntilItBursts) {
    KindsFixture f({{"1#5=4", "1#5=4", "1#5=2", "1#5=4"}, {"", "", "", ""}});
    TemplateLoader loader;  // a bomb with a line plays the pooled super cross
    TemplateLoader::SetInstance(&loader);
    auto mix = [&](int main, int other) {
        ElementDataPtr a = f.page->GetElementAt(0, main);
        ElementDataPtr b = f.page->GetElementAt(0, other);
        a->MatchInfo()->IsMainMixedEffect = true;
        a->MatchInfo()->MixedEffect = b;
        b->MatchInfo()->MixedEffect = a;
        f.view->PlayEffectExplode(*a, false);
    };
    mix(1, 0);
    auto& bomb = f.Node(0, 1);
    EXPECT_EQ(bomb.CurrentAnimation(), "SuperExplode");
    EXPECT_FLOAT_EQ(bomb.GetObject().Get<OpacityGroup>()->Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(f.Node(0, 0).GetObject().Get<OpacityGroup>()->Alpha(), 0.0f);
    // The swell ends as the pair's blast begins (1.0 s after the swap), and the burst over the seven by
    // seven is over before the pair leaves the board (1.5 s).
    EXPECT_LE(bomb.GetSkeletonAnimation()->Duration("SuperExplode").value_or(9.0f), 1.6f);
    mix(3, 2);
    EXPECT_FLOAT_EQ(f.Node(0, 3).GetObject().Get<OpacityGroup>()->Alpha(), 0.0f);
    EXPECT_EQ(f.Node(0, 3).CurrentAnimation(), "Idle");
    f.Run(1.5f);
    TemplateLoader::SetInstance(nullptr);
}

// A hinted piece breathes a glow of its colour: one glow per view, however often it is hinted.
TEST(ElementClips, AHintedPieceGlowsInItsColourAndStopsWithTheHint) {
    KindsFixture f({{"#4=3", "#4=5", "#4=3"}, {"#4=1", "#4=2", "#4=1"}, {"#4=3", "#4=5", "#4=3"}});
    auto& piece = dynamic_cast<ElementNormalNode&>(f.Node(0, 0));
    EXPECT_EQ(piece.HintGlow(), nullptr);
    piece.RunHintAction(TileDirection::Right);
    Object* glow = piece.HintGlow();
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(glow->Get<SpriteRenderer>()->Sprite()->name, "Elements-NormalGlow_3");
    EXPECT_NEAR(glow->Get<OpacityGroup>()->Alpha(), 0.0f, 1e-4f);
    f.Run(0.5f);
    EXPECT_GT(glow->Get<OpacityGroup>()->Alpha(), 0.8f);
    f.Run(1.0f);
    EXPECT_LT(glow->Get<OpacityGroup>()->Alpha(), 0.2f);  // faded out, resting
    piece.StopHintAction();
    EXPECT_FALSE(glow->ActiveSelf());
    piece.RunHintAction(TileDirection::None);
    EXPECT_EQ(piece.HintGlow(), glow);
    EXPECT_TRUE(glow->ActiveSelf());
    EXPECT_EQ(piece.Container().ChildCount(), 2u);  // the picture and one glow

    // Recycled while hinting, the view comes back without its glow.
    Object& parking = *f.board->GetObject().Find("ElementPools");
    f.view->Pools().Recycle(&piece);
    ElementNode& again = f.view->Pools().Spawn(f.page->GetElementAt(2, 0), parking);
    EXPECT_EQ(&again, static_cast<ElementNode*>(&piece));
    EXPECT_FALSE(glow->ActiveSelf());
    EXPECT_FALSE(again.IsHinting());
}

}  // namespace
}  // namespace lb::test
