/*
 * Follows purchases from the catalogue through the manager to the player's data, the listeners and
 * the analytics. The fixture's fake store delivers orders on demand, and Restart reloads the game
 * from its files. The order of steps carries the guarantees: an order is held until a selling
 * popup has registered, its rewards are granted and saved, listeners are told, and the store hears
 * that it is finished. An unfinished order comes back, so the granted mark has to stop a second
 * payment.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "data/app/AppInfo.h"
#include "data/app/AppPurchase.h"
#include "data/user/PayData.h"
#include "merge/MergeTestSupport.h"
#include "merge/core/config/MergeConfig.h"
#include "merge/core/save/EnergyData.h"
#include "merge/core/save/MergeData.h"
#include "merge/core/shop/EnergyChooseOneData.h"
#include "merge/core/shop/MergeCoinShopData.h"
#include "services_store/StoreFixture.h"
#include "support/FrameworkFakes.h"

namespace lb {
namespace {

using test::StoreFixture;

TEST(Catalogue, ShippedFileListsEveryProductOnce) {
    // Catalogue checks need no store, so null is passed for it.
    IAPManager manager(test::ShippedCatalogue(), nullptr);
    auto all = manager.AllProducts();
    ASSERT_EQ(all.size(), 62u);
    std::set<int32_t> ids;
    for (const auto& product : all) {
        auto id = static_cast<int32_t>(product->ID());
        ids.insert(id);
        bool paidByFeature = IAPProduct::IsPiggyBank(product->ID()) || IAPProduct::IsMysterGift(product->ID());
        // Holds in both directions: piggy banks and mystery gifts must have no rewards in the
        // catalogue, and other products must have some.
        EXPECT_EQ(product->Rewards().empty(), paidByFeature) << id;
        EXPECT_GT(product->PriceInUSD(), 0) << id;
        EXPECT_EQ(manager.GetProduct(product->ID()), product);
    }
    // A set ignores repeats, so 62 entries mean that no two products share an ID.
    EXPECT_EQ(ids.size(), 62u);
    // The coin checks further down rely on this amount.
    EXPECT_EQ(manager.GetProduct(IAPProductID::Coins_1)->GetRewardCount(RewardType::Coins), 1200);
}

TEST(Catalogue, RowsRewardsAndPrices) {
    IAPManager manager(R"([
        {"ID": 1, "Identifier": "a", "Price_USD": 4.99, "Price_RMB": 30, "Coins": 10},
        {"ID": 2, "Identifier": "a", "Price_USD": 1234.5, "Coins": 0, "Booster_1": 2, "Booster_2": -1},
        {"ID": 3, "Identifier": "b", "Price_USD": 4.99, "Unlimited Lives": 60, "MergeEnergy": 5},
        "not a row"
    ])",
                       nullptr);
    // Four entries give two products: the first two share an identifier and count once, and the
    // text entry is skipped.
    EXPECT_EQ(manager.AllProducts().size(), 2u);
    EXPECT_EQ(manager.GetProduct(IAPProductID::Coins_1), nullptr);  // the later row with the same identifier won
    auto a = manager.GetProductLocal("a");
    EXPECT_EQ(a->ID(), IAPProductID::Coins_2);
    // Coins of 0 and a booster count of -1 are no rewards, which leaves Booster_1 alone.
    ASSERT_EQ(a->Rewards().size(), 1u);
    EXPECT_EQ(a->GetRewardCount(RewardType::Booster_1), 2);
    EXPECT_EQ(a->GetRewardCount(RewardType::Coins), 0);
    EXPECT_EQ(a->Price(), "$1,234.50");
    auto b = manager.GetProductLocal("b");
    ASSERT_EQ(b->Rewards().size(), 2u);
    EXPECT_EQ(b->Rewards()[0]->Type(), RewardType::UnlimitedLives);
    EXPECT_EQ(b->Rewards()[1]->Type(), RewardType::MergeEnergy);
    EXPECT_EQ(b->Price(), "$4.99");
    // The store's price replaces the one built from dollars, and its currency sign comes back in
    // another encoding. The literal is split because a hex escape takes in the hex digits that
    // follow, so the 1 of the amount would become part of it.
    b->SetLocalizedPrice(
        "\xEF\xBF\xA5"
        "1,200");
    EXPECT_EQ(b->Price(),
              "\xC2\xA5"
              "1,200");

    EXPECT_TRUE(IAPManager(std::string("{}"), nullptr).AllProducts().empty());
    EXPECT_TRUE(IAPManager(std::nullopt, nullptr).AllProducts().empty());
    // Coin packs and packages of the same number match each other both ways. A product without a
    // partner, such as Package_7, gives itself back.
    EXPECT_EQ(IAPManager::GetMatchedProductID(IAPProductID::Coins_3), IAPProductID::Package_3);
    EXPECT_EQ(IAPManager::GetMatchedProductID(IAPProductID::Package_6), IAPProductID::Coins_6);
    EXPECT_EQ(IAPManager::GetMatchedProductID(IAPProductID::Package_7), IAPProductID::Package_7);
}

// What a selling popup sees.
struct Listener {
    // Listeners are registered with a weak pointer to this, so a registration does not keep the
    // popup alive and its owner expires with it.
    std::shared_ptr<int> owner = std::make_shared<int>(0);
    std::vector<IAPTransactionPtr> completed;
    std::vector<int32_t> coinsWhenTold;
    std::vector<std::pair<IAPProductPtr, VTIAPErrorCode>> failed;
    std::vector<IAPProductPtr> pending;
    int plainCompleted = 0;
    int pricesDone = 0;

    // The lambdas capture this object, so it must stay where it is while the manager can call
    // them.
    void Listen(IAPManager& manager) {
        auto& callback = manager.Callback();
        callback.AddListenerOnPurchaseCompleted(std::weak_ptr<const void>(owner), [this](const IAPTransactionPtr& t) {
            completed.push_back(t);
            // Notes the balance at the moment of the call, which lets a test prove that coins were
            // granted before the listeners ran.
            coinsWhenTold.push_back(DataManager::CurrentUser()->CoinData()->Coins());
        });
        callback.AddListener(IAPListenerType::OnPurchaseCompleted, std::weak_ptr<const void>(owner), [this] {
            // The call with the transaction has already added its entry, so the sizes run 1, 2, 3
            // against counts of 0, 1, 2 even when one order completes several products.
            EXPECT_EQ(plainCompleted + 1, static_cast<int>(completed.size()));  // data callbacks run first
            ++plainCompleted;
        });
        callback.AddListenerOnPurchaseFailed(
            std::weak_ptr<const void>(owner),
            [this](const IAPProductPtr& p, VTIAPErrorCode c) { failed.emplace_back(p, c); });
        callback.AddListenerOnPurchasePending(std::weak_ptr<const void>(owner),
                                              [this](const IAPProductPtr& p) { pending.push_back(p); });
        callback.AddListener(IAPListenerType::OnRequestPricesCompleted, std::weak_ptr<const void>(owner),
                             [this] { ++pricesDone; });
    }
};

TEST_F(StoreFixture, StartUpAsksForPricesAndCopiesThem) {
    EXPECT_EQ(_store->requested.size(), 62u);
    EXPECT_TRUE(_manager->IsUpdatingPrices());
    EXPECT_FALSE(_manager->IsRegistered());
    _manager->RequestAllPrices();  // one request at a time
    Listener popup;
    popup.Listen(*_manager);
    // An identifier outside the catalogue is ignored and does not disturb the listed one.
    _store->Prices({{"loftbook.coins_1", "1,99 EUR"}, {"unlisted", "9"}});
    Drain();
    EXPECT_EQ(popup.pricesDone, 1);
    EXPECT_FALSE(_manager->IsUpdatingPrices());
    EXPECT_TRUE(_manager->isPricesUpdated());
    EXPECT_EQ(_manager->GetProduct(IAPProductID::Coins_1)->Price(), "1,99 EUR");
}

TEST_F(StoreFixture, ABoughtCoinPackPaysOnceAndIsReported) {
    Listener popup;
    popup.Listen(*_manager);
    _manager->Register();
    auto product = _manager->GetProduct(IAPProductID::Coins_1);
    // The pay record waits for the order, and its scene 1 is expected in the report below.
    _manager->Purchase(product, std::make_shared<TAEventPay>(product.get(), static_cast<TAPayScene>(1)));
    ASSERT_EQ(_store->purchases, std::vector<std::string>{"loftbook.coins_1"});

    Deliver("order-1");
    EXPECT_EQ(Coins(), 1200);
    ASSERT_EQ(popup.completed.size(), 1u);
    EXPECT_EQ(popup.coinsWhenTold[0], 1200);  // granted before anyone is told
    EXPECT_EQ(popup.plainCompleted, 1);
    EXPECT_EQ(popup.completed[0]->ProductID, 1);
    EXPECT_EQ(_store->finished, std::vector<std::string>{"order-1"});
    EXPECT_EQ(_store->systemAlert, static_cast<int32_t>(VTIAPSystemAlert::Failure));
    EXPECT_TRUE(_store->successMessages.empty());  // the game's own popup shows successes
    EXPECT_TRUE(DataManager::SharedAppInfo()->IsAdRemoved());
    EXPECT_TRUE(DataManager::SharedAppPurchase()->IsAlreadyRewarded(std::string("order-1")));
    EXPECT_EQ(_analytics->Count("rv_pay"), 1);
    EXPECT_TRUE(_analytics->Value<bool>("rv_pay", "is_first_pay"));
    EXPECT_EQ(_analytics->Value<int64_t>("rv_pay", "pay_scene"), 1);
    // The balance from before the grant is reported, although the coins are already in the account
    // when the listeners hear of it.
    EXPECT_EQ(_analytics->Value<int64_t>("rv_pay", "user_coins"), 0);
    EXPECT_EQ(_analytics->Value<int64_t>("rv_coins_bonus", "coins"), 1200);
    EXPECT_EQ(_analytics->Value<int64_t>("rv_coins_bonus", "bonus_scene"), 10);

    // The store delivers it again, now and after a restart: nothing more is paid, and it is finished again.
    Deliver("order-1");
    EXPECT_EQ(Coins(), 1200);
    ASSERT_EQ(popup.failed.size(), 1u);
    EXPECT_EQ(popup.failed[0].second, VTIAPErrorCode::ProductRewarded);
    // A repeated order is refused to the player but finished with the store again, otherwise the
    // store would keep delivering it.
    EXPECT_EQ(_store->finished.size(), 2u);
    Restart();
    EXPECT_EQ(Coins(), 1200);
    // A restarted manager has no registered popup, so without this call the order would be held
    // and the check would prove nothing.
    _manager->Register();
    Deliver("order-1");
    EXPECT_EQ(Coins(), 1200);
    EXPECT_EQ(_store->finished, std::vector<std::string>{"order-1"});

    // A second purchase is no longer a first one, and without its pay record it is reported with scene 0.
    _manager->SetSystemAlert(VTIAPSystemAlert::All);  // the store would also thank the player itself
    // A quantity of 3 multiplies the reward: 3 times 1200 is 3600, on top of the first 1200.
    Deliver("order-2", "loftbook.coins_1", 3);
    EXPECT_EQ(_store->successMessages, std::vector<std::string>{""});
    EXPECT_EQ(Coins(), 1200 + 3600);
    // Index 1 is the second rv_pay, so the refused deliveries in between reported no payment.
    EXPECT_FALSE(_analytics->Value<bool>("rv_pay", "is_first_pay", 1));
    EXPECT_EQ(_analytics->Value<int64_t>("rv_pay", "pay_scene", 1), 0);
    EXPECT_EQ(_analytics->Value<int64_t>("rv_coins_bonus", "coins", 1), 3600);
}

// The merge offers are only noted as bought: two orders of the second sale make two unclaimed
// ones, and the energy offer is listed by its product ID.
TEST_F(StoreFixture, BoughtMergeSalesAndEnergyOffersWaitForTheirClaim) {
    _manager->Register();
    const int32_t energyBefore = DataManager::CurrentUser()->MergeData()->GetEnergyData().RealEnergy();
    Deliver("order-1", "loftbook.flashsale1");
    Deliver("order-2", "loftbook.flashsale2");
    Deliver("order-3", "loftbook.flashsale2");
    Deliver("order-4", "loftbook.energychooseone2");
    const auto& user = DataManager::CurrentUser();
    const merge::MergeCoinShopData& shop = user->MergeData()->GetMergeCoinShopData();
    EXPECT_EQ(shop.UnclaimedSale1(), 1);
    EXPECT_EQ(shop.UnclaimedSale2(), 2);
    EXPECT_EQ(user->PayData()->EnergyChooseOneData()->PurchasedProduct(), std::vector<int32_t>{74});
    // Their energy comes with the merge scene's claim, not a second time from the store.
    EXPECT_EQ(user->MergeData()->GetEnergyData().RealEnergy(), energyBefore);
}

// The game dies once a bought sale or pack is in the merge mode's own files and before the player's file marks
// the order granted: the store delivers the order again at the next start, and it waits for one claim, not two.
TEST_F(StoreFixture, AMergeOrderDeliveredAgainAfterACrashWaitsForOneClaim) {
    // Picks the files that belong to the merge mode by their path.
    auto mergeFile = [](const std::string& path) {
        return path.find("/MergeData") != std::string::npos || path.find("/EnergyChooseOneData") != std::string::npos;
    };
    test::ScopedRandom random;                                      // the coin shop draws its next sale
    merge::MergeConfig::SetInstance(merge::test::ShippedConfig());  // the merge mode's file is written
    Restart();
    for (const char* product : {"loftbook.flashsale2", "loftbook.energychooseone2"}) {
        _manager->Register();
        // Copies the files before the order, so that the delivery can be undone for some of them.
        const std::map<std::string, std::string> before = Files().Contents();
        Deliver(std::string("order-") + product, product);
        // Builds the state a crash would leave: old contents everywhere, except for the merge
        // mode's files, which keep what the delivery wrote.
        std::map<std::string, std::string> died = before;
        for (const auto& [path, bytes] : Files().Contents()) {
            if (mergeFile(path)) {
                died[path] = bytes;
            }
        }
        // Must come before Restart, which then loads this mixed state. The player's file holds no
        // mark for the order, so only the merge mode's own record can prevent a second claim.
        Files().Contents() = died;
        Restart();
        _manager->Register();
        Deliver(std::string("order-") + product, product);
    }
    const auto& user = DataManager::CurrentUser();
    EXPECT_EQ(user->MergeData()->GetMergeCoinShopData().UnclaimedSale2(), 1);
    EXPECT_EQ(user->PayData()->EnergyChooseOneData()->PurchasedProduct(), std::vector<int32_t>{74});
    merge::MergeConfig::SetInstance(nullptr);
}

// Each bad order fails as an invalid product and stays unfinished. The quantity of 1 << 30 would
// make 1200 coins overflow a 32-bit count.
TEST_F(StoreFixture, OrdersWithoutAnIdProductsOrSaneQuantityChangeNothing) {
    Listener popup;
    popup.Listen(*_manager);
    _manager->Register();
    for (StoreOrder order : {StoreOrder{"", {"loftbook.coins_1"}, 1}, StoreOrder{"o", {}, 1},
                             StoreOrder{"o", {"loftbook.coins_1"}, 0}, StoreOrder{"o", {"loftbook.coins_1"}, -2},
                             StoreOrder{"o", {"loftbook.coins_1"}, 1 << 30}, StoreOrder{"o", {"unlisted"}, 1}}) {
        // The identifier "o" is used again on purpose-free ground: no earlier order was granted,
        // so none of these fails as already rewarded.
        _store->Deliver(order);
        Drain();
    }
    EXPECT_EQ(Coins(), 0);
    EXPECT_FALSE(DataManager::SharedAppInfo()->IsAdRemoved());
    EXPECT_TRUE(_store->finished.empty());
    EXPECT_TRUE(popup.completed.empty());
    ASSERT_EQ(popup.failed.size(), 6u);
    for (const auto& [product, code] : popup.failed) {
        EXPECT_EQ(code, VTIAPErrorCode::InvalidProduct);
    }
}

TEST_F(StoreFixture, AMultiProductOrderIsGrantedWholeBeforeListenersRun) {
    Listener popup;
    popup.Listen(*_manager);
    _manager->Register();
    // The unlisted product does not spoil the order. It completes with ProductID 0, the two known
    // packs pay 7700 coins together, and the order is finished once.
    _store->Deliver({"multi", {"loftbook.coins_1", "loftbook.coins_2", "unlisted"}, 1});
    Drain();
    EXPECT_EQ(Coins(), 1200 + 6500);
    ASSERT_EQ(popup.completed.size(), 3u);
    // The first listener call already sees the sum of both packs, not just the first one's coins.
    EXPECT_EQ(popup.coinsWhenTold[0], 1200 + 6500);
    EXPECT_EQ(popup.completed[2]->ProductID, 0);
    EXPECT_EQ(_store->finished.size(), 1u);
}

TEST_F(StoreFixture, OrdersWaitForTheLastSellingPopupAndArriveOnce) {
    Listener popup;
    popup.Listen(*_manager);
    Deliver("held");
    Deliver("held");  // a second delivery while held is dropped
    EXPECT_EQ(Coins(), 0);
    // A held order must not be finished, or the store would forget it before it has paid.
    EXPECT_TRUE(_store->finished.empty());

    _manager->Register();  // the shop
    // Registrations are counted, so it takes as many calls to Unregister before orders are held
    // again. The held order pays at the first one and not again here.
    _manager->Register();  // a popup inside it
    EXPECT_EQ(Coins(), 1200);
    EXPECT_EQ(popup.completed.size(), 1u);
    _manager->Unregister();  // the inner popup closes; the shop still sells
    Deliver("next", "loftbook.coins_2");
    EXPECT_EQ(Coins(), 1200 + 6500);
    _manager->Unregister();
    _manager->Unregister();  // one too many changes nothing
    EXPECT_FALSE(_manager->IsRegistered());
    // With no popup registered, a failure is not passed on to the listeners.
    _store->Fail("loftbook.coins_1", VTIAPErrorCode::UserCancelled);
    Drain();
    EXPECT_TRUE(popup.failed.empty());
    EXPECT_EQ(_store->finished, (std::vector<std::string>{"held", "next"}));
}

TEST_F(StoreFixture, FailuresPendingAndAThrowingStoreAllAnswer) {
    Listener popup;
    popup.Listen(*_manager);
    _manager->Register();
    _store->Fail("loftbook.coins_2", VTIAPErrorCode::UserCancelled);
    // The failure still arrives for an identifier the catalogue lacks, with a null product.
    _store->Fail("unlisted", VTIAPErrorCode::ConnectionFailed);
    _store->Pending("loftbook.coins_2");
    Drain();
    ASSERT_EQ(popup.failed.size(), 2u);
    EXPECT_EQ(popup.failed[0].first, _manager->GetProduct(IAPProductID::Coins_2));
    EXPECT_EQ(popup.failed[1].first, nullptr);
    ASSERT_EQ(popup.pending.size(), 1u);

    // An exception from the store must not leave the popup waiting: it arrives as a
    // SystemUnavailable failure.
    _store->throwNext = true;
    _manager->Purchase(_manager->GetProduct(IAPProductID::Coins_2), nullptr);
    _manager->Purchase(nullptr, nullptr);
    Drain();
    ASSERT_EQ(popup.failed.size(), 4u);
    EXPECT_EQ(popup.failed[2].second, VTIAPErrorCode::SystemUnavailable);
    EXPECT_EQ(popup.failed[3].second, VTIAPErrorCode::InvalidProduct);

    // The request made at start-up is still unanswered and would block a new one, so its flag is
    // cleared by hand.
    _manager->SetIsUpdatingPrices(false);
    _manager->RequestAllPrices();
    Drain();
    EXPECT_FALSE(_manager->IsUpdatingPrices());  // the failed request ended
    EXPECT_EQ(Coins(), 0);
}

// Every file operation of a purchase fails in turn, once (the game goes on) or with all after it (the game is
// killed there and started again; the store delivers its unfinished order again). The order pays exactly once.
TEST_F(StoreFixture, APurchasePaysExactlyOnceWhateverWriteFailsOrWhereTheGameDies) {
    for (bool killed : {false, true}) {
        // Has no upper limit of its own; the break at the end stops it once the fault lies beyond
        // the last operation.
        for (int failAt = 0;; ++failAt) {
            SCOPED_TRACE(testing::Message() << (killed ? "killed" : "failed") << " at operation " << failAt);
            Restart();
            // Coins pile up from round to round, so each round compares with its own starting
            // balance.
            const int32_t before = Coins();
            // Each round needs a new identifier, since an order already granted would be refused.
            const std::string id = "order-" + std::to_string(killed) + "-" + std::to_string(failAt);
            _manager->Register();
            killed ? Files().FailFrom(failAt) : Files().FailOperation(failAt);
            Deliver(id);
            // Read before the recovery steps below add operations of their own.
            const int operations = Files().Operations();
            // Remembered here because a restart begins with an empty list of finished orders.
            bool finished = !_store->finished.empty();
            Files().FailOperation(-1);
            if (killed) {
                Restart();
                _manager->Register();
            }
            // The order comes back until the store was told it is done; the popup opens again.
            for (int attempt = 0; attempt < 2 && !finished; ++attempt) {
                // Opening the popup again may already pay and finish an order the manager still
                // holds, so the store delivers again only if that did not happen.
                _manager->Unregister();
                _manager->Register();
                if (_store->finished.empty()) {
                    Deliver(id);
                }
                finished = !_store->finished.empty();
            }
            EXPECT_TRUE(finished);
            EXPECT_EQ(Coins(), before + 1200);
            // Loads the balance from the files, so coins that were only in memory would be missed
            // here.
            Restart();
            EXPECT_EQ(Coins(), before + 1200);  // and so it is on disk
            // If a purchase takes 5 operations, rounds 0 to 4 each hit one of them, and round 5
            // runs without a fault and ends the loop.
            if (failAt >= operations) {
                break;
            }
        }
    }
}

}  // namespace
}  // namespace lb
