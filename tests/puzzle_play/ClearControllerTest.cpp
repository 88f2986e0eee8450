/*
 * Builds boards, feeds matching groups to a ClearController and checks what leaves the board,
 * when, and what the goal counts. A typical test fills a group by hand or through
 * CheckEffectMixing, notes the time, calls ClearMatchingGroup, advances time with Run and then
 * reads the calls the board recorded. A recorded call carries its time, its cell and an Extra
 * value whose meaning depends on the call's name. Checks placed before Run pin what happens inside
 * the call itself, while checks after it pin the delayed steps. Many tests end by asserting that
 * IsClearing is false, since a step that never ends would keep the controller busy.
 */
#include "ClearFixture.h"

namespace lb::test {
namespace {

TEST_F(ClearingTest, ThreeRedCountAtOnceFlyStaggeredAndLeaveAfterTheClearTime) {
    auto group = Group({Red(3, 1), Red(3, 2), Red(3, 3)});
    group->SorrMatchedElements();
    double start = Now();
    clear->ClearMatchingGroup(group);
    // The red goal starts at 15. Reading 12 before any Run shows that the count drops inside
    // ClearMatchingGroup, not when the icons land.
    EXPECT_EQ(RedGoal(), 12);
    EXPECT_TRUE(clear->IsClearing());
    Run(0.6f);

    auto flights = board->Calls("fly");
    ASSERT_EQ(flights.size(), 3u);
    for (size_t i = 0; i < flights.size(); ++i) {
        // The recorded Extra is the start delay of each icon: 0, 0.05 and 0.10 s for the three
        // pieces.
        EXPECT_NEAR(flights[i].Extra, 0.05f * i, 1e-5f);  // icons start 0.05 s apart
    }
    EXPECT_EQ(board->Calls("hide").size(), 3u);  // counted pieces hide, they do not shrink
    EXPECT_TRUE(board->Calls("shrink").empty());
    auto gone = board->Calls("gone");
    ASSERT_EQ(gone.size(), 3u);
    EXPECT_NEAR(gone[0].At - start, ClearController::kNormalClearSeconds, kSlack);
    EXPECT_EQ(board->Calls("refill").size(), 3u);
    EXPECT_EQ(page->GetElementAt(3, 2), nullptr);
    EXPECT_FALSE(clear->IsClearing());
    // Only asks that the board was told to check for settling at least once; the exact number is
    // left open.
    EXPECT_GT(board->settleChecks, 0);
}

// The row runs outward from the special, so a cell's hit time depends only on how many columns lie
// between them. The special leaves later, at a time of its own.
TEST_F(ClearingTest, RowSpecialHitsEachCellLaterByDistanceAndLeavesAfterItsAnimation) {
    auto row = Special(2, 0, EffectType::Row);  // at the left edge: the left run covers the centre only
    auto group = std::make_shared<MatchingGroup>();
    group->AddMatchingElement(row, MatchType::Normal, true);
    ASSERT_EQ(group->ExplodingElements.size(), 1u);
    double start = Now();
    clear->ClearMatchingGroup(group);
    Run(1.2f);

    // Keyed by column, so the size check below counts distinct columns: 1 to 6, without the
    // special's own column 0.
    std::map<int, double> shrinkAt;
    for (const Call& c : board->Calls("shrink")) {
        EXPECT_EQ(c.Row, 2);
        shrinkAt[c.Col] = c.At - start;
    }
    ASSERT_EQ(shrinkAt.size(), 6u);
    for (int k = 1; k <= 6; ++k) {
        // Column 1 shrinks at 0.03 + 0.035 = 0.065 s and column 6 at 0.03 + 0.21 = 0.24 s.
        EXPECT_NEAR(shrinkAt[k], 0.03 + 0.035 * k, kSlack) << "column " << k;
    }
    auto gone = board->Calls("gone");
    // The gone calls cover the whole row, so the special is picked out by its column, which no
    // other piece in this row shares.
    auto special = std::find_if(gone.begin(), gone.end(), [](const Call& c) { return c.Col == 0; });
    ASSERT_NE(special, gone.end());
    EXPECT_NEAR(special->At - start, 0.43, kSlack);
    EXPECT_FLOAT_EQ(special->Extra, 0.6f);
    EXPECT_FALSE(clear->IsClearing());
    EXPECT_EQ(page->GetElementAt(2, 0), nullptr);
}

// Runs the same row blast from (4,3) twice, once from a special and once as booster data without
// any special on the board. The cookie at (4,1) stands between the centre and (4,0).
TEST_F(ClearingTest, InterceptingElementStopsARunUnlessTheBlastIsABoosters) {
    for (bool booster : {false, true}) {
        Build({});
        auto cookie = ElementFactory::Create(std::make_shared<ElementCfg>("12#6=1", 4, 1));
        Place(cookie);
        ASSERT_TRUE(cookie->IsInterceptEffect());
        auto group = std::make_shared<MatchingGroup>();
        if (booster) {
            ExplodeData data(4, 3, MatchType::Effect);
            data.UseBooster = true;
            // The booster flag travels in the explode data, so this pass fills the group directly
            // instead of adding an exploding element.
            clear->CheckExplodeRowElements(*group, data);
        } else {
            group->AddExplodingElement(Special(4, 3, EffectType::Row), MatchType::Normal);
        }
        clear->ClearMatchingGroup(group);
        // Kept very short: the hit pieces must still stand on the board, because the checks below
        // read their status through GetElementAt.
        Run(0.03f);
        // The cookie is hit either way; the cell beyond it only by a booster's blast.
        EXPECT_NE(cookie->MatchStatus(), MatchStatus::None);
        // Compares two truth values: (4,0) must be untouched for the special and touched for the
        // booster.
        EXPECT_EQ(page->GetElementAt(4, 0)->MatchStatus() == MatchStatus::None, !booster) << booster;
        EXPECT_NE(page->GetElementAt(4, 6)->MatchStatus(), MatchStatus::None);  // the right run goes on
        Run(1.0f);
        EXPECT_FALSE(clear->IsClearing());
    }
}

// The number of bombs already going off decides the animation, so one group of five shows both
// kinds and the change between them.
TEST_F(ClearingTest, ManyBombsAtOnceUseTheLighterAnimationAndTheCounterReturnsToZero) {
    auto group = std::make_shared<MatchingGroup>();
    for (int c = 0; c < 5; ++c) {
        group->AddExplodingElement(Special(0, c, EffectType::Bomb), MatchType::Effect);
    }
    clear->ClearMatchingGroup(group);
    Run(0.05f);
    std::vector<bool> light;
    for (const Call& c : board->Calls("explode")) {
        light.push_back(c.Extra != 0.0f);
    }
    // Bombs one to three get the full animation with Extra 0; the fourth and fifth get the lighter
    // one.
    EXPECT_EQ(light, (std::vector<bool>{false, false, false, true, true}));
    EXPECT_EQ(clear->ExplodingBoomEffect(), 5);
    Run(0.5f);
    // The counter must fall back to zero, or later bombs would be given the lighter animation with
    // no others going off.
    EXPECT_EQ(clear->ExplodingBoomEffect(), 0);
}

TEST_F(ClearingTest, RainbowSwappedWithAColourTakesEveryPieceOfItWhenItExplodes) {
    // Grass under a target and under the rainbow, hay beside a target.
    Build({{0, "3|2:1#1,3,3,3,3,3,3"}, {2, "3|3:11#1,3,3,3,3,3,3"}, {5, "3,3,3,3|2:1#2,3,3,3"}});
    // Twelve reds: columns 0 to 5 of rows 0 and 1. Column 6 keeps the board's own pieces.
    for (int i = 0; i < 12; ++i) {
        Red(i / 6, i % 6);
    }
    auto rainbow = Special(5, 3, EffectType::Rainbow);
    // Set by hand in place of a swap, so the rainbow has its colour before it is added to the
    // group.
    rainbow->MatchInfo()->ExplodeColor = ElementColor::Red;
    auto group = std::make_shared<MatchingGroup>();
    group->AddExplodingElement(rainbow, MatchType::Effect);
    double start = Now();
    clear->ClearMatchingGroup(group);
    Run(2.0f);

    // 15 wanted less the 12 reds taken leaves 3.
    EXPECT_EQ(RedGoal(), 3);
    EXPECT_EQ(page->GetTileCover(0, 0), nullptr);
    EXPECT_EQ(page->GetTopCover(2, 0), nullptr);  // its targets hit what lies beside them, as a match does
    // The level-2 grass under it takes one hit as it goes off and one as it explodes.
    std::vector<double> under;
    for (const Call& c : board->Calls("cover")) {
        if (c.Row == 5 && c.Col == 3) {
            under.push_back(c.At - start);
        }
    }
    ASSERT_EQ(under.size(), 2u);
    // Targets clear after 0.04 s for each of the 12 plus a fixed 0.8 s, so 1.28 s. The rainbow's
    // second hit on its own grass falls at the same moment.
    EXPECT_NEAR(under[1], 0.04 * 12 + 0.8, kSlack);
    EXPECT_EQ(page->GetTileCover(5, 3), nullptr);
    auto hidden = board->Calls("hide");
    ASSERT_EQ(hidden.size(), 12u);
    for (const Call& c : hidden) {
        EXPECT_NEAR(c.At - start, 0.04 * 12 + 0.8, kSlack);
        EXPECT_LT(c.Row, 2);
    }
    EXPECT_EQ(board->Calls("beam").size(), 12u);
    // It launches its beams at once and goes off as its targets clear.
    auto launch = board->Calls("explode");
    ASSERT_EQ(launch.size(), 1u);
    EXPECT_NEAR(launch[0].At - start, 0.0, kSlack);
    std::vector<Call> explode;
    for (const Call& c : board->Calls("clip")) {
        // Clips are recorded under many possible names and cells, so both are checked to keep just
        // the rainbow's own explosion.
        if (c.Name == "Explode" && c.Row == 5 && c.Col == 3) {
            explode.push_back(c);
        }
    }
    ASSERT_EQ(explode.size(), 1u);
    EXPECT_NEAR(explode[0].At - start, 1.28, kSlack);
    EXPECT_FALSE(clear->IsClearing());
    EXPECT_EQ(page->GetElementAt(5, 3), nullptr);
}

// A rainbow set off without a partner colour counts the pieces still on their way to a cell: three idle red
// and three on their way outnumber five idle green, whatever way they move; a piece being swapped does not count.
TEST_F(ClearingTest, RainbowAloneCountsPiecesStillFallingWhenItChoosesItsColour) {
    const struct {
        MoveStatus moving;
        ElementColor taken;
    } cases[] = {
        {MoveStatus::Moving, ElementColor::Red},       {MoveStatus::Entering, ElementColor::Red},
        {MoveStatus::PortalEnter, ElementColor::Red},  {MoveStatus::PortalExit, ElementColor::Red},
        {MoveStatus::Exchanging, ElementColor::Green},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(static_cast<int>(k.moving));
        Build({});
        // Emptying the board first makes the colour counts exact: nothing but the pieces placed
        // below can be chosen.
        for (int r = 0; r < 7; ++r) {
            for (int c = 0; c < 7; ++c) {
                page->RemoveElement(page->GetElementAt(r, c));
            }
        }
        for (int c = 0; c < 5; ++c) {
            Place(ElementFactory::CreateNormal(6, c, ElementColor::Green));
        }
        // Each of three rows gets an idle red in column 0 and a red in the tested move state in
        // column 1. If both count, red wins 6 to 5; if only the idle ones do, green wins 5 to 3.
        for (int r = 1; r < 4; ++r) {
            Red(r, 0);
            Red(r, 1)->SetMoveStatus(k.moving);
        }
        auto rainbow = Special(0, 6, EffectType::Rainbow);
        auto group = std::make_shared<MatchingGroup>();
        group->AddExplodingElement(rainbow, MatchType::Effect);
        // Choosing the colour and gathering the targets happen in this call, so nothing has to be
        // cleared or timed here.
        clear->CheckEffectExploding(*group);
        EXPECT_EQ(rainbow->MatchInfo()->ExplodeColor, k.taken);
        // The target list must agree with the count: a moving red that helped to choose the colour
        // is also taken, giving 6, while green gives 5.
        EXPECT_EQ(rainbow->MatchInfo()->ExplodedElements.size(), k.taken == ElementColor::Red ? 6u : 5u);
    }
}

// Super-rainbow boards: red on rows 0-1 (14), green on row 2 and the left of row 3 (10), the rest in three
// colours of at most 8; the rainbow stands at (3,3).
class SuperRainbowTest : public ClearingTest {
  protected:
    // Tests call this again for each case to start from a fresh board and an empty record of
    // calls. It relies on Build to supply a new controller as well, since one test resets the old
    // one at the end of a case.
    void SetUp() override {
        Build({});
        data->IsSuperRainbowActivated = true;
        int other = 0;
        for (int r = 0; r < 7; ++r) {
            for (int c = 0; c < 7; ++c) {
                // The 25 cells that are neither red nor green cycle through three colours, giving
                // 9, 8 and 8. The first of them is (3,3), so the rainbow placed there later brings
                // the 9 down to 8, below green's 10.
                ElementColor colour = IsRed(r, c)     ? ElementColor::Red
                                      : IsGreen(r, c) ? ElementColor::Green
                                                      : static_cast<ElementColor>(3 + other++ % 3);
                Place(ElementFactory::CreateNormal(r, c, colour));
            }
        }
    }
    // The unused column keeps the signature equal to that of IsGreen, so either can be passed to
    // ExpectBeams as a function pointer.
    static bool IsRed(int r, int) { return r < 2; }
    // Seven cells of row 2 and three of row 3 make the 10 greens.
    static bool IsGreen(int r, int c) { return r == 2 || (r == 3 && c < 3); }
    // Beams leave 0.04 s apart from 0.2 s, the first colour's first; the second colour's half a second later.
    void ExpectBeams(double start, size_t firstCount, size_t secondCount, bool (*inFirst)(int, int)) {
        // Checks a time window per colour, not the order of cells within it. The total is asserted
        // first, so a missing or extra beam ends the helper before the windows are read.
        auto beams = board->Calls("beam");
        ASSERT_EQ(beams.size(), firstCount + secondCount);
        for (const Call& c : beams) {
            const bool first = inFirst(c.Row, c.Col);
            // With 14 first and 10 second, the first colour's window is 0.2 to 0.72 s and the
            // second's 0.2 + 0.56 + 0.5 = 1.26 s to 1.62 s.
            const double earliest = first ? 0.2 : 0.2 + 0.04 * firstCount + 0.5;
            const double latest =
                first ? 0.2 + 0.04 * (firstCount - 1) : 0.2 + 0.04 * (firstCount + secondCount - 1) + 0.5;
            EXPECT_GE(c.At - start, earliest - kSlack) << c.Row << "," << c.Col;
            EXPECT_LE(c.At - start, latest + kSlack) << c.Row << "," << c.Col;
        }
    }
};

TEST_F(SuperRainbowTest, RainbowAloneTakesTwoColoursAndWaitsHalfASecondForTheSecond) {
    struct Case {
        const char* name;
        // Random stands for no partner, which leaves the choice of the first colour to the
        // controller.
        ElementColor swappedWith;
        bool oneColour;
        bool firstIsRed;
    };
    const Case cases[] = {
        {"hit, no partner: the two most frequent colours", ElementColor::Random, false, true},
        {"swapped with green: green, then the most frequent", ElementColor::Green, false, false},
        {"a board of one colour: no second colour, no extra time", ElementColor::Random, true, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        SetUp();
        if (k.oneColour) {
            // Covers all 49 cells with red; the rainbow then takes (3,3), which leaves the 48
            // counted below.
            for (int i = 0; i < 49; ++i) {
                Red(i / 7, i % 7);
            }
        }
        auto rainbow = Special(3, 3, EffectType::Rainbow);
        rainbow->MatchInfo()->ExplodeColor = k.swappedWith;
        auto group = std::make_shared<MatchingGroup>();
        group->AddExplodingElement(rainbow, MatchType::Effect);
        const size_t reds = k.oneColour ? 48 : 14;
        const size_t greens = k.oneColour ? 0 : 10;
        const size_t firstCount = k.firstIsRed ? reds : greens;
        // Two colours give 0.8 + 0.04 * 24 + 0.5 = 2.26 s. One colour gives 0.8 + 0.04 * 48 = 2.72
        // s, because the extra half second belongs to the second colour alone.
        const float clearAt = 0.8f + 0.04f * static_cast<float>(reds + greens) + (k.oneColour ? 0.0f : 0.5f);
        double start = Now();
        clear->ClearMatchingGroup(group);
        Run(clearAt + 0.6f);

        // All go together, with the rainbow: those for the goal fly, the others shrink.
        auto gone = board->Calls("hide");
        // Both lists are joined because the goal takes only 15 reds: how a piece leaves depends on
        // the goal, but when it leaves must not.
        for (const Call& c : board->Calls("shrink")) {
            gone.push_back(c);
        }
        EXPECT_EQ(gone.size(), reds + greens);
        for (const Call& c : gone) {
            EXPECT_TRUE(IsRed(c.Row, c.Col) || IsGreen(c.Row, c.Col) || k.oneColour) << c.Row << "," << c.Col;
            EXPECT_NEAR(c.At - start, clearAt, kSlack);
        }
        // The plus turns the lambda into a plain function pointer, so that all branches of the
        // conditional have one type.
        ExpectBeams(start, firstCount, reds + greens - firstCount,
                    k.oneColour    ? +[](int, int) { return true; }
                    : k.firstIsRed ? &IsRed
                                   : &IsGreen);
        EXPECT_FALSE(clear->IsClearing());
        EXPECT_EQ(page->GetElementAt(3, 3), nullptr);
    }
}

// The mix is planned by CheckEffectMixing and carried out by ClearMatchingGroup, so the colour,
// delays and target list are checked between the two calls.
TEST_F(SuperRainbowTest, RainbowWithASpecialTurnsTwoColoursTheSecondHalfASecondLater) {
    struct Case {
        const char* name;
        EffectType partner;
    };
    for (const Case& k :
         {Case{"row", EffectType::Row}, Case{"bomb", EffectType::Bomb}, Case{"plane", EffectType::Single}}) {
        SCOPED_TRACE(k.name);
        SetUp();
        auto locked = page->GetElementAt(3, 0);  // green, hit rather than turned, and not counted
        locked->SetLockType(LockType::Ice);
        locked->SetLockLevel(2);
        auto rainbow = Special(3, 3, EffectType::Rainbow);
        auto partner = Special(3, 4, k.partner);
        auto group = std::make_shared<MatchingGroup>();
        clear->CheckEffectMixing(*group, partner, rainbow);
        EXPECT_EQ(rainbow->MatchInfo()->ExplodeColor, ElementColor::Red);
        // All 24 targets count towards the delay, the locked one too: 0.8 + 0.96 + 0.5 = 2.26 s.
        // The rainbow and its partner must share it to leave together.
        const float clearAt = 0.8f + 0.04f * 24 + 0.5f;
        EXPECT_NEAR(rainbow->MatchInfo()->ClearDelayTime, clearAt, 1e-4);
        EXPECT_NEAR(partner->MatchInfo()->ClearDelayTime, clearAt, 1e-4);
        EXPECT_EQ(rainbow->MatchInfo()->ExplodedElements.size(), 24u);
        // The locked green comes after all fourteen reds, half a second later.
        EXPECT_GE(locked->MatchInfo()->MatchDelayTime, 0.6f + 0.04f * 14 + 0.5f - 1e-4f);
        // The locked piece may hold any place among the ten greens, numbers 14 to 23 in the
        // sequence, so its delay lies between 1.66 and 2.02 s.
        EXPECT_LE(locked->MatchInfo()->MatchDelayTime, 0.6f + 0.04f * 23 + 0.5f + 1e-4f);
        double start = Now();
        clear->ClearMatchingGroup(group);
        Run(clearAt + 0.1f);

        ExpectBeams(start, 14, 10, &IsRed);
        auto delayed = board->Calls("delayed");
        // 24 targets less the locked one, which is hit and stays what it is.
        EXPECT_EQ(delayed.size(), 23u);
        for (const Call& c : delayed) {
            ElementDataPtr now = page->GetElementAt(c.Row, c.Col);
            // An assertion rather than an expectation, so that an empty cell ends the test instead
            // of being dereferenced.
            ASSERT_TRUE(now && now->IsEffect());
            EXPECT_TRUE(IsRed(c.Row, c.Col) || IsGreen(c.Row, c.Col));
        }
        EXPECT_EQ(locked->LockLevel(), 1);
        // The controller goes while turned specials still stand on the board. The next case must
        // call SetUp before it touches clear again.
        clear.reset();  // leaving the level mid-effect
    }
}

TEST_F(ClearingTest, TwoBombsSwappedBlastSevenBySevenAfterTheirReadyTime) {
    auto a = Special(3, 3, EffectType::Bomb);
    auto b = Special(3, 4, EffectType::Bomb);
    auto group = std::make_shared<MatchingGroup>();
    // The first special passed gives the centre, here (3,3). Its blast then fits the 7 x 7 board
    // exactly; around (3,4) it would lose a column at the edge.
    clear->CheckEffectMixing(*group, a, b);
    double start = Now();
    clear->ClearMatchingGroup(group);
    Run(1.7f);

    auto shrink = board->Calls("shrink");
    // Every cell of the board shrinks except the two that hold the bombs.
    EXPECT_EQ(shrink.size(), 7u * 7u - 2u);
    for (const Call& c : shrink) {
        EXPECT_NEAR(c.At - start, 1.05, kSlack);
    }
    auto shake = board->Calls("shake");
    ASSERT_EQ(shake.size(), 1u);
    // For a shake the Row field carries the kind of shake, not a cell.
    EXPECT_EQ(shake[0].Row, static_cast<int>(BoardShake::Violent));
    EXPECT_FLOAT_EQ(shake[0].Extra, 1.0f);
    auto gone = board->Calls("gone");
    for (const ElementDataPtr& bomb : {a, b}) {
        // Looked up by cell, because the order in which the pieces leave is not part of what is
        // tested.
        auto it = std::find_if(gone.begin(), gone.end(),
                               [&](const Call& c) { return c.Row == bomb->Row() && c.Col == bomb->Col(); });
        ASSERT_NE(it, gone.end());
        EXPECT_NEAR(it->At - start, 1.5, kSlack);
    }
    EXPECT_FALSE(clear->IsClearing());
}

TEST_F(ClearingTest, RainbowWithALineSpecialTurnsThePiecesIntoLineSpecialsThatWaitForIt) {
    // Three rows of six give 18 reds that can turn. The locked one added below makes a nineteenth
    // of the colour.
    for (int c = 0; c < 6; ++c) {
        Red(0, c);
        Red(5, c);
        Red(6, c);
    }
    auto locked = Red(1, 0);
    locked->SetLockType(LockType::Ice);
    locked->SetLockLevel(2);
    auto rainbow = Special(3, 3, EffectType::Rainbow);
    auto row = Special(3, 4, EffectType::Row);
    auto group = std::make_shared<MatchingGroup>();
    clear->CheckEffectMixing(*group, row, rainbow);
    EXPECT_TRUE(rainbow->MatchInfo()->IsMainMixedEffect);
    EXPECT_EQ(rainbow->MatchInfo()->ExplodeColor, ElementColor::Red);
    clear->ClearMatchingGroup(group);
    // Still the full 15 after the call, unlike a plain match, which counts at once.
    EXPECT_EQ(RedGoal(), 15);  // the tinted pieces count when they turn
    Run(0.8f + 0.04f * 18 + 0.1f);

    // Eighteen pieces turn but the goal wants 15, so the count stops at zero.
    EXPECT_EQ(RedGoal(), 0);
    auto delayed = board->Calls("delayed");
    ASSERT_EQ(delayed.size(), 18u);
    for (const Call& c : delayed) {
        ElementDataPtr now = page->GetElementAt(c.Row, c.Col);
        // Either direction is accepted, since the test does not fix which one a piece gets.
        ASSERT_TRUE(now && (now->IsEffectRow() || now->IsEffectCol()));
        // This status holds a turned piece back from going off until the rainbow is done.
        EXPECT_EQ(now->MatchStatus(), MatchStatus::DelayExplode);
    }
    EXPECT_EQ(locked->LockLevel(), 1);  // a locked piece of the colour is hit, not turned
    Run(0.5f);
    EXPECT_EQ(page->GetElementAt(3, 3), nullptr);
    EXPECT_FALSE(clear->IsClearing());
}

TEST_F(ClearingTest, RainbowWithASpecialOnABoardWithNothingToTurnGoesOffAtOnce) {
    for (int r = 0; r < 7; ++r) {
        for (int c = 0; c < 7; ++c) {
            page->RemoveElement(page->GetElementAt(r, c));
        }
    }
    auto rainbow = Special(3, 3, EffectType::Rainbow);
    auto bomb = Special(3, 4, EffectType::Bomb);
    auto group = std::make_shared<MatchingGroup>();
    clear->CheckEffectMixing(*group, bomb, rainbow);
    EXPECT_TRUE(rainbow->MatchInfo()->ExplodedElements.empty());
    // With no targets the fixed 0.8 s is dropped along with the 0.04 s per target, so neither
    // special waits.
    EXPECT_FLOAT_EQ(rainbow->MatchInfo()->ClearDelayTime, 0.0f);
    EXPECT_FLOAT_EQ(bomb->MatchInfo()->ClearDelayTime, 0.0f);
    double start = Now();
    clear->ClearMatchingGroup(group);
    Run(1.0f);
    auto explode = board->Calls("explode");
    ASSERT_EQ(explode.size(), 1u);
    EXPECT_NEAR(explode[0].At - start, 0.0, kSlack);
    for (const Call& c : board->Calls("gone")) {
        // Told apart by column: the bomb stood in column 4, the rainbow in column 3.
        EXPECT_NEAR(c.At - start, c.Col == 4 ? 0.0 : 0.3, kSlack);  // the bomb with it, the rainbow after its clip
    }
    EXPECT_EQ(board->Calls("gone").size(), 2u);
    EXPECT_FALSE(clear->IsClearing());
}

// Level-2 grass under the bomb, under a red piece the rainbow turns and level-1 grass under the rainbow: only
// the rainbow's own is hit; the turned piece's grass waits for the blast of the bomb it becomes.
TEST_F(ClearingTest, RainbowWithASpecialHitsOnlyTheCoverUnderTheRainbow) {
    Build({{0, "3|2:1#2,3|2:1#1,3,3,3,3,3"}, {6, "3|2:1#2,3,3,3,3,3,3"}});
    // Rows 4 to 6 filled with red give 21 targets, which makes red the most frequent colour.
    for (int r = 4; r < 7; ++r) {
        for (int c = 0; c < 7; ++c) {
            Red(r, c);
        }
    }
    auto bomb = Special(0, 0, EffectType::Bomb);
    auto rainbow = Special(0, 1, EffectType::Rainbow);
    auto group = std::make_shared<MatchingGroup>();
    clear->CheckEffectMixing(*group, bomb, rainbow);
    ASSERT_EQ(rainbow->MatchInfo()->ExplodeColor, ElementColor::Red);
    double start = Now();
    clear->ClearMatchingGroup(group);
    Run(0.8f + 0.04f * 21 + 1.0f);

    std::map<std::pair<int, int>, std::vector<double>> hits;
    for (const Call& c : board->Calls("cover")) {
        hits[{c.Row, c.Col}].push_back(c.At - start);
    }
    // Must come before the lookup below, because indexing a map adds an empty entry for a cell
    // that was never hit.
    ASSERT_EQ(hits.size(), 1u);
    const std::vector<double>& underRainbow = hits[{0, 1}];
    ASSERT_EQ(underRainbow.size(), 1u);
    // 0.8 + 0.04 * 21 = 1.64 s, the moment the rainbow clears.
    EXPECT_NEAR(underRainbow[0], 0.8 + 0.04 * 21, kSlack);
    // The bomb's own cell and that of one turned red. Both must keep level 2, as a single hit
    // would already lower it.
    for (auto [row, col] : {std::pair{0, 0}, std::pair{6, 0}}) {
        ASSERT_NE(page->GetTileCover(row, col), nullptr);
        EXPECT_EQ(page->GetTileCover(row, col)->CoverLevel(), TileCoverLevel::Lv2) << row << "," << col;
    }
    EXPECT_EQ(board->Calls("delayed").size(), 21u);
}

// A mix's area hits what lies on, over and between its cells: grass everywhere, hay on (2,2), an Up wall on (3,3).
TEST_F(ClearingTest, MixesHitTheCoversHayAndWallsOfTheirArea) {
    struct Case {
        const char* name;
        EffectType dragged;  // stands at (3,3)
        EffectType onto;     // stands at (3,4), the centre
        // Two rainbows reach all 49 cells less the one under the hay. Two planes take the 3 x 3
        // around (3,4), which includes the wall's cell (3,3) but not the hay in column 2. The
        // rainbow and bomb hit just the rainbow's own cell.
        size_t covers;       // grass cells the area hits
        bool hay;
        bool wall;
    };
    const Case cases[] = {
        {"two rainbows", EffectType::Rainbow, EffectType::Rainbow, 48, true, true},  // not the grass under the hay
        {"two planes", EffectType::Single, EffectType::Single, 9, false, true},
        {"a plane and a row", EffectType::Single, EffectType::Row, 5, false, false},
        {"a rainbow and a bomb", EffectType::Rainbow, EffectType::Bomb, 1, false, false},
    };
    const std::string grass = "3|2:1#1,3|2:1#1,3|2:1#1,3|2:1#1,3|2:1#1,3|2:1#1,3|2:1#1";
    std::map<int, std::string> rows;
    for (int r = 0; r < 7; ++r) {
        rows[r] = grass;
    }
    rows[2] = "3|2:1#1,3|2:1#1,3|2:1#1|3:11#1,3|2:1#1,3|2:1#1,3|2:1#1,3|2:1#1";
    rows[3] = "3|2:1#1,3|2:1#1,3|2:1#1,3|2:1#1|4:1#1#1,3|2:1#1,3|2:1#1,3|2:1#1";
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Build(rows);
        auto dragged = Special(3, 3, k.dragged);
        auto onto = Special(3, 4, k.onto);
        auto group = std::make_shared<MatchingGroup>();
        clear->CheckEffectMixing(*group, onto, dragged);
        // The group already lists what the mix will hit, before any clearing, so the plan is
        // checked apart from its effect.
        EXPECT_EQ(group->MatchedTileCovers.size(), k.covers);
        EXPECT_EQ(group->MatchedTopCovers.size(), k.hay ? 1u : 0u);
        EXPECT_EQ(group->MatchedTileWalls.size(), k.wall ? 1u : 0u);
        // The cells are copied now and looked up again after the run, to show that each planned
        // cover really went.
        std::vector<std::pair<int, int>> hit;
        for (const auto& cover : group->MatchedTileCovers) {
            hit.emplace_back(cover->Row(), cover->Col());
        }
        clear->ClearMatchingGroup(group);
        Run(4.0f);
        for (auto [row, col] : hit) {
            EXPECT_EQ(page->GetTileCover(row, col), nullptr) << row << "," << col;
        }
        if (k.hay) {
            EXPECT_EQ(page->GetTopCover(2, 2), nullptr);
        }
        // Holds both ways: the wall is gone where the case hits it and still stands where it does
        // not.
        EXPECT_EQ(page->GetTileWall(3, 3, TileDirection::Up) == nullptr, k.wall);
        EXPECT_FALSE(clear->IsClearing());
    }
}

// Carpet lies only at (3,3), under the dragged special, so carpet found elsewhere was carried
// there by the mix.
TEST_F(ClearingTest, MixesCarryCarpetFromTheDraggedSpecialOverTheirArea) {
    for (EffectType kind : {EffectType::Bomb, EffectType::Single}) {
        SCOPED_TRACE(static_cast<int>(kind));
        Build({{3, "3,3,3,3|2:2#1,3,3,3"}});
        auto dragged = Special(3, 3, kind);
        auto onto = Special(3, 4, kind);
        auto group = std::make_shared<MatchingGroup>();
        clear->CheckEffectMixing(*group, onto, dragged);
        clear->ClearMatchingGroup(group);
        Run(4.0f);
        EXPECT_TRUE(page->IsCoveredCarpet(3, 4));  // the cell dragged onto
        EXPECT_TRUE(page->IsCoveredCarpet(2, 5));  // in the area of either mix
        EXPECT_FALSE(clear->IsClearing());
    }
}

// A line and a bomb: the three columns are swept before the three rows, so a cell on both takes the column's time.
TEST_F(ClearingTest, LineAndBombSweepTheirColumnsFirst) {
    auto dragged = Special(3, 3, EffectType::Bomb);
    auto onto = Special(3, 4, EffectType::Row);
    auto group = std::make_shared<MatchingGroup>();
    // The delays are set while the mix is planned, so no clearing is needed to read them. With the
    // centre at (3,4), the sweep takes columns 3 to 5 and rows 2 to 4.
    clear->CheckEffectMixing(*group, onto, dragged);
    EXPECT_NEAR(page->GetElementAt(2, 4)->MatchInfo()->MatchDelayTime, 0.7f + 0.035f, 1e-5f);      // column 4, one away
    // This cell is also one step from the centre of row 3, which would give 0.735 s. Getting 0.7 s
    // shows that the column's time was kept.
    EXPECT_NEAR(page->GetElementAt(3, 5)->MatchInfo()->MatchDelayTime, 0.7f, 1e-5f);               // column 5's centre
    EXPECT_NEAR(page->GetElementAt(2, 0)->MatchInfo()->MatchDelayTime, 0.7f + 4 * 0.035f, 1e-5f);  // row 2 only
}

TEST_F(ClearingTest, LayeredObstaclesLoseALayerPerHitAndGoWithTheLast) {
    data->Goal->Init(std::make_shared<GoalCfg>("7=1#9=1"));
    auto book = Place(ElementFactory::Create(std::make_shared<ElementCfg>("2#6=2", 2, 2)));
    auto ring = Place(ElementFactory::Create(std::make_shared<ElementCfg>("4#6=1", 4, 4)));
    // Makes a group of its own for each hit, with a delay of 0.1 s that the times below build on.
    auto hit = [&](const ElementDataPtr& e) {
        auto group = std::make_shared<MatchingGroup>();
        group->AddMatchedElement(e, MatchType::Normal);
        e->MatchInfo()->MatchDelayTime = 0.1f;
        clear->ClearMatchingGroup(group);
    };
    double start = Now();
    hit(book);
    hit(ring);
    // Read straight after the hit. The book has two layers, so only the hit that takes the last
    // one may count.
    EXPECT_EQ(data->Goal->GetGoalItem(GoalType::Book)->Count(), 1);  // not on a middle layer
    Run(0.3f);
    EXPECT_EQ(static_cast<int>(book->ElementLevel()), 1);
    // At 0.3 s the layer is gone, but the book is still busy until 0.4 s and should not yet be
    // back to idle.
    EXPECT_EQ(book->MatchStatus(), MatchStatus::Actioning);
    Run(0.2f);
    EXPECT_EQ(book->MatchStatus(), MatchStatus::None);  // released at 0.1 + 0 + 0.3 s
    EXPECT_EQ(page->GetElementAt(2, 2), book);
    EXPECT_TRUE(board->Calls("hide").empty());

    hit(book);
    // On the last layer the goal counts inside the call, ahead of the 0.1 s delay and the removal.
    EXPECT_EQ(data->Goal->GetGoalItem(GoalType::Book)->Count(), 0);
    Run(0.6f);
    EXPECT_EQ(page->GetElementAt(2, 2), nullptr);
    EXPECT_EQ(page->GetElementAt(4, 4), nullptr);
    EXPECT_EQ(data->Goal->GetGoalItem(GoalType::Ring)->Count(), 0);
    auto flights = board->Calls("fly");
    // One icon each for the book and the ring; the book's first hit sends none.
    ASSERT_EQ(flights.size(), 2u);
    EXPECT_NEAR(flights[0].At - start, 0.1, kSlack);  // the ring's icon, at its hit
    EXPECT_FALSE(clear->IsClearing());
}

TEST_F(ClearingTest, LightingTheLastCandleOfAColourClearsThemAll) {
    data->Goal->Init(std::make_shared<GoalCfg>("23=2"));
    auto lit = Place(ElementFactory::Create(std::make_shared<ElementCfg>("20#4=1#6=2", 0, 0)));
    auto unlit = Place(ElementFactory::Create(std::make_shared<ElementCfg>("20#4=1#6=1", 6, 6)));
    auto yellow = Place(ElementFactory::Create(std::make_shared<ElementCfg>("20#4=3#6=1", 3, 3)));
    ASSERT_EQ(lit->ElementColor(), ElementColor::Red);
    auto group = std::make_shared<MatchingGroup>();
    // Only the unlit candle is hit. The lit one is not in the group and must still go, because no
    // red candle is left unlit.
    group->AddMatchedElement(unlit, MatchType::Normal);
    double start = Now();
    clear->ClearMatchingGroup(group);
    Run(0.45f);
    // The two checks at 0.45 and 0.55 s enclose the moment at which both candles are counted
    // together.
    EXPECT_EQ(data->Goal->GetGoalItem(GoalType::Candle)->Count(), 2);
    Run(0.1f);
    EXPECT_EQ(data->Goal->GetGoalItem(GoalType::Candle)->Count(), 0);
    Run(0.4f);
    auto gone = board->Calls("gone");
    ASSERT_EQ(gone.size(), 2u);
    EXPECT_NEAR(gone[0].At - start, 0.8, kSlack);
    EXPECT_EQ(page->GetElementAt(3, 3), yellow);  // another colour waits for its own
    EXPECT_FALSE(clear->IsClearing());
}

TEST_F(ClearingTest, CoinsPayOnlyOnABonusLevelAndVanish) {
    for (const char* goals : {"1=3", "26=5"}) {
        Build({});
        data->Goal->Init(std::make_shared<GoalCfg>(goals));
        auto coins = Place(ElementFactory::Create(std::make_shared<ElementCfg>("24", 1, 1)));
        auto group = std::make_shared<MatchingGroup>();
        group->AddMatchedElement(coins, MatchType::Normal);
        clear->ClearMatchingGroup(group);
        Run(0.4f);
        // The bonus goal must pay exactly once and the plain goal not at all, while the check
        // below wants the coins gone in both cases.
        EXPECT_EQ(board->Calls("coins").size(), std::string(goals) == "26=5" ? 1u : 0u) << goals;
        EXPECT_EQ(page->GetElementAt(1, 1), nullptr);
    }
}

TEST_F(ClearingTest, LocksLoseOneLevelPerHitAndClearAllFreesAndClearsThePiece) {
    auto rope = Red(5, 5);
    rope->SetLockType(LockType::Rope_2);
    rope->SetLockLevel(2);
    clear->ClearMatchingGroup(Group({rope}));
    Run(0.4f);
    ASSERT_EQ(board->Calls("lock").size(), 1u);
    EXPECT_EQ(board->Calls("lock")[0].Extra, 2.0f);  // the double rope shows kind 2 and keeps one rope
    EXPECT_EQ(rope->LockLevel(), 1);
    EXPECT_EQ(rope->MatchStatus(), MatchStatus::None);
    EXPECT_EQ(page->GetElementAt(5, 5), rope);
    // The count stays at 15 through the second rope hit too, as the later check for 14 after the
    // ice piece shows.
    EXPECT_EQ(RedGoal(), 15);  // a lock hit counts for nothing

    clear->ClearMatchingGroup(Group({rope}));
    Run(0.4f);
    EXPECT_EQ(board->Calls("lock")[1].Extra, 1.0f);
    EXPECT_FALSE(rope->IsLocked());

    auto ice = Red(6, 6);
    ice->SetLockType(LockType::Ice);
    ice->SetLockLevel(1);
    // The page keeps its own count of ice locks. Since the lock was put on by hand, the count is
    // raised by hand as well.
    page->AddSpecialElement(SpecialElementType::IceLock);
    // With this set, one clear takes both the lock and the piece, where a rope hit took one level
    // and left the piece in place.
    ice->ClearAll = true;
    clear->ClearMatchingGroup(Group({ice}));
    EXPECT_EQ(page->GetSpecialElementCount(SpecialElementType::IceLock), 0);  // at once with clear-all
    EXPECT_EQ(RedGoal(), 14);
    Run(0.4f);
    EXPECT_EQ(page->GetElementAt(6, 6), nullptr);
    EXPECT_FALSE(clear->IsClearing());
}

TEST_F(ClearingTest, ToasterWithoutItsGoalGoesBackToIdle) {
    auto toaster = ElementFactory::Create(std::make_shared<ElementCfg>("3", 1, 1));
    Place(toaster);
    auto group = std::make_shared<MatchingGroup>();
    group->AddMatchedElement(toaster, MatchType::Normal);
    clear->ClearMatchingGroup(group);
    // Checked before any Run: without a goal for it, the toaster must not be left busy by the
    // call, and it stays on the board.
    EXPECT_EQ(toaster->MatchStatus(), MatchStatus::None);
    Run(0.5f);
    EXPECT_EQ(page->GetElementAt(1, 1), toaster);
}

TEST_F(ClearingTest, FiveInALineGrowIntoASpecialThatCountsOnlyWhatTheGoalStillNeeds) {
    data->Goal->CollectGoal(GoalType::Normal_1, 13);  // 2 to go
    std::vector<ElementDataPtr> line;
    for (int c = 1; c <= 5; ++c) {
        line.push_back(Red(4, c));
    }
    auto group = Group(line);
    // The middle piece at (4,3) carries the merge: it names the special to make and lists the
    // other four, and each of those is given its cell to move to.
    MatchInfo& first = *line[2]->MatchInfo();
    first.CombineEffectType = EffectType::Rainbow;
    for (const auto& e : line) {
        if (e != line[2]) {
            first.CombineEffectElements.push_back(e);
            e->MatchInfo()->SetCombineEffectPos(4, 3);
        }
    }
    double start = Now();
    clear->ClearMatchingGroup(group);
    // All five pieces are red, but the goal needs two, so it stops at zero and only two icons fly
    // below.
    EXPECT_EQ(RedGoal(), 0);
    // The special already stands in the cell when the call returns. It stays busy while it grows,
    // which keeps it out of play until then.
    ElementDataPtr special = page->GetElementAt(4, 3);
    ASSERT_TRUE(special && special->IsEffectRainbow());
    EXPECT_EQ(special->MatchStatus(), MatchStatus::Actioning);
    Run(0.5f);
    auto flights = board->Calls("fly");
    ASSERT_EQ(flights.size(), 2u);
    EXPECT_NEAR(flights[0].At - start, 0.05, kSlack);
    EXPECT_NEAR(flights[1].At - start, 0.10, kSlack);
    EXPECT_EQ(board->Calls("special")[0].Extra, ClearController::kCombineGrowDelay);
    auto gone = board->Calls("gone");
    // Only the four merging pieces are reported gone; the middle one gave its cell to the special.
    ASSERT_EQ(gone.size(), 4u);
    EXPECT_NEAR(gone[0].At - start, 0.3, kSlack);
    EXPECT_EQ(special->MatchStatus(), MatchStatus::None);
    EXPECT_EQ(page->GetElementAt(4, 3), special);  // the merging pieces leave the special's cell alone
    EXPECT_EQ(page->GetElementAt(4, 1), nullptr);
    EXPECT_FALSE(clear->IsClearing());
}

TEST_F(ClearingTest, LeavingTheBoardMidClearEndsEveryStep) {
    clear->ClearMatchingGroup(Group({Red(0, 0), Red(0, 1), Red(0, 2)}));
    // Destroyed straight after the call, while the hide and removal steps are still pending. None
    // of them may run once their owner is gone.
    owner.Destroy();
    Run(1.0f);
    EXPECT_TRUE(board->Calls("gone").empty());
    EXPECT_TRUE(board->Calls("hide").empty());
}

TEST_F(ClearingTest, BusyRegistrationIsByCellAndIgnoresPiecesClearedBySpecials) {
    auto piece = Red(1, 1);
    clear->AddActioningElements(piece);
    // Adding the same piece twice must leave one entry: a single removal below makes the
    // controller idle again, which a plain counter would not.
    clear->AddActioningElements(piece);
    EXPECT_TRUE(clear->IsClearing());
    clear->RemoveActioningElements(piece);
    EXPECT_FALSE(clear->IsClearing());
    // A piece with this mark is never registered, so it needs no matching removal.
    piece->ClearBySpecial = true;
    clear->AddActioningElements(piece);
    EXPECT_FALSE(clear->IsClearing());
}

}  // namespace
}  // namespace lb::test
