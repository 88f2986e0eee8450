// The board controller with its views, driven by touches as the scene forwards them.

#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/ui/SpriteImage.h"
#include "merge/MergeTestSupport.h"
#include "merge/board/BoxNode.h"
#include "merge/board/ItemNode.h"
#include "merge/board/ItemPools.h"
#include "merge/board/MergeBoardLayers.h"
#include "merge/board/MergeTilePageLayer.h"
#include "merge/board/SourceNode.h"
#include "merge/board/StorageItemNode.h"
#include "merge/core/board/MergeTilePage.h"
#include "merge/core/items/BoxItemData.h"
#include "merge/core/items/ItemFactory.h"
#include "merge/core/items/SourceItemData.h"
#include "merge/core/items/StorageItemData.h"
#include "merge/core/save/EnergyData.h"
#include "merge/core/save/MergeData.h"
#include "support/FrameworkFakes.h"
#include "support/WorldFixture.h"

namespace lb::merge {
namespace {

// Holds one board with its save data, and a layer that Start or Reopen must create before a test
// touches it. The fake clock and the world's running time are separate: time->Advance moves the
// first, Run the second. The world is declared first, so it is destroyed after the other members.
class BoardLayer : public ::testing::Test {
  protected:
    BoardLayer() {
        MergeServices services;
        // The constructor body runs after all members are initialised, so config and time are
        // already set although they are declared further down.
        services.config = config;
        services.time = time;
        services.writeSave = [this](const IVTCoding&) {
            ++writes;
            return true;
        };
        services.saveExists = [] { return true; };
        merge->Attach(std::move(services));
    }

    // Rows of cells ("" for a free tile); the storage stands at (6, 0) whatever the rows say.
    void Start(const std::vector<std::vector<std::string>>& rows) {
        // Builds the page's text form, with commas between cells and dashes between rows. Cells
        // the caller left out are written empty, so {{"5001#1=1"}} still yields every row and
        // column of the board.
        std::string text;
        for (int r = 0; r < MergeTileConstant::MaxRow; ++r) {
            if (r) {
                text += "-";
            }
            for (int c = 0; c < MergeTileConstant::MaxCol; ++c) {
                if (c) {
                    text += ",";
                }
                if (r < static_cast<int>(rows.size()) && c < static_cast<int>(rows[r].size())) {
                    text += rows[r][c];
                }
            }
        }
        MergeTilePage& page = merge->GetMergeTilePage();
        // A test may start twice. Without the clearing, items of the earlier board could mix with
        // the new ones.
        page.ClearItems();
        page.Parse(*config, text);
        layer = &MergeTilePageLayer::Create();
        // Each start makes a fresh layer, so listeners added to the former one are not on it and a
        // test has to add them again.
        layer->Init(merge);
        // Saves made while the board is set up are not counted; a test sees just those it causes.
        writes = 0;
    }

    // The game closed and opened again on the saved board.
    void Reopen() {
        // The text has to be taken before ClearItems empties the page it describes.
        const std::string saved = merge->GetMergeTilePage().CreateCfgString();
        MergeTilePage& page = merge->GetMergeTilePage();
        page.ClearItems();
        page.Parse(*config, saved);
        layer = &MergeTilePageLayer::Create();
        layer->Init(merge);
        writes = 0;
    }

    // Touches are given in world coordinates, so the tile is looked up through the layer and stays
    // right when the layer is moved or scaled.
    glm::vec2 At(int row, int col) const { return layer->GetTilePositionToWorldPosition(row, col); }
    // Press and release at the same point without a move between them, which the layer takes as a
    // tap and not as a drag.
    void Tap(int row, int col) {
        layer->OnTouchBegan(At(row, col));
        layer->OnTouchEnded(At(row, col));
    }
    void Drag(int fromRow, int fromCol, int toRow, int toCol) {
        layer->OnTouchBegan(At(fromRow, fromCol));
        layer->OnTouchMoved(At(toRow, toCol));
        layer->OnTouchEnded(At(toRow, toCol));
    }
    ItemPtr ItemAt(int row, int col) const { return merge->GetMergeTilePage().GetItemData(row, col); }
    // The view and the data are looked up apart because they can differ for a while: data changes
    // at once, while views may still be animating.
    ItemNode* ViewAt(int row, int col) const { return layer->GetMergeItemLayer()->GetItemNode(row, col); }
    void Run(float seconds) { scoped.Run(seconds); }

    lb::test::ScopedWorld scoped;
    lb::test::ScopedRandom random{7};
    std::shared_ptr<const MergeConfig> config = test::ShippedConfig();
    std::shared_ptr<test::FakeMergeTime> time = std::make_shared<test::FakeMergeTime>();
    std::shared_ptr<MergeData> merge = std::make_shared<MergeData>();
    MergeTilePageLayer* layer = nullptr;
    int writes = 0;
};

TEST_F(BoardLayer, BuildsATileAndAViewForEveryItem) {
    Start({{"5001#1=1", "", "1002#1=1#b=2:10"}});
    EXPECT_EQ(layer->GetMergeItemLayer()->ItemNodes().size(), 3u);  // two items and the storage
    ASSERT_NE(ViewAt(0, 2), nullptr);
    EXPECT_NE(dynamic_cast<SourceNode*>(ViewAt(0, 2)), nullptr);
    EXPECT_NE(layer->GetMergeItemLayer()->GetStorageItemNode(), nullptr);
    Object* tiles = layer->BoardContainer()->Find("MergeTileLayer/TileNodeContainer");
    ASSERT_NE(tiles, nullptr);
    ASSERT_EQ(tiles->ChildCount(), 63u);
    // A checkerboard: (0, 0) and every even sum have index 1.
    EXPECT_EQ(tiles->Child(0).Get<MergeTileBGNode>()->Index(), 1);
    // Children run row by row with nine to a row: child 1 is (0, 1) and child 9 is (1, 0), both
    // with an odd sum.
    EXPECT_EQ(tiles->Child(1).Get<MergeTileBGNode>()->Index(), 2);
    EXPECT_EQ(tiles->Child(9).Get<MergeTileBGNode>()->Index(), 2);
}

TEST_F(BoardLayer, ASecondTapOnASourceDropsClockwiseAndSpendsEnergy) {
    Start({{}, {}, {"", "", "", "", "1002#1=1#b=2:10"}});
    const int energy = merge->GetEnergyData().Energy();
    Tap(2, 4);
    EXPECT_EQ(layer->SelectedNode(), ViewAt(2, 4));
    Run(0.5f);
    EXPECT_EQ(ItemAt(1, 4), nullptr);  // a first tap only selects
    Tap(2, 4);
    // The drop follows the tap after a short delay of 0.1 seconds, so 0.15 is enough for the item
    // to exist, though it may still be in flight.
    Run(0.15f);
    ASSERT_NE(ItemAt(1, 4), nullptr);  // above first
    Tap(2, 4);
    Run(0.15f);
    ASSERT_NE(ItemAt(1, 5), nullptr);  // then above-right
    // Three taps but two drops: the selecting tap costs nothing.
    EXPECT_EQ(merge->GetEnergyData().Energy(), energy - 2);
    Run(1.0f);
    // The longer run lets the flight end; only then does the view rest exactly on its tile.
    EXPECT_EQ(ViewAt(1, 5)->AnimationStatus(), AnimationStatus::None);
    EXPECT_EQ(ViewAt(1, 5)->Position2D(), MergeTilePageLayer::GetTilePosition(1, 5));
}

TEST_F(BoardLayer, TheNewItemTipOfADropStandsBesideItsTileWhereverTheBoardIs) {
    Start({{}, {}, {"", "", "", "", "1002#1=1#b=2:10"}});
    // The scene slides and scales the board to fit the screen.
    layer->SetPosition2D({3.0f, -1.0f});
    // With the board shifted and scaled, a tip placed in board coordinates would no longer match
    // the world position expected below.
    layer->SetScale(0.8f);
    std::vector<glm::vec2> tips;
    layer->OnShowTip.Add(layer, [&](MergeTipType type, glm::vec2 at) {
        if (type == MergeTipType::NewItem) {
            tips.push_back(at);
        }
    });
    Tap(2, 4);
    Tap(2, 4);
    Run(1.0f);
    ASSERT_NE(ItemAt(1, 4), nullptr);
    ASSERT_EQ(tips.size(), 1u);
    // The offset of 0.22 is added in the board's own space before the conversion, so it shrinks
    // with the board's scale as well.
    const glm::vec2 beside =
        layer->BoardContainer()->LocalToWorld(MergeTilePageLayer::GetTilePosition(1, 4) + glm::vec2{0.22f, 0.0f});
    EXPECT_NEAR(tips[0].x, beside.x, 1e-3f);
    EXPECT_NEAR(tips[0].y, beside.y, 1e-3f);
}

TEST_F(BoardLayer, AnEmptiedSourceAndAFullBoardAnswerATapWithATipAndSpendNothing) {
    std::vector<MergeTipType> tips;
    // Adds the listener to whichever layer is current when it is called, hence the second call
    // after the second Start. Tips for new items are left out because successful drops raise them
    // too.
    const auto listen = [&] {
        layer->OnShowTip.Add(layer, [&](MergeTipType type, glm::vec2) {
            if (type != MergeTipType::NewItem) {
                tips.push_back(type);
            }
        });
    };
    // Ten drops in hand: each tap spends one energy point, the eleventh finds the source recharging.
    Start({{}, {}, {"", "", "", "", "1002#1=1#b=2:10"}});
    listen();
    const int energy = merge->GetEnergyData().Energy();
    // Selects the source; the ten taps in the loop are the ones that drop.
    Tap(2, 4);
    for (int i = 0; i < 10; ++i) {
        Tap(2, 4);
        Run(0.15f);
    }
    EXPECT_EQ(merge->GetEnergyData().Energy(), energy - 10);
    EXPECT_TRUE(tips.empty());
    Tap(2, 4);
    EXPECT_TRUE(tips.empty());  // the tip follows the tap's bounce
    Run(0.15f);
    // Exactly one tip in all: the ten paying taps raised none, and the eleventh raises its own
    // once the delay has passed.
    EXPECT_EQ(tips, std::vector<MergeTipType>{MergeTipType::Recharging});
    EXPECT_EQ(merge->GetEnergyData().Energy(), energy - 10);

    // Every tile taken: the tap drops nothing and costs nothing.
    std::vector<std::vector<std::string>> full(7, std::vector<std::string>(9, "5001#1=1"));
    // The source stands in the middle, so all its neighbours are taken, and so is the rest of the
    // board.
    full[2][4] = "1002#1=1#b=2:10";
    Start(full);
    tips.clear();
    listen();
    const int before = merge->GetEnergyData().Energy();
    // The whole board is compared as text, which would also show a change in the source's own
    // state, such as a drop used up for nothing.
    const std::string board = merge->GetMergeTilePage().CreateCfgString();
    Tap(2, 4);
    Tap(2, 4);
    Run(0.15f);
    EXPECT_EQ(tips, std::vector<MergeTipType>{MergeTipType::BoardFull});
    EXPECT_EQ(merge->GetEnergyData().Energy(), before);
    EXPECT_EQ(merge->GetMergeTilePage().CreateCfgString(), board);
    EXPECT_EQ(writes, 0);
}

TEST_F(BoardLayer, ATapWithoutEnergyAsksForTheShopAndDropsNothing) {
    Start({{"1002#1=1#b=2:10"}});
    // Uses up the full amount so that the next drop cannot be paid.
    merge->GetEnergyData().Use(merge->GetEnergyData().RealEnergy());
    int noEnergy = 0;
    layer->OnNoEnergySpawn.Add(layer, [&] { ++noEnergy; });
    Tap(0, 0);
    Tap(0, 0);
    Run(0.2f);
    // One and not two, because the first tap merely selects.
    EXPECT_EQ(noEnergy, 1);
    // (0, 1) is where a drop would land: the tiles above the source lie off the board, and the one
    // to its right is the next clockwise.
    EXPECT_EQ(ItemAt(0, 1), nullptr);
}

TEST_F(BoardLayer, MergingFreesOrthogonalSealsOnlyAndTheResultIsFree) {
    // (1, 1) greyed twin; sealed above, left and diagonal of it.
    Start({{"5002#1=1#2=2", "5001#1=2#2=2", "5003#1=1#2=2"}, {"5004#1=1#2=2", "5001#1=1#2=1", "5001#1=1"}});
    // The free twin is dragged onto the greyed one. Two items of level 1 become one of level 2 on
    // the target tile, and the start tile is left empty.
    Drag(1, 2, 1, 1);
    const ItemPtr merged = ItemAt(1, 1);
    ASSERT_NE(merged, nullptr);
    EXPECT_EQ(merged->GetItemID(), ItemID::BakedDelights);
    EXPECT_EQ(merged->GetItemLevel(), 2);
    EXPECT_EQ(merged->LockLevel(), ItemLockLevel::None);
    EXPECT_EQ(ItemAt(1, 2), nullptr);
    // Neighbours lose one step, from Lv2 to Lv1, and are not freed outright. Diagonal ones keep
    // their seal.
    EXPECT_EQ(ItemAt(0, 1)->LockLevel(), ItemLockLevel::Lv1);  // above
    EXPECT_EQ(ItemAt(1, 0)->LockLevel(), ItemLockLevel::Lv1);  // left
    EXPECT_EQ(ItemAt(0, 0)->LockLevel(), ItemLockLevel::Lv2);  // diagonal
    EXPECT_EQ(ItemAt(0, 2)->LockLevel(), ItemLockLevel::Lv2);
    // Checked before the world runs: the merge is saved at once and does not wait for its
    // animation.
    EXPECT_GE(writes, 1);
    const std::string saved = merge->GetMergeTilePage().CreateCfgString();
    Run(0.5f);
    EXPECT_EQ(ViewAt(1, 1)->GetItemData(), merged);
    EXPECT_EQ(ViewAt(1, 1)->AnimationStatus(), AnimationStatus::None);
    EXPECT_EQ(ViewAt(0, 1)->AnimationStatus(), AnimationStatus::None);
    // Reading the saved text and writing it again gives the same text, so locks and levels survive
    // a reload.
    EXPECT_EQ(MergeTilePage(*config, saved).CreateCfgString(), saved);
}

TEST_F(BoardLayer, DropsGoHomeSwapOrMoveOntoFreeTiles) {
    Start({{"5001#1=1", "5002#1=1", "", "5003#1=1#2=2"}});
    Drag(0, 0, 0, 2);  // onto a free tile
    Run(0.3f);
    EXPECT_EQ(ItemAt(0, 2)->GetItemID(), ItemID::BakedDelights);
    EXPECT_EQ(ItemAt(0, 0), nullptr);
    // After the first move the row holds nothing, Chocolate, BakedDelights and the sealed item, so
    // this drag meets an unlike free item and the two change places.
    Drag(0, 2, 0, 1);  // swap
    Run(0.3f);
    EXPECT_EQ(ItemAt(0, 1)->GetItemID(), ItemID::BakedDelights);
    EXPECT_EQ(ItemAt(0, 2)->GetItemID(), ItemID::Chocolate);
    // A sealed item can be neither merged with nor swapped, so the dragged one returns.
    Drag(0, 1, 0, 3);  // onto a sealed item: home
    Run(0.3f);
    EXPECT_EQ(ItemAt(0, 1)->GetItemID(), ItemID::BakedDelights);
    EXPECT_EQ(ViewAt(0, 1)->Position2D(), MergeTilePageLayer::GetTilePosition(0, 1));
    // Released off the board: home as well.
    layer->OnTouchBegan(At(0, 1));
    layer->OnTouchMoved(At(3, 3));
    // The point lies far outside the board, so there is no target tile to fall back on, although
    // the last move was over (3, 3).
    layer->OnTouchEnded({100.0f, 100.0f});
    Run(0.3f);
    EXPECT_EQ(ViewAt(0, 1)->Position2D(), MergeTilePageLayer::GetTilePosition(0, 1));
    EXPECT_EQ(ViewAt(0, 1)->AnimationStatus(), AnimationStatus::None);
}

TEST_F(BoardLayer, ADroppedTouchSendsTheDraggedItemHome) {
    Start({{"5001#1=1", "5002#1=1"}});
    layer->OnTouchBegan(At(0, 0));
    layer->OnTouchMoved(At(3, 4));
    ASSERT_EQ(ViewAt(0, 0)->AnimationStatus(), AnimationStatus::Dragging);
    // Another item gets selected meanwhile; the popup that opens forgets the touch.
    layer->SelectItemNode(ViewAt(0, 1));
    // The dragged view is no longer the selected one, so it has to be found by its touch. If the
    // selection were used, the view would stay in the dragging state at (3, 4).
    layer->ClearTouches();
    Run(0.3f);
    EXPECT_EQ(ViewAt(0, 0)->AnimationStatus(), AnimationStatus::None);
    EXPECT_EQ(ViewAt(0, 0)->Position2D(), MergeTilePageLayer::GetTilePosition(0, 0));
    // Touchable again.
    EXPECT_TRUE(layer->OnTouchBegan(At(0, 0)));
}

TEST_F(BoardLayer, ABrokenBoxLeavesAViewPutOnItsTileAlone) {
    Start({{"501#1=1#a=2:1"}});  // an energy box with one drop left
    ItemPtr box = ItemAt(0, 0);
    ASSERT_NE(box, nullptr);
    Tap(0, 0);
    Tap(0, 0);
    Run(0.15f);
    // The box has left the data, but its view may still be playing its end, and that leftover
    // animation is what the rest of the test is about.
    ASSERT_EQ(ItemAt(0, 0), nullptr);
    ItemFactory factory(*config);
    ItemPtr back = factory.Create(ItemID::Chocolate, 1);
    ASSERT_TRUE(layer->TryGetFromInventory(back));  // first free tile in reading order is the box's
    // Both items have the same key, so a clean-up that looks the view up by key when the box's
    // animation ends would take away the chocolate's view.
    ASSERT_EQ(back->Key(), box->Key());
    // Long enough for the end of the box to have run its course.
    Run(0.6f);
    ASSERT_NE(ViewAt(0, 0), nullptr);
    EXPECT_EQ(ViewAt(0, 0)->GetItemData(), back);
}

TEST_F(BoardLayer, ALateBubbleEndTouchesOnlyThatBubble) {
    Start({{"5001#1=2#3=1"}});
    ItemPtr bubble = ItemAt(0, 0);
    ASSERT_TRUE(bubble && bubble->IsBubble());
    layer->StickBubble(bubble, true);
    // The bubble is replaced in the data at once, before any animation runs.
    ItemPtr cash = ItemAt(0, 0);
    ASSERT_EQ(cash->GetItemID(), ItemID::Cash);
    Run(0.5f);
    // The cash now occupies the bubble's tile. The call has to notice that its bubble is gone, or
    // it would replace the cash and count the end twice.
    layer->StickBubble(bubble, true);  // a second report of the same end
    EXPECT_EQ(ItemAt(0, 0), cash);
    EXPECT_EQ(layer->LowBubbleCount(), 0);
}

TEST_F(BoardLayer, CashCollectedWhileItFadesInLeavesItsViewOpaqueForTheNextItem) {
    Start({{"5001#1=2#3=1"}});
    layer->StickBubble(ItemAt(0, 0), false);  // let go: the cash fades in selected
    // Stops in the middle of the fade; the assertion on the opacity below confirms that the view
    // is still partly transparent.
    Run(0.3f);
    ItemNode* cash = ViewAt(0, 0);
    ASSERT_NE(cash, nullptr);
    ASSERT_LT(cash->Opacity(), 1.0f);
    Handle<ItemNode> collected;
    layer->OnDidCollectCurrency.Add(layer, [&](Handle<ItemNode> view) { collected = view; });
    // One tap is enough, because the cash is already selected.
    Tap(0, 0);
    ASSERT_EQ(collected.Get(), cash);
    layer->Pools().Recycle(cash);  // where the scene puts it after its flight
    ItemFactory factory(*config);
    ItemNode& again = layer->Pools().Spawn(factory.Create(ItemID::Cash, 1));
    // The pool hands back the very same view. Without this, the opacity check would say nothing
    // about what was left over from the fade.
    ASSERT_EQ(&again, cash);
    EXPECT_EQ(again.Opacity(), 1.0f);
}

TEST_F(BoardLayer, ARecycledViewForgetsItsListenersAndSelection) {
    Start({{"5001#1=2#3=1", "5002#1=1"}});
    ItemNode* view = ViewAt(0, 0);
    layer->SelectItemNode(view);
    ASSERT_TRUE(view->IsSelected());
    int earlier = 0;
    // A listener from outside the board, next to the one the board adds itself; recycling has to
    // drop both.
    view->OnBubbleTimeUp.Add(layer, [&](ItemPtr) { ++earlier; });
    layer->Pools().Recycle(view);
    EXPECT_FALSE(view->IsSelected());
    EXPECT_EQ(view->GetItemData(), nullptr);
    // The same view, showing another item, reports to nobody of its earlier item.
    ItemFactory factory(*config);
    ItemPtr other = factory.Create(ItemID::Chocolate, 1);
    ItemNode& again = layer->Pools().Spawn(other);
    ASSERT_EQ(&again, view);
    // Raises the event by hand. A board listener still attached would act on the bubble's tile, so
    // the item there is checked as well as the counter.
    again.OnBubbleTimeUp.Raise(other);
    EXPECT_EQ(earlier, 0);
    EXPECT_EQ(ItemAt(0, 0)->GetItemID(), ItemID::BakedDelights);  // the board's own listener is gone too
}

// Lock marks drawn with the board's real pictures: a freed seal turns grey, a freed grey turns plain, and a view
// taken again from its pool shows none of the marks of the item it showed before.
class BoardLayerPictures : public BoardLayer {
  protected:
    // Members are initialised before this body runs, so the assets exist when they become the
    // shared instance, and the atlases are loaded before a test builds its first view.
    BoardLayerPictures() {
        Assets::SetInstance(&assets);
        for (const char* atlas : {"MergeScene/Tile.png", "MergeScene/Items.png"}) {
            assets.Atlases().Load(atlas);
        }
    }
    // Takes the shared pointer back while the assets are still alive, since members are destroyed
    // after this body. Otherwise it would point to a destroyed object.
    ~BoardLayerPictures() override { Assets::SetInstance(nullptr); }
    // A sprite counts as shown when it exists, has a picture and sits on an active object, so a
    // null or hidden one is simply not shown.
    static bool Shows(const VTSprite* sprite) { return sprite && sprite->Sprite() && sprite->GetObject().ActiveSelf(); }

    Assets assets{AssetsSettings{Assets::DefaultRoots(), nullptr}};
};

TEST_F(BoardLayerPictures, LockMarksFollowTheLockLevelAndLeaveWithTheItem) {
    // A greyed twin at (1, 1) with a seal above it.
    Start({{"", "5001#1=1#2=2"}, {"", "5001#1=1#2=1", "5001#1=1"}});
    ItemNode* sealed = ViewAt(0, 1);
    // A seal hides what lies under it: the lock and its background show, the item's picture does
    // not.
    EXPECT_FALSE(Shows(sealed->ItemSprite()));
    EXPECT_TRUE(Shows(sealed->LockSprite()));
    EXPECT_TRUE(Shows(sealed->LockBackground()));
    ItemNode* greyed = ViewAt(1, 1);
    ASSERT_TRUE(Shows(greyed->ItemSprite()));
    // A greyed item shows its picture tinted, with the lock mark still over it.
    EXPECT_EQ(greyed->ItemSprite()->SpriteDisplay().Color(), ItemNode::LockColor);
    ASSERT_TRUE(Shows(greyed->LockSprite()));

    Drag(1, 2, 1, 1);
    Run(0.5f);
    // The same view is kept and redrawn, not swapped for another, so the old marks have to be
    // removed from it one by one.
    ASSERT_EQ(ViewAt(0, 1), sealed);
    EXPECT_EQ(sealed->LockLevel(), ItemLockLevel::Lv1);
    ASSERT_TRUE(Shows(sealed->ItemSprite()));
    EXPECT_EQ(sealed->ItemSprite()->SpriteDisplay().Color(), ItemNode::LockColor);
    EXPECT_FALSE(Shows(sealed->LockBackground()));
    ItemNode* merged = ViewAt(1, 1);
    EXPECT_FALSE(Shows(merged->LockSprite()));
    // White means untinted: the merged item carries nothing over from its greyed twin.
    EXPECT_EQ(merged->ItemSprite()->SpriteDisplay().Color(), glm::vec4{1.0f});

    // The greyed twin's view went back to its pool; the next plain item it shows carries no net.
    ItemFactory factory(*config);
    ItemNode& again = layer->Pools().Spawn(factory.Create(ItemID::Chocolate, 1));
    EXPECT_FALSE(Shows(again.LockSprite()));
    EXPECT_FALSE(Shows(again.LockBackground()));
    EXPECT_EQ(again.ItemSprite()->SpriteDisplay().Color(), glm::vec4{1.0f});

    // Taken again for a sealed item, the same view drops the plain picture; freed to grey, it shows it tinted.
    layer->Pools().Recycle(&again);
    ItemPtr seal = factory.Create(ItemID::Chocolate, 2);
    // The lock is set before the view is spawned, so the view is sealed from its first display.
    seal->SetLockLevel(static_cast<int32_t>(ItemLockLevel::Lv2));
    ItemNode& third = layer->Pools().Spawn(seal);
    ASSERT_EQ(&third, &again);
    EXPECT_FALSE(Shows(third.ItemSprite()));
    EXPECT_TRUE(Shows(third.LockBackground()));
    seal->SetLockLevel(static_cast<int32_t>(ItemLockLevel::Lv1));
    // Init runs again on the item already shown, so that the view takes up the lower lock level;
    // here it must bring the picture back as well as remove the background.
    third.Init(seal);
    ASSERT_TRUE(Shows(third.ItemSprite()));
    EXPECT_EQ(third.ItemSprite()->SpriteDisplay().Color(), ItemNode::LockColor);
    EXPECT_FALSE(Shows(third.LockBackground()));
}

TEST_F(BoardLayer, StorageGivesBackTheLastItemAndCountsInDigits) {
    Start({});
    for (int i = 0; i < 10; ++i) {
        // Levels alternate 1, 2, 1, 2 and so on, so the tenth item, with i = 9, has level 2. That
        // tells the last one stored from the first.
        layer->AddStorageItem(ItemID::BakedDelights, 1 + i % 2, false);
    }
    layer->UpdateStorageItem();
    StorageItemNode* chest = layer->GetMergeItemLayer()->GetStorageItemNode();
    ASSERT_NE(chest, nullptr);
    // Ten is the smallest count with two digits, one picture name for each.
    EXPECT_EQ(chest->CountDigits(), (std::vector<std::string>{"1", "0"}));
    for (float scale : chest->DigitScales()) {
        EXPECT_FLOAT_EQ(scale, 0.9f);
    }
    // The storage gives an item on the first tap, without being selected beforehand as a source
    // must be.
    Tap(6, 0);
    Run(0.2f);
    ItemPtr out = ItemAt(5, 0);  // the first free tile of its ring: above
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->GetItemLevel(), 2);  // the last one stored
    EXPECT_EQ(merge->GetMergeTilePage().GetStorageItem()->GetStorageCount(), 9);
}

TEST_F(BoardLayer, SellingAndBuyingBack) {
    Start({{"5001#1=3"}});
    // The test's own pointer keeps the item alive after the sale, and the buy-back has to put this
    // same object on its tile again.
    ItemPtr item = ItemAt(0, 0);
    layer->SelectItemNode(ViewAt(0, 0));
    layer->SellItem(item);
    EXPECT_EQ(ItemAt(0, 0), nullptr);
    ASSERT_NE(layer->SoldItemNode(), nullptr);
    layer->RedoItem(item);
    EXPECT_EQ(ItemAt(0, 0), item);
    Run(0.5f);
    EXPECT_EQ(ViewAt(0, 0)->AnimationStatus(), AnimationStatus::None);
    // A new selection ends the chance of a buy-back.
    layer->SellItem(item);
    // Any other view would do; the storage is the one still on the board once the only item is
    // sold.
    layer->SelectItemNode(layer->GetMergeItemLayer()->GetStorageItemNode());
    EXPECT_EQ(layer->SoldItemNode(), nullptr);
}

TEST_F(BoardLayer, OrderItemsTakeTheFirstFreeMatchesInReadingOrder) {
    Start({{"5001#1=1#2=1", "5001#1=1", "5001#1=1#3=1", "5001#1=1"}});
    const ItemCfgPtr row = config->GetItemCfg(ItemID::BakedDelights, 1);
    // Each call takes a view that earlier calls have not, so an order asking for two of the same
    // item gets two different views and, once they run out, null.
    ItemNode* first = layer->GetOrderItemNode(row.get());
    ItemNode* second = layer->GetOrderItemNode(row.get());
    EXPECT_EQ(first, ViewAt(0, 1));   // the greyed one is skipped
    EXPECT_EQ(second, ViewAt(0, 3));  // and the bubble
    EXPECT_EQ(layer->GetOrderItemNode(row.get()), nullptr);
}

TEST_F(BoardLayer, ABoxFoundUnlockingWhenTheBoardOpensStillReportsItsEnd) {
    // A chest whose 600-second countdown began 590 seconds ago.
    const std::string began = std::to_string(static_cast<long long>(time->Now() - 590));
    // The text carries the countdown's start, so the layer has to pick it up while it is being
    // built, with no tap to begin it.
    Start({{"502#1=1#a=1:" + began + "|2:5"}});
    ASSERT_TRUE(layer->IsUnlockingBox());
    int unlocked = 0;
    layer->OnBoxUnlocked.Add(layer, [&] { ++unlocked; });
    time->Advance(15);
    // 590 + 15 = 605 seconds is past the 600 of the countdown. The clock alone reports nothing;
    // the running world gives the layer its chance to notice.
    Run(1.2f);
    EXPECT_EQ(unlocked, 1);
    EXPECT_FALSE(layer->IsUnlockingBox());
}

TEST_F(BoardLayer, OneChestOpensAtATimeAndOnceOpenDropsItsFiveItemsForFree) {
    Start({{"502#1=1#a=2:5", "", "502#1=1#a=2:5"}});  // two new chests of five
    std::vector<MergeTipType> tips;
    layer->OnShowTip.Add(layer, [&](MergeTipType type, glm::vec2) {
        if (type != MergeTipType::NewItem) {
            tips.push_back(type);
        }
    });
    Tap(0, 0);
    // The first tap selects the chest and the second starts its countdown.
    Tap(0, 0);
    Run(0.15f);
    ASSERT_TRUE(layer->IsUnlockingBox());
    EXPECT_EQ(layer->UnlockingBoxData(), ItemAt(0, 0));
    Tap(0, 2);
    Tap(0, 2);  // the other chest waits its turn
    Tap(0, 0);
    Tap(0, 0);  // this one is counting down
    Run(0.15f);
    // The order shows which chest answered: Locked comes from the one that has to wait, Opening
    // from the one counting down.
    EXPECT_EQ(tips, (std::vector<MergeTipType>{MergeTipType::Locked, MergeTipType::Opening}));
    EXPECT_EQ(layer->UnlockingBoxData(), ItemAt(0, 0));

    time->Advance(600);
    // The whole 600 seconds pass before the board is loaded again, so the chest comes back open.
    Reopen();
    const int energy = merge->GetEnergyData().Energy();
    // The new layer has nothing selected, so this tap selects and each of the five that follow
    // drops.
    Tap(0, 0);
    for (int i = 0; i < 5; ++i) {
        // Checked before each tap: the chest must last through all five drops and not break one
        // early.
        ASSERT_NE(ItemAt(0, 0), nullptr) << "drop " << i;
        Tap(0, 0);
        Run(0.15f);
    }
    EXPECT_EQ(ItemAt(0, 0), nullptr);  // broken after its fifth drop
    EXPECT_EQ(merge->GetEnergyData().Energy(), energy);
    int dropped = 0;
    for (int r = 0; r < MergeTileConstant::MaxRow; ++r) {
        for (int c = 0; c < MergeTileConstant::MaxCol; ++c) {
            const ItemPtr item = ItemAt(r, c);
            // Adds 1 for each tile holding something other than the storage or a chest, so the
            // second, unopened chest is not counted as a drop.
            dropped += item && item->GetItemType() != ItemType::Storage && item->GetItemType() != ItemType::Box;
        }
    }
    EXPECT_EQ(dropped, 5);
}

TEST_F(BoardLayer, ATapsDelayedDropIsDroppedWhenItsSourceIsGoneMeanwhile) {
    Start({{"1002#1=1#b=2:10"}});
    ItemPtr source = ItemAt(0, 0);
    Tap(0, 0);
    Tap(0, 0);  // the drop follows 0.1 s later
    layer->SellItem(source);
    ItemFactory factory(*config);
    // The chocolate takes the source's old tile within the delay, so a drop that checked merely
    // for some item on that tile would go ahead.
    ASSERT_TRUE(layer->TryGetFromInventory(factory.Create(ItemID::Chocolate, 1)));  // another view on the tile
    const int energy = merge->GetEnergyData().Energy();
    Run(0.3f);
    // Neither half of the drop may happen: no energy is spent and no item appears.
    EXPECT_EQ(merge->GetEnergyData().Energy(), energy);
    EXPECT_EQ(ItemAt(0, 1), nullptr);
}

TEST(MergeRings, RingOneGoesClockwiseFromAbove) {
    // Offsets are (row, column) from the centre. The walk turns at each corner: right along the
    // top from (-1, -1), down from (-1, 1), left from (1, 1) and up from (1, -1).
    EXPECT_EQ(MergeTilePageLayer::GetDifferenceIncre(-1, -1), glm::ivec2(0, 1));
    EXPECT_EQ(MergeTilePageLayer::GetDifferenceIncre(-1, 1), glm::ivec2(1, 0));
    EXPECT_EQ(MergeTilePageLayer::GetDifferenceIncre(1, 1), glm::ivec2(0, -1));
    EXPECT_EQ(MergeTilePageLayer::GetDifferenceIncre(1, -1), glm::ivec2(-1, 0));
    // Straight above: 0.335 below the target's centre; to the right: 0.335 left of it.
    const glm::vec2 up = MergeTilePageLayer::GetFirstLandPosition(TilePos{3, 4}, TilePos{2, 4});
    // The first landing point lies short of the target's centre, on the side the item comes from.
    // The source at (3, 4) is below (2, 4), so y is smaller by 0.335.
    EXPECT_NEAR(up.y, MergeTilePageLayer::GetTilePosition(2, 4).y - 0.335f, 1e-4);
    const glm::vec2 right = MergeTilePageLayer::GetFirstLandPosition(TilePos{3, 4}, TilePos{3, 5});
    EXPECT_NEAR(right.x, MergeTilePageLayer::GetTilePosition(3, 5).x - 0.335f, 1e-4);
}

TEST(MergeShine, NameByShareOfTheTopLevelAndSkinByChain) {
    auto config = test::ShippedConfig();
    ItemFactory factory(*config);
    // The temporary pointer lives until the end of the whole expression, so the raw pointer is
    // valid during the call.
    EXPECT_EQ(MergeAnimationLayer::GetMergeShineName(factory.Create(ItemID::BakedDelights, 1).get()), "Merge1");
    EXPECT_EQ(MergeAnimationLayer::GetMergeShineName(factory.Create(ItemID::BakedDelights, 7).get()), "Merge3");
    EXPECT_EQ(MergeAnimationLayer::GetMergeShineSkin(factory.Create(ItemID::BakedDelights, 1).get()), "Orange");
    EXPECT_EQ(MergeAnimationLayer::GetMergeShineSkin(factory.Create(ItemID::Cash, 1).get()), "Green");
    EXPECT_EQ(MergeAnimationLayer::GetMergeShineSkin(factory.Create(ItemID::Perfume, 1).get()), "Blue");
    // A null item is allowed and gives an empty name.
    EXPECT_EQ(MergeAnimationLayer::GetMergeShineName(nullptr), "");
}

}  // namespace
}  // namespace lb::merge
