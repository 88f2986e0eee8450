// The item information panel of the merge scene's right side: what it shows for each kind of item, selling
// and its undo paid once, a cool-down bought with coins, a bubble cashed in only when confirmed, and a video's
// reward kept for the item it was started for.

#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "data/DataManager.h"
#include "data/app/AppInfo.h"
#include "economy/DelayedBalance.h"
#include "economy/shop/CoinShopAlert.h"
#include "framework/time/VTDate.h"
#include "merge/MergeSceneFixture.h"
#include "merge/core/items/BoxItemData.h"
#include "merge/scene/BubbleReconfirmAlert.h"
#include "merge/scene/ItemInfoButtons.h"
#include "merge/scene/ItemInfoPanel.h"
#include "services/ads/AdData.h"
#include "services/ads/AdManager.h"
#include "services/ads/VideoAdData.h"
#include "services_ads/AdFixture.h"

namespace lb::merge {
namespace {

class MergeItemInfoTest : public test::MergeSceneFixture {
  protected:
    // One item on an empty tile of the new board's top row.
    ItemPtr Place(const std::string& cell, int row = 0, int col = 0) {
        MergeTilePage& page = Merge().GetMergeTilePage();
        if (ItemPtr old = page.GetItemData(row, col)) {
            page.RemoveItem(old);
        }
        ItemPtr item = ItemFactory(Merge().Config()).Create(cell);
        item->SetTilePos(row, col);
        page.SetItem(item);
        return item;
    }
    MergeScene& EnterOpen() {
        MergeScene& scene = Enter(MainSource::Room);
        Open(scene);
        return scene;
    }
    // Picks the item by a real tap at the tile's place, so the scene's own input path fills the
    // panel, then gives the panel time to follow.
    void Select(MergeScene& scene, int row, int col) {
        TapWorld(scene.GetMergeTilePageLayer()->GetTilePositionToWorldPosition(row, col));
        Seconds(0.3f);
    }
    // The reference belongs to the scene and must not be used after the world is destroyed.
    ItemInfoPanel& Panel(MergeScene& scene) { return *scene.GetItemInfoPanel(); }
    int Cash() { return Merge().GetAlbumData().GetCurrentTotalCollectNum(); }
    // Reads the board anew on each call, which matters after a restart or when an item has been
    // replaced.
    ItemPtr At(int row, int col) { return Merge().GetMergeTilePage().GetItemData(row, col); }
};

TEST_F(MergeItemInfoTest, ThePanelShowsWhatAppliesToThePickedItem) {
    struct Case {
        const char* cell;
        std::vector<const char*> shown;
        const char* infoKey;
    };
    const std::string select = "Container/SelectNode/";
    // A level 4 item is sold while a level 1 item can only be deleted. The bubble is the one case
    // with a countdown and a price, and the box offers its unlock.
    const Case cases[] = {
        {"5001#1=4", {"SellButton", "InfoButton"}, "Mainmenu.info_2"},
        {"5001#1=1", {"DeleteButton", "InfoButton"}, "Mainmenu.info_2"},
        {"5004#1=3#3=1", {"StickButton", "InfoButton", "BubbleBuyButton", "Timer"}, "Mainmenu.info_14"},
        {"503#1=1", {"InfoButton", "UnlockButton"}, "Mainmenu.info_10"},
    };
    const std::vector<std::string> controls = {
        "SellButton",   "DeleteButton",    "RedoButton",       "StickButton",           "InfoButton",
        "UnlockButton", "BubbleBuyButton", "AccelerateButton", "AccelerateVideoButton", "Timer"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        Place(c.cell);
        MergeScene& scene = EnterOpen();
        Select(scene, 0, 0);
        ItemInfoPanel& panel = Panel(scene);
        ASSERT_TRUE(panel.IsSelectedShown());
        // The full list of controls is walked, not just the expected ones, so a button left over
        // from another kind of item fails too.
        for (const std::string& control : controls) {
            const bool expected = std::find(c.shown.begin(), c.shown.end(), control) != c.shown.end();
            EXPECT_EQ(panel.IsShown((select + control).c_str()), expected) << control;
        }
        // Looked for inside the line rather than compared with it, because the panel may join more
        // than one sentence.
        EXPECT_NE(panel.InfoText().find(VTLocalizedText::GetLocalizedString(c.infoKey, LocalizedFileTag::Merge)),
                  std::string::npos)
            << panel.InfoText();
        // The title's key is made from the chain's number, for example "ItemGroup.5001" for the
        // first case.
        EXPECT_EQ(panel.TitleText(),
                  VTLocalizedText::GetLocalizedString(fmt::format("ItemGroup.{}", ToInt(At(0, 0)->GetItemID())),
                                                      LocalizedFileTag::Merge));
        // From the top: the plate and its button, the line, the countdown, the bottom row; none reaches into
        // the next one that shows.
        const std::vector<std::vector<std::string>> rows = {
            {"Item", "SellButton", "DeleteButton", "StickButton"},
            {"Info"},
            {"Timer"},
            {"UnlockButton", "BubbleBuyButton", "AccelerateButton", "AccelerateVideoButton"}};
        // Nothing lies above the first row, so an infinite floor lets it pass whatever its height.
        float floor = std::numeric_limits<float>::infinity();
        for (const auto& row : rows) {
            float top = -std::numeric_limits<float>::infinity();
            float bottom = std::numeric_limits<float>::infinity();
            for (const std::string& control : row) {
                const Object* part = panel.GetObject().Find(select + control);
                if (!part || !part->ActiveSelf()) {
                    continue;
                }
                const Rect box = part->LocalRect();
                // The row's extent in world space is the highest top and the lowest bottom of its
                // visible parts; hidden ones are skipped as they take no room.
                top = std::max(top, part->LocalToWorld(box.max).y);
                bottom = std::min(bottom, part->LocalToWorld(box.min).y);
            }
            // A row with no visible part keeps its infinite top. It is skipped and the floor
            // stays, so the next row is measured against the last one that did show.
            if (std::isfinite(top)) {
                EXPECT_LE(top, floor + 1e-4f) << row.front();
                floor = bottom;
            }
        }
        w.world.DestroyAll();
    }
}

// A full chest's two sentences: parted by a space where words are, on lines of their own in Arabic and in the
// scripts without spaces, so that the second is never cut inside a word at the end of the first.
TEST_F(MergeItemInfoTest, AChestsTwoSentencesArePartedAsTheLanguageWrites) {
    const struct {
        VTLanguageType language;
        const char* separator;
    } cases[] = {{VTLanguageType::English, " "},        {VTLanguageType::Korean, " "}, {VTLanguageType::Japanese, "\n"},
                 {VTLanguageType::SimpleChinese, "\n"}, {VTLanguageType::Thai, "\n"},  {VTLanguageType::Arabic, "\n"}};
    for (const auto& c : cases) {
        languages.SetGameLangauge(c.language);
        Place("502#1=1#a=2:5");  // full, its timer not started
        MergeScene& scene = EnterOpen();
        Select(scene, 0, 0);
        const auto text = [](const char* key) {
            return VTLocalizedText::GetLocalizedString(key, LocalizedFileTag::Merge);
        };
        // The whole line is compared, so a doubled, missing or wrong separator fails, not only a
        // missing sentence.
        EXPECT_EQ(Panel(scene).InfoText(), text("Mainmenu.info_2") + c.separator + text("Mainmenu.info_10"))
            << static_cast<int>(c.language);
        w.world.DestroyAll();
        // A box with drops used, waiting while another opens: only the second sentence, with nothing before it.
        const std::string began = std::to_string(static_cast<long long>(VTDate::Timestamp() - 10));
        Place("502#1=1#a=2:3");
        // The neighbour's unlock began ten seconds ago and is still running, which keeps the
        // picked box waiting.
        Place("502#1=1#a=1:" + began + "|2:5", 0, 1);
        MergeScene& waiting = EnterOpen();
        Select(waiting, 0, 0);
        EXPECT_EQ(Panel(waiting).InfoText(), text("Mainmenu.info_11")) << static_cast<int>(c.language);
        w.world.DestroyAll();
        // The opening neighbour must go, or the next language's full chest would be waiting as
        // well and show another line. The box on the first tile is replaced by the next placing.
        Merge().GetMergeTilePage().RemoveItem(At(0, 1));
    }
    languages.SetGameLangauge(VTLanguageType::English);
}

TEST_F(MergeItemInfoTest, ASealedItemAndNothingPickedShowTheInvitation) {
    Place("5001#1=2#2=2");
    MergeScene& scene = EnterOpen();
    ItemInfoPanel& panel = Panel(scene);
    EXPECT_FALSE(panel.IsSelectedShown());
    EXPECT_EQ(panel.UnselectedText(), VTLocalizedText::GetLocalizedString("Mainmenu.info_1", LocalizedFileTag::Merge));
    // The sealed item is handed to the panel directly. It is treated as nothing selected, but the
    // invitation changes to the one for sealed items.
    scene.UpdateInfoPanel(At(0, 0));
    EXPECT_FALSE(panel.IsSelectedShown());
    EXPECT_EQ(panel.UnselectedText(), VTLocalizedText::GetLocalizedString("Mainmenu.info_16", LocalizedFileTag::Merge));
}

TEST_F(MergeItemInfoTest, ASaleIsPaidOnceAndItsUndoTakesTheCashBackUntilTheAlbumOpens) {
    const ItemPtr cake = Place("5001#1=4");
    const int price = cake->ItemCfg()->SellPrice;
    // A price of zero would make the sums below hold without any payment.
    ASSERT_GT(price, 0);
    MergeScene& scene = EnterOpen();
    Select(scene, 0, 0);
    const int before = Cash();
    Panel(scene).SellAction();
    // The same item is offered for sale again before any time has run. The item remembers that it
    // is sold, so the cash may rise by one price only.
    scene.SellItem(cake);  // a second press on the way out pays nothing
    Seconds(1.0f);
    EXPECT_EQ(Cash(), before + price);
    EXPECT_EQ(At(0, 0), nullptr);
    EXPECT_TRUE(Panel(scene).IsShown("Container/SelectNode/RedoButton"));
    EXPECT_EQ(Panel(scene).InfoText(), VTLocalizedText::GetLocalizedString("Mainmenu.info_6", LocalizedFileTag::Merge));

    Panel(scene).RedoAction();
    Seconds(0.5f);
    EXPECT_EQ(Cash(), before);
    // The undo returns the very object that was sold, and clears its sold mark so that it can be
    // sold again, as happens next.
    EXPECT_EQ(At(0, 0), cake);
    EXPECT_FALSE(cake->IsSold());

    // A sale, then the album: the chance to undo has gone.
    Select(scene, 0, 0);
    Panel(scene).SellAction();
    Seconds(1.0f);
    ASSERT_TRUE(Panel(scene).IsShown("Container/SelectNode/RedoButton"));
    // Opening the album settles the sale: the panel lets go of the item and the cash stays, with
    // no way left to take it back.
    scene.ShowProgressAlbumAlert();
    Seconds(0.5f);
    EXPECT_EQ(Panel(scene).Item(), nullptr);
    EXPECT_FALSE(Panel(scene).IsSelectedShown());
    EXPECT_EQ(Cash(), before + price);
}

TEST_F(MergeItemInfoTest, ACoolDownBoughtWithCoinsEndsItAndShortOfCoinsTheShopOpensInstead) {
    Place("503#1=1");
    MergeScene& scene = EnterOpen();
    Select(scene, 0, 0);
    Panel(scene).UnlockAction();
    Seconds(0.5f);
    auto box = std::dynamic_pointer_cast<BoxItemData>(At(0, 0));
    ASSERT_TRUE(box);
    ASSERT_TRUE(box->IsUnlocking(Merge()));
    ASSERT_TRUE(Panel(scene).IsShown("Container/SelectNode/AccelerateButton"));
    const int cost = box->AccelerateCost(Merge());
    EXPECT_EQ(Panel(scene).AccelerateCost(), cost);
    // Twenty coins plus ten for each whole minute left, the rest being cut off: 150 seconds give
    // 150 / 60 = 2 and so 40 coins.
    EXPECT_EQ(cost, 20 + 10 * (static_cast<int>(box->CoolRemainTime(Merge())) / 60));

    // With a balance of exactly zero the purchase must fail, whatever the wait costs.
    User().CoinData()->Use(User().CoinData()->Coins(), true);
    Panel(scene).CoinAccelerateAction();
    Seconds(0.6f);
    EXPECT_NE(Showing<CoinShopAlert>(), nullptr);
    // Offering the shop must leave the cool-down running.
    EXPECT_TRUE(box->IsBoxLocked(Merge()));
    Showing<CoinShopAlert>()->Dismiss();
    Seconds(1.0f);

    // Five coins over the price read earlier. Exactly five remain only if the same price is
    // charged; a wait that had dropped by a whole minute would cost ten less and leave fifteen.
    User().CoinData()->Add(cost + 5, true);
    Select(scene, 0, 0);
    Panel(scene).CoinAccelerateAction();
    Seconds(0.5f);
    EXPECT_EQ(User().CoinData()->Coins(), 5);
    EXPECT_FALSE(box->IsBoxLocked(Merge()));
}

// The coins and the board are written to two files. Whichever write the game dies at, the next start finds the
// coins kept and the item as it was, or the coins spent and the bubble freed or the cool-down ended.
TEST_F(MergeItemInfoTest, ABubbleFreedOrACoolDownEndedForCoinsIsNeitherLostNorPaidTwiceWhereverTheGameDies) {
    struct Case {
        const char* what;
        const char* cell;
        bool unlock;  // the box's unlock is started first, so that its cool-down runs
    };
    for (const Case& c : {Case{"bubble", "5004#1=3#3=1", false}, Case{"cool-down", "503#1=1", true}}) {
        SCOPED_TRACE(c.what);
        User().CoinData()->Add(100000, true);
        DataManager::SaveUserData();
        // Tells whether the purchase took effect, from the item found on the tile at the moment of
        // the call: a box must no longer be locked, a bubble must have become a plain item. An
        // empty tile or an item of another kind counts as not ready.
        auto ready = [&] {
            const ItemPtr item = At(0, 0);
            auto box = std::dynamic_pointer_cast<BoxItemData>(item);
            return item && (c.unlock ? box && !box->IsBoxLocked(Merge()) : !item->IsBubble());
        };
        auto held = [&] { return std::pair(User().CoinData()->Coins(), ready()); };
        int bought = 0;
        for (int dies = 0; dies < 10; ++dies) {
            SCOPED_TRACE(dies);
            // A fresh item each round, since the round before may have freed the bubble or opened
            // the box.
            Place(c.cell);
            DataManager::SaveMergeData();
            MergeScene& scene = EnterOpen();
            Select(scene, 0, 0);
            if (c.unlock) {
                Panel(scene).UnlockAction();
                Seconds(0.5f);
                // Picked again once the unlock runs, so the panel offers what suits a box that is
                // cooling down.
                Select(scene, 0, 0);
            }
            // Saved again with the countdown started; otherwise a death before the first write
            // would bring back a box whose unlock had not begun.
            DataManager::SaveMergeData();
            // Read before the action, while the item is still unpaid: a box costs by its remaining
            // time, a bubble by the store price of its row.
            const int price = c.unlock ? At(0, 0)->AccelerateCost(Merge()) : At(0, 0)->ItemCfg()->StorePrice;
            const auto before = held();
            // An item ready beforehand could not show whether the purchase happened.
            ASSERT_FALSE(before.second);
            const auto after = std::pair(before.first - price, true);
            // Set after the save above, so only the operations of the purchase itself are cut
            // short. Each round lets one more of them through.
            Files().FailFrom(dies);
            if (c.unlock) {
                Panel(scene).CoinAccelerateAction();
            } else {
                Panel(scene).BubbleBuyAction();
            }
            Seconds(0.6f);
            StartAgain();
            const auto now = held();
            // Coins and item must move together. The price gone with the item not ready means a
            // lost purchase; the item ready with the coins kept means a free one.
            EXPECT_TRUE(now == before || now == after) << now.first << " coins, ready " << now.second;
            bought += now == after;
        }
        // Shows that purchases do get through in the later rounds, so the check above is not met
        // by failures alone.
        EXPECT_GE(bought, 2) << "bought once the game lives through its writes";
    }
}

TEST_F(MergeItemInfoTest, ABubbleTurnsIntoCashOnlyWhenThePlayerSaysSo) {
    const ItemPtr bubble = Place("5004#1=3#3=1");
    MergeScene& scene = EnterOpen();
    Select(scene, 0, 0);
    Panel(scene).StickButtonAction();
    Seconds(0.6f);
    BubbleReconfirmAlert* question = Showing<BubbleReconfirmAlert>();
    ASSERT_NE(question, nullptr);
    question->Decline();
    Seconds(0.8f);
    // A no leaves the same object on the tile, still a bubble, and the question can be asked
    // again.
    EXPECT_EQ(At(0, 0), bubble);
    EXPECT_TRUE(bubble->IsBubble());

    Panel(scene).StickButtonAction();
    Seconds(0.6f);
    question = Showing<BubbleReconfirmAlert>();
    ASSERT_NE(question, nullptr);
    question->Confirm();
    Seconds(1.5f);
    ASSERT_NE(At(0, 0), nullptr);
    // A yes replaces the bubble on its tile with a new cash item of level 1.
    EXPECT_EQ(At(0, 0)->GetItemID(), ItemID::Cash);
    EXPECT_EQ(At(0, 0)->GetItemLevel(), 1);
}

TEST_F(MergeItemInfoTest, AVideoFreesTheBubbleItWasStartedForOnceWhateverThePanelShowsAtItsEnd) {
    lb::test::AdRig rig;
    // The manager is set for the whole program, so it is taken back at the end of the test, before
    // the rig that owns it goes out of scope.
    AdManager::SetInstance(rig.ads.get());
    User().SetUnlockedLevelID(60);
    DataManager::SharedAppInfo()->SetIsAdSuccessCached(true);
    const ItemPtr bubble = Place("5004#1=3#3=1", 0, 0);
    const ItemPtr other = Place("5003#1=3#3=1", 0, 1);
    MergeScene& scene = EnterOpen();
    Select(scene, 0, 0);
    rig.RunWith(w.world, 2.0);  // a video loads meanwhile
    // The panel was filled when the bubble was picked, before a video was ready. Showing the same
    // bubble again lets the video button appear.
    scene.UpdateInfoPanel(bubble);
    ASSERT_TRUE(Panel(scene).IsShown("Container/SelectNode/BubbleVideoButton"));
    // Compared by difference, so the test does not depend on the count it starts with.
    const int watched = User().AdData()->MergeBubbleVideoAdData()->WatchedCount();
    Panel(scene).VideoBubbleAction();
    ASSERT_TRUE(Panel(scene).VideoPlaying());
    // From here the panel holds the other bubble. The reward has to follow the item remembered
    // when the video started, not the one shown when it ends.
    scene.UpdateInfoPanel(other);  // the player picks another bubble while the video plays
    rig.network->Finish(true);
    rig.RunWith(w.world, 1.0);
    EXPECT_FALSE(bubble->IsBubble());
    EXPECT_TRUE(other->IsBubble());
    // One video counts once, just as it frees one bubble.
    EXPECT_EQ(User().AdData()->MergeBubbleVideoAdData()->WatchedCount(), watched + 1);
    AdManager::SetInstance(nullptr);
}

}  // namespace
}  // namespace lb::merge
