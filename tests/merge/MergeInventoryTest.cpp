// The chain information popups and the bag: which popup a row opens and what it lists, the bag's cells and
// the slot sold for coins (paid only when the coins are there), items put back on the first empty tile and
// items dragged onto the bag's button.

#include "economy/DelayedBalance.h"
#include "economy/shop/CoinShopAlert.h"
#include "engine/text/RichText.h"
#include "engine/ui/Label.h"
#include "merge/MergeSceneFixture.h"
#include "merge/core/config/MergeConfig.h"
#include "merge/scene/InventoryAlert.h"
#include "merge/scene/InventoryButton.h"
#include "merge/scene/ItemInfoAlert.h"

namespace lb::merge {
namespace {

class MergeInventoryTest : public test::MergeSceneFixture {
  protected:
    // Whatever lies on the tile is removed first. The item gets its tile position before the page
    // takes it. The pointer returned is the object the board then holds, so tests can compare it
    // by identity.
    ItemPtr Place(const std::string& cell, int row, int col) {
        MergeTilePage& page = Merge().GetMergeTilePage();
        if (ItemPtr old = page.GetItemData(row, col)) {
            page.RemoveItem(old);
        }
        ItemPtr item = ItemFactory(Merge().Config()).Create(cell);
        item->SetTilePos(row, col);
        page.SetItem(item);
        return item;
    }
    // Brings album one to the state in which the bag is open: enough cash for rank three is added
    // at once, then ranks 1, 2 and 3 are claimed in order, each with the reward its own row names.
    // Nothing of the scene is used, so it can run before the scene is entered.
    void OpenBag() {
        Merge().CheckAlbumData();
        AlbumData& album = Merge().GetAlbumData();
        album.AddCash(album.GetTotalCollectNum(3));
        for (int rank = 1; rank <= 3; ++rank) {
            album.DidClaim(rank, album.GetBonusCfg(rank)->Reward);
        }
    }
    // Puts a new item straight into the bag's data, past the board and the popup. A bag popup
    // already on screen does not learn of it; its cells are those built when it opened.
    void Store(const std::string& cell) {
        Merge().GetInventoryData().AddItem(ItemFactory(Merge().Config()).Create(cell));
    }
    MergeScene& EnterOpen() {
        MergeScene& scene = Enter(MainSource::Room);
        Open(scene);
        return scene;
    }
    // Both lookups are used without a null check, so the chain and the level must exist in the
    // config.
    ItemCfgPtr Row(ItemID id, int level) { return MergeConfig::Instance()->GetItemGroupCfg(id)->GetItemCfg(level); }
    // Every tile taken.
    void FillBoard() {
        // The board is 7 rows by 9 columns, 63 tiles. Items already there stay, so a test can
        // place its own first and fill the rest around them.
        for (int row = 0; row < 7; ++row) {
            for (int col = 0; col < 9; ++col) {
                if (!Merge().GetMergeTilePage().GetItemData(row, col)) {
                    Place("5004#1=1", row, col);
                }
            }
        }
    }
};

TEST_F(MergeInventoryTest, EachRowOpensItsPopupListingWhatConcernsThatLevel) {
    MergeScene& scene = EnterOpen();
    // A plain item: the chain, the one asked about on its plate, levels never obtained as question marks,
    // and the two lowest oven levels that bake it.
    scene.ShowItemInfoAlert(*Row(ItemID::BakedDelights, 3));
    // The popup is asked for only after some time has run, here and after each opening or closing
    // below.
    Seconds(0.6f);
    auto* base = Showing<BaseItemInfoAlert>();
    ASSERT_NE(base, nullptr);
    const auto& tiles = base->Tiles();
    ASSERT_EQ(tiles.size(), MergeConfig::Instance()->GetItemGroupCfg(ItemID::BakedDelights)->ItemCfgs.size());
    // Tiles start at level 1, so index 2 is level 3, the one asked about, and index 8 is level 9,
    // which this player has not obtained.
    EXPECT_FALSE(tiles[2]->IsQuestionShown());
    EXPECT_TRUE(tiles[8]->IsQuestionShown());
    // An arrow leads to the next level, and the last tile has none to lead to.
    EXPECT_FALSE(tiles.back()->IsArrowShown());
    ASSERT_EQ(base->SourceTiles().size(), 2u);
    EXPECT_EQ(base->SourceTiles()[0]->Row()->Level, 4);
    EXPECT_EQ(base->SourceTiles()[1]->Row()->Level, 5);
    // A tap on a source stacks its own popup: level 4 bakes, level 5 adds chocolate.
    base->SourceTiles()[0]->InfoAction();
    Seconds(1.2f);
    auto* source = Showing<SourceItemInfoAlert>();
    ASSERT_NE(source, nullptr);
    ASSERT_EQ(source->ProduceTiles().size(), 1u);
    EXPECT_EQ(source->ProduceTiles()[0]->Row()->ID, ItemID::BakedDelights);
    ASSERT_TRUE(source->IsNextLevelShown());
    ASSERT_FALSE(source->NextLevelTiles().empty());
    EXPECT_EQ(source->NextLevelTiles().back()->Row()->ID, ItemID::Chocolate);
    // The next level's list holds only what that level adds. Level 4 already drops the first baked
    // item, so it must not be repeated under level 5.
    for (const auto& tile : source->NextLevelTiles()) {
        EXPECT_FALSE(tile->Row()->ID == ItemID::BakedDelights && tile->Row()->Level == 1);  // dropped already
    }
    source->CloseButtonAction();
    Seconds(1.5f);
    // The same popup object is back, not a new one built for the row.
    EXPECT_EQ(Showing<BaseItemInfoAlert>(), base);
    base->CloseButtonAction();
    Seconds(0.8f);

    // A currency has no sources; a box lists what it holds.
    scene.ShowItemInfoAlert(*Row(ItemID::Cash, 2));
    Seconds(0.6f);
    ASSERT_NE(Showing<BaseItemInfoAlert>(), nullptr);
    EXPECT_FALSE(Showing<BaseItemInfoAlert>()->IsSidePanelShown());
    Showing<BaseItemInfoAlert>()->Dismiss();
    Seconds(0.8f);
    scene.ShowItemInfoAlert(*Row(ItemID::GreenChest, 1));
    Seconds(0.6f);
    ASSERT_NE(Showing<BoxItemInfoAlert>(), nullptr);
    EXPECT_FALSE(Showing<BoxItemInfoAlert>()->ProduceTiles().empty());
    Showing<BoxItemInfoAlert>()->Dismiss();
    Seconds(0.8f);
    // With the last popup gone the scene must take touches again; a popup that kept its hold on
    // input would show here.
    EXPECT_TRUE(scene.IsTouchEnabled());
}

TEST_F(MergeInventoryTest, TheNextSlotCostsTwoThousandAndTwoHundredMoreForEachSlotBought) {
    // The price is 2000 at the starting five slots plus 200 for each slot beyond them: with 10
    // slots 2000 + 5 x 200 = 3000, with 35 slots 2000 + 30 x 200 = 8000.
    const std::pair<int, int> prices[] = {{5, 2000}, {6, 2200}, {10, 3000}, {35, 8000}};
    for (auto [slots, price] : prices) {
        EXPECT_EQ(InventoryAlert::GetNewSlotPrice(slots), price) << slots;
    }
}

TEST_F(MergeInventoryTest, TheBagOpensAfterAlbumOneRankThreeWithItsItemsEmptySlotsAndABuyCell) {
    MergeScene& scene = EnterOpen();
    scene.ShowInventoryAlert();
    Seconds(0.6f);
    EXPECT_EQ(Showing<InventoryAlert>(), nullptr);  // the "opens soon" tip instead
    // The first scene goes before the bag is opened in the data, so that the second one is built
    // with the bag already open.
    w.world.DestroyAll();

    OpenBag();
    Store("5001#1=2");
    Store("5003#1=1");
    Store("5004#1=2");
    MergeScene& again = EnterOpen();
    again.ShowInventoryAlert();
    Seconds(0.6f);
    InventoryAlert* bag = Showing<InventoryAlert>();
    ASSERT_NE(bag, nullptr);
    // Five slots, three of them filled: indexes 0 to 2 hold items, 3 and 4 are empty. The buy cell
    // is not counted among the cells.
    ASSERT_EQ(bag->Cells().size(), 5u);
    EXPECT_FALSE(bag->Cells()[2]->IsEmptySlot());
    EXPECT_TRUE(bag->Cells()[3]->IsEmptySlot());
    EXPECT_TRUE(bag->HasBuyCell());
    EXPECT_FALSE(Merge().GetInventoryData().CanShowReminder);
}

TEST_F(MergeInventoryTest, ASlotIsBoughtOnlyWithTheCoinsAndNeverPastThirtySix) {
    OpenBag();
    MergeScene& scene = EnterOpen();
    // The balance is emptied first so that the sums below are exact: 2100 coins cover the first
    // slot at 2000 with 100 to spare.
    User().CoinData()->Use(User().CoinData()->Coins(), true);
    User().CoinData()->Add(2100, true);
    scene.ShowInventoryAlert();
    Seconds(0.6f);
    InventoryAlert* bag = Showing<InventoryAlert>();
    ASSERT_NE(bag, nullptr);
    bag->BuyAction();
    Seconds(1.2f);
    SlotReconfirmAlert* question = Showing<SlotReconfirmAlert>();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->Price(), 2000);
    // Spent elsewhere meanwhile: the yes buys nothing.
    User().CoinData()->Use(200, true);
    // The balance is checked again on the yes, not only when the question opened: 2100 - 200
    // leaves 1900, short of 2000, so neither the coins nor the slot count may move.
    question->Confirm();
    Seconds(1.2f);
    EXPECT_EQ(Merge().GetInventoryData().MaxSlot, 5);
    EXPECT_EQ(User().CoinData()->Coins(), 1900);

    User().CoinData()->Add(200, true);
    bag->BuyAction();
    Seconds(1.2f);
    ASSERT_NE(Showing<SlotReconfirmAlert>(), nullptr);
    Showing<SlotReconfirmAlert>()->Confirm();
    Seconds(1.2f);
    // Back at 2100, the slot is paid: 100 coins remain and the sixth slot appears in the popup
    // that is still open, without reopening it. The next one costs 2200, which 100 coins cannot
    // cover.
    EXPECT_EQ(Merge().GetInventoryData().MaxSlot, 6);
    EXPECT_EQ(User().CoinData()->Coins(), 100);
    EXPECT_EQ(bag->Cells().size(), 6u);

    // Short of coins: the coin shop, and no slot.
    bag->BuyAction();
    Seconds(1.2f);
    EXPECT_NE(Showing<CoinShopAlert>(), nullptr);
    EXPECT_EQ(Merge().GetInventoryData().MaxSlot, 6);
    Showing<CoinShopAlert>()->CloseButtonAction();
    Seconds(1.5f);

    // The slot count is set behind the popup's back; the price of 8000 asked below shows that the
    // buy action reads the count afresh.
    Merge().GetInventoryData().MaxSlot = 35;
    User().CoinData()->Add(8000, true);
    bag->BuyAction();
    Seconds(1.2f);
    question = Showing<SlotReconfirmAlert>();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->Price(), 8000);
    EXPECT_TRUE(question->IsEnabled());
    EXPECT_EQ(User().CoinData()->Coins(), 8100);
    question->Confirm();
    Seconds(1.2f);
    EXPECT_EQ(Merge().GetInventoryData().MaxSlot, 36);
    // Thirty-six slots is the limit, so the popup drops its buy cell as soon as the last one is
    // bought.
    EXPECT_FALSE(bag->HasBuyCell());
}

// The question names the slot's price in green in every language; an Arabic line takes the same colour tags, laid
// out from the right by the text shaper, and shows none of them as characters.
TEST_F(MergeInventoryTest, TheSlotsQuestionShowsItsPriceInGreenAndNoTags) {
    OpenBag();
    // The question is opened but not confirmed, so the count stays at five slots and the price at
    // 2000 in both languages.
    User().CoinData()->Add(5000, true);
    for (VTLanguageType language : {VTLanguageType::English, VTLanguageType::Arabic}) {
        // The language is set before the scene and its popups are built, so their labels are
        // filled in that language.
        languages.SetGameLangauge(language);
        MergeScene& scene = EnterOpen();
        scene.ShowInventoryAlert();
        Seconds(0.6f);
        ASSERT_NE(Showing<InventoryAlert>(), nullptr);
        Showing<InventoryAlert>()->BuyAction();
        Seconds(1.2f);
        SlotReconfirmAlert* question = Showing<SlotReconfirmAlert>();
        ASSERT_NE(question, nullptr);
        const Object* info = question->GetObject().Find("Container/InfoLabel");
        ASSERT_TRUE(info && info->Get<Label>());
        // What the line shows once its tags are read, and the price's span in green.
        const RichText rich = ParseRichText(info->Get<Label>()->Text());
        EXPECT_EQ(rich.plain.find_first_of("<>"), std::string::npos) << rich.plain;
        // The digits are looked for as plain "2000", so a grouped number or other numerals would
        // fail in either language.
        const std::size_t at = rich.plain.find("2000");
        ASSERT_NE(at, std::string::npos) << rich.plain;
        // A single span is expected, starting at the first digit and ending just past the fourth,
        // so the colour covers the price and nothing of the sentence around it.
        ASSERT_EQ(rich.spans.size(), 1u) << rich.plain;
        EXPECT_EQ(rich.spans[0].begin, at);
        EXPECT_EQ(rich.spans[0].end, at + 4);
        EXPECT_TRUE(rich.spans[0].hasColor);
        EXPECT_GT(rich.spans[0].color.g, 0.7f);
        w.world.DestroyAll();
        Frames(1);
    }
    languages.SetGameLangauge(VTLanguageType::English);
}

// The game dies at each file operation of a slot's purchase in turn: the next start finds the slot with its coins
// paid, or neither.
TEST_F(MergeInventoryTest, ASlotBoughtIsNeitherLostNorPaidTwiceWhereverTheGameDies) {
    OpenBag();
    // Enough for a purchase in each round: twelve slots from the fifth on cost 12 x 2000 + 200 x
    // 66 = 37200 coins.
    User().CoinData()->Add(100000, true);
    // Both files are written first, so a death at the very first operation has a complete earlier
    // state to come back to.
    DataManager::SaveUserData();
    DataManager::SaveMergeData();
    // User() and Merge() are asked again on each call, since the restart replaces what was in
    // memory with what the files hold.
    auto held = [&] { return std::pair(User().CoinData()->Coins(), Merge().GetInventoryData().MaxSlot); };
    int bought = 0;
    for (int dies = 0; dies < 12; ++dies) {
        SCOPED_TRACE(dies);
        MergeScene& scene = EnterOpen();
        scene.ShowInventoryAlert();
        Seconds(0.6f);
        ASSERT_NE(Showing<InventoryAlert>(), nullptr);
        Showing<InventoryAlert>()->BuyAction();
        Seconds(1.2f);
        SlotReconfirmAlert* question = Showing<SlotReconfirmAlert>();
        ASSERT_NE(question, nullptr);
        const auto before = held();
        const auto after = std::pair(before.first - question->Price(), before.second + 1);
        // The failure is set only once the question is up, so that the operations counted are
        // those of the purchase and not of opening the scene. With 0 not even the first one
        // succeeds; higher numbers let more through.
        Files().FailFrom(dies);
        question->Confirm();
        Seconds(1.2f);
        StartAgain();
        const auto now = held();
        // From 5 slots at 2000, only (coins, 5) and (coins - 2000, 6) pass. Coins gone without the
        // slot, or a slot with the coins kept, are the two mixtures this rejects.
        EXPECT_TRUE(now == before || now == after) << now.first << " coins, " << now.second << " slots";
        bought += now == after;
    }
    // Without this the test would pass even if no purchase ever reached the files.
    EXPECT_GE(bought, 2) << "bought once the game lives through its writes";
}

TEST_F(MergeInventoryTest, AStoredItemComesBackToTheFirstEmptyTileOrStaysWhenTheBoardIsFull) {
    OpenBag();
    Store("5003#1=2");
    FillBoard();
    // Two gaps, at row 2 column 5 and row 4 column 1. The item must land in the first, which shows
    // that rows are searched before columns; a search by columns would find column 1 first.
    Merge().GetMergeTilePage().RemoveItem(Merge().GetMergeTilePage().GetItemData(2, 5));
    Merge().GetMergeTilePage().RemoveItem(Merge().GetMergeTilePage().GetItemData(4, 1));
    MergeScene& scene = EnterOpen();
    scene.ShowInventoryAlert();
    Seconds(0.6f);
    InventoryAlert* bag = Showing<InventoryAlert>();
    ASSERT_NE(bag, nullptr);
    const ItemPtr stored = Merge().GetInventoryData().InventoryItems.front();
    bag->OnInventoryItemClicked(bag->Cells()[0].Get());
    EXPECT_EQ(Merge().GetMergeTilePage().GetItemData(2, 5), stored);
    EXPECT_TRUE(Merge().GetInventoryData().InventoryItems.empty());

    Store("5003#1=3");
    // Closes the last gap, since the returned item now fills the other one.
    Place("5004#1=1", 4, 1);
    bag->OnInventoryItemClicked(bag->Cells()[0].Get());  // the grid was built before: the cell is empty now
    EXPECT_EQ(Merge().GetInventoryData().InventoryItems.size(), 1u);
    bag->Dismiss();
    Seconds(0.8f);
    // Reopening builds the cells anew, so the first one now holds the item stored above.
    scene.ShowInventoryAlert();
    Seconds(0.6f);
    bag = Showing<InventoryAlert>();
    ASSERT_NE(bag, nullptr);
    bag->OnInventoryItemClicked(bag->Cells()[0].Get());
    // With no tile free the click leaves the item in the bag and shows one tip.
    EXPECT_EQ(Merge().GetInventoryData().InventoryItems.size(), 1u);
    EXPECT_EQ(bag->TipCount(), 1u);
}

TEST_F(MergeInventoryTest, AnItemDraggedOntoTheBagButtonGoesInUnlessItCannot) {
    struct Case {
        const char* cell;
        bool opened;
        bool full;
        bool storedAfter;
    };
    const Case cases[] = {
        {"5003#1=2", false, false, false},  // not open yet
        {"5003#1=2", true, false, true},
        {"5003#1=2", true, true, false},       // a full bag
        {"5004#1=3#3=1", true, false, false},  // a bubble
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        // Once claimed, the bag stays open for the cases that follow, so the case with the closed
        // bag has to come first.
        if (c.opened && !Merge().GetAlbumData().HasClaimedReward(1, 3)) {
            OpenBag();
        }
        if (c.full) {
            for (int i = 0; i < Merge().GetInventoryData().MaxSlot; ++i) {
                Store("5001#1=1");
            }
        }
        const size_t before = Merge().GetInventoryData().InventoryItems.size();
        const ItemPtr item = Place(c.cell, 0, 0);
        MergeScene& scene = EnterOpen();
        InventoryButton* button = scene.GetMergeRightUI()->GetInventoryButton();
        ASSERT_NE(button, nullptr);
        const glm::vec2 from = scene.GetMergeTilePageLayer()->GetTilePositionToWorldPosition(0, 0);
        const glm::vec2 to = button->GetObject().WorldPosition();
        w.world.GetInput().PointerDown(0, Pixel(from));
        Frames(2);
        // The pointer passes through the midpoint with frames in between, so the scene sees a drag
        // and not a jump from tile to button.
        w.world.GetInput().PointerMove(0, Pixel((from + to) * 0.5f));
        Frames(2);
        w.world.GetInput().PointerMove(0, Pixel(to));
        Frames(2);
        // Hovering counts even where the item will be refused; whether it goes in is decided on
        // release.
        EXPECT_EQ(scene.IsOnInventory(), true);
        w.world.GetInput().PointerUp(0, Pixel(to));
        Seconds(0.8f);
        const auto& stored = Merge().GetInventoryData().InventoryItems;
        EXPECT_EQ(std::find(stored.begin(), stored.end(), item) != stored.end(), c.storedAfter);
        // The item is in the bag or back on its tile, not in both and not in neither. The count
        // below also catches a second copy.
        EXPECT_EQ(Merge().GetMergeTilePage().GetItemData(0, 0) == item, !c.storedAfter);
        EXPECT_EQ(stored.size(), before + (c.storedAfter ? 1 : 0));
        w.world.DestroyAll();
        // The items stored by this case go, so that the next one starts with an empty bag.
        Merge().GetInventoryData().InventoryItems.clear();
    }
}

}  // namespace
}  // namespace lb::merge
