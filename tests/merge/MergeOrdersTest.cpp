// Orders on screen: the cards' ticks and their order, the panel's layout, handing an order in from the board
// or from the bag, the cash flight to the album button and the album button's bar.

#include <gtest/gtest.h>

#include <algorithm>

#include "framework/ui/VTAlertBase.h"
#include "merge/MergeSceneFixture.h"
#include "merge/core/config/MergeConfig.h"
#include "merge/core/config/MergeReward.h"
#include "merge/core/orders/MergeOrderGenerator.h"
#include "merge/orders/MergeOrder.h"
#include "merge/orders/MergeOrderPanel.h"
#include "merge/scene/AlbumButton.h"
#include "merge/scene/InventoryButton.h"
#include "merge/scene/ItemReconfirmAlert.h"
#include "merge/scene/MergeHud.h"

namespace lb::merge {
namespace {

class MergeOrdersTest : public test::MergeSceneFixture {
  protected:
    // Puts an unlocked item on a tile of the saved board before the scene is entered.
    void Place(int32_t row, int32_t col, const char* cell) {
        MergeTilePage& page = Merge().GetMergeTilePage();
        if (ItemPtr old = page.GetItemData(row, col)) {
            page.RemoveItem(old);
        }
        ItemFactory factory(Merge().Config());
        ItemPtr item = factory.Create(cell);
        item->SetTilePos(row, col);
        page.SetItem(item);
    }
    // Takes every unlocked baked level 3 off the board, so that only the ones a test places count.
    void ClearBaked3() {
        MergeTilePage& page = Merge().GetMergeTilePage();
        for (int32_t r = 0; r < 7; ++r) {
            for (int32_t c = 0; c < 9; ++c) {
                ItemPtr item = page.GetItemData(r, c);
                if (item && item->GetItemID() == ItemID::BakedDelights && item->GetItemLevel() == 3 &&
                    !item->IsLocked()) {
                    page.RemoveItem(item);
                }
            }
        }
    }
    MergeScene& OpenWithTheFirstOrdersItemInTheBag() {
        ClearBaked3();
        ItemFactory factory(Merge().Config());
        Merge().GetInventoryData().AddItem(factory.Create(ItemID::BakedDelights, 3));
        MergeScene& scene = Enter(MainSource::Room);
        Open(scene);
        return scene;
    }
    MergeOrderPanel& Panel(MergeScene& scene) { return *scene.GetMergeLeftUI()->GetMergeOrderPanel(); }
    MergeOrder* FirstCard(MergeScene& scene) {
        const auto& cards = Panel(scene).Orders();
        return cards.empty() ? nullptr : cards.front().Get();
    }
    // Writes of the merge save file that one change makes.
    int OperationsOfOneSave() {
        const int before = Files().Operations();
        Merge().DataChanged();
        return Files().Operations() - before;
    }
    ItemReconfirmAlert* OpenQuestion() {
        Object* canvas = w.world.Find(MainScene::kUICanvas, true);
        return canvas ? canvas->GetInChildren<ItemReconfirmAlert>(true) : nullptr;
    }
};

TEST_F(MergeOrdersTest, AnOrderOnTheBoardIsHandedInOncePaidOnceAndSavedInOneWrite) {
    ClearBaked3();
    Place(0, 0, "5001#1=3");
    MergeScene& scene = Enter(MainSource::Room);
    Open(scene);
    MergeOrder* card = FirstCard(scene);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->OrderID(), 101);
    EXPECT_EQ(card->RewardText(), "+4");
    EXPECT_TRUE(card->IsAllChecked());
    ASSERT_TRUE(card->IsClaimShown());

    const int oneSave = OperationsOfOneSave();
    const int before = Files().Operations();
    card->ClaimButton()->Activate();  // what a press does, through the template's binding
    EXPECT_EQ(Files().Operations() - before, oneSave) << "items, order and cash go out in one write";
    card->OnClickOnClaimButton();  // a second press of the same card pays nothing more
    // Album 1's first rank takes exactly those 4.
    EXPECT_EQ(Merge().GetAlbumData().CurrentRank(), 1);
    EXPECT_EQ(Merge().GetAlbumData().CurrentCollect(), 0);
    EXPECT_EQ(Merge().GetMergeTilePage().GetItemData(0, 0), nullptr);
    const auto& done = Merge().GetMergeOrderGenerator().CompletedOrders();
    EXPECT_EQ(std::count(done.begin(), done.end(), 101), 1);
    // Three cash icons fly while the album button still shows the old count.
    Object& layer = *w.world.Find("AnimationLayer", true);
    Seconds(1.2f);
    int flying = 0;
    for (std::size_t i = 0; i < layer.ChildCount(); ++i) {
        flying += layer.Child(i).Name() == "CurrencyFlight" ? 1 : 0;
    }
    EXPECT_EQ(flying, 3);
    Seconds(2.0f);
    AlbumButton& album = *scene.GetMergeLeftUI()->GetAlbumButton();
    EXPECT_EQ(album.Rank(), 1);
    EXPECT_EQ(album.ShownRank(), 1);
    EXPECT_EQ(album.RewardsCount(), 1);
    // The next fixed order takes the handed-in card's place; the old card is gone.
    ASSERT_NE(FirstCard(scene), nullptr);
    EXPECT_EQ(FirstCard(scene)->OrderID(), 102);
    EXPECT_EQ(Panel(scene).Orders().size(), 1u);
}

TEST_F(MergeOrdersTest, AnItemInTheBagIsAskedForAndADeclineChangesNothing) {
    MergeData& merge = Merge();
    MergeScene& scene = OpenWithTheFirstOrdersItemInTheBag();
    MergeOrder* card = FirstCard(scene);
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(card->IsAllChecked()) << "the bag's item counts for the order";

    card->OnClickOnClaimButton();
    Frames(30);
    ItemReconfirmAlert* question = OpenQuestion();
    ASSERT_NE(question, nullptr);
    EXPECT_FALSE(scene.IsTouchRouted());
    question->Decline();
    Seconds(0.6f);
    EXPECT_TRUE(scene.IsTouchRouted());
    EXPECT_EQ(merge.GetInventoryData().InventoryItems.size(), 1u);
    EXPECT_EQ(merge.GetAlbumData().GetCurrentTotalCollectNum(), 0);
    EXPECT_EQ(FirstCard(scene)->OrderID(), 101);

    FirstCard(scene)->OnClickOnClaimButton();
    Frames(30);
    ASSERT_NE(OpenQuestion(), nullptr);
    OpenQuestion()->Confirm();
    // The bag's item sets off from the bag's button towards the card.
    Object& layer = *w.world.Find("AnimationLayer", true);
    const Object* flight = nullptr;
    for (int frame = 0; frame < 60 && !flight; ++frame) {
        Frames(1);
        for (std::size_t i = 0; i < layer.ChildCount() && !flight; ++i) {
            flight = layer.Child(i).Name() == "OrderItemFlight" ? &layer.Child(i) : nullptr;
        }
    }
    ASSERT_NE(flight, nullptr);
    const glm::vec2 bag = scene.GetMergeRightUI()->GetInventoryButton()->GetObject().WorldPosition();
    EXPECT_LT(glm::distance(flight->WorldPosition(), bag), 0.2f);
    Seconds(0.6f);
    EXPECT_TRUE(merge.GetInventoryData().InventoryItems.empty());
    EXPECT_EQ(merge.GetAlbumData().GetCurrentTotalCollectNum(), 4);
    Seconds(3.0f);
    EXPECT_EQ(FirstCard(scene)->OrderID(), 102);
}

TEST_F(MergeOrdersTest, ABagEmptiedWhileAskingPaysNothing) {
    MergeData& merge = Merge();
    MergeScene& scene = OpenWithTheFirstOrdersItemInTheBag();
    FirstCard(scene)->OnClickOnClaimButton();
    Frames(30);
    ASSERT_NE(OpenQuestion(), nullptr);
    merge.GetInventoryData().InventoryItems.clear();
    OpenQuestion()->Confirm();
    Seconds(0.6f);
    EXPECT_EQ(merge.GetAlbumData().GetCurrentTotalCollectNum(), 0);
    EXPECT_EQ(FirstCard(scene)->OrderID(), 101);
    EXPECT_TRUE(scene.IsTouchRouted());
}

TEST_F(MergeOrdersTest, ACardTicksWhatTheBoardAndTheBagHold) {
    MergeScene& scene = Enter(MainSource::Room);
    Object& parent = *w.world.Find("AnimationLayer", true);
    ItemFactory factory(Merge().Config());
    auto order = [](ItemID a, ItemLevel la, ItemID b, ItemLevel lb, int32_t id, int32_t character) {
        auto data = std::make_shared<MergeOrderData>();
        data->SetOrderItem(a, la);
        if (b != ItemID::None) {
            data->SetOrderItem(b, lb);
        }
        data->SetID(id);
        data->SetCharacter(character);
        return data;
    };
    const ItemID A = ItemID::BakedDelights;
    const ItemID B = ItemID::Chocolate;
    struct Case {
        ItemID first, second;
        std::vector<ItemID> board, bag;
        bool all, partly;
    };
    const Case cases[] = {
        {A, B, {A}, {B}, true, false},    // one on the board, one in the bag
        {A, B, {A, A}, {}, false, true},  // two of one kind do not stand in for the other
        {A, A, {A}, {}, false, true},     // an order for two needs two
        {A, A, {A}, {A}, true, false},    // the second may wait in the bag
        {A, ItemID::None, {}, {}, false, false},
    };
    for (const Case& c : cases) {
        MergeOrder* card = MergeOrder::Create(w.world, &parent, order(c.first, 2, c.second, 2, 0, 3));
        ASSERT_NE(card, nullptr);
        card->Reset();
        std::vector<Handle<ItemNode>> views;
        for (ItemID id : c.board) {
            ItemNode& view = scene.GetMergeTilePageLayer()->Pools().Spawn(factory.Create(id, 2), &parent);
            card->CheckRequirements(&view);
        }
        for (ItemID id : c.bag) {
            card->CheckRequirements(factory.Create(id, 2));
        }
        EXPECT_EQ(card->IsAllChecked(), c.all);
        EXPECT_EQ(card->IsPartiallyChecked(), c.partly);
        EXPECT_EQ(card->IsClaimShown(), c.all);
    }
    // A locked item or one in a bubble never counts.
    MergeOrder* card = MergeOrder::Create(w.world, &parent, order(A, 2, ItemID::None, 0, 0, 3));
    ItemNode& sealed = scene.GetMergeTilePageLayer()->Pools().Spawn(factory.Create("5001#1=2#2=2"), &parent);
    EXPECT_FALSE(card->CheckRequirements(&sealed));
    EXPECT_TRUE(card->IsNoneChecked());

    // An order for A twice hands out its entries one after the other.
    MergeOrder* twice = MergeOrder::Create(w.world, &parent, order(A, 2, A, 2, 0, 3));
    twice->CheckRequirements(factory.Create(A, 2));
    twice->CheckRequirements(factory.Create(A, 2));
    ItemCfgPtr row = Merge().Config().GetItemCfg(A, 2);
    EXPECT_EQ(twice->GetTargetNode(row.get()), twice->Entry1());
    EXPECT_EQ(twice->GetTargetNode(row.get()), twice->Entry2());
    EXPECT_EQ(twice->GetTargetNode(row.get()), nullptr);

    // Fixed orders go before random ones, by id.
    MergeOrder* five = MergeOrder::Create(w.world, &parent, order(A, 1, ItemID::None, 0, 5, 1));
    MergeOrder* nine = MergeOrder::Create(w.world, &parent, order(A, 1, ItemID::None, 0, 9, 1));
    MergeOrder* random1 = MergeOrder::Create(w.world, &parent, order(A, 1, ItemID::None, 0, 0, 1));
    MergeOrder* random2 = MergeOrder::Create(w.world, &parent, order(A, 1, ItemID::None, 0, 0, 1));
    EXPECT_TRUE(five->IsOrderIDLessThan(nine));
    EXPECT_FALSE(nine->IsOrderIDLessThan(five));
    EXPECT_TRUE(five->IsOrderIDLessThan(random1));
    EXPECT_FALSE(random1->IsOrderIDLessThan(random2));
    EXPECT_FALSE(five->IsOrderIDLessThan(nullptr));
}

TEST_F(MergeOrdersTest, TheListSnapsToACardAndPaysCashInIconsByTheReward) {
    struct Snap {
        float y;
        int cards;
        int index;
    };
    for (const Snap& c : {Snap{400.0f, 6, 2}, Snap{400.0f, 4, 1}, Snap{400.0f, 3, 0}, Snap{0.0f, 6, 0}}) {
        EXPECT_EQ(MergeOrderPanel::SnapIndex(c.y, c.cards), c.index) << c.y << " " << c.cards;
    }
    EXPECT_FLOAT_EQ(MergeOrderPanel::GetPosY(4), -960.0f);
    struct Icons {
        int reward;
        int icons;
    };
    for (const Icons& c : {Icons{1, 13}, Icons{5, 3}, Icons{6, 5}, Icons{20, 7}, Icons{100, 11}, Icons{101, 13}}) {
        EXPECT_EQ(MergeScene::OrderCashIconCount(c.reward), c.icons) << c.reward;
    }
}

TEST_F(MergeOrdersTest, TheAlbumButtonCatchesUpRankByRankAndNeverPassesTheRecord) {
    MergeScene& scene = Enter(MainSource::Room);
    Open(scene);
    AlbumButton& album = *scene.GetMergeLeftUI()->GetAlbumButton();
    AlbumData& record = Merge().GetAlbumData();
    // Album 1 needs 4, 6 and 8 cash for its first ranks.
    record.AddCash(14);
    album.AddDisplayCount(14, 0.0f);
    EXPECT_EQ(album.Rank(), 2);
    EXPECT_EQ(album.CollectCash(), 4);
    int reached = 0;
    album.OnReachNextRank.Add(&album, [&](int32_t, int32_t) { ++reached; });
    Seconds(2.5f);
    EXPECT_EQ(album.ShownRank(), 2);
    EXPECT_EQ(album.RewardsCount(), 2);
    EXPECT_TRUE(album.IsBadgeShown());
    EXPECT_NEAR(album.Fill(), 0.5f, 1e-3);
    EXPECT_GE(reached, 2);
    // A refresh while icons fly has already counted them: their landing adds nothing more.
    record.AddCash(2);
    album.Init();
    album.AddDisplayCount(2, 0.0f);
    EXPECT_EQ(album.Rank(), record.CurrentRank());
    EXPECT_EQ(album.CollectCash(), record.CurrentCollect());
}

TEST_F(MergeOrdersTest, AClaimMarkCalledBackWhileItFadesStaysShown) {
    MergeScene& scene = Enter(MainSource::Room);
    Open(scene);
    AlbumButton& album = *scene.GetMergeLeftUI()->GetAlbumButton();
    album.ShowClaimButton();
    Seconds(1.0f);
    ASSERT_TRUE(album.IsClaimMarkShown());
    // A sale undone takes a rank back and the mark starts to fade; the cash landing next reaches it again.
    album.DismissClaimButton();
    Frames(5);
    album.ShowClaimButton();
    Seconds(1.0f);
    EXPECT_TRUE(album.IsClaimMarkShown());
    // Left alone, a dismissal still hides it.
    album.DismissClaimButton();
    Seconds(0.5f);
    EXPECT_FALSE(album.IsClaimMarkShown());
}

TEST_F(MergeOrdersTest, AnAlbumRanksCoinsReachThePlayerOnce) {
    Merge().CheckAlbumData();  // album 1, as on entering the garden
    AlbumData& album = Merge().GetAlbumData();
    const int32_t before = User().CoinCount();
    album.AddCash(4);
    ASSERT_EQ(album.CurrentRank(), 1);
    const MergeReward reward = MergeReward::FromRewardText("1:100");  // album 1, rank 1
    album.DidClaim(1, reward);
    album.DidClaim(1, reward);
    EXPECT_EQ(User().CoinCount(), before + 100);
    EXPECT_TRUE(album.HasClaimedReward(1, 1));
}

}  // namespace
}  // namespace lb::merge
