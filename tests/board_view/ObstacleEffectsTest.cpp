// Hits on obstacles and goal elements, played through the real clearing rules on a board with its views:
// each shows its kind's pooled effect in the container of its order, on its cell, when the hit lands, and
// the layer is empty again once the effect has lived its life.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board_view/ViewFixture.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/template/TemplateLoader.h"
#include "engine/ui/SpriteImage.h"
#include "puzzle/model/elements/kinds/ChargingElements.h"
#include "puzzle/model/elements/kinds/CollectingElements.h"
#include "puzzle/model/elements/kinds/PathElements.h"
#include "puzzle/model/elements/kinds/ReleasingElements.h"
#include "puzzle/play/clearing/BoardClearRules.h"
#include "puzzle/play/clearing/ClearController.h"
#include "puzzle/play/view/AnimationLayer.h"
#include "puzzle/play/view/BoardView.h"
#include "puzzle/play/view/elements/kinds/PictureNodes.h"
#include "support/ProblemCounter.h"

namespace lb::test {
namespace {

constexpr float kHitDelay = 0.2f;

class EffectsFixture : public KindsFixture {
  public:
    EffectsFixture(const std::vector<std::vector<std::string>>& rows, const std::string& goals,
                   const std::string& page = "")
        : KindsFixture(WithPage(CellsLevelJson(rows, goals), page)) {
        layer = view->Animations();
    }
    // More members for the level's page (decks, drop lists), written as in a level file.
    static std::string WithPage(std::string level, const std::string& page) {
        if (!page.empty()) {
            level.insert(level.size() - 3, "," + page);  // before the page's closing brace: ...}]}
        }
        return level;
    }

    ClearController& Rules() { return dynamic_cast<BoardClearRules&>(board->ClearController()).Rules(); }
    // One hit, as a blast landing `delay` from now gives it.
    void Hit(int row, int col, float delay) {
        auto group = std::make_shared<MatchingGroup>();
        ExplodeData blast(row, col, MatchType::Effect);
        Rules().CheckExplodeElement(row, col, delay, *group, blast, true);
        board->ClearMatchingGroup(group);
    }
    int PlayingAnywhere() const {
        int n = 0;
        Object& root = view->AnimationLayerObject();
        for (std::size_t i = 0; i < root.ChildCount(); ++i) {
            Object& container = root.Child(i);
            for (std::size_t j = 0; j < container.ChildCount(); ++j) {
                n += container.Child(j).Get<AnimationNode>() != nullptr ? 1 : 0;
            }
        }
        return n;
    }
    static std::string ClipOf(AnimationNode& node) {
        Object* child = node.GetObject().Find(AnimationNode::kAnimationChild);
        auto* skeleton = child ? child->Get<SkeletonAnimation>() : nullptr;
        return skeleton ? skeleton->CurrentClip() : std::string();
    }
    static std::string SkinOf(AnimationNode& node) {
        Object* child = node.GetObject().Find(AnimationNode::kAnimationChild);
        auto* skeleton = child ? child->Get<SkeletonAnimation>() : nullptr;
        return skeleton ? skeleton->Skin() : std::string();
    }

    AnimationLayer* layer = nullptr;
};

TEST(ObstacleEffects, EachKindsHitPlaysItsPooledEffectOnItsCellWhenTheHitLandsAndLeavesNothingBehind) {
    struct Case {
        const char* what;
        const char* cell;   // at (1, 1) of a 3 x 3 board
        const char* goals;  // what the hit may count for
        AnimationType type;
        AnimationOrder order;
        const char* clip;  // empty for the kinds that play by themselves
        const char* skin;
        bool flies;  // the node flies to the goal: it leaves its cell
    };
    const std::vector<Case> cases = {
        {"book at 3", "2#6=3", "7=5", AnimationType::BookParticle_3, AnimationOrder::ElementParticles, "", "", false},
        {"statue", "9#6=2", "8=5", AnimationType::Statue, AnimationOrder::Statue, "Explode", "", false},
        {"coloured box at 2", "10#4=4#6=2", "1=30", AnimationType::ColoredBox, AnimationOrder::ColoredBox, "Explode_2",
         "Blue", false},
        {"cookie at 3", "12#6=3", "17=5", AnimationType::Cookie_3, AnimationOrder::Cookie, "", "", false},
        {"counted chick", "33#6=1", "29=5", AnimationType::Chick, AnimationOrder::Top, "Explode_1", "", false},
        {"counted lollipop", "34#6=1", "30=5", AnimationType::Lollipop, AnimationOrder::Top, "Explode_1", "", false},
        {"billiards losing a ball", "23#4=2#10=3", "1=30", AnimationType::Billiards, AnimationOrder::Billiards,
         "ElementBilliards", "", false},
        {"poker losing a layer", "28#6=2", "1=30", AnimationType::Poker, AnimationOrder::Poker, "Drop", "", false},
        {"toaster", "3", "10=5", AnimationType::Bread, AnimationOrder::CollectGoal, "Create", "", true},
        {"snowman", "40", "33=5", AnimationType::Snowman, AnimationOrder::CollectGoal, "Collect", "", true},
        {"cat caught in its house", "13#6=1#11=1", "15=5", AnimationType::Cat, AnimationOrder::CollectGoal, "Collect",
         "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EffectsFixture f({{"#4=1", "#4=2", "#4=3"}, {"#4=4", c.cell, "#4=5"}, {"#4=2", "#4=3", "#4=1"}}, c.goals);
        ASSERT_NE(f.layer, nullptr);
        f.Hit(1, 1, kHitDelay);
        f.Run(kHitDelay - 0.05f);
        EXPECT_EQ(f.PlayingAnywhere(), 0) << "before the hit lands";
        f.Run(0.06f);
        std::vector<AnimationNode*> playing = f.Playing(c.order);
        ASSERT_EQ(playing.size(), 1u);
        AnimationNode& node = *playing[0];
        EXPECT_EQ(node.Type(), c.type);
        EXPECT_EQ(EffectsFixture::ClipOf(node), c.clip);
        if (*c.skin) {
            EXPECT_EQ(EffectsFixture::SkinOf(node), c.skin);
        }
        const glm::vec2 cell = f.layer->GetTilePosition(1, 1);
        const glm::vec2 at = node.GetObject().Parent()->LocalToWorld(node.GetObject().LocalPosition2D());
        const glm::vec2 expected = f.layer->GetObject().LocalToWorld(cell);
        EXPECT_NEAR(at.x, expected.x, 0.05f);
        EXPECT_NEAR(at.y, expected.y, 0.05f);
        if (c.flies) {
            f.Run(1.8f);  // its delay and its second of flight
            EXPECT_TRUE(f.Playing(c.order).empty()) << "landed and back in its pool";
        }
        f.Run(3.0f);
        EXPECT_EQ(f.PlayingAnywhere(), 0) << "after the effect's life";
    }
}

TEST(ObstacleEffects, AHitElementIsDrawnOverItsNeighboursWhileItActsAndAmongThemAfter) {
    struct Case {
        const char* what;
        const char* cell;  // at (1, 1) of a 3 x 3 board whose goals take none of them
        int raised;        // its own sorting order while the hit plays
        bool leaves;       // the hit takes its last layer: the view goes to its pool raised
        // A kind no level file places (a level reads it as a plain piece): made here, as its releaser makes it.
        ElementDataPtr (*make)(int row, int col) = nullptr;
    };
    const std::vector<Case> cases = {
        {"chick losing a shell", "33#6=2", 1, false},
        {"lollipop losing a layer", "34#6=2", 1, false},
        {"candle being lit", "20#4=1#6=1", 1, false},
        {"billiards losing a ball", "23#4=2#10=3", 1, false},
        {"safe losing a lock", "37", 1, false},
        {"cat house losing a level", "13#6=2", 2, false},
        {"pinata losing a layer", "17#6=2", 1, false},
        {"poker losing a layer", "28#6=2", 1, false},
        {"jam jar losing a layer", "27#6=2", 1, false},
        {"carpet roll losing a layer", "16#6=2", 1, false},
        {"fire truck charging", "11", 1, false},
        {"chick breaking apart", "33#6=1", 1, true},
        {"bullion losing its plate", "#4=6", 1, false,
         [](int row, int col) -> ElementDataPtr { return std::make_shared<ElementBullion>(row, col); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A second red candle, unlit, keeps a lit one on the board.
        EffectsFixture f({{"20#4=1#6=1", "#4=2", "#4=3"}, {"#4=4", c.cell, "#4=5"}, {"#4=2", "#4=3", "#4=1"}}, "1=30");
        if (c.make) {
            ElementDataPtr made = c.make(1, 1);
            f.page->RemoveElement(f.page->GetElementAt(1, 1));
            f.page->SetElement(made);
            f.board->CreateElementNode(made);
            f.Run(0.05f);
        }
        ElementNode& view = f.Node(1, 1);
        ElementNode& neighbour = f.Node(1, 0);
        ASSERT_EQ(view.SortOrder(), 0);
        f.Hit(1, 1, kHitDelay);
        f.Run(kHitDelay - 0.05f);
        EXPECT_EQ(view.SortOrder(), 0) << "before the hit lands";
        f.Run(0.06f);
        EXPECT_EQ(view.SortOrder(), c.raised) << "while it acts";
        EXPECT_EQ(neighbour.SortOrder(), 0);
        f.Run(1.5f);
        // A view that leaves raised goes to its pool among the pieces, so that its next element is not.
        EXPECT_EQ(f.view->GetElementNodeAt(1, 1) == &view, !c.leaves);
        EXPECT_EQ(view.SortOrder(), 0) << "among its neighbours again";
    }
}

// The first element of a kind on the page, wherever it stands now.
ElementDataPtr FirstOfKind(const EffectsFixture& f, ElementType type) {
    for (const auto& [key, e] : f.page->ElementDatas()) {
        if (e->ElementType() == type && e->Key() == key) {
            return e;
        }
    }
    return nullptr;
}

bool IsUnder(const Object& object, const Object& ancestor) {
    for (const Object* o = object.Parent(); o; o = o->Parent()) {
        if (o == &ancestor) {
            return true;
        }
    }
    return false;
}

TEST(ObstacleEffects, APieceActingOnItsOwnIsDrawnOverTheOthersForAllOfItsActionAndAmongThemAfter) {
    enum class Shown { Raised, OverBoard };  // its own order over the pieces', or over the board altogether
    struct Case {
        const char* what;
        std::vector<std::vector<std::string>> rows;
        const char* goals;
        const char* page;
        std::function<void(EffectsFixture&)> act;
        ElementType actor;
        Shown shown;
        float seconds;  // long enough for its action to end and the board to settle
    };
    auto hit = [](int row, int col, int times) {
        return [row, col, times](EffectsFixture& f) {
            for (int i = 0; i < times; ++i) {
                f.Hit(row, col, kHitDelay);
                f.Run(i + 1 < times ? 1.0f : 0.0f);
            }
        };
    };
    // A purple yo-yo at (1, 0) flies to (1, 2) and back; the purple piece at (2, 3) is all it collects (the
    // board never makes purple).
    auto yoyo = [](int wants) {
        return std::vector<std::vector<std::string>>{
            {"#4=1", "#4=2", "#4=3", "#4=4"},
            {"29#4=5#a=1>1.0-2>" + std::to_string(wants) + "|1>1.2-2>3|1>1.0", "#4=3", "#4=4", "#4=1"},
            {"#4=2", "#4=1", "#4=2", "#4=5"}};
    };
    const std::vector<std::vector<std::string>> around = {
        {"#4=1", "#4=2", "#4=3"}, {"#4=4", "", "#4=1"}, {"#4=2", "#4=3", "#4=4"}};
    auto with = [&around](const char* centre) {
        auto rows = around;
        rows[1][1] = centre;
        return rows;
    };
    const std::vector<Case> cases = {
        {"a dealt card's piece popping up", with("28#6=1#14=3"), "1=30", R"("8":["1:3|2:1=5#2=1"])", hit(1, 1, 1),
         ElementType::Effect, Shown::Raised, 2.0f},
        {"a yo-yo gathering its pieces", yoyo(3), "1=30", "", hit(2, 3, 1), ElementType::YoYo, Shown::Raised, 1.5f},
        {"a yo-yo flying to its turning point", yoyo(1), "1=30", "", hit(2, 3, 1), ElementType::YoYo, Shown::Raised,
         4.0f},
        // The safe is raised while it opens: the bullion it throws flies over it and every other piece.
        {"a bullion thrown out of a safe", with("37#10=1"), "32=1", "", hit(1, 1, 3), ElementType::Bullion,
         Shown::OverBoard, 2.5f},
    };
    constexpr float kFrame = 1.0f / 60.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EffectsFixture f(c.rows, c.goals, c.page);
        c.act(f);
        int acting = 0;
        for (float t = 0.0f; t < c.seconds; t += kFrame) {
            f.Run(kFrame);
            ElementDataPtr e = FirstOfKind(f, c.actor);
            ElementNode* view = e ? f.view->GetElementNode(*e) : nullptr;
            if (!view || e->MatchStatus() != MatchStatus::Actioning) {
                continue;
            }
            ++acting;
            if (c.shown == Shown::Raised) {
                ASSERT_EQ(view->SortOrder(), 1) << "while it acts, " << t << " s";
                continue;
            }
            const std::pair<int, int> drawn = DrawnAt(f.scoped.world, &view->GetObject());
            if (drawn.first >= 0) {
                ASSERT_GT(drawn.first, DrawnAt(f.scoped.world, &f.view->ElementLayerObject()).second)
                    << "over the pieces, " << t << " s";
            }
        }
        EXPECT_GT(acting, 0) << "it acted";
        ElementDataPtr e = FirstOfKind(f, c.actor);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->MatchStatus(), MatchStatus::None);
        ElementNode* view = f.view->GetElementNode(*e);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->SortOrder(), 0) << "among the pieces again";
        EXPECT_TRUE(IsUnder(view->GetObject(), f.view->ElementLayerObject()));
        EXPECT_FALSE(f.board->IsRepairingElements());
    }
}

TEST(ObstacleEffects, APieceThatFallsIntoPlaceIdleSortsAmongItsNeighboursAgain) {
    EffectsFixture f({{"#4=1", "#4=2", "#4=3"}, {"#4=4", "#4=5", "#4=1"}, {"#4=2", "#4=3", "#4=4"}}, "1=30");
    ElementNode& falling = f.Node(0, 1);
    falling.ReOrderActioning();  // left raised by a step before it started to fall
    f.Hit(1, 1, kHitDelay);
    f.Run(2.0f);
    ASSERT_EQ(f.view->GetElementNodeAt(1, 1), &falling) << "it fell into the cleared cell";
    EXPECT_EQ(falling.SortOrder(), 0);
}

// What a container of the layer holds that the board's view handed over: the objects themselves.
std::vector<Object*> Held(const EffectsFixture& f, AnimationOrder order) {
    std::vector<Object*> held;
    if (Object* container = f.layer->Container(order)) {
        for (std::size_t i = 0; i < container->ChildCount(); ++i) {
            if (!container->Child(i).IsDestroyRequested()) {
                held.push_back(&container->Child(i));
            }
        }
    }
    return held;
}

std::string SpriteOf(const Object& object) {
    auto* sprite = object.Get<SpriteRenderer>();
    return sprite && sprite->Sprite() ? sprite->Sprite()->name : std::string();
}

TEST(ObstacleEffects, TheRefrigeratorsDoorSodasAndBodyLeaveItsViewAndFlyInTheirOwnContainers) {
    EffectsFixture f({{"#4=1", "#4=2", "#4=3", "#4=4"}, {"6", "-1", "6", "-1"}, {"-1", "-1", "-1", "-1"}}, "12=5");
    auto& fridge = dynamic_cast<ElementRefrigeratorNode&>(f.Node(1, 0));
    auto& record = dynamic_cast<ElementRefrigerator&>(*f.page->GetElementAt(1, 0));
    ASSERT_TRUE(fridge.ShowsDoor());

    // The first hit: the view's own door swings off in the Refrigerator container, and is gone after 0.8 s.
    f.Hit(1, 0, 0.0f);
    f.Run(0.05f);
    std::vector<Object*> doors = Held(f, AnimationOrder::Refrigerator);
    ASSERT_EQ(doors.size(), 1u);
    EXPECT_EQ(SpriteOf(*doors[0]), ElementRefrigeratorNode::kDoor);
    EXPECT_FALSE(fridge.ShowsDoor());
    EXPECT_FALSE(doors[0]->IsChildOf(fridge.GetObject()));
    EXPECT_EQ(fridge.ShownSodas(), 9);
    f.Run(0.5f);
    EXPECT_LT(doors[0]->Rotation(), -90.0f);  // turning over as it falls
    f.Run(0.4f);
    EXPECT_TRUE(Held(f, AnimationOrder::Refrigerator).empty());

    // Later hits: the ninth soda itself flies in the CollectGoal container; the shelf keeps the rest.
    f.Hit(1, 0, 0.0f);
    f.Run(0.05f);
    std::vector<Object*> sodas = Held(f, AnimationOrder::CollectGoal);
    ASSERT_EQ(sodas.size(), 1u);
    EXPECT_EQ(SpriteOf(*sodas[0]), "Goals-Icon-12");
    EXPECT_EQ(fridge.ShownSodas(), 8);
    f.Run(1.2f);
    EXPECT_TRUE(Held(f, AnimationOrder::CollectGoal).empty()) << "landed and gone";
    EXPECT_EQ(f.game->Goal->GetGoalItem(GoalType::Soda)->DisplayCount(), 4);

    // The last soda: then the body rises and flies off in the Refrigerator container, and the view is pooled.
    record.Sodas = 1;
    f.view->PlayElementClip(record, "Soda");
    f.Hit(1, 0, 0.0f);
    f.Run(0.35f);
    std::vector<Object*> bodies = Held(f, AnimationOrder::Refrigerator);
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(SpriteOf(*bodies[0]), ElementRefrigeratorNode::kBody);
    EXPECT_NE(f.view->GetElementNodeAt(1, 0), &fridge) << "back in its pool";
    f.Run(0.9f);
    EXPECT_TRUE(Held(f, AnimationOrder::Refrigerator).empty());
    EXPECT_EQ(fridge.ShownSodas(), 0);

    // The pooled view, bound to a refrigerator again, has a body and a door of its own.
    Object& parking = *f.board->GetObject().Find("ElementPools");
    ElementDataPtr other = f.page->GetElementAt(1, 2);
    auto& again = dynamic_cast<ElementRefrigeratorNode&>(f.view->Pools().Spawn(other, parking));
    EXPECT_EQ(&again, &fridge);
    EXPECT_EQ(again.SpriteName(), ElementRefrigeratorNode::kBody);
    EXPECT_TRUE(again.ShowsDoor());
    dynamic_cast<ElementRefrigerator&>(*other).IsClearDoor = true;
    again.PlayClip("Door");
    EXPECT_EQ(again.ShownSodas(), 9);
}

TEST(ObstacleEffects, AWardrobesSkirtFliesItselfWhenCountedIsGoneWhenNotAndTheBoxLeavesLast) {
    const std::vector<std::vector<std::string>> rows = {
        {"#4=1", "#4=2", "#4=3", "#4=4"}, {"35#b=1|2|3|4", "-1", "35#b=1|2|3|4", "-1"}, {"-1", "-1", "-1", "-1"}};
    for (const bool counted : {true, false}) {
        SCOPED_TRACE(counted);
        EffectsFixture f(rows, counted ? "31=5" : "1=30");
        auto& wardrobe = dynamic_cast<ElementSkirtNode&>(f.Node(1, 0));
        auto& record = dynamic_cast<ElementSkirt&>(*f.page->GetElementAt(1, 0));
        SkeletonAnimation* green = wardrobe.Skirt(1);
        record.SetMatchColor(ElementColor::Green);
        f.Hit(1, 0, 0.0f);
        f.Run(0.05f);
        EXPECT_EQ(wardrobe.ShownSkirts(), 3);
        EXPECT_EQ(wardrobe.Skirt(1), nullptr) << "the view let it go";
        std::vector<Object*> flying = Held(f, AnimationOrder::CollectGoal);
        if (counted) {
            ASSERT_EQ(flying.size(), 1u);
            EXPECT_EQ(flying[0], &green->GetObject());
            EXPECT_EQ(green->Skin(), "Green");
            EXPECT_EQ(green->CurrentClip(), "Collect");
            f.Run(1.2f);
            EXPECT_TRUE(Held(f, AnimationOrder::CollectGoal).empty()) << "landed and gone";
            EXPECT_EQ(f.game->Goal->GetGoalItem(GoalType::Skirt)->DisplayCount(), 4);
        } else {
            EXPECT_TRUE(flying.empty());
        }
        // The last skirt: the box flies away in the Skirt container.
        for (ElementColor color : {ElementColor::Red, ElementColor::Yellow, ElementColor::Blue}) {
            f.Run(0.5f);
            record.SetMatchColor(color);
            f.Hit(1, 0, 0.0f);
        }
        f.Run(0.35f);
        std::vector<Object*> boxes = Held(f, AnimationOrder::Skirt);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(SpriteOf(*boxes[0]), "Elements-Skirt-Box");
        f.Run(2.0f);
        EXPECT_TRUE(Held(f, AnimationOrder::Skirt).empty());
        EXPECT_TRUE(Held(f, AnimationOrder::CollectGoal).empty());

        // Pooled and bound again, it hangs four skirts in front of a box of its own.
        Object& parking = *f.board->GetObject().Find("ElementPools");
        auto& again = dynamic_cast<ElementSkirtNode&>(f.view->Pools().Spawn(f.page->GetElementAt(1, 2), parking));
        EXPECT_EQ(&again, &wardrobe);
        EXPECT_EQ(again.SpriteName(), "Elements-Skirt-Box");
        EXPECT_EQ(again.ShownSkirts(), 4);
        for (int i = 0; i < ElementSkirtNode::kSkirtCount; ++i) {
            ASSERT_NE(again.Skirt(i), nullptr);
            EXPECT_TRUE(again.Skirt(i)->GetObject().IsChildOf(again.GetObject()));
        }
    }
}

TEST(ObstacleEffects, AJarThatPopsUncountedBurstsInTheJarContainerAndACountedOneStaysAmongThePieces) {
    for (const bool counted : {false, true}) {
        SCOPED_TRACE(counted);
        EffectsFixture f({{"#4=1", "#4=2", "#4=3"}, {"#4=4", "14#4=2", "#4=5"}, {"#4=2", "#4=3", "#4=1"}},
                         counted ? "20=5" : "1=30");
        ElementNode& jar = f.Node(1, 1);
        f.Hit(1, 1, 0.0f);
        f.Run(0.05f);
        Object* container = f.layer->Container(AnimationOrder::Jar);
        EXPECT_EQ(container != nullptr && jar.GetObject().IsChildOf(*container), !counted);
        f.Run(1.5f);
        EXPECT_NE(f.view->GetElementNodeAt(1, 1), &jar) << "gone and pooled";
        EXPECT_TRUE(Held(f, AnimationOrder::Jar).empty());
    }
}

TEST(ObstacleEffects, LeavingTheBoardWhileADoorASodaAndASkirtFlyEndsThemWithIt) {
    EffectsFixture f({{"#4=1", "#4=2", "#4=3", "#4=4"}, {"6", "-1", "35#b=1|2|3|4", "-1"}, {"-1", "-1", "-1", "-1"}},
                     "12=5#31=5");
    // The first hit takes the refrigerator's door, the next one a soda while the door still falls.
    dynamic_cast<ElementSkirt&>(*f.page->GetElementAt(1, 2)).SetMatchColor(ElementColor::Blue);
    f.Hit(1, 0, 0.0f);
    f.Hit(1, 2, 0.0f);
    f.Run(0.45f);
    f.Hit(1, 0, 0.0f);
    f.Run(0.1f);
    ASSERT_FALSE(Held(f, AnimationOrder::Refrigerator).empty());  // the door in the air
    ASSERT_EQ(Held(f, AnimationOrder::CollectGoal).size(), 2u);   // the skirt and a soda
    f.board->GetObject().Destroy();
    f.Run(2.0f);  // nothing of the board is touched again (the sanitizers watch)
}

TEST(ObstacleEffects, ABookClearedAtOnceOrCountedThrowsThePagesOfEveryLayerItHad) {
    struct Case {
        const char* goals;
        bool clearAll;
        std::vector<AnimationType> bursts;
    };
    const std::vector<Case> cases = {
        {"1=30", false, {AnimationType::BookParticle_3}},
        {"1=30", true, {AnimationType::BookParticle_3, AnimationType::BookParticle_2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clearAll);
        EffectsFixture f({{"#4=1", "#4=2", "#4=3"}, {"#4=4", "2#6=3", "#4=5"}, {"#4=2", "#4=3", "#4=1"}}, c.goals);
        ElementDataPtr book = f.page->GetElementAt(1, 1);
        book->SetElementLevel(ElementLevel::Lv2);  // the rules have lowered it
        f.view->PlayObstacleHit(*book, 3, c.clearAll, false);
        std::vector<AnimationType> seen;
        for (AnimationNode* node : f.Playing(AnimationOrder::ElementParticles)) {
            seen.push_back(node->Type());
        }
        EXPECT_EQ(seen, c.bursts);
    }
}

TEST(ObstacleEffects, WithoutPooledArtTheToastStillFliesAsTheGoalsIcon) {
    EffectsFixture f({{"#4=1", "#4=2", "#4=3"}, {"#4=4", "3", "#4=5"}, {"#4=2", "#4=3", "#4=1"}}, "10=5");
    TemplateLoader::SetInstance(nullptr);  // no template: the pool yields no bread (and says so)
    EXPECT_GT(CountProblems([&] {
                  f.Hit(1, 1, 0.0f);
                  f.Run(0.05f);
              }),
              0);
    EXPECT_EQ(f.PlayingAnywhere(), 0);
    Object* flights = f.board->GetObject().Find("Flights");
    ASSERT_NE(flights, nullptr);
    EXPECT_EQ(flights->ChildCount(), 1u);
    f.Run(2.0f);
    EXPECT_EQ(f.game->Goal->GetGoalItem(GoalType::Toast)->DisplayCount(), 4);
}

TEST(ObstacleEffects, APokersDealFliesACardToEachCellAndShowsWhatItDealsWhenTheCardLands) {
    // A level-1 poker whose deck deals one bomb onto the cell its drop list names.
    const std::string level =
        R"({"3":20,"6":"1=30","4":[1,2,3,4],"5":[{"1":"0,0","2":{"0":"1,1,1","1":"3,3,3","2":"3,3,3"},)"
        R"("3":{"0":"#4=1,#4=2,#4=3","1":"#4=4,28#6=1#9=7#14=3,#4=5","2":"#4=2,#4=3,#4=1"},)"
        R"("8":["1:3|2:1=4#2=1"],"d":["1=7#2=2,2"]}]})";
    KindsFixture f(level);
    AnimationLayer* layer = f.view->Animations();
    auto& rules = dynamic_cast<BoardClearRules&>(f.board->ClearController()).Rules();
    auto group = std::make_shared<MatchingGroup>();
    ExplodeData blast(1, 1, MatchType::Effect);
    rules.CheckExplodeElement(1, 1, 0.0f, *group, blast, true);
    f.board->ClearMatchingGroup(group);
    f.Run(0.05f);
    Object* cards = layer->Container(AnimationOrder::Poker);
    ASSERT_NE(cards, nullptr);
    ASSERT_EQ(cards->ChildCount(), 1u);
    EXPECT_EQ(cards->Child(0).Get<AnimationNode>()->Type(), AnimationType::Poker);
    ElementDataPtr dealt = f.page->GetElementAt(2, 2);
    ASSERT_TRUE(dealt && dealt->IsEffect());
    ElementNode& view = f.Node(2, 2);
    EXPECT_LT(view.GetObject().LocalScale().x, 0.5f);  // small and hidden until the card lands
    f.Run(0.5f);
    EXPECT_GT(view.GetObject().LocalScale().x, 0.5f);
    f.Run(1.0f);
    EXPECT_NEAR(view.GetObject().LocalScale().x, 1.0f, 1e-3f);
}

TEST(ObstacleEffects, AChargedPlasmasBeamsLeaveOneBy004AndEachTargetSparklesFromItsBeamUntilTheBlast) {
    // Four red pieces are the targets of a plasma at its third hit, landing 0.2 s from now.
    EffectsFixture f({{"#4=1", "#4=1", "#4=2"}, {"#4=3", "39", "#4=1"}, {"#4=4", "#4=5", "#4=1"}}, "1=30");
    auto& plasma = dynamic_cast<ElementPlasma&>(*f.page->GetElementAt(1, 1));
    plasma.ProgressIndex = ElementPlasma::kFireCharge;
    f.Hit(1, 1, kHitDelay);
    // Beams at 0.2 + 0.2 + 0.04 b; sparkles 0.4 s after each beam; the blast at 0.2 + 0.2 + 4 x 0.04 + 0.6.
    const float blast = kHitDelay + 0.2f + 4 * 0.04f + 0.6f;
    struct Moment {
        float at;
        std::size_t beams;
        std::size_t sparkles;
    };
    const double start = f.scoped.world.Time().seconds;
    for (const Moment& m :
         {Moment{0.37f, 0, 0}, Moment{0.42f, 1, 0}, Moment{0.50f, 3, 0}, Moment{0.60f, 4, 0}, Moment{0.82f, 4, 1},
          Moment{0.95f, 4, 4}, Moment{1.06f, 2, 4}, Moment{blast - 0.02f, 0, 4}, Moment{blast + 0.04f, 0, 0}}) {
        while (f.scoped.world.Time().seconds - start < m.at) {
            f.Run(1.0f / 60.0f);
        }
        SCOPED_TRACE(m.at);
        EXPECT_EQ(f.Playing(AnimationOrder::Effect_RainbowLight).size(), m.beams);
        std::vector<AnimationNode*> sparkles = f.Playing(AnimationOrder::WaitExplode);
        EXPECT_EQ(sparkles.size(), m.sparkles);
        for (AnimationNode* sparkle : sparkles) {
            EXPECT_EQ(sparkle->Type(), AnimationType::WaitExplode);
            const glm::vec2 at = sparkle->GetObject().LocalPosition2D();
            bool onRed = false;
            for (auto [row, col] : {std::pair{0, 0}, std::pair{0, 1}, std::pair{1, 2}, std::pair{2, 2}}) {
                const glm::vec2 cell = f.layer->GetTilePosition(row, col);
                onRed = onRed || (std::abs(at.x - cell.x) < 0.01f && std::abs(at.y - cell.y) < 0.01f);
            }
            EXPECT_TRUE(onRed) << at.x << "," << at.y;
        }
    }
    f.Run(3.0f);
    EXPECT_EQ(f.PlayingAnywhere(), 0);
    EXPECT_EQ(plasma.ProgressIndex, 0);
}

TEST(ObstacleEffects, APieceOfAYoYosColourFliesInItsContainerAlongTheCurveAndIsGoneWhenItLands) {
    // A red yo-yo at (0, 0) wants one piece; the red piece at (2, 2) is blasted 0.2 s from now.
    EffectsFixture f({{"29#4=1#a=1>0.0-2>1|1>0.2", "#4=2", "#4=3"}, {"#4=4", "#4=5", "#4=2"}, {"#4=3", "#4=4", "#4=1"}},
                     "1=30");
    f.Hit(2, 2, kHitDelay);
    auto flying = [&] {
        Object* container = f.layer->Container(AnimationOrder::CollectYoYo);
        return container ? container->ChildCount() : 0u;
    };
    f.Run(kHitDelay - 0.05f);
    EXPECT_EQ(flying(), 0u);
    f.Run(0.06f);
    ASSERT_EQ(flying(), 1u);
    Object& piece = f.layer->Container(AnimationOrder::CollectYoYo)->Child(0);
    auto* sprite = piece.Get<SpriteRenderer>();
    ASSERT_TRUE(sprite && sprite->Sprite());
    EXPECT_EQ(sprite->Sprite()->name, ElementRes::GetNormalElementAlatsName(ElementColor::Red));
    const glm::vec2 start = piece.LocalPosition2D();
    EXPECT_NEAR(start.x, f.layer->GetTilePosition(2, 2).x, 0.15f);  // just leaving its cell
    EXPECT_NEAR(start.y, f.layer->GetTilePosition(2, 2).y, 0.15f);
    f.Run(0.4f);  // mid-way it has swung out to the right of the line from its cell up to the yo-yo
    const glm::vec2 from = f.layer->GetTilePosition(2, 2);
    const glm::vec2 to = f.layer->GetTilePosition(0, 0);
    const glm::vec2 at = piece.LocalPosition2D();
    const glm::vec2 line = to - from;
    EXPECT_LT(line.x * (at.y - from.y) - line.y * (at.x - from.x), -0.5f);
    f.Run(0.45f);  // 0.8 s of flight: landed
    EXPECT_EQ(flying(), 0u);
    EXPECT_EQ(dynamic_cast<ElementYoYo&>(*f.page->GetElementAt(0, 0)).DisplayCount(), 0);
}

TEST(ObstacleEffects, AKindsOwnViewGoesOverTheBoardForTheStepsThatTakeItThereAndBackAmongThePiecesAfter) {
    struct Case {
        const char* what;
        const char* cell;  // at (1, 1) of a 3 x 3 board, hit 0.2 s from now
        std::function<void(ElementData&)> prepare;
        AnimationOrder order;
        bool stays;  // a permanent kind comes back among the pieces; the others leave the board
    };
    const std::vector<Case> cases = {
        {"charged plasma ball", "39", [](ElementData& e) { dynamic_cast<ElementPlasma&>(e).ProgressIndex = 2; },
         AnimationOrder::Top, true},
        {"charged crystal ball", "8#4=3",
         [](ElementData& e) { dynamic_cast<ElementCrystalBall&>(e).ProgressIndex = 2; }, AnimationOrder::Elements,
         true},
        {"ready fire truck", "11#8=2", [](ElementData& e) { dynamic_cast<ElementFireTruck&>(e).IsReady = true; },
         AnimationOrder::Top, true},
        {"pinata's last layer", "17#6=1", [](ElementData&) {}, AnimationOrder::Pinata, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EffectsFixture f({{"#4=1", "#4=2", "#4=1"}, {"#4=4", c.cell, "#4=5"}, {"#4=2", "#4=1", "#4=2"}}, "1=30");
        ElementDataPtr element = f.page->GetElementAt(1, 1);
        c.prepare(*element);
        ElementNode& view = f.Node(1, 1);
        f.Hit(1, 1, kHitDelay);
        f.Run(kHitDelay - 0.05f);
        EXPECT_NE(view.GetObject().Parent(), f.layer->Container(c.order)) << "before its step";
        const glm::vec2 standing = view.GetObject().WorldPosition();
        f.Run(0.1f);
        EXPECT_EQ(view.GetObject().Parent(), f.layer->Container(c.order)) << "during its step";
        EXPECT_NEAR(glm::distance(view.GetObject().WorldPosition(), standing), 0.0f, 1e-3f) << "on its cell";
        f.Run(3.0f);
        if (c.stays) {
            ASSERT_EQ(f.view->GetElementNodeAt(1, 1), &view);
            Object* container = view.GetObject().Parent();
            ASSERT_NE(container, nullptr);
            EXPECT_EQ(container->Parent(), &f.view->ElementLayerObject()) << "among the pieces again";
        } else {
            EXPECT_TRUE(f.Playing(c.order).empty());
            Object* container = f.layer->Container(c.order);
            EXPECT_EQ(container ? container->ChildCount() : 0u, 0u) << "gone with the element";
        }
    }
}

TEST(ObstacleEffects, AYoYoPieceSwingsOutAndComesDownOntoItsYoYo) {
    const glm::vec2 f{0.0f, 0.0f};
    const glm::vec2 t{5.0f, 5.0f};
    struct Case {
        const char* what;
        int fromRow, fromCol, toRow, toCol;
        glm::vec2 control1, control2;
    };
    const float one = 1.14f;
    const float two = 2.28f;
    for (const Case& c :
         {Case{"below", 0, 2, 3, 2, {-two, one}, {0, two}}, Case{"above", 3, 2, 0, 2, {-two, -one}, {-two, one}},
          Case{"to the right", 3, 0, 1, 4, {-two, one}, {0, two}},
          Case{"to the left", 1, 4, 1, 0, {two, one}, {0, two}}}) {
        SCOPED_TRACE(c.what);
        PathSegment path = BoardView::YoYoCollectPath(c.fromRow, c.fromCol, c.toRow, c.toCol, f, t);
        EXPECT_EQ(path.end, t);
        EXPECT_NEAR(path.control1.x, c.control1.x, 1e-5f);
        EXPECT_NEAR(path.control1.y, c.control1.y, 1e-5f);
        EXPECT_NEAR(path.control2.x, c.control2.x, 1e-5f);
        EXPECT_NEAR(path.control2.y, c.control2.y, 1e-5f);
    }
}

TEST(ObstacleEffects, LeavingTheBoardWhileAYoYosPieceFliesAndAPlasmasTargetsSparkleEndsThemWithIt) {
    EffectsFixture f({{"29#4=1#a=1>0.0-2>2|1>0.2", "#4=2", "#4=3"}, {"#4=4", "39", "#4=2"}, {"#4=3", "#4=4", "#4=1"}},
                     "1=30");
    dynamic_cast<ElementPlasma&>(*f.page->GetElementAt(1, 1)).ProgressIndex = ElementPlasma::kFireCharge;
    f.Hit(2, 2, 0.0f);
    f.Hit(1, 1, 0.0f);
    f.Run(0.7f);  // the piece is on its way, the plasma's targets sparkle
    ASSERT_NE(f.layer->Container(AnimationOrder::CollectYoYo), nullptr);
    ASSERT_FALSE(f.Playing(AnimationOrder::WaitExplode).empty());
    f.board->GetObject().Destroy();
    f.Run(2.0f);  // nothing of the board is touched again (the sanitizers watch)
}

// What the board's plain effects have put straight under the animation layer: sparks, rings and peeled
// layers, which a kind that shows its hit in its own clip does without.
int PlainEffects(const EffectsFixture& f) {
    int n = 0;
    Object& root = f.view->AnimationLayerObject();
    for (std::size_t i = 0; i < root.ChildCount(); ++i) {
        const std::string& name = root.Child(i).Name();
        n += name == "Spark" || name == "Ring" || name == "LayerPeel" ? 1 : 0;
    }
    return n;
}

TEST(ObstacleEffects, KindsThatShowAHitInTheirOwnClipPlayItAloneAndTheirLastLayerOverThePieces) {
    struct Case {
        const char* what;
        const char* cell;      // at (1, 1); a 2 x 2 kind also takes (1, 2), (2, 1) and (2, 2)
        bool wide;             //
        const char* clip;      // what the view plays when the hit lands; empty for a picture view
        AnimationOrder order;  // the container it goes to meanwhile
        bool over;             // in it; otherwise among the pieces
    };
    const std::vector<Case> cases = {
        {"pinata losing a layer", "17#6=3", false, "Explode_3", AnimationOrder::Pinata, false},
        {"hydrangea losing a layer", "22#6=2", true, "Explode_2", AnimationOrder::Top, false},
        {"carpet roll losing a layer", "16#6=2", false, "Explode_row_2", AnimationOrder::Top, false},
        {"carpet roll rolling out", "16#6=1", false, "Explode_row", AnimationOrder::Top, true},
        {"cake box losing a layer", "30#6=2", true, "Explode_2", AnimationOrder::Cake, false},
        {"cake box releasing its rolls", "30#6=1", true, "Explode_1", AnimationOrder::Cake, true},
        {"jam jar losing a level", "27#6=2", false, "Explode_2", AnimationOrder::Top, false},
        {"glass cracking", "36#6=2", false, "Explode_", AnimationOrder::Top, false},
        {"rabbits box catching a rabbit", "43", true, "", AnimationOrder::Rabbits, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Colours 5 and 6, which never drop in, laid so that no refill lines three of them up (and on this seed
        // nothing that drops in lines up either): no cascade adds plain effects to the kind's own.
        std::vector<std::vector<std::string>> rows = {{"#4=5", "#4=6", "#4=5", "#4=6"},
                                                      {"#4=6", c.cell, "#4=6", "#4=5"},
                                                      {"#4=5", "#4=6", "#4=5", "#4=6"},
                                                      {"#4=6", "#4=5", "#4=6", "#4=5"}};
        if (c.wide) {
            rows[1][2] = rows[2][1] = rows[2][2] = "-1";
        }
        EffectsFixture f(rows, "1=30");
        ElementNode& node = f.Node(1, 1);
        f.Hit(1, 1, kHitDelay);
        f.Run(kHitDelay + 0.02f);
        EXPECT_EQ(PlainEffects(f), 0);
        if (*c.clip) {
            EXPECT_EQ(node.CurrentAnimation().rfind(c.clip, 0), 0u) << node.CurrentAnimation();
        }
        Object* container = f.layer->Container(c.order);
        EXPECT_EQ(container && node.GetObject().Parent() == container, c.over);
        if (!c.over) {
            EXPECT_FALSE(node.GetObject().IsChildOf(f.view->AnimationLayerObject()));
        }
        f.Run(2.0f);
        EXPECT_EQ(PlainEffects(f), 0);
    }
}

TEST(ObstacleEffects, AGlassShattersOverTheBoardOnceItsLastCrackHasPlayed) {
    EffectsFixture f({{"#4=1", "#4=2", "#4=1"}, {"#4=3", "36#6=1", "#4=4"}, {"#4=1", "#4=2", "#4=1"}}, "1=30");
    ElementNode& glass = f.Node(1, 1);
    f.Hit(1, 1, 0.0f);
    f.Run(0.2f);
    EXPECT_FALSE(glass.GetObject().IsChildOf(f.view->AnimationLayerObject())) << "cracking in place";
    f.Run(0.2f);  // the crack's 0.3 s are over: it shatters
    EXPECT_EQ(glass.CurrentAnimation(), "SuperExplode");
    EXPECT_EQ(glass.GetObject().Parent(), f.layer->Container(AnimationOrder::Top));
    EXPECT_EQ(PlainEffects(f), 0);
    f.Run(1.5f);
    ElementDataPtr there = f.page->GetElementAt(1, 1);
    EXPECT_TRUE(!there || there->ElementType() != ElementType::Glass) << "gone 1.1 s after";
}

TEST(ObstacleEffects, LeavingTheBoardWhileToastFliesAndCardsAreDealtEndsThemWithIt) {
    const std::string level =
        R"({"3":20,"6":"10=5","4":[1,2,3,4],"5":[{"1":"0,0","2":{"0":"1,1,1","1":"3,3,3","2":"3,3,3"},)"
        R"("3":{"0":"#4=1,3,#4=3","1":"#4=4,28#6=1#9=7#14=3,#4=5","2":"#4=2,#4=3,#4=1"},)"
        R"("8":["1:3|2:1=4#2=1-1=7#2=1"],"d":["1=7#2=2,2-2,0"]}]})";
    KindsFixture f(level);
    auto& rules = dynamic_cast<BoardClearRules&>(f.board->ClearController()).Rules();
    auto group = std::make_shared<MatchingGroup>();
    for (auto [row, col] : {std::pair{0, 1}, std::pair{1, 1}}) {
        ExplodeData blast(row, col, MatchType::Effect);
        rules.CheckExplodeElement(row, col, 0.0f, *group, blast, true);
    }
    f.board->ClearMatchingGroup(group);
    f.Run(0.45f);  // the toast is in the air, the cards are landing
    ASSERT_FALSE(f.Playing(AnimationOrder::CollectGoal).empty());
    f.board->GetObject().Destroy();
    f.Run(2.0f);  // nothing of the board is touched again (the sanitizers watch)
}

}  // namespace
}  // namespace lb::test
