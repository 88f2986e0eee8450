/*
 * Puts a scripted store and a recording analytics sink behind the game's real purchase and
 * analytics managers. An order travels from Deliver through the store and the bridge into _queue,
 * and reaches the manager when Drain runs it. Both managers are installed as the global instances
 * in SetUp and removed in TearDown, so shops opened by a test find them in the usual way.
 */
#pragma once
// A lobby on the headless platform with the purchase service over a store the test answers: the shipped
// catalogue, orders delivered by the test, and the service's main-thread answers run when the test drains them.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/user/UserData.h"
#include "economy/DelayedBalance.h"
#include "economy/LivesData.h"
#include "economy/shop/CoinShopAlert.h"
#include "economy/shop/LifeShopAlert.h"
#include "economy/shop/PurchaseAlert.h"
#include "economy/shop/ShopRows.h"
#include "framework/ui/VTButton.h"
#include "lobby/LobbyFixture.h"
#include "services/analytics/TAManager.h"
#include "services/store/IAPManager.h"
#include "services_store/StoreFixture.h"

namespace lb::test {

class ShopFixture : public LobbyFixture {
  protected:
    void SetUp() override {
        LobbyFixture::SetUp();
        for (const char* atlas : {CoinShopAlert::kAtlas, LifeShopAlert::kAtlas, PurchaseAlert::kAtlas}) {
            assets.Atlases().Load(atlas);
        }
        auto store = std::make_unique<ScriptedStore>();
        // The store is about to be moved into the bridge, so the test keeps a plain pointer to it
        // first.
        _store = store.get();
        // The requested delay is ignored: an answer waits in the queue until Drain, however long
        // the test takes.
        auto bridge = std::make_unique<VTIAPManager>(
            std::move(store), [this](std::function<void()> action, float) { _queue.push_back(std::move(action)); });
        _manager = std::make_unique<IAPManager>(ShippedCatalogue(), std::move(bridge));
        IAPManager::SetInstance(_manager.get());
        _manager->StartUp();
        // Runs what starting up has queued, so a test begins with those answers already handled.
        Drain();
        auto analytics = std::make_unique<RecordingAnalytics>();
        _analytics = analytics.get();
        _ta = std::make_unique<TAManager>(std::move(analytics));
        // Installed before AppLaunch, a static call that has no other way to reach this instance.
        TAManager::SetInstance(_ta.get());
        TAManager::AppLaunch(false, 1, 1, 0);
    }
    void TearDown() override {
        // The scene goes first, while the managers its objects may still call exist. After that
        // each global pointer is cleared before its manager is destroyed.
        w.world.DestroyAll();
        TAManager::SetInstance(nullptr);
        _ta.reset();
        IAPManager::SetInstance(nullptr);
        _manager.reset();
        LobbyFixture::TearDown();
    }

    void Drain() {
        while (!_queue.empty()) {
            // The batch is taken out before it runs, because an action may queue another and that
            // would upset a loop over _queue itself. The outer loop goes on until no new ones
            // come.
            auto batch = std::move(_queue);
            _queue.clear();
            for (auto& action : batch) {
                action();
            }
        }
    }
    // The store confirms an order of one product, as after the player's Buy.
    void Deliver(const std::string& identifier) {
        // The number is raised before use, so orders are called order-1, order-2 and so on, and no
        // two in a test share a name.
        _store->Deliver({"order-" + std::to_string(++_orders), {identifier}, 1});
        Drain();
        Frames(1);
    }
    // Takes the same way back as a delivery, but as the player's own refusal.
    void Cancel(const std::string& identifier) {
        _store->Fail(identifier, VTIAPErrorCode::UserCancelled);
        Drain();
        Frames(1);
    }

    template <class T>
    std::vector<T*> All() {
        std::vector<T*> found;
        w.world.FindComponents(found);
        return found;
    }
    template <class T>
    T* One() {
        // Null for none and also for several, so a test that gets a pointer knows the popup is the
        // single one of its kind.
        auto found = All<T>();
        return found.size() == 1 ? found.front() : nullptr;
    }
    // The rows' buy buttons take taps once their pop-in has ended.
    void TapBuy(ProductPanel& row) {
        ASSERT_NE(row.BuyButton(), nullptr);
        Tap(row.BuyButton()->GetObject());
    }
    ProductPanel* RowOf(CoinShopAlert& shop, IAPProductID id) {
        // Bundles are searched before coin packs. A row without a product is passed over, and null
        // means that the shop doesn't list the product at the moment.
        std::vector<ProductPanel*> rows = shop.ActiveBundlePanels();
        for (ProductPanel* row : shop.ActiveCoinsPanels()) {
            rows.push_back(row);
        }
        for (ProductPanel* row : rows) {
            if (row->Product() && row->Product()->ID() == id) {
                return row;
            }
        }
        return nullptr;
    }

    // Owned by _manager through its bridge, so it is good only as long as _manager is.
    ScriptedStore* _store = nullptr;
    std::unique_ptr<IAPManager> _manager;
    std::vector<std::function<void()>> _queue;
    int _orders = 0;
    // Owned by _ta in the same way.
    RecordingAnalytics* _analytics = nullptr;
    std::unique_ptr<TAManager> _ta;
};

}  // namespace lb::test
