/*
 * Puts elements, written as cell text, on a fixture board, hits them, runs simulated time and then
 * checks the page, the goal counts and the calls that the fake board logged. Kind places an
 * element, Hit or ClearMatchingGroup starts the clearing, and Run lets its delayed steps happen.
 * Where timing matters, a test takes Now before the hit and subtracts it from a logged At, so the
 * numbers compared are delays from that hit. Some kinds stop halfway without keeping the board
 * busy and go on after CheckWaitingWork. Most tests end with IsClearing false, which shows that no
 * started work was left open.
 */
#include <functional>
#include <set>

#include "ClearFixture.h"
#include "framework/sound/SoundManager.h"
#include "puzzle/model/elements/kinds/ChargingElements.h"
#include "puzzle/model/elements/kinds/CollectingElements.h"
#include "puzzle/model/elements/kinds/ReleasingElements.h"
#include "puzzle/model/level/GameData.h"

namespace lb::test {
namespace {

TEST_F(KindsTest, FireTruckChargesOnOneHitAndFiresItsLineOnTheNextUpToACookie) {
    auto truck = Kind("11#8=8", 2, 0);  // faces right
    Kind("12#6=1", 2, 4);               // a cookie stops the water
    Hit(truck);
    Run(1.0f);
    EXPECT_TRUE(board->Calls("shrink").empty());  // charging hits nothing
    // Fatal on purpose: if the truck is not charged, the second hit would merely charge it and the
    // times below would mean nothing.
    ASSERT_TRUE(dynamic_cast<ElementFireTruck&>(*truck).IsReady);

    double start = Now();
    Hit(truck);
    Run(1.5f);
    // Keyed by column, so the size counts distinct columns. A column without a hit reads as 0.0
    // through operator[] in the loop below and misses its expected time.
    std::map<int, double> at;
    for (const Call& c : board->Calls("shrink")) {
        at[c.Col] = c.At - start;
    }
    ASSERT_EQ(at.size(), 3u);  // columns 1 to 3; the cookie takes the rest
    for (int k = 1; k <= 3; ++k) {
        EXPECT_NEAR(at[k], 0.15 + 0.035 * k, kSlack) << k;
    }
    // The water splashes along the line in step with its hits, up to the cookie and no further.
    std::map<int, double> water;
    for (const Call& c : board->Calls("animation")) {
        if (c.Name == "FireTruckWater" && c.Row == 2) {
            water[c.Col] = c.At - start;
        }
    }
    // Four splashes against three shrinks: the cookie's own cell gets water, but no shrink is
    // logged for it.
    ASSERT_EQ(water.size(), 4u);
    for (int k = 1; k <= 4; ++k) {
        EXPECT_NEAR(water[k], 0.15 + 0.035 * k, kSlack) << k;
    }
    EXPECT_EQ(page->GetElementAt(2, 0), truck);  // the truck stays
    EXPECT_FALSE(dynamic_cast<ElementFireTruck&>(*truck).IsReady);
    EXPECT_FALSE(clear->IsClearing());
}

// The roll starts with two layers. The first hit takes one and lays no carpet; the second takes
// the last one, covers the seven cells of row 3 and removes the roll.
TEST_F(KindsTest, CarpetRollLosesALayerThenRollsCarpetAlongItsRow) {
    Goals("11=20");
    auto roll = Kind("16#6=2#8=8", 3, 0);
    Hit(roll);
    Run(1.0f);
    EXPECT_EQ(roll->ElementLevel(), ElementLevel::Lv1);
    // Column 1 is the first cell the carpet would reach, so it shows whether the roll started a
    // hit too early.
    EXPECT_FALSE(page->IsCoveredCarpet(3, 1));
    Hit(roll);
    Run(1.5f);
    for (int c = 0; c < 7; ++c) {
        EXPECT_TRUE(page->IsCoveredCarpet(3, c)) << c;
    }
    // One count per newly covered cell: 20 - 7 = 13. The roll's own cell in column 0 is among the
    // seven.
    EXPECT_EQ(Count(GoalType::Carpet), 13);
    EXPECT_EQ(page->GetElementAt(3, 0), nullptr);
    EXPECT_FALSE(clear->IsClearing());
}

// The goal of 16 equals the 4 x 4 square. The 7 cells outside the board can hold no petal to be
// cleared later, so they are taken off the goal now, 16 - 7 = 9, and the 9 left are the petals
// that grow on rows and columns 0 to 2.
TEST_F(KindsTest, HydrangeaAtTheEdgeCountsCellsWithoutTilesAtOnceAndSpreadsPetalsOnTheRest) {
    Goals("24=16");
    auto hydrangea = Kind("22#6=1", 0, 0);
    Hit(hydrangea);
    Run(1.5f);
    // The 4 x 4 square reaches one row and column off the board: those 7 cells count now.
    EXPECT_EQ(Count(GoalType::Petal), 9);
    for (int r = 0; r <= 2; ++r) {
        for (int c = 0; c <= 2; ++c) {
            TileCover* petal = page->GetTileCover(r, c);
            ASSERT_NE(petal, nullptr);
            EXPECT_EQ(petal->CoverType(), TileCoverType::Petal);
            // Growth has to be over by now; a petal still marked Creating would mean that the
            // spreading had not finished.
            EXPECT_FALSE(petal->Creating);
        }
    }
    EXPECT_FALSE(clear->IsClearing());
}

// Four layers need four hits, and the last one sets off a wave over the board. The 0.6 s between
// hits lets the glass finish one hit before it takes the next.
TEST_F(KindsTest, CompleteGlassShattersTheBoardNearCellsFirst) {
    auto glass = Kind("36#6=4", 2, 2);
    ASSERT_EQ(glass->ElementLevel(), ElementLevel::Lv4);
    for (int hit = 0; hit < 4; ++hit) {
        Hit(glass);
        Run(0.6f);
    }
    // The fake board is never busy, so the last hit shatters it at once, nearer cells first.
    Run(1.5f);
    // Gives the time of the first shrink logged on a cell, or -1.0 if there is none. The literal
    // has to be a double, because both returns of the lambda must deduce the same type.
    auto shrinkAt = [&](int row, int col) {
        for (const Call& c : board->Calls("shrink")) {
            if (c.Row == row && c.Col == col) {
                return c.At;
            }
        }
        return -1.0;
    };
    // Doubles as the check that the neighbour was hit at all: a missing call gives -1.0 and stops
    // the test before the comparison that relies on this time.
    ASSERT_GT(shrinkAt(1, 2), 0.0);
    // (1, 2) touches the glass at (2, 2), while (6, 6) lies four rows and four columns away, so
    // its hit has to come later.
    EXPECT_GT(shrinkAt(6, 6), shrinkAt(1, 2));
    EXPECT_GT(board->Calls("shrink").size(), 40u);
    EXPECT_EQ(page->GetElementAt(2, 2), nullptr);
    EXPECT_FALSE(clear->IsClearing());
}

// The first two hits raise ProgressIndex to 2 and strike nothing. The third fires, sets the index
// back to 0 and leaves the plasma on its cell, ready to charge again.
TEST_F(KindsTest, PlasmaFiresOnItsThirdHitAtTheMostCommonColourAndResets) {
    auto plasma = Kind("39", 3, 3);
    auto& ball = dynamic_cast<ElementPlasma&>(*plasma);
    Hit(plasma);
    Run(0.5f);
    Hit(plasma);
    Run(0.5f);
    EXPECT_EQ(ball.ProgressIndex, 2);
    EXPECT_TRUE(board->Calls("shrink").empty());
    Hit(plasma);
    Run(3.0f);
    auto beams = board->Calls("beam");
    ASSERT_FALSE(beams.empty());
    // A struck piece goes away through either a shrink or a hide, so the two logs together must
    // match the beams one for one. A beam without a victim, or a piece taken without a beam,
    // breaks the sum.
    EXPECT_EQ(board->Calls("shrink").size() + board->Calls("hide").size(), beams.size());
    EXPECT_EQ(ball.ProgressIndex, 0);
    EXPECT_EQ(page->GetElementAt(3, 3), plasma);
    EXPECT_FALSE(clear->IsClearing());
}

// The second and third hits share the same charge sound; what tells them apart is the firing sound
// that follows on the third.
TEST_F(KindsTest, PlasmaSoundsEachChargeAndItsFiring) {
    auto plasma = Kind("39", 3, 3);
    const std::vector<std::vector<std::string>> sounds = {
        {"ElementPlasmaCharge1"}, {"ElementPlasmaCharge2"}, {"ElementPlasmaCharge2", "ElementPlasmaActivate"}};
    for (const auto& expected : sounds) {
        // Empties the log before the hit, so that heard holds the sounds of this hit alone. The
        // vectors are compared whole, which makes an extra sound or a wrong order fail as well.
        board->calls.clear();
        Hit(plasma);
        Run(2.5f);
        std::vector<std::string> heard;
        for (const Call& c : board->Calls("sound")) {
            heard.push_back(c.Name);
        }
        EXPECT_EQ(heard, expected);
    }
}

TEST_F(KindsTest, PlasmaWithNothingToStrikeLightsUpOnlyAsLongAsAPlainHit) {
    auto plasma = Kind("39", 3, 3);
    // Sets the charge by hand, so a single hit leads to the firing and no earlier hits leave clips
    // in the log.
    dynamic_cast<ElementPlasma&>(*plasma).ProgressIndex = ElementPlasma::kFireCharge;
    // Takes the other pieces straight off the page instead of hitting them, which leaves the
    // plasma without a target. Empty cells are skipped, and the plasma itself is spared by
    // comparing pointers.
    for (int r = 0; r < 7; ++r) {
        for (int c = 0; c < 7; ++c) {
            if (ElementDataPtr e = page->GetElementAt(r, c); e && e != plasma) {
                page->RemoveElement(e);
            }
        }
    }
    double start = Now();
    Hit(plasma);
    Run(2.0f);
    // Works on a copy of the clip log and keeps the Reset entries. There must be exactly one, 0.3
    // s after the hit: with no beams to wait for, the plasma must not stay lit for the length of a
    // full firing.
    auto resets = board->Calls("clip");
    resets.erase(std::remove_if(resets.begin(), resets.end(), [](const Call& c) { return c.Name != "Reset"; }),
                 resets.end());
    ASSERT_EQ(resets.size(), 1u);
    EXPECT_NEAR(resets[0].At - start, 0.3, kSlack);
    EXPECT_TRUE(board->Calls("beam").empty());
    EXPECT_FALSE(clear->IsClearing());
}

// The fridge covers (1, 1) to (2, 2) and holds 9 sodas behind a door. The first match opens the
// door and counts nothing. After that a match under both lower cells takes two sodas, one for each
// cell hit: 9, 7, 5, 3, 1, and then the last one alone.
TEST_F(KindsTest, RefrigeratorOpensItsDoorFirstThenGivesASodaPerCellHitAndLeavesWhenEmpty) {
    Goals("12=9");
    auto fridge = Kind("6", 1, 1);
    auto& body = dynamic_cast<ElementRefrigerator&>(*fridge);
    // Row 3 lies right below the fridge. Of the three pieces, those in columns 1 and 2 touch it,
    // and the one in column 0 does not.
    auto matchBelow = [&] {
        // A match along two of its cells from below.
        clear->ClearMatchingGroup(Group({Red(3, 0), Red(3, 1), Red(3, 2)}));
        Run(1.0f);
    };
    matchBelow();
    EXPECT_TRUE(body.IsClearDoor);
    EXPECT_EQ(Count(GoalType::Soda), 9);
    matchBelow();
    EXPECT_EQ(Count(GoalType::Soda), 7);
    auto sodas = board->Calls("fly");
    ASSERT_EQ(sodas.size(), 2u);
    // The two sodas of one match do not leave together: the second has a delay 0.05 s longer than
    // the first.
    EXPECT_NEAR(sodas[1].Extra - sodas[0].Extra, 0.05f, 1e-5f);
    // A hit that came from none of its cells hands out no soda.
    clear->ClearMatchingGroup(Group({fridge}));
    Run(1.0f);
    EXPECT_EQ(Count(GoalType::Soda), 7);
    // Goes from 7 to 0 in four matches, 5, 3, 1, 0. The last match reaches two cells while one
    // soda is left, so the count must stop at zero and the fridge must go.
    for (int i = 0; i < 4; ++i) {
        matchBelow();
    }
    EXPECT_EQ(Count(GoalType::Soda), 0);
    EXPECT_EQ(page->GetElementAt(1, 1), nullptr);
    EXPECT_EQ(page->GetElementAt(2, 2), nullptr);  // all four cells are free
    EXPECT_FALSE(clear->IsClearing());
}

// The goal, the flights and the remaining colours are checked after both matches, so a skirt
// wrongly given to the yellow line would show up as a second one gone. With the red match alone,
// the goal goes from 4 to 3 and one of the two colours stays.
TEST_F(KindsTest, WardrobeCountsOnlyASkirtThatLeaves) {
    Goals("31=4");
    auto wardrobe = Kind("35#b=1|2", 1, 1);
    // A yellow match beside it takes no skirt and counts nothing; a red one takes the red skirt.
    for (ElementColor colour : {ElementColor::Yellow, ElementColor::Red}) {
        std::vector<ElementDataPtr> line;
        for (int c = 0; c < 3; ++c) {
            line.push_back(Place(ElementFactory::CreateNormal(3, c, colour)));
        }
        clear->ClearMatchingGroup(Group(line));
        Run(1.0f);
    }
    EXPECT_EQ(Count(GoalType::Skirt), 3);
    EXPECT_EQ(board->Calls("fly").size(), 1u);
    EXPECT_EQ(dynamic_cast<ElementSkirt&>(*wardrobe).Colors().size(), 1u);
    EXPECT_FALSE(clear->IsClearing());
}

// A snowman's hit counts its flask at once, but the snowman stays while the icon flies. Both may
// leave when the goal display has caught up and the waiting work is started, which is why the test
// has three stages: hit, land, settle.
TEST_F(KindsTest, SnowmenSendFlasksAndLeaveTogetherOnceTheGoalShowsDone) {
    Goals("33=2");
    auto first = Kind("40", 1, 1);
    auto second = Kind("40", 1, 5);
    Hit(first);
    Hit(second);
    Run(1.0f);
    EXPECT_EQ(Count(GoalType::Flask), 0);
    EXPECT_EQ(page->GetElementAt(1, 1), first);  // the icons have not landed yet
    // Has to come before CheckWaitingWork. The count is already 0 here, yet the snowmen wait for
    // the icons to arrive and not for the count.
    Land();
    EXPECT_TRUE(clear->CheckWaitingWork());
    Run(1.0f);
    EXPECT_EQ(page->GetElementAt(1, 1), nullptr);
    EXPECT_EQ(page->GetElementAt(1, 5), nullptr);
    EXPECT_FALSE(clear->IsClearing());
}

// The same red match is played twice with different results. The first gives the jar its colour
// and leaves it in place; the second finds a jar of the matching colour, counts it and removes it.
TEST_F(KindsTest, ColourlessJarTakesTheColourOfAMatchBesideItThenPopsForThatColour) {
    Goals("20=1");
    auto jar = Kind("14", 2, 1);
    ASSERT_TRUE(dynamic_cast<ElementJar&>(*jar).IsColourless());
    clear->ClearMatchingGroup(Group({Red(3, 0), Red(3, 1), Red(3, 2)}));
    Run(1.0f);
    EXPECT_EQ(jar->ElementColor(), ElementColor::Red);
    EXPECT_EQ(page->GetElementAt(2, 1), jar);
    clear->ClearMatchingGroup(Group({Red(3, 0), Red(3, 1), Red(3, 2)}));
    Run(1.0f);
    EXPECT_EQ(Count(GoalType::Jar), 0);
    EXPECT_EQ(page->GetElementAt(2, 1), nullptr);
    EXPECT_FALSE(clear->IsClearing());
}

// One hit on the first button takes the whole chain of three, one after the other along the ropes,
// and the goal of 3 falls to 0.
TEST_F(KindsTest, TiedButtonsGoDownAsAChainAndEveryRopeOfALinkGoes) {
    // The link between the first two is written at both ends.
    Build({}, R"(,"3":{"2":"15#6=1#12=2-1,15#6=1#12=2-0|2-2,15#6=1,,,,"})");
    Goals("21=3");
    // Makes sure that the link was read from the level text, since the check after the hit that it
    // is gone would pass just as well if it had never been there.
    ASSERT_TRUE(page->CheckLinkdedPoint(2, 0, 2, 1));
    double start = Now();
    Hit(page->GetElementAt(2, 0));
    Run(1.5f);
    auto ropes = board->Calls("rope");
    // The text names three link ends, (2, 0) to (2, 1), (2, 1) to (2, 0) and (2, 1) to (2, 2), but
    // they form two links. The link written twice must not log a second rope.
    ASSERT_EQ(ropes.size(), 2u);
    EXPECT_NEAR(ropes[1].At - ropes[0].At, 0.1, kSlack);  // the next one goes 0.1 s later
    EXPECT_NEAR(ropes[0].At - start, 0.0, kSlack);
    EXPECT_FALSE(page->CheckLinkdedPoint(2, 0, 2, 1));
    EXPECT_EQ(Count(GoalType::Buttons), 0);
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(page->GetElementAt(2, c), nullptr) << c;
    }
    EXPECT_FALSE(clear->IsClearing());
}

TEST_F(KindsTest, BilliardsRackGivesABallPerHitAndKeepsItsColourWhenTheLevelListsNoOther) {
    auto rack = Kind("23#4=1#10=2", 2, 2);
    // Red is the rack's own colour and the sole entry, so the change of colour after a ball has no
    // other colour to move to. The rack must keep red and still finish the hit.
    level->MutableBilliardsColors() = {ElementColor::Red};
    Hit(rack);
    Run(1.0f);
    EXPECT_EQ(dynamic_cast<ElementBilliards&>(*rack).Count, 1);
    EXPECT_EQ(rack->ElementColor(), ElementColor::Red);
    Hit(rack);
    Run(1.0f);
    EXPECT_EQ(page->GetElementAt(2, 2), nullptr);
    EXPECT_FALSE(clear->IsClearing());
}

// Compares the complete list of sounds and their delays for one hit, with and without a goal that
// takes the element. A counted chick adds its collection sound to the explosion, while a counted
// lollipop plays the collection sound in place of it.
TEST_F(KindsTest, ChicksLollipopsAndBilliardsSoundTheirHitOrTheirCollection) {
    struct Case {
        const char* what;
        const char* cell;
        const char* goals;
        std::vector<std::pair<std::string, double>> sounds;  // from the hit
    };
    const std::vector<Case> cases = {
        {"chick keeping a shell", "33#6=2", "1=30", {{"ElementChickExplode23", 0.0}}},
        {"chick's last layer, uncounted", "33#6=1", "1=30", {{"ElementChickExplode1", 0.0}}},
        {"chick counted", "33#6=1", "29=5", {{"ElementChickExplode1", 0.0}, {"ElementChickCollect", 0.0}}},
        {"lollipop", "34#6=2", "1=30", {{"ElementLollipopExplode", 0.0}}},
        {"lollipop counted", "34#6=1", "30=5", {{"ElementLollipopCollect", 0.0}}},
        {"billiards losing a ball", "23#4=1#10=2", "1=30", {{"ElementBilliardsChange", 0.0}}},
        // The last ball sounds as it lands in the goal.
        {"billiards counted", "23#4=1#10=1", "25=5", {{"ElementBilliardsCollect", 1.3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new board for the case, with nothing left from the one before: the number of sounds is
        // compared exactly, so leftovers would fail the next case.
        Build({});
        Goals(c.goals);
        auto element = Kind(c.cell, 2, 2);
        double start = Now();
        Hit(element);
        // Must outlast the latest sound in the table, the billiard ball landing at 1.3 s.
        Run(2.0f);
        std::vector<Call> sounds = board->Calls("sound");
        ASSERT_EQ(sounds.size(), c.sounds.size());
        // Compared by position, so for the counted chick the explosion has to be logged before the
        // collection even though both are due at 0.0 s.
        for (std::size_t i = 0; i < sounds.size(); ++i) {
            EXPECT_EQ(sounds[i].Name, c.sounds[i].first);
            EXPECT_NEAR(sounds[i].At - start, c.sounds[i].second, kSlack);
        }
    }
}

// Sound names are passed as text, so a name that matches no effect would go unnoticed in play. The
// test plays many kinds through up to three hits and looks up what they ask for in the set of
// names that SoundManager gives.
TEST_F(KindsTest, ObstacleHitsSoundOnlyNamesTheGameHasSoundsFor) {
    std::set<std::string> known;
    // The effect values run from 1 up to and including kSoundEffectCount; with < in place of <=
    // the last effect would be missing from the set.
    for (int value = 1; value <= kSoundEffectCount; ++value) {
        known.insert(SoundManager::EffectName(static_cast<SoundEffect>(value)));
    }
    // Plain hits and last hits of the layered, collecting and lighting kinds, counted where a goal takes them;
    // the charging and firing kinds up to their firing.
    const std::vector<const char*> cells = {"2#6=2",  "9#6=2",      "4#6=2",       "10#4=4#6=2", "12#6=2", "3",
                                            "14#4=1", "40",         "33#6=2",      "34#6=2",     "20#4=1", "36#6=2",
                                            "2#6=1",  "33#6=1",     "23#4=1#10=2", "34#6=1",     "39",     "11#8=8",
                                            "8#4=3",  "16#6=2#8=8", "27#6=2",      "37#4=1#10=3"};
    for (const char* cell : cells) {
        SCOPED_TRACE(cell);
        Build({});
        Goals("7=5#10=5#29=5#30=5#33=5#32=5#19=9");
        auto element = Kind(cell, 2, 2);
        // Stops as soon as the cell no longer holds this record. Kinds with one layer leave on the
        // first hit, and a further hit would go to an element that is no longer on the page.
        for (int hit = 0; hit < 3 && page->GetElementAt(2, 2) == element; ++hit) {
            Hit(element);
            Run(1.5f);
        }
        for (const Call& sound : board->Calls("sound")) {
            EXPECT_TRUE(known.count(sound.Name)) << sound.Name;
        }
    }
}

// Same board and same milkshake, two goals. If the goal takes milkshakes, the check returns true,
// stops the running animation once and the cell is empty after 0.5 s; with the other goal nothing
// starts and the milkshake stays.
TEST_F(KindsTest, MilkshakeOnAnExitIsCollectedOnlyWhileItsGoalTakesIt) {
    for (const char* goals : {"14=1", "1=5"}) {
        // Row 6 is written anew so that the milkshake placed at (6, 3) stands on an exit.
        Build({{6, "2,2,2,2,2,2,2"}});
        Goals(goals);
        auto milkshake = Place(std::make_shared<ElementMilkshake>(6, 3));
        EXPECT_EQ(clear->CheckMilkshakesOnExits(), std::string(goals) == "14=1");
        // A taken milkshake stops its landing bounce and hint where it stands.
        EXPECT_EQ(board->Calls("stop").size(), std::string(goals) == "14=1" ? 1u : 0u) << goals;
        Run(0.5f);
        EXPECT_EQ(page->GetElementAt(6, 3) == nullptr, std::string(goals) == "14=1") << goals;
        EXPECT_FALSE(clear->IsClearing());
    }
}

}  // namespace
}  // namespace lb::test

namespace lb::test {
namespace {

// Follows a plane in three looks. At 0.3 s one flight is logged, at 0.65 s the plane has left its
// cell but is still in the air, because the shortest flight lasts 0.8 s, and 2 s later the target
// is gone and the board is free.
TEST_F(KindsTest, PlaneFliesToATargetWithinItsTimeAndKeepsTheBoardBusyInTheAir) {
    auto plane = Special(3, 3, EffectType::Single);
    auto group = std::make_shared<MatchingGroup>();
    group->AddExplodingElement(plane, MatchType::Normal);
    clear->ClearMatchingGroup(group);
    Run(0.3f);
    auto flights = board->Calls("flight");
    ASSERT_EQ(flights.size(), 1u);
    // Extra carries the flight time here. The 1e-4 on both bounds allows for float rounding at
    // exactly 0.8 or 1.3.
    EXPECT_GE(flights[0].Extra, 0.8f - 1e-4f);
    EXPECT_LE(flights[0].Extra, 1.3f + 1e-4f);
    Run(0.35f);
    EXPECT_NE(page->GetElementAt(3, 3), plane);  // the record left 0.3 s after take-off
    EXPECT_TRUE(clear->IsClearing());            // while it flies
    ElementDataPtr target = page->GetElementAt(flights[0].Row, flights[0].Col);
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->MatchStatus(), MatchStatus::WaitingAction);  // reserved: nothing else takes it
    Run(2.0f);
    EXPECT_EQ(page->GetElementAt(flights[0].Row, flights[0].Col), nullptr);
    EXPECT_FALSE(clear->IsClearing());
}

// The partner decides what the plane does: a row special rides along on a single flight and clears
// the target's row, while a second plane turns the pair into three flights.
TEST_F(KindsTest, PlaneSwappedWithARowSpecialCarriesItsRowToTheTargetAndPlanePairsSendThree) {
    for (EffectType partnerType : {EffectType::Row, EffectType::Single}) {
        Build({});
        auto plane = Special(3, 3, EffectType::Single);
        auto partner = Special(3, 4, partnerType);
        auto group = std::make_shared<MatchingGroup>();
        // The group starts empty and the mixing fills it from the two swapped pieces, so this has
        // to run before the group is handed to ClearMatchingGroup.
        clear->CheckEffectMixing(*group, plane, partner);
        clear->ClearMatchingGroup(group);
        Run(0.8f);
        auto flights = board->Calls("flight");
        ASSERT_EQ(flights.size(), partnerType == EffectType::Single ? 3u : 1u);
        if (partnerType == EffectType::Row) {
            // The target row is chosen by the game, so it is read from the flight and not fixed in
            // the test.
            int row = flights[0].Row;
            Run(1.5f);
            int cleared = 0;
            for (const Call& c : board->Calls("shrink")) {
                cleared += c.Row == row ? 1 : 0;
            }
            EXPECT_GE(cleared, 5) << "the row of the target";
        }
        Run(2.0f);
        EXPECT_FALSE(clear->IsClearing());
    }
}

}  // namespace
}  // namespace lb::test

namespace lb::test {
namespace {

// Three candies for a board with room for two. Candies that land become pieces on the board and do
// not count yet, while the one without a cell counts at once, so the goal goes from 5 to 4 and not
// to 2.
TEST_F(KindsTest, PinataBurstsOnItsLastLayerAndCandiesWithoutACellFlyToTheGoal) {
    // Its own list names two cells; the default list and the board offer nothing more once those
    // are taken, because every other cell holds an obstacle.
    Build({}, R"(,"b":["1=5#2=1,1-1,2"])");
    Goals("22=5");
    // Also fills (3, 3); the pinata placed there afterwards takes that cell over.
    for (int r = 0; r < 7; ++r) {
        for (int c = 0; c < 7; ++c) {
            if (!(r == 1 && (c == 1 || c == 2))) {
                Kind("9#6=3", r, c);  // statues refuse candies
            }
        }
    }
    auto pinata = Kind("17#6=1#9=5", 3, 3);
    Hit(pinata);
    // Right after the hit nothing has counted yet. The change to 4 comes with the release, within
    // the next 0.1 s.
    EXPECT_EQ(Count(GoalType::Candy), 5);
    Run(0.1f);
    EXPECT_EQ(page->GetElementAt(1, 1)->ElementType(), ElementType::Candy);
    EXPECT_EQ(page->GetElementAt(1, 2)->ElementType(), ElementType::Candy);
    EXPECT_EQ(Count(GoalType::Candy), 4);  // the third candy went straight to the goal
    Run(1.5f);
    EXPECT_EQ(page->GetElementAt(3, 3), nullptr);
    // A landed candy must be released again, or later matches could not take it.
    EXPECT_EQ(page->GetElementAt(1, 1)->MatchStatus(), MatchStatus::None);
    EXPECT_FALSE(clear->IsClearing());
}

// The ball gathers two hits and lets three green pieces go on the third. A piece dropped on a cell
// that was green already would not raise the number of greens, so a gain of exactly 3 proves that
// the targets had other colours.
TEST_F(KindsTest, CrystalBallReleasesPiecesOfItsColourOnEveryThirdHitButNotOntoItsOwnColour) {
    auto ball = Kind("8#4=2#10=3", 3, 3);  // green, capacity 3
    for (int hit = 0; hit < 2; ++hit) {
        Hit(ball);
        Run(0.6f);
    }
    // Counted after the second hit, so the difference belongs to the third hit alone.
    int greenBefore = 0;
    for (const auto& [key, e] : page->ElementDatas()) {
        greenBefore += e->ElementType() == ElementType::Normal && e->ElementColor() == ElementColor::Green ? 1 : 0;
    }
    Hit(ball);
    Run(2.0f);
    int greenAfter = 0;
    for (const auto& [key, e] : page->ElementDatas()) {
        greenAfter += e->ElementType() == ElementType::Normal && e->ElementColor() == ElementColor::Green ? 1 : 0;
    }
    EXPECT_EQ(greenAfter - greenBefore, 3);
    EXPECT_EQ(dynamic_cast<ElementCrystalBall&>(*ball).ProgressIndex, 0);
    EXPECT_EQ(page->GetElementAt(3, 3), ball);
    EXPECT_FALSE(clear->IsClearing());
}

// A full juicer without a free cell must neither lose its charge nor keep the board busy. It waits
// with IsClearing false, and the settle check may ask it again and again until a cell is free.
TEST_F(KindsTest, FullJuicerWithNoCellWaitsAndFiresWhenTheBoardSettlesWithRoomAgain) {
    // Placed just for its Key: the cell list in the level text names its juicer by a number made
    // from it, and that text has to be ready before the new board is built.
    auto juicer = Kind("19#6=1", 2, 3);
    // No exit on the board: its only cells are its own list's, held by a statue for now.
    Build({}, R"(,"c":["1=)" + std::to_string(juicer->Key() * 10 + 1) +
                  R"(#2=5,5"],"3":{"2":",,,19#6=1,,,","3":",,,-1,,,"})");
    Goals("14=1");
    // Build made a new board with its own juicer, so the pointer must be fetched again; the old
    // one belongs to the board that was replaced.
    juicer = page->GetElementAt(2, 3);
    auto statue = Kind("9#6=1", 5, 5);
    for (int hit = 0; hit < 3; ++hit) {
        Hit(juicer);
        Run(1.2f);
    }
    auto& j = dynamic_cast<ElementJuicer&>(*juicer);
    EXPECT_EQ(j.Charge, ElementJuicer::kFullCharge);
    EXPECT_FALSE(clear->IsClearing());
    // False tells the caller that nothing was started. If it returned true here, a caller that
    // repeats the check until nothing starts would not come to an end.
    EXPECT_FALSE(clear->CheckWaitingWork());  // still no room
    page->RemoveElement(statue);
    EXPECT_TRUE(clear->CheckWaitingWork());
    Run(1.0f);
    EXPECT_EQ(page->GetElementAt(5, 5)->ElementType(), ElementType::Milkshake);
    EXPECT_EQ(page->GetElementAt(2, 3), nullptr);  // that was its last milkshake
    EXPECT_FALSE(clear->IsClearing());
}

// The safe holds 4 bullions, but the goal asks for 2 and one already lies on the board, so it
// throws out 2 - 1 = 1 and then closes for good with the rest inside.
TEST_F(KindsTest, SafeOpensOnItsThirdHitThrowsOutWhatTheGoalStillNeedsAndClosesWhenNoneIsNeeded) {
    Goals("32=2");
    auto safe = Kind("37#4=1#10=4", 3, 3);
    auto lying = Place(std::make_shared<ElementBullion>(0, 0));
    // Enters the bullion in the page's count of special elements, from which the needed number is
    // worked out. The page gets a raw pointer here, while lying keeps the element alive.
    page->AddSpecialElement(lying.get());
    EXPECT_EQ(clear->GetNeededBullionCount(), 1);
    for (int hit = 0; hit < 3; ++hit) {
        Hit(safe);
        Run(0.6f);
    }
    Run(0.6f);
    int bullions = page->GetSpecialElementCount(SpecialElementType::Bullion);
    EXPECT_EQ(bullions, 2);  // one more, not four
    EXPECT_TRUE(dynamic_cast<ElementSafe&>(*safe).Finished);
    EXPECT_EQ(safe->MatchStatus(), MatchStatus::None);
    EXPECT_FALSE(clear->IsClearing());
}

}  // namespace
}  // namespace lb::test

namespace lb::test {
namespace {

// Three elements that can be hit but have nothing to do. The hit still has to end properly: status
// back to None, level unchanged, element in place, board free.
TEST_F(KindsTest, AFinishedSafeACompleteGlassAndACrystalBallInTheBonusPhaseTakeAHitAndStayIdle) {
    struct Case {
        const char* what;
        const char* cell;
        // A std::function and not a plain function pointer, because the last case captures this to
        // reach the game status.
        std::function<void(ElementData&)> prepare;
    };
    const std::vector<Case> cases = {
        {"finished safe", "37#4=1#10=4", [](ElementData& e) { dynamic_cast<ElementSafe&>(e).Finished = true; }},
        {"complete glass", "36#6=1", [](ElementData& e) { e.SetElementLevel(ElementLevel::None); }},
        {"crystal ball in the bonus phase", "8#4=2", [this](ElementData&) { data->Status = GameStatus::BonusEffect; }},
    };
    const GameStatus playing = data->Status;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Undoes what an earlier case did to the shared game status, so the cases do not depend on
        // their order.
        data->Status = playing;
        auto element = Kind(c.cell, 3, 3);
        c.prepare(*element);
        // Read after prepare, which may itself change the level, as it does for the glass.
        const auto level = element->ElementLevel();
        Hit(element);
        Run(2.0f);
        EXPECT_EQ(page->GetElementAt(3, 3), element);
        EXPECT_EQ(element->MatchStatus(), MatchStatus::None);
        EXPECT_EQ(element->ElementLevel(), level);
        EXPECT_FALSE(clear->IsClearing());
        page->RemoveElement(element);
    }
    data->Status = playing;
}

// A large element that leaves refills all its cells before the board is asked to settle, once: asked after the
// first cell, a board whose first cell takes no piece at once settled while the other cells still waited.
TEST_F(KindsTest, ALargeElementLeavingRefillsEveryCellBeforeTheBoardSettles) {
    Build({});
    for (const char* cell : {"22#6=1", "43", "19#6=1"}) {
        SCOPED_TRACE(cell);
        auto large = Kind(cell, 2, 2);
        // Cleared after placing the element, so the refills counted below come from its leaving.
        board->calls.clear();
        int settles = board->settleChecks;
        clear->DidClearElementData(large);
        // One refill for each cell the element covered; for the box 43, which is two cells wide
        // and two high, that makes four.
        EXPECT_EQ(board->Calls("refill").size(), large->Points().size());
        EXPECT_EQ(board->settleChecks, settles + 1);
        EXPECT_EQ(page->GetElementAt(2, 2), nullptr);
    }
}

// Two effects meet on the cell (0, 0): a petal hit due after 0.2 s and a hydrangea at (1, 1) that
// bursts at once and covers rows and columns 0 to 3 with petals. The late hit finds a new petal
// and is dropped, but it must still end its share of the work, or IsClearing would stay true.
TEST_F(KindsTest, APetalRegrownByAHydrangeaWhileAHitRunsOnItLetsTheBoardSettle) {
    Build({{0, "3|2:4#1,3,3,3,3,3,3"}});
    Goals("24=20");
    auto hydrangea = Kind("22#6=1", 1, 1);
    auto group = std::make_shared<MatchingGroup>();
    // The order of effects comes from the delays, 0.2 s here and 0.0 s for the hydrangea below;
    // both go into the same group.
    clear->CheckExplodeTileCover(0, 0, 0.2f, MatchType::Effect, *group);
    ExplodeData blast(1, 1, MatchType::Effect);
    clear->CheckExplodeElement(1, 1, 0.0f, *group, blast, true);
    clear->ClearMatchingGroup(group);  // the petal's hit lands after the hydrangea has regrown it
    Run(2.0f);
    ASSERT_NE(page->GetTileCover(0, 0), nullptr);
    // Back at the regrown level: the dropped hit has taken no layer off.
    EXPECT_EQ(page->GetTileCover(0, 0)->CoverLevel(), TileCoverLevel::Lv2);
    EXPECT_FALSE(clear->IsClearing());
    // It is drawn whole again without bursting: neither its cancelled hit nor the regrowth plays one.
    auto at = [](const std::vector<Call>& calls, int row, int col) {
        return std::count_if(calls.begin(), calls.end(), [&](const Call& c) { return c.Row == row && c.Col == col; });
    };
    EXPECT_EQ(at(board->Calls("cover"), 0, 0), 0);
    EXPECT_GE(at(board->Calls("carpet view"), 0, 0), 1);
}

}  // namespace
}  // namespace lb::test

namespace lb::test {
namespace {

// The listed cells that hold pieces, (1, 1), (1, 2), (2, 2) and (4, 4), are exactly enough for two
// rainbows and two locks. A card wasted on the empty cell (0, 0) would leave one of the two counts
// short.
TEST_F(KindsTest, PokerDealsItsDeckOnItsLastHitRainbowsFirstAndIceLocksOnPiecesLast) {
    // Two rainbows and two ice locks; four listed cells, one of them empty.
    Build({}, R"(,"3":{"3":",,,28#6=1#9=7#14=3,,,","0":"-1,,,,,,"},"8":["1:3|2:1=5#2=2-1=7#2=2"],)"
              R"("d":["1=7#2=0,0-1,1-1,2-2,2-4,4"])");
    // Makes sure that the listed cell (0, 0) holds nothing when the deck is dealt.
    page->RemoveElement(page->GetElementAt(0, 0));
    auto poker = page->GetElementAt(3, 3);
    ASSERT_EQ(poker->ElementType(), ElementType::Poker);
    Hit(poker);
    Run(1.5f);
    int rainbows = 0;
    int iced = 0;
    for (const auto& [key, e] : page->ElementDatas()) {
        rainbows += e->IsEffectRainbow() ? 1 : 0;
        iced += e->LockType() == LockType::Ice ? 1 : 0;
    }
    EXPECT_EQ(rainbows, 2);
    EXPECT_EQ(iced, 2);
    EXPECT_EQ(page->GetElementAt(0, 0), nullptr);  // an ice lock never lands on an empty cell
    EXPECT_EQ(page->GetElementAt(3, 3), nullptr);
    EXPECT_FALSE(clear->IsClearing());
}

}  // namespace
}  // namespace lb::test
