// A piggy bank as a player at level 26 meets it: the piggy presents itself, each won level's saving popup puts
// twice the level's coins into it (a won level pays some 40 coins with those of its moves left), the third win makes
// it buyable and the fifth fills it, after which a win saves nothing; it is bought from the coin shop's piggy row,
// its coins are paid on the payout popup's tap, and the next visit starts the second piggy, empty.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "data/DataManager.h"
#include "data/coding/JsonData.h"
#include "data/coding/VTDecoder.h"
#include "data/user/PayData.h"
#include "data/user/UserData.h"
#include "economy/DelayedBalance.h"
#include "events/challenges/offers/HolidaySaleData.h"
#include "events/challenges/offers/PiggyBankData.h"
#include "journey/Journey.h"
#include "puzzle/level/scene/GameScene.h"
#include "puzzle/model/level/GameData.h"
#include "puzzle/model/level/Goal.h"
#include "puzzle/play/controller/TilePageLayer.h"

namespace lb::dev {
namespace {

constexpr int kFirstLevel = 26;
constexpr const char* kPiggyButton = "MainLayer/RightUI/PiggyBankButton";

class PiggyAndSale : public Journey {
  protected:
    static events::PiggyBankData& Piggy() { return *User().PayData()->PiggyBankData(); }

    // The running piggy takes a row of its own: twice a level's coins, from `min` to `max`.
    static void GivePiggyRow(int min, int max) {
        const std::string text = R"({"3": {"1": 1, "2": )" + std::to_string(min) + R"(, "3": )" + std::to_string(max) +
                                 R"(, "4": 2, "5": 50}})";
        JsonDataPtr root;
        ASSERT_TRUE(JsonData::Parse(text, root));
        Piggy().InitWithCoder(VTDecoder(root.get()));
        DataManager::SaveUserData();
    }

    // A player at level 26 in the second building's first room, the lobby's entry popups answered: the first
    // visit announces the sticker album's run, which ends its popups, and the game opened again an hour later
    // brings the day's others.
    void StartInTheSecondBuilding() {
        StartAt({.level = kFirstLevel, .coins = 600, .stars = 0, .building = 2, .room = 1, .tasksDone = 0});
        WaitFor("the room", [](const Screen& s) { return s.scene == kRoom; });
        SettleLobby();
        ComeBackAnHourLater();
    }

    // The game closed and opened again an hour later, on the room.
    void ComeBackAnHourLater() {
        Do("clock +3600");
        Do("restart");
        WaitFor("the room after the restart", [](const Screen& s) { return s.scene == kRoom; });
        SettleLobby();
    }

    // What a won level put into the piggy: the "+N" of its saving popup (empty without one) and the level's coins.
    struct Saving {
        std::string shown;
        int coins = 0;
    };
    Saving WinWatchingThePiggy() {
        Saving saving;
        _levelWatch = [this, &saving](const Screen& s) {
            if (const auto add = s.Text("PBSaveCoinsAlert/Container/AddCoins"); add && saving.shown.empty()) {
                saving.shown = *add;
                Shoot("piggy-saving-" + std::to_string(Piggy().CurrentCoins()));
            }
            if (GameScene* scene = GameScene::Current(); scene && scene->GameData()) {
                saving.coins = scene->GameData()->CoinReward().Count();
            }
        };
        PlayNextLevel(kRoomPlay, kRoom, kRoomPlay);
        _levelWatch = nullptr;
        return saving;
    }
};

TEST_F(PiggyAndSale, APiggyFilledOverFiveWinsIsBoughtFromTheShopAndTheNextOneStarts) {
    Play([&] {
        StartAt({.level = kFirstLevel, .coins = 600, .stars = 0, .building = 2, .room = 1, .tasksDone = 0});
        _spareMoves = 20;  // the bot wins with moves to spare, which the win turns into coins
        WaitFor("the room", [](const Screen& s) { return s.scene == kRoom; });
        SettleLobby();
        ASSERT_TRUE(Piggy().IsActive());
        EXPECT_EQ(Piggy().PiggyID(), 1);
        EXPECT_EQ(Piggy().CurrentCoins(), 0);
        EXPECT_TRUE(Look().Has(kPiggyButton));

        // The issue's piggy: 200 to 400 coins, twice a won level's coins (its own and those its moves left
        // turned into).
        GivePiggyRow(200, 400);
        int held = 0;
        int buyableAt = 0;
        int fullAt = 0;
        for (int win = 1; win <= 5; ++win) {
            const Saving saving = WinWatchingThePiggy();
            EXPECT_GT(saving.coins, 0);
            EXPECT_EQ(saving.shown, "+" + std::to_string(2 * saving.coins)) << "win " << win;
            held = std::min(held + 2 * saving.coins, 400);
            EXPECT_EQ(Piggy().CurrentCoins(), held) << "win " << win;
            EXPECT_EQ(Piggy().IsPurchasable(), held >= 200) << "win " << win;
            EXPECT_EQ(Piggy().IsFull(), held >= 400) << "win " << win;
            buyableAt = buyableAt ? buyableAt : (Piggy().IsPurchasable() ? win : 0);
            fullAt = fullAt ? fullAt : (Piggy().IsFull() ? win : 0);
            SettleLobby();
        }
        EXPECT_EQ(buyableAt, 3);
        EXPECT_EQ(fullAt, 5);
        // Full: a win saves nothing and shows no saving popup.
        EXPECT_EQ(WinWatchingThePiggy().shown, "");
        EXPECT_EQ(Piggy().CurrentCoins(), 400);
        Snap("piggy-full-after-a-sixth-win");
        SettleLobby();

        // Bought from the coin shop's piggy row; its payout popup pays the 400 coins on a tap.
        Tap("MainLayer/TopUI/CoinPanel");
        const Screen shop = WaitForControl("CoinShopAlert/Container/CloseButton");
        Wait(1);
        Snap("coin-shop-piggy");
        EXPECT_TRUE(shop.Shows("It is full!")) << shop.Describe();
        const int32_t coins = User().CoinData()->Coins();
        Tap("PiggyBankProductPanel/BuyButton");
        WaitForText("Simulated store");
        Tap("SystemDialog/Container/Buttons/" + InJourneyLanguage("Buy").front());
        const Screen payout =
            WaitFor("the piggy's payout", [](const Screen& s) { return s.ControlWith("PBRewardAlert").has_value(); });
        Wait(2);
        Snap("piggy-payout");
        Tap(*Look().ControlWith("PBRewardAlert"));
        WaitFor("the piggy's coins paid", [&](const Screen&) { return User().CoinData()->Coins() == coins + 400; });
        WaitFor("the payout closed", [](const Screen& s) { return !s.ControlWith("PBRewardAlert"); });
        if (Look().Has("CoinShopAlert/Container/CloseButton")) {
            Tap("CoinShopAlert/Container/CloseButton");
        }
        SettleLobby();
        EXPECT_FALSE(Look().Has(kPiggyButton));
        EXPECT_FALSE(Piggy().IsActive());

        // The next visit starts the second piggy, empty.
        ComeBackAnHourLater();
        EXPECT_EQ(Piggy().PiggyID(), 2);
        EXPECT_EQ(Piggy().CurrentCoins(), 0);
        EXPECT_EQ(User().CoinData()->Coins(), coins + 400);
        Snap("second-piggy");
    });
}

// St Patrick's sale: its popup by itself on its first day, its bundle bought, its two gifts claimed in turn, and
// its button gone, also after the game is opened again.
TEST_F(PiggyAndSale, TheStPatricksSaleIsBoughtAndItsTwoGiftsClaimed) {
    Play([&] {
        Do("clock +" + std::to_string(static_cast<int>(65 * kDay)));  // Wednesday 10 March 2027, 10:00
        StartAt({.level = kFirstLevel, .coins = 600, .stars = 0, .building = 2, .room = 1, .tasksDone = 0});
        WaitFor("the room", [](const Screen& s) { return s.scene == kRoom; });
        // The first visit announces the sticker album's run, its last popup; the sale's comes at the next.
        SettleLobby();
        Do("clock +3600");
        Do("restart");
        WaitFor("the room after the restart", [](const Screen& s) { return s.scene == kRoom; });
        const Screen sale = AnswerPopupsUntil("the sale's popup",
                                              [](const Screen& s) { return s.ControlWith("SalesAlert").has_value(); });
        Wait(1);
        Snap("st-patricks-sale");
        EXPECT_TRUE(sale.Shows("St. Patrick's sale")) << sale.Describe();
        const int32_t coins = User().CoinData()->Coins();
        const int bundle = std::stoi(sale.Text("StPatrickSalesAlert/Container/SalePanel/Coins").value_or("0"));
        EXPECT_GT(bundle, 0);
        Tap("StPatrickSalesAlert/Container/SalePanel/BuyButton");
        WaitForText("Simulated store");
        Tap("SystemDialog/Container/Buttons/" + InJourneyLanguage("Buy").front());
        WaitForText("Thank you!");
        Snap("st-patricks-bought");
        EXPECT_GT(User().CoinData()->Coins(), coins);
        Tap("PurchaseAlert/Container/CloseButton");
        // The popup opens again with its gifts unlocked; each is claimed in turn.
        for (const char* gift : {"FreePanel1", "FreePanel2"}) {
            const std::string button = std::string("StPatrickSalesAlert/Container/") + gift + "/FreeButton";
            WaitForControl(button);
            Wait(1.5);
            Snap(std::string("st-patricks-") + gift);
            const int32_t before = User().CoinData()->Coins();
            Tap(button);
            const Screen gifts = WaitFor("the gift's rewards",
                                         [](const Screen& s) { return s.ControlWith("MGRewardAlert").has_value(); });
            Wait(2);
            Snap(std::string("st-patricks-gift-") + gift);
            Tap(*gifts.ControlWith("MGRewardAlert"));
            WaitFor("the gift taken", [](const Screen& s) { return !s.ControlWith("MGRewardAlert"); });
            WaitFor("the gift's coins paid", [&](const Screen&) { return User().CoinData()->Coins() > before; });
        }
        SettleLobby();
        // The bundle and its two gifts: three times its coins in all.
        EXPECT_EQ(User().CoinData()->Coins(), coins + 3 * bundle);
        EXPECT_FALSE(Look().Has("StPatrickSaleButton"));
        ComeBackAnHourLater();
        EXPECT_FALSE(Look().Has("StPatrickSaleButton"));
        Snap("after-the-sale");
    });
}

// A full piggy bought from the coin shop, and the game killed while its payout popup waits for the tap: the next
// start's lobby shows the payout again and pays the 400 coins on its tap, once; the piggy after it sells the next
// product.
TEST_F(PiggyAndSale, APiggyBoughtAndKilledBeforeItsTapIsPaidOnceByTheNextLobby) {
    Play([&] {
        StartInTheSecondBuilding();
        // Filled as the chapter above fills it over five wins.
        GivePiggyRow(200, 400);
        Piggy().AddCurrentCoins(400);
        DataManager::SaveUserData();
        ASSERT_TRUE(Piggy().IsFull());
        EXPECT_EQ(Piggy().GetActiveProductID(), 41);

        Tap("MainLayer/TopUI/CoinPanel");
        WaitForControl("CoinShopAlert/Container/CloseButton");
        const int32_t coins = User().CoinData()->Coins();
        Tap("PiggyBankProductPanel/BuyButton");
        WaitForText("Simulated store");
        Tap("SystemDialog/Container/Buttons/" + InJourneyLanguage("Buy").front());
        WaitFor("the piggy's payout", [](const Screen& s) { return s.ControlWith("PBRewardAlert").has_value(); });
        Wait(2);
        Snap("piggy-payout-before-the-kill");
        EXPECT_TRUE(Piggy().IsPurchased());
        EXPECT_EQ(User().CoinData()->Coins(), coins);

        // Killed before the tap.
        Do("kill");
        WaitFor("the room after the kill", [](const Screen& s) { return s.scene == kRoom; });
        EXPECT_EQ(User().CoinData()->Coins(), coins);
        int payouts = 0;
        _ownPopups = [&](const Screen& s) {
            const auto payout = s.ControlWith("PBRewardAlert");
            if (!payout) {
                return false;
            }
            Wait(2);
            Snap("piggy-payout-after-the-kill");
            ExpectNoRawTexts(Look());
            Tap(*payout);
            WaitFor("the payout closed", [](const Screen& s) { return !s.ControlWith("PBRewardAlert"); });
            ++payouts;
            return true;
        };
        SettleLobby();
        EXPECT_EQ(payouts, 1);
        EXPECT_EQ(User().CoinData()->Coins() - coins, 400);
        EXPECT_FALSE(Look().Has(kPiggyButton));

        // Opened again: nothing paid twice, and the second piggy sells the second product.
        const int32_t paid = User().CoinData()->Coins();
        ComeBackAnHourLater();
        _ownPopups = nullptr;
        EXPECT_EQ(payouts, 1);
        EXPECT_EQ(User().CoinData()->Coins(), paid);
        EXPECT_EQ(Piggy().PiggyID(), 2);
        EXPECT_EQ(Piggy().GetActiveProductID(), 42);
        EXPECT_FALSE(Piggy().IsPurchased());
        Snap("second-piggy-after-the-kill");
    });
}

// St Patrick's sale for a player whose largest payment was a 4.99 coin pack: the sale sells the bundle of that
// price class (product 114); bought, and its two gifts left unclaimed for the sale's week, the next lobby pays
// them at once in one popup, the bundle's coins doubled, and only once.
TEST_F(PiggyAndSale, ASaleBoughtAfterALargestPaymentOf499AndItsGiftsLeftForAWeekArePaidTogetherOnce) {
    Play([&] {
        StartInTheSecondBuilding();
        // The coin shop's 4.99 pack, bought through the store.
        Tap("MainLayer/TopUI/CoinPanel");
        WaitForControl("CoinShopAlert/Container/CloseButton");
        Wait(1.5);  // the shop at rest, where its buttons stay
        const Screen shop = Look();
        std::string price;
        for (const auto& text : shop.texts) {
            if (text.text.find("4.99") != std::string::npos &&
                text.path.find("CoinsProductPanel") != std::string::npos) {
                price = text.at;
                break;
            }
        }
        ASSERT_FALSE(price.empty()) << shop.Describe();
        Do("tap " + price);
        BuyInStore();
        EXPECT_FLOAT_EQ(User().PayData()->MaxPaidUSD(), 4.99f);
        if (Look().Has("CoinShopAlert/Container/CloseButton")) {
            Tap("CoinShopAlert/Container/CloseButton");
        }
        SettleLobby();

        // Wednesday 10 March: the sale's button, selling 114. (The sticker album closed in the weeks between, and
        // its closing notice ends the lobby's entry popups for this visit; the player opens the sale by its button.)
        Do("clock +" + std::to_string(static_cast<int>(65 * kDay)));
        Do("restart");
        WaitFor("the room", [](const Screen& s) { return s.scene == kRoom; });
        SettleLobby();
        Tap("RightUI/StPatrickSaleButton");
        const Screen sale =
            WaitFor("the sale's popup", [](const Screen& s) { return s.ControlWith("SalesAlert").has_value(); });
        Wait(1);
        Snap("st-patricks-sale-4-99");
        EXPECT_EQ(User().PayData()->HolidaySaleData()->GetIAPProductID(1), 114);
        const int bundle = std::stoi(sale.Text("StPatrickSalesAlert/Container/SalePanel/Coins").value_or("0"));
        EXPECT_EQ(bundle, 20000);
        const int32_t coins = User().CoinData()->Coins();
        Tap("StPatrickSalesAlert/Container/SalePanel/BuyButton");
        WaitForText("Simulated store");
        Tap("SystemDialog/Container/Buttons/" + InJourneyLanguage("Buy").front());
        WaitForText("Thank you!");
        Tap("PurchaseAlert/Container/CloseButton");
        EXPECT_EQ(User().CoinData()->Coins(), coins + bundle);
        // The popup again with both gifts unlocked; the player leaves them.
        WaitForControl("StPatrickSalesAlert/Container/FreePanel1/FreeButton");
        Wait(1.5);
        Tap("StPatrickSalesAlert/Container/CloseButton");
        WaitFor("the sale closed", [](const Screen& s) { return !s.ControlWith("SalesAlert"); });
        SettleLobby();

        // A week later: one popup with both gifts, the bundle's coins twice, paid on its tap.
        Do("clock +" + std::to_string(static_cast<int>(7 * kDay)));
        Do("restart");
        WaitFor("the room a week later", [](const Screen& s) { return s.scene == kRoom; });
        int gifts = 0;
        int32_t giftCoins = 0;
        _ownPopups = [&](const Screen& s) {
            if (const auto welcome = s.ControlWith("WelcomeBackAlert")) {
                // A week away: the game welcomes the player back with a gift of its own.
                Wait(1.5);
                Tap(*welcome);
                WaitFor("the welcome taken", [](const Screen& s) { return !s.ControlWith("WelcomeBackAlert"); });
                return true;
            }
            const auto popup = s.ControlWith("MGRewardAlert");
            if (!popup) {
                return false;
            }
            Wait(2);
            Snap("st-patricks-gifts-a-week-later");
            ExpectNoRawTexts(Look());
            const int32_t before = User().CoinData()->Coins();
            Tap(*popup);
            WaitFor("the gifts taken", [](const Screen& s) { return !s.ControlWith("MGRewardAlert"); });
            giftCoins += User().CoinData()->Coins() - before;
            ++gifts;
            return true;
        };
        SettleLobby();
        EXPECT_EQ(gifts, 1);
        EXPECT_EQ(giftCoins, 2 * bundle);
        EXPECT_TRUE(User().PayData()->HolidaySaleData()->GetUnclaimedRewards().empty());

        const int32_t paid = User().CoinData()->Coins();
        ComeBackAnHourLater();
        _ownPopups = nullptr;
        EXPECT_EQ(gifts, 1);
        EXPECT_EQ(User().CoinData()->Coins(), paid);
        Snap("after-the-gifts");
    });
}

}  // namespace
}  // namespace lb::dev
