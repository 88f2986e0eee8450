/*
 * These tests cover the records around the board: goals, the odds and generators that choose new
 * pieces, poker decks, positions and directions, tolerant number parsing, and the rewards of a
 * finished game. Goals link several of them: TileGenerator asks the goal and the counts on the
 * board before it makes some kinds, and GameData takes its goal from the level. Random draws use
 * seeded BoardRandom objects, and the expectations hold for whichever value is drawn. Generators,
 * dealers and goals change as they are used, so the order of calls inside a test is part of what
 * it checks.
 */
#include <gtest/gtest.h>

#include "puzzle/model/core/BoardRandom.h"
#include "puzzle/model/core/CfgText.h"
#include "puzzle/model/core/TileConvert.h"
#include "puzzle/model/level/LevelCfg.h"

namespace lb {
namespace {

TEST(GoalString, ReadsSortsAndCountsItems) {
    struct Case {
        const char* text;
        const char* written;
    };
    // Each item is type=count, and items are written in order of type number. An unreadable type
    // or count reads as 1 (x=5 gives 1=5), an item without = is dropped, and so is the unknown
    // type 99, but a count of 0 is kept.
    const Case cases[] = {
        {"1=20#7=8", "1=20#7=8"}, {"7=8#1=20", "1=20#7=8"}, {"x=5", "1=5"}, {"3=y", "3=1"}, {"3", ""}, {"", ""},
        {"99=5#1=3", "1=3"},      {"4=0", "4=0"},
    };
    for (const auto& c : cases) {
        GoalCfg cfg(c.text);
        EXPECT_EQ(cfg.CreateCfgString(), c.written) << c.text;
    }

    Goal bonus;
    // Type 26 makes this a bonus level, and the red pieces listed beside it do not become a goal.
    // With nothing to collect, the display is done at once although the goal itself is not
    // completed.
    bonus.Init(std::make_shared<GoalCfg>("26=1#1=4"));
    EXPECT_TRUE(bonus.IsBonusLevel());
    EXPECT_FALSE(bonus.IsCompleted());
    EXPECT_TRUE(bonus.IsDisplayDone());
    EXPECT_EQ(bonus.GetGoalItem(GoalType::Normal_1), nullptr);

    Goal goal;
    goal.Init(std::make_shared<GoalCfg>("10=2#2=3#7=3#18=1#19=1"));
    std::vector<GoalType> order;
    for (const auto& item : goal.GoalItems()) {
        order.push_back(item.Type);
    }
    // The items follow an order of their own, neither that of the text nor that of the type
    // numbers: type 2 is not first even though it is the lowest number here.
    EXPECT_EQ(order, (std::vector<GoalType>{GoalType::Scarf, GoalType::Normal_2, GoalType::Book, GoalType::Toast,
                                            GoalType::Jam}));
    goal.CollectGoal(GoalType::Book, 5);
    EXPECT_EQ(goal.GetGoalItem(GoalType::Book)->Count(), 0);
    EXPECT_FALSE(goal.CanCollect(GoalType::Book));
    EXPECT_FALSE(goal.IsDisplayDone());
    // A negative amount raises the goal: Jam starts at 1, and 1 + 2 = 3.
    goal.GetGoalItem(GoalType::Jam)->Collect(-2);
    EXPECT_EQ(goal.GetGoalItem(GoalType::Jam)->Count(), 3);

    Goal empty;
    empty.Init(std::make_shared<GoalCfg>("1=0"));
    EXPECT_TRUE(empty.IsCompleted());
}

TEST(GoalString, TypeListedTwiceIsOneItem) {
    Goal goal;
    goal.Init(std::make_shared<GoalCfg>("1=5#7=2#1=3"));
    ASSERT_EQ(goal.GoalItems().size(), 2u);
    EXPECT_EQ(goal.GetGoalItem(GoalType::Normal_1)->Count(), 8);
    goal.CollectGoal(GoalType::Normal_1, 8);
    goal.CollectGoal(GoalType::Book, 2);
    EXPECT_TRUE(goal.IsCompleted());
}

// A goal counts down by what is collected and the level is won only when every goal has reached zero: the shown
// count follows on its own, when the collected pieces land.
TEST(GoalString, EachGoalCountsDownAndTheLevelWaitsForTheLast) {
    Goal goal;
    goal.Init(std::make_shared<GoalCfg>("1=5#7=2"));
    struct Step {
        GoalType type;
        int collected;
        int pieces;  // the red pieces' count after the step
        int books;
        bool completed;
    };
    // The last step collects two books while one is left, so the count must stop at 0. The display
    // stays open in each step because DidCollect has not been called yet.
    const Step steps[] = {{GoalType::Normal_1, 2, 3, 2, false},
                          {GoalType::Book, 1, 3, 1, false},
                          {GoalType::Normal_1, 3, 0, 1, false},
                          {GoalType::Book, 2, 0, 0, true}};
    for (const Step& step : steps) {
        goal.CollectGoal(step.type, step.collected);
        EXPECT_EQ(goal.GetGoalItem(GoalType::Normal_1)->Count(), step.pieces);
        EXPECT_EQ(goal.GetGoalItem(GoalType::Book)->Count(), step.books);
        EXPECT_EQ(goal.IsCompleted(), step.completed) << step.pieces << " pieces, " << step.books << " books";
        EXPECT_FALSE(goal.IsDisplayCompleted());
    }
    goal.GetGoalItem(GoalType::Normal_1)->DidCollect(5);
    EXPECT_FALSE(goal.IsDisplayCompleted());
    goal.GetGoalItem(GoalType::Book)->DidCollect(2);
    EXPECT_TRUE(goal.IsDisplayCompleted());
    EXPECT_TRUE(goal.IsDisplayDone());
}

TEST(ElementOdds, ReadsWeightsAndDrawsInOrder) {
    EXPECT_EQ(NormalElementOdds("1=10#2=10#3=5").CreateCfgString(), "1=10#2=10#3=5");
    // An empty colour ends the reading: the valid 2=10 behind it is lost as well. The unknown
    // colour 9 in the next check costs just its own entry.
    EXPECT_EQ(NormalElementOdds("1=10#=5#2=10").CreateCfgString(), "1=10");
    EXPECT_EQ(NormalElementOdds("1=10#9=10").CreateCfgString(), "1=10");
    EXPECT_EQ(NormalElementOdds("abc=7").CreateCfgString(), "0=7");
    EXPECT_EQ(NormalElementOdds("1=10#1=3").CreateCfgString(), "1=3");
    NormalElementOdds blue("4=4");
    blue.Init({ElementColor::Red, ElementColor::Green});
    // Init keeps the weight already read and adds the missing colours behind it with a weight of
    // 10.
    EXPECT_EQ(blue.CreateCfgString(), "4=4#1=10#2=10");

    BoardRandom random(5);
    EXPECT_EQ(NormalElementOdds("1=0#2=0").RandomColor(random), ElementColor::Random);
    // Weights near the 32-bit limit still sum and draw correctly.
    NormalElementOdds big("1=2147483647#2=2147483647");
    EXPECT_EQ(big.GetTotalOdds(), 4294967294LL);
    ElementColor drawn = big.RandomColor(random);
    EXPECT_TRUE(drawn == ElementColor::Red || drawn == ElementColor::Green);

    EXPECT_EQ(SpecialElementOdds("2=3#1=6").CreateCfgString(), "1=6#2=3");
    EXPECT_EQ(SpecialElementOdds("").CreateCfgString(), "1=0");
    EXPECT_EQ(SpecialElementOdds("1=7#4=20#5=2").CreateCfgString(), "1=7#4=20#5=2");
}

TEST(TileGenerator, InitialListThenRulesWithGoalGates) {
    BoardRandom random(11);
    Goal noGoals;
    noGoals.Init(std::make_shared<GoalCfg>(""));
    // The initial list is used up before the odds are asked. It holds a book, a toaster and, after
    // the last -, an empty entry that stands for a plain piece coloured by the odds. Green is the
    // sole colour with a weight, so the third and fourth results are both green.
    TileGenerator initial(TileGeneratorCfg("1:1|2:2=10|4:2-3-"));
    EXPECT_EQ(initial.CreateNewElementCfg({}, &noGoals, random)->ElementType(), ElementType::Book);
    EXPECT_EQ(initial.CreateNewElementCfg({}, &noGoals, random)->ElementType(), ElementType::Toaster);
    auto drawn = initial.CreateNewElementCfg({}, &noGoals, random);
    EXPECT_EQ(drawn->ElementType(), ElementType::Normal);
    EXPECT_EQ(drawn->ElementColor(), ElementColor::Green);
    EXPECT_EQ(initial.CreateNewElementCfg({}, &noGoals, random)->ElementColor(), ElementColor::Green);

    TileGenerator milkshakes(TileGeneratorCfg("1:1|2:1=10|3:1=6#4=100"));
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(milkshakes.CreateNewElementCfg({}, &noGoals, random)->ElementType(), ElementType::Normal);
    }
    Goal milkshakeGoal;
    milkshakeGoal.Init(std::make_shared<GoalCfg>("14=3"));
    // Milkshakes need a goal and room within it: with three still to collect and three on the
    // board none is made, though the odds are 100. With an empty board the same generator makes
    // one.
    SpecialElementCounts three{{SpecialElementType::Milkshake, 3}};
    EXPECT_EQ(milkshakes.CreateNewElementCfg(three, &milkshakeGoal, random)->ElementType(), ElementType::Normal);
    EXPECT_EQ(milkshakes.CreateNewElementCfg({}, &milkshakeGoal, random)->ElementType(), ElementType::Milkshake);

    TileGenerator cookies(TileGeneratorCfg("1:1|2:1=10|3:1=8#4=100#2=2"));
    int made = 0;
    for (int i = 0; i < 10; ++i) {
        made += cookies.CreateNewElementCfg({}, &noGoals, random)->ElementType() == ElementType::Cookie;
    }
    EXPECT_EQ(made, 2);

    Goal rings;
    rings.Init(std::make_shared<GoalCfg>("9=5"));
    // Key 6 is a minimum on the board and key 4 the odds. With one ring box present, below the
    // minimum of 2, a box is forced even at odds of 0; with two present those odds apply and a
    // plain piece comes out.
    TileGenerator ringBoxes(TileGeneratorCfg("1:1|2:1=10|3:1=7#6=2#4=0"));
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(ringBoxes.CreateNewElementCfg({{SpecialElementType::RingBox, 1}}, &rings, random)->ElementType(),
                  ElementType::RingBox_1);
    }
    EXPECT_EQ(ringBoxes.CreateNewElementCfg({{SpecialElementType::RingBox, 2}}, &rings, random)->ElementType(),
              ElementType::Normal);
    EXPECT_FALSE(TileGenerator(TileGeneratorCfg("1:4")).CreateNewElementCfg({}, &noGoals, random));
}

TEST(PokerDeck, DealsInSortOrderWithoutTouchingTheDeck) {
    PokerGeneratorCfg deck("1:3|2:1=5#2=1-1=8#2=4");
    EXPECT_EQ(deck.GeneratorID, 3);
    EXPECT_EQ(deck.GetCapacity(), 5);
    PokerGeneratorCfg mixed("1:1|2:1=1#2=2-1=4#2=1-1=7#2=1-1=5#2=1");
    PokerGenerator dealer(&mixed);
    std::vector<PokerElementType> dealt;
    while (dealer.GetCapacity() > 0) {
        // GetGeneratorElementType shows the next card without taking it. DidGenerator takes it and
        // lowers the capacity, so this loop would not end without that call.
        dealt.push_back(dealer.GetGeneratorElementType().first);
        dealer.DidGenerator();
    }
    using P = PokerElementType;
    EXPECT_EQ(dealt, (std::vector<P>{P::EffectRainbow, P::EffectBomb, P::EffectSingle, P::EffectSingle, P::IceLock}));
    dealer.DidGenerator();
    EXPECT_EQ(dealer.GetCapacity(), 0);
    // The dealer counts down a copy: the deck still holds 2 + 1 + 1 + 1 = 5 cards for the next
    // poker that uses it.
    EXPECT_EQ(mixed.GetCapacity(), 5);
    EXPECT_EQ(PokerGeneratorCfg("1:4").CreateCfgString(), "1:4");
    EXPECT_EQ(GeneratorElementCfg("1=6#2=0").CreateCfgString(), "1=6");
    // A type listed twice keeps its last entry.
    EXPECT_EQ(PokerGeneratorCfg("1:2|2:1=6#2=1-1=8#2=1-1=6#2=3").CreateCfgString(), "1:2|2:1=6#2=3-1=8#2=1");
}

TEST(LevelColors, ColoursOutsideTheSixAreKeptButNotPlayed) {
    // 11 and 0 stay in the list, which is why its size is 4, but draws must skip them and leave
    // red (1) and purple (5). Key 7 does the same for billiards, where blue (4) is the one
    // playable entry.
    LevelCfg level(1, R"({"4":[1,11,0,5],"7":[-1,4]})", LevelType::Main);
    EXPECT_EQ(level.ElementColors().size(), 4u);
    BoardRandom random(3);
    for (int i = 0; i < 50; ++i) {
        ElementColor color = level.RandomColor(random);
        EXPECT_TRUE(color == ElementColor::Red || color == ElementColor::Purple);
        EXPECT_EQ(level.RandomBilliardsColor(random), ElementColor::Blue);
    }
    LevelCfg noColors(1, R"({"4":[]})", LevelType::Main);
    // Called for its side effect: drawing from an empty list fills it with the four default
    // colours. The billiards list has no such fallback, and an empty one gives None.
    noColors.RandomColor(random);
    EXPECT_EQ(noColors.ElementColors().size(), 4u);
    EXPECT_EQ(LevelCfg(1, R"({"7":[]})", LevelType::Main).RandomBilliardsColor(random), ElementColor::None);
}

TEST(TilePos, KeysPositionsAndMoves) {
    // A key is row * 200 + column, so 3 * 200 + 5 = 605, and 199 is still in row 0.
    EXPECT_EQ(TilePos::GetKey(3, 5), 605);
    EXPECT_EQ(TilePos::FromKey(199), TilePos(0, 199));
    EXPECT_EQ(TilePos("a,7", ","), TilePos(0, 7));
    EXPECT_EQ(TilePos("4", ","), TilePos(4, 0));
    glm::vec2 size{11.6f, 9.32f};
    glm::vec2 centre = TilePos::GetTilePosition(0, 0, size);
    // The origin is the middle of the board, with y pointing up. The first cell's centre lies 0.67
    // in from the left and top edges: 11.6 / 2 - 0.67 = 5.13 and 9.32 / 2 - 0.67 = 3.99.
    EXPECT_NEAR(centre.x, -5.13f, 1e-4);
    EXPECT_NEAR(centre.y, 3.99f, 1e-4);
    EXPECT_EQ(TilePos::GetTilePos(centre, size), TilePos(0, 0));

    MoveInfo info;
    info.UpdateVelocity(0.1f);
    EXPECT_NEAR(info.MoveGravity(), 39.6f, 1e-4);
    EXPECT_NEAR(info.MoveSpeed(), 7.26f, 1e-4);
    TilePos from(2, 3);
    struct Case {
        TilePos to;
        TileDirection direction;
    };
    // The last row moves to the cell it starts from, which leaves the direction unchanged. It
    // passes because the row before it set UpRight on the same info, so the rows must stay in this
    // order.
    for (const auto& c : {Case{{3, 3}, TileDirection::Down}, Case{{2, 2}, TileDirection::Left},
                          Case{{1, 4}, TileDirection::UpRight}, Case{{2, 3}, TileDirection::UpRight}}) {
        info.CheckDirection(&from, &c.to);
        EXPECT_EQ(info.MoveDirection(), c.direction);
    }
    auto a = std::make_shared<MoveTilePos>(1, 1, size);
    info.AddMoveTilePos(a);
    info.AddMoveTilePos(std::make_shared<MoveTilePos>(2, 1, size));
    info.SetFromMovePath(0, 1, size);
    info.MoveToNextTilePos();
    EXPECT_EQ(info.MovePaths().front(), a);
    MoveInfo copy(info);
    EXPECT_EQ(copy.MovePaths().front(), a);
    // A copied MoveInfo shares the queued path entries with the original but has a ToMovePath of
    // its own.
    EXPECT_NE(copy.ToMovePath(), info.ToMovePath());
}

TEST(TileConvert, DirectionsGravitiesAndAngles) {
    EXPECT_EQ(TileConvert::ReverseDirection(TileDirection::None), TileDirection::Down);
    EXPECT_EQ(TileConvert::ReverseDirection(TileDirection::UpRight), TileDirection::DownLeft);
    struct Case {
        TileGravity gravity;
        TileDirection direction;
        int row, col;
    };
    // Directions are relative to gravity. When gravity pulls left, up is to the right, so (4, 4)
    // moves to (4, 5); when it pulls up, down-right turns into up-left, (3, 3). Without gravity
    // the cell stays where it is.
    for (const auto& c :
         {Case{TileGravity::Left, TileDirection::Up, 4, 5}, Case{TileGravity::Up, TileDirection::DownRight, 3, 3},
          Case{TileGravity::None, TileDirection::Down, 4, 4}}) {
        int row = 4;
        int col = 4;
        TileConvert::TransformTilePos(c.gravity, c.direction, row, col);
        EXPECT_EQ(TilePos(row, col), TilePos(c.row, c.col));
    }
    EXPECT_EQ(TileConvert::TransformGravity(TileGravity::Right, TileDirection::Left), TileGravity::Down);
    EXPECT_EQ(TileConvert::TransformGravity(TileGravity::Up, TileDirection::UpLeft), TileGravity::Up);
    TilePos a(2, 2);
    TilePos b(0, 5);
    // The signs of the differences decide, not the distance: two rows up and three columns right
    // still count as a diagonal.
    EXPECT_EQ(TileConvert::GetDirection(&a, &b), TileDirection::UpRight);
    int row = 1;
    int col = 2;
    TileConvert::RotateTilePos(RotateAngle::Angle90, row, col);
    EXPECT_EQ(TilePos(row, col), TilePos(2, -1));
}

TEST(CfgText, TolerantNumbers) {
    EXPECT_EQ(CfgText::IntValue(" 12 ", 0), 12);
    EXPECT_EQ(CfgText::IntValue("1,000", 0), 1000);
    EXPECT_EQ(CfgText::IntValue("3.0", 0), 3);
    // A fraction is not rounded: 3.5 gives the fallback 7, while 3.0 is a whole number and passes.
    // A value too large for an int, as below, gives the fallback too and is not clamped.
    EXPECT_EQ(CfgText::IntValue("3.5", 7), 7);
    EXPECT_EQ(CfgText::IntValue("1e3", 0), 1000);
    EXPECT_EQ(CfgText::IntValue("99999999999", -1), -1);
    EXPECT_EQ(CfgText::IntValue("", 9), 9);
    EXPECT_EQ(CfgText::FloatValue("-8.9", 0), -8.9f);
    EXPECT_TRUE(CfgText::BoolValue("TRUE"));
    EXPECT_FALSE(CfgText::BoolValue("yes"));
    EXPECT_EQ(CfgText::Split("a,,b", ",").size(), 3u);
}

// Items without a value are left out, and a second key separator ends the value.
TEST(CfgText, KeyValuePairs) {
    // An empty key is kept as long as a value follows, so callers have to deal with it themselves.
    // The # at the end adds no pair.
    auto pairs = CfgText::Pairs("1=2#bare#=5#3=4=9#", "#", "=");
    ASSERT_EQ(pairs.size(), 3u);
    EXPECT_EQ(pairs[0].key, "1");
    EXPECT_EQ(pairs[0].value, "2");
    EXPECT_EQ(pairs[1].key, "");
    EXPECT_EQ(pairs[1].value, "5");
    EXPECT_EQ(pairs[2].key, "3");
    EXPECT_EQ(pairs[2].value, "4");
    EXPECT_TRUE(CfgText::Pairs("", "#", "=").empty());
}

}  // namespace
}  // namespace lb

#include "data/config/GameCfg.h"
#include "puzzle/model/level/GameData.h"

namespace lb {
namespace {

TEST(GameData, RewardsByLevelKindAndTry) {
    GameCfg cfg;
    cfg.LevelCoinsNormal = 10;
    cfg.LevelCoinsHard = 20;
    cfg.LevelCoinsSuperHard = 30;
    cfg.LevelCoinsOneShot = 50;
    const GameCfg* tuning = &cfg;
    // Key 2 set to 1 makes the level hard, so the coins come from LevelCoinsHard. The second
    // argument of GameData marks the first try, which is worth 8 tulips against 1 later.
    auto hard = std::make_shared<LevelCfg>(150, R"({"2":1,"3":25,"6":"1=5"})", LevelType::Main);
    GameData first(std::make_shared<Level>(LevelType::Main, hard), true, tuning);
    EXPECT_EQ(first.Moves, 25);
    EXPECT_EQ(first.CoinReward().Count(), 20);
    EXPECT_EQ(first.StarReward().Count(), 1);
    ASSERT_TRUE(first.TulipReward());
    EXPECT_EQ(first.TulipReward()->Count(), 8);
    GameData later(std::make_shared<Level>(LevelType::Main, hard), false, tuning);
    EXPECT_EQ(later.TulipReward()->Count(), 1);

    auto bonus = std::make_shared<LevelCfg>(3, R"({"6":"26=1"})", LevelType::Main);
    GameData bonusGame(bonus, true, tuning);
    EXPECT_EQ(bonusGame.CoinReward().Count(), 0);
    EXPECT_FALSE(bonusGame.TulipReward());
    EXPECT_TRUE(bonusGame.Goal->GoalItems().empty());

    GameData oneShot(std::make_shared<Level>(LevelType::OneShot, hard), true, tuning);
    // The kind of level outranks its difficulty: the same hard configuration pays the one-shot 50
    // coins here.
    EXPECT_EQ(oneShot.StarReward().Count(), 3);
    EXPECT_EQ(oneShot.CoinReward().Count(), 50);

    // The -5 is added to the level's moves, 25 - 5 = 20, and 7 is the number shown to the player.
    // Coins are the normal 10 even though the configuration is hard.
    GameData treasure(std::make_shared<Level>(hard, 7, -5), true, tuning);
    EXPECT_EQ(treasure.CoinReward().Count(), 10);
    EXPECT_FALSE(treasure.TulipReward());
    EXPECT_EQ(treasure.Moves, 20);
    EXPECT_EQ(treasure.Level->DisplayLevelID(), 7);

    GameData magic(std::make_shared<Level>(hard, 2), true, tuning);
    magic.CheckCollection(true, false, 1, true);
    EXPECT_EQ(magic.CollectionType, 0);
    first.CheckCollection(true, false, 2, true);
    EXPECT_EQ(first.CollectionType, 2);
    first.Moves = 0;
    EXPECT_TRUE(first.IsOutOfMoves());
    first.LevelEndStatus = LevelEndStatus::Success;
    first.AddBonusCoins(4);
    first.UpdateTAEventLevel();
    // The event sums the level's coin reward and the bonus, 20 + 4 = 24, so it has to be updated
    // after the bonus coins are added.
    EXPECT_EQ(first.TAEventLevel->BonusCoins, 24);
    EXPECT_EQ(Level(LevelType::BrokenRoom, hard).TALevelType(), TALevelType::None);
}

}  // namespace
}  // namespace lb
