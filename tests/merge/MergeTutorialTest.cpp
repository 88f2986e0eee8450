// The merge tutorial in the scene, played by touches: the guided oven merges, the oven's drops, the first
// order, and the steps that skip themselves or end the tutorial when the board no longer fits them.

#include <gtest/gtest.h>

#include "data/user/PayData.h"
#include "lobby/LobbyFixture.h"
#include "lobby/MainLayer.h"
#include "merge/MergeSceneFixture.h"
#include "merge/core/save/EnergyData.h"
#include "merge/core/save/InventoryData.h"
#include "merge/core/shop/EnergyChooseOneData.h"
#include "merge/lobby/MergeGuideLayer.h"
#include "merge/orders/MergeOrder.h"
#include "merge/orders/MergeOrderPanel.h"
#include "merge/shop/EnergyChooseOneAlert.h"

namespace lb::merge {
namespace {

// Plays the merge tutorial through simulated touches and checks the saved step, the guide layer
// and the board after each move. The step lives in the guide data that Merge() returns, and the
// board in its tile page, so a test that starts partway plants both there before opening the
// scene. From then on the scene reads and advances the same data, which the tests read back
// through Step() and At(). Touch helpers turn a tile's row and column into a position on screen
// and let time run on before anything is checked. The last test leaves the merge scene and checks
// the guide's size in the lobby.
class MergeTutorialTest : public test::MergeSceneFixture {
  protected:
    // Set in the constructor because GoogleTest constructs the fixture before it calls SetUp, so
    // the flag is in place for all set-up work.
    MergeTutorialTest() { _withTutorial = true; }
    // Steps and board items must be planted before this call: it returns only after another 0.6
    // seconds have run, when the tutorial has already acted on them.
    MergeScene& OpenScene() {
        MergeScene& scene = Enter(MainSource::Room);
        Open(scene);
        Seconds(0.6f);
        return scene;
    }
    glm::vec2 Tile(MergeScene& scene, int row, int col) {
        return scene.GetMergeTilePageLayer()->GetTilePositionToWorldPosition(row, col);
    }
    // Presses on the first tile, moves in six equal parts with a frame for each, and releases on
    // the second. At i = 3 the pointer is halfway, and at i = 6 it is already on the target, so
    // the release adds no jump. The cast matters: integer division would give 0 until the last
    // move.
    void Drag(MergeScene& scene, int fromRow, int fromCol, int toRow, int toCol) {
        const glm::vec2 from = Pixel(Tile(scene, fromRow, fromCol));
        const glm::vec2 to = Pixel(Tile(scene, toRow, toCol));
        w.world.GetInput().PointerDown(0, from);
        Frames(2);
        for (int i = 1; i <= 6; ++i) {
            w.world.GetInput().PointerMove(0, from + (to - from) * (static_cast<float>(i) / 6.0f));
            Frames(1);
        }
        w.world.GetInput().PointerUp(0, to);
        Seconds(0.8f);
    }
    void Tap(MergeScene& scene, int row, int col) {
        TapWorld(Tile(scene, row, col));
        Seconds(0.4f);
    }
    // Reads the item from the saved board, not from what the scene draws.
    ItemPtr At(int row, int col) { return Merge().GetMergeTilePage().GetItemData(row, col); }
    // The tutorial at the first order, whose item (a level-3 bake) stands ready on that tile.
    MergeScene& OpenAtTheFirstOrder(int row, int col) {
        MergeTilePage& page = Merge().GetMergeTilePage();
        ItemPtr ready = ItemFactory(Merge().Config()).Create(ItemID::BakedDelights, 3);
        page.RemoveItem(At(row, col));
        // SetItem is given no position, so the item must carry its tile before it goes on the
        // page.
        ready->SetTilePos(row, col);
        page.SetItem(ready);
        Merge().GetMergeGuideData().Step = MergeGuideStep::SubmitOrder101;
        return OpenScene();
    }
    MergeGuideStep Step() { return Merge().GetMergeGuideData().Step; }
};

TEST_F(MergeTutorialTest, TheThreeOvenMergesShowTheirStepsInTurnAndTheOvenFillsTheBoard) {
    MergeScene& scene = OpenScene();
    MergeGuideLayer* guide = scene.GetGuideLayer();
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(Step(), MergeGuideStep::MergeOven1) << "entering at step 1 moves on to the first merge";
    EXPECT_TRUE(guide->IsGuiding());
    EXPECT_FALSE(scene.IsTouchRouted()) << "only the guided touch reaches the board";
    EXPECT_FALSE(scene.OnKeyBackClicked()) << "the back key is left to others while the tutorial runs";

    // Dropped anywhere but on its twin, the oven goes home and the step stays.
    Drag(scene, 5, 3, 4, 4);
    // Tile (4, 4) is the target of the second merge, so a level-1 oven dropped there has to be
    // refused.
    EXPECT_EQ(Step(), MergeGuideStep::MergeOven1);
    ASSERT_NE(At(5, 3), nullptr);
    EXPECT_EQ(At(5, 3)->GetItemLevel(), 1);

    const MergeGuideStep expected[] = {MergeGuideStep::MergeOven2, MergeGuideStep::MergeOven3,
                                       MergeGuideStep::SpawnItem};
    // Each drag starts on the tile where the last one ended, since the merged oven stays on the
    // target: level 1 becomes 2 at (5, 4), 3 at (4, 4) and 4 at (3, 4). The entry of expected with
    // the same index is the step reached after that merge.
    const int drags[][4] = {{5, 3, 5, 4}, {5, 4, 4, 4}, {4, 4, 3, 4}};
    for (int i = 0; i < 3; ++i) {
        Drag(scene, drags[i][0], drags[i][1], drags[i][2], drags[i][3]);
        EXPECT_EQ(Step(), expected[i]) << "after merge " << i + 1;
        EXPECT_TRUE(guide->IsGuiding());
    }
    ASSERT_NE(At(3, 4), nullptr);
    EXPECT_EQ(At(3, 4)->GetItemID(), ItemID::Oven);
    EXPECT_EQ(At(3, 4)->GetItemLevel(), 4);

    // Three taps of the oven fill the three free tiles in that order, one energy each; then the buns.
    EXPECT_EQ(Merge().GetEnergyData().RealEnergy(), 100);
    const int filled[][2] = {{4, 4}, {5, 4}, {5, 3}};
    // The tiles must be empty first, or finding items on them later would not prove that the oven
    // dropped them.
    for (const auto& tile : filled) {
        EXPECT_EQ(At(tile[0], tile[1]), nullptr);
    }
    for (int i = 0; i < 3; ++i) {
        // Each drop is given two taps but costs one energy, so six taps bring 100 down to 97.
        Tap(scene, 3, 4);
        Tap(scene, 3, 4);
        ASSERT_NE(At(filled[i][0], filled[i][1]), nullptr) << "drop " << i + 1;
    }
    Seconds(1.0f);
    EXPECT_EQ(Merge().GetEnergyData().RealEnergy(), 97);
    EXPECT_EQ(Step(), MergeGuideStep::MergeBun1);
}

TEST_F(MergeTutorialTest, AStepThatNoLongerFitsTheBoardSkipsItselfAndAnUnknownStepEndsTheTutorial) {
    // The first oven has gone: the merges are skipped until a step fits (or waits).
    Merge().GetMergeTilePage().RemoveItem(At(5, 3));
    Merge().GetMergeGuideData().Step = MergeGuideStep::MergeOven1;
    OpenScene();
    // Only leaving the first merge is checked, not which step is reached, because that depends on
    // what the board still fits.
    EXPECT_NE(Step(), MergeGuideStep::MergeOven1);
    EXPECT_FALSE(Merge().GetMergeGuideData().IsFinished);
    // The first scene is torn down before the next step is planted, so the second opening has to
    // read that step afresh.
    w.world.DestroyAll();
    Frames(1);

    Merge().GetMergeGuideData().Step = static_cast<MergeGuideStep>(21);
    MergeScene& later = OpenScene();
    EXPECT_TRUE(Merge().GetMergeGuideData().IsFinished);
    EXPECT_TRUE(later.IsTouchRouted());
    EXPECT_EQ(later.GetGuideLayer(), nullptr);
}

TEST_F(MergeTutorialTest, TheFirstOrderIsLiftedOnceItCanBeHandedInAndItsClaimMovesOn) {
    MergeData& merge = Merge();
    MergeScene& scene = OpenAtTheFirstOrder(0, 0);
    MergeGuideLayer* guide = scene.GetGuideLayer();
    ASSERT_NE(guide, nullptr);
    ASSERT_NE(guide->LiftedOrder(), nullptr);
    EXPECT_EQ(guide->LiftedOrder()->OrderID(), 101);
    // Calls the claim handler directly, so this test does not depend on where the lifted card
    // stands on screen.
    guide->LiftedOrder()->OnClickOnClaimButton();
    EXPECT_EQ(Step(), MergeGuideStep::SubmitRestOrder);
    EXPECT_EQ(guide->LiftedOrder(), nullptr);
    EXPECT_TRUE(scene.IsTouchRouted()) << "the board is open again while the next order is made";
    EXPECT_EQ(merge.GetAlbumData().GetCurrentTotalCollectNum(), 4);
}

// The first order's words stand over the sealed rows, off the tiles the lesson has the player use: the oven, and
// the order's item beside it, stay in sight while the hand points at the card.
TEST_F(MergeTutorialTest, TheFirstOrdersWordsLeaveTheLessonsItemsInSight) {
    MergeScene& scene = OpenAtTheFirstOrder(4, 4);
    MergeGuideLayer* guide = scene.GetGuideLayer();
    ASSERT_NE(guide, nullptr);
    ASSERT_NE(guide->LiftedOrder(), nullptr);
    ASSERT_NE(guide->GetGuideContent(), nullptr);
    const Object& words = guide->GetGuideContent()->GetObject();
    ASSERT_TRUE(words.ActiveInHierarchy());
    // Takes two opposite corners into world space. The third component of 1 makes the matrix apply
    // its translation, and the min and max put the corners back in order if a negative scale swaps
    // them.
    auto worldRect = [](const Object& o) {
        const Rect local = o.LocalRect();
        const glm::vec2 a(o.WorldMatrix() * glm::vec3(local.min, 1.0f));
        const glm::vec2 b(o.WorldMatrix() * glm::vec3(local.max, 1.0f));
        return Rect{glm::min(a, b), glm::max(a, b)};
    };
    const Rect box = worldRect(words);
    // Half the distance between neighbouring columns, used for height as well as width, so each
    // tile is treated as a square.
    const float half = glm::distance(Tile(scene, 0, 0), Tile(scene, 0, 1)) * 0.5f;
    int free = 0;
    for (int row = 0; row < 7; ++row) {
        for (int col = 0; col < 9; ++col) {
            const ItemPtr item = At(row, col);
            // Empty and locked tiles are passed over, since the words are allowed to stand over
            // the sealed rows.
            if (!item || item->IsLocked()) {
                continue;
            }
            ++free;
            const glm::vec2 at = Tile(scene, row, col);
            // Two boxes overlap only if they do so on both axes. The comparisons are strict, so
            // edges that just touch do not count: with a half of 50, an item at x = 100 ends at
            // 150 and is clear of a box starting there.
            const bool covered = at.x + half > box.min.x && at.x - half < box.max.x && at.y + half > box.min.y &&
                                 at.y - half < box.max.y;
            EXPECT_FALSE(covered) << "the words cover the item at (" << row << "," << col << ")";
        }
    }
    // Without this count the loop would also pass on a board where it found nothing to check.
    EXPECT_GE(free, 3) << "the oven, the order's item and the storage";
}

// Between steps (the first order not yet ready to hand in) an offer whose window is open shows by itself when
// the energy runs out, as it would without the tutorial.
TEST_F(MergeTutorialTest, AnEnergyOfferShowsWhileTheTutorialWaitsBetweenSteps) {
    Merge().GetMergeGuideData().Step = MergeGuideStep::SubmitOrder101;
    EnergyChooseOneData& offer = *User().PayData()->EnergyChooseOneData();
    offer.Activate();
    MergeScene& scene = OpenScene();
    ASSERT_TRUE(scene.IsGuiding());
    ASSERT_NE(scene.GetGuideLayer(), nullptr);
    // The scene counts as guiding while the layer itself does not: this is the wait between steps
    // that the test needs.
    ASSERT_FALSE(scene.GetGuideLayer()->IsGuiding());
    // The offer must not show yet, so that its appearance at the end can be put down to the energy
    // running out.
    EXPECT_EQ(Showing<EnergyChooseOneAlert>(), nullptr);
    EnergyData& energy = Merge().GetEnergyData();
    energy.Use(energy.RealEnergy());
    // Energy() is read after the real energy has been used, so this takes off just what remains.
    energy.AddTempEnergy(-energy.Energy());
    scene.CheckAutoShowEnergyChooseOneAlert();
    Seconds(1.0f);
    EXPECT_NE(Showing<EnergyChooseOneAlert>(), nullptr);
}

TEST_F(MergeTutorialTest, TheSecondLevelFourOvenIsPickedAgainWhenTheRememberedOneHasGone) {
    MergeData& merge = Merge();
    MergeTilePage& page = merge.GetMergeTilePage();
    ItemFactory factory(merge.Config());
    // Puts a level-4 oven on each of two tiles, clearing whatever stood there first.
    for (auto [row, col] : {std::pair{0, 0}, std::pair{0, 2}}) {
        if (ItemPtr old = At(row, col)) {
            page.RemoveItem(old);
        }
        ItemPtr oven = factory.Create(ItemID::Oven, 4);
        oven->SetTilePos(row, col);
        page.SetItem(oven);
    }
    MergeGuideData& data = merge.GetMergeGuideData();
    // The data is held by reference, so the checks below see the tile that the scene writes back
    // into it.
    data.Step = MergeGuideStep::MergeOven4;
    data.TilePos = TilePos(6, 8);  // no oven there
    MergeScene& scene = OpenScene();
    ASSERT_NE(scene.GetGuideLayer(), nullptr);
    ASSERT_TRUE(data.TilePos.has_value());
    EXPECT_FALSE(data.TilePos->Row == 6 && data.TilePos->Col == 8);
    const auto& pair = scene.GetGuideLayer()->Oven4Pos();
    ASSERT_GE(pair.size(), 2u);
    // Different keys show that the pair names two tiles, not the same oven twice.
    EXPECT_NE(pair[0].Key(), pair[1].Key());
}

TEST_F(MergeTutorialTest, HolePiecesJoinTheirListedNeighbours) {
    struct Case {
        bool up, left, right, down;
        int piece;
        float rotation;
    };
    // The flags run up, left, right, down. One neighbour gives piece 2, turned by -90 degrees for
    // each place from right through down and left to up; two that meet at a corner give piece 3,
    // turned in the same way from right and down. Left and right together give piece 4, and adding
    // up changes nothing.
    const Case cases[] = {
        {false, false, false, false, 1, 0.0f},   {false, false, true, false, 2, 0.0f},
        {false, false, false, true, 2, -90.0f},  {false, true, false, false, 2, -180.0f},
        {true, false, false, false, 2, -270.0f}, {false, false, true, true, 3, 0.0f},
        {false, true, false, true, 3, -90.0f},   {true, true, false, false, 3, -180.0f},
        {true, false, true, false, 3, -270.0f},  {false, true, true, false, 4, 0.0f},
        {true, true, true, false, 4, 0.0f},
    };
    for (const Case& c : cases) {
        const MergeGuideLayer::MaskPiece piece = MergeGuideLayer::PieceFor(c.up, c.left, c.right, c.down);
        EXPECT_EQ(piece.piece, c.piece);
        EXPECT_FLOAT_EQ(piece.rotation, c.rotation);
    }
}

// The lobby's step: on a narrow screen its text box, hand and arrow shrink with the lobby's buttons.
class MergeLobbyTutorialTest : public lb::test::LobbyFixture {
  protected:
    void SetUp() override {
        // The configuration is installed before the base set-up, so it is there for whatever the
        // lobby builds; TearDown goes the other way round and clears it last, leaving none for the
        // next test.
        MergeConfig::SetInstance(test::ShippedConfig());
        lb::test::LobbyFixture::SetUp();
    }
    void TearDown() override {
        lb::test::LobbyFixture::TearDown();
        MergeConfig::SetInstance(nullptr);
    }
};

TEST_F(MergeLobbyTutorialTest, TheLobbyStepTakesTheSizeOfTheLobbysButtons) {
    lb::test::TestLobby& lobby = Enter();
    ASSERT_NE(lobby.GetMainLayer(), nullptr);
    // The scale is set before the guide is created because the container is measured straight
    // afterwards, with no frame run in between.
    lobby.GetMainLayer()->SetUIPanelScale(0.8f);
    MergeGuideLayer* guide =
        MergeGuideLayer::Create(User().MergeData(), lobby, &lobby.GameAlertContainer()->GetObject());
    ASSERT_NE(guide, nullptr);
    Object* container = guide->GetObject().FindDeep("Container");
    ASSERT_NE(container, nullptr);
    EXPECT_NEAR(container->LocalScale().x, 0.8f, 1e-4);
}

}  // namespace
}  // namespace lb::merge
