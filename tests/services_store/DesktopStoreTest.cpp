#include <gtest/gtest.h>

#include <set>

#include "platform/desktop/DesktopStore.h"
#include "platform/headless/HeadlessPlatform.h"

namespace lb {
namespace {

// Collects what the store reports. The callbacks capture this object's address, so it must not be
// moved or destroyed while the store can still call them. Orders and failures add up, whereas a
// price answer replaces the one before.
struct Heard {
    std::vector<StoreOrder> completed;
    std::vector<std::pair<std::optional<std::string>, VTIAPErrorCode>> failed;
    std::vector<StorePrice> prices;

    StoreCallbacks Callbacks() {
        StoreCallbacks callbacks;
        callbacks.purchaseCompleted = [this](StoreOrder order) { completed.push_back(std::move(order)); };
        callbacks.purchaseFailed = [this](std::optional<std::string> id, VTIAPErrorCode code) {
            failed.emplace_back(std::move(id), code);
        };
        callbacks.pricesCompleted = [this](std::vector<StorePrice> answer) { prices = std::move(answer); };
        return callbacks;
    }
};

TEST(DesktopStore, ConfirmedOrdersStayUntilFinishedAndIdsNeverRepeat) {
    MemoryFileSystem files;
    std::function<void(bool)> answer;
    // Keeps the reply instead of calling it, so the test chooses when and how the player answers.
    auto ask = [&](const std::string&, std::function<void(bool)> reply) { answer = std::move(reply); };
    const std::map<std::string, std::string> prices = {{"coins", "$0.99"}};
    std::set<std::string> ids;
    {
        DesktopStore store(files, "/save/store.json", prices, ask);
        Heard heard;
        store.Start(heard.Callbacks());
        // The product without a price is missing from the answer and does not fail the request.
        store.RequestPrices({"coins", "unknown"});
        ASSERT_EQ(heard.prices.size(), 1u);
        EXPECT_EQ(heard.prices[0].localizedPrice, "$0.99");

        store.Purchase("coins");
        answer(false);
        answer(true);  // only the first answer counts
        ASSERT_EQ(heard.failed.size(), 1u);
        EXPECT_EQ(heard.failed[0].second, VTIAPErrorCode::UserCancelled);
        EXPECT_TRUE(heard.completed.empty());

        store.Purchase("coins");
        answer(true);
        store.Purchase("coins");
        answer(true);
        ASSERT_EQ(heard.completed.size(), 2u);
        ids = {heard.completed[0].transactionID, heard.completed[1].transactionID};
        // Finishes one of two paid orders, which leaves exactly one for the restarted store to
        // deliver.
        store.FinishTransaction(heard.completed[0].transactionID);

        // Fails without any answer from the player, as the store does not know the product.
        store.Purchase("unknown");
        EXPECT_EQ(heard.failed.back().second, VTIAPErrorCode::InvalidProduct);
        // With 0 the very next write fails; -1 further down makes writes work again.
        files.FailWritesAfter(0);
        store.Purchase("coins");
        answer(true);
        EXPECT_EQ(heard.failed.back().second, VTIAPErrorCode::SystemUnavailable);  // not kept, so not sold
        EXPECT_EQ(heard.completed.size(), 2u);
        files.FailWritesAfter(-1);
    }
    DesktopStore restarted(files, "/save/store.json", prices, ask);
    Heard heard;
    restarted.Start(heard.Callbacks());
    ASSERT_EQ(heard.completed.size(), 1u);  // the unfinished one comes again
    // The new identifier is compared with both earlier ones, the finished order's included, so
    // finishing an order must not free its identifier.
    EXPECT_TRUE(ids.contains(heard.completed[0].transactionID));
    restarted.Purchase("coins");
    answer(true);
    ASSERT_EQ(heard.completed.size(), 2u);
    EXPECT_FALSE(ids.contains(heard.completed[1].transactionID));
    // A set merges equal entries, so a size of 2 proves that the first two orders had different
    // identifiers.
    EXPECT_EQ(ids.size(), 2u);
}

// The alert setting only decides what the player is told. The callbacks get the failures under
// either setting.
TEST(DesktopStore, AnnouncesItsOwnFailuresAndSuccessesAsItsMessagesSay) {
    MemoryFileSystem files;
    std::function<void(bool)> answer;
    auto ask = [&](const std::string&, std::function<void(bool)> reply) { answer = std::move(reply); };
    std::vector<std::string> said;
    DesktopStore store(files, "/save/store.json", {{"coins", "$0.99"}}, ask,
                       [&](const std::string& message) { said.push_back(message); });
    Heard heard;
    store.Start(heard.Callbacks());
    store.SetSystemAlert(2);  // failures only
    store.Purchase("coins");
    answer(false);  // the player's own cancel is not announced
    store.Purchase("unknown");
    EXPECT_EQ(said, std::vector<std::string>{DesktopStore::kFailedMessage});
    // Under this setting the failure stays silent, so the count of messages does not move, while
    // the success below is still announced.
    store.SetSystemAlert(3);
    store.Purchase("unknown");
    EXPECT_EQ(said.size(), 1u);
    EXPECT_EQ(heard.failed.size(), 3u);  // announced or not, every failure reaches the game
    store.ShowAlertPurchaseSuccess("");
    EXPECT_EQ(said.back(), DesktopStore::kSuccessMessage);
}

}  // namespace
}  // namespace lb
