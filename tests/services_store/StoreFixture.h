/*
 * Wires an IAPManager to a scripted store and a recording analytics backend, on top of the files
 * of SaveFixture. A test asks the manager for something, then plays the store's answer through
 * ScriptedStore, which passes it to the callbacks received in Start. Work the bridge posts waits
 * in _queue until Drain runs it, so its effects do not show before that. The fixture owns the
 * manager, the analytics manager and the data, and holds plain pointers to the store and the
 * recorder inside them.
 */
#pragma once
// A player on in-memory files that fail on demand, a store whose orders the test delivers, duplicates or makes
// throw, and a main-thread queue the test drains: everything a purchase can meet between Buy and the save.

#include <gtest/gtest.h>
#include "engine/core/SourceTree.h"

#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/DataManager.h"
#include "data/user/UserData.h"
#include "economy/DelayedBalance.h"
#include "savedata/SaveFixture.h"
#include "services/analytics/TAManager.h"
#include "services/store/IAPManager.h"

namespace lb::test {

class ScriptedStore final : public StoreBackend {
  public:
    void Start(StoreCallbacks callbacks) override { callbacks_ = std::move(callbacks); }
    void RequestPrices(const std::vector<std::string>& identifiers) override {
        // The flag is not cleared here: calls go on throwing until the test resets it. Throwing
        // first leaves the recorded list as it was.
        if (throwNext) {
            throw std::runtime_error("store gone");
        }
        requested = identifiers;
    }
    void Purchase(const std::string& identifier) override {
        if (throwNext) {
            throw std::runtime_error("store gone");
        }
        purchases.push_back(identifier);
    }
    void FinishTransaction(const std::string& id) override { finished.push_back(id); }
    void SetSystemAlert(int32_t mode) override { systemAlert = mode; }
    void ShowAlertPurchaseSuccess(const std::string& message) override { successMessages.push_back(message); }

    // Only calls the callback; anything posted in answer stays queued. The fixture's Deliver
    // drains as well.
    void Deliver(StoreOrder order) { callbacks_.purchaseCompleted(std::move(order)); }
    void Fail(std::optional<std::string> identifier, VTIAPErrorCode code) {
        callbacks_.purchaseFailed(identifier, code);
    }
    void Pending(std::optional<std::string> identifier) { callbacks_.purchasePending(identifier); }
    void Prices(std::vector<StorePrice> prices) { callbacks_.pricesCompleted(std::move(prices)); }

    bool throwNext = false;
    // Stays -1 until a mode is set.
    int32_t systemAlert = -1;
    std::vector<std::string> successMessages;
    std::vector<std::string> requested;
    std::vector<std::string> purchases;
    std::vector<std::string> finished;

  private:
    StoreCallbacks callbacks_;
};

class RecordingAnalytics final : public AnalyticsBackend {
  public:
    void Track(const std::string& name, const AnalyticsProperties& properties) override {
        events.emplace_back(name, properties);
    }
    void SetUserProperties(const AnalyticsProperties& properties) override { userProperties.push_back(properties); }
    void SetOnceUserProperties(const AnalyticsProperties& properties) override { onceProperties.push_back(properties); }
    void AddUserProperties(const AnalyticsProperties& properties) override { addedProperties.push_back(properties); }
    std::string DistinctId() const override { return "test"; }

    // The value of a property of the n-th event with that name.
    template <class T>
    T Value(const std::string& name, const std::string& key, int nth = 0) const {
        for (const auto& [event, properties] : events) {
            // The count goes down only on events of that name, since && stops before it otherwise.
            // With nth = 1 and the events a, b, a, the first a lowers it to 0, b leaves it, and
            // the second a matches. It is negative from then on, so no later event can match.
            if (event == name && nth-- == 0) {
                for (const auto& [k, v] : properties) {
                    if (k == key) {
                        // T must be the exact type stored: std::get converts nothing and throws on
                        // another.
                        return std::get<T>(v);
                    }
                }
            }
        }
        // An ASSERT cannot be used in a function that returns a value, so this records the failure
        // and goes on with an empty value.
        ADD_FAILURE() << "no " << key << " in " << name;
        return T{};
    }
    int Count(const std::string& name) const {
        int n = 0;
        for (const auto& [event, properties] : events) {
            n += event == name;
        }
        return n;
    }

    std::vector<std::pair<std::string, AnalyticsProperties>> events;
    std::vector<AnalyticsProperties> userProperties;
    std::vector<AnalyticsProperties> onceProperties;
    std::vector<AnalyticsProperties> addedProperties;
};

// A file that cannot be opened gives an empty string, not an error.
inline std::string ShippedCatalogue() {
    std::ifstream in(std::string(::lb::SourceTreeDir()) + "/assets/Configs/Game/IAPProductCfg.json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class StoreFixture : public SaveFixture {
  protected:
    void SetUp() override {
        SaveFixture::SetUp();
        _data = DataManager::Start();
        auto analytics = std::make_unique<RecordingAnalytics>();
        // Taken before the move below empties the pointer.
        _analytics = analytics.get();
        _ta = std::make_unique<TAManager>(std::move(analytics));
        TAManager::SetInstance(_ta.get());
        TAManager::AppLaunch(false, 1, 1, 0);  // purchases are reported once the launch was
        MakeManager(ShippedCatalogue());
    }
    void TearDown() override {
        // The global pointers are cleared before their objects go, then the objects go in reverse
        // order of their making, the save files last.
        IAPManager::SetInstance(nullptr);
        TAManager::SetInstance(nullptr);
        _manager.reset();
        _ta.reset();
        _data.reset();
        SaveFixture::TearDown();
    }

    // Replaces the manager together with its store: the lists recorded so far, throwNext and any
    // copy of the old _store pointer end here. Actions still queued for the old manager are
    // dropped, not run.
    void MakeManager(std::optional<std::string> catalogue) {
        IAPManager::SetInstance(nullptr);
        _manager.reset();
        _queue.clear();
        auto store = std::make_unique<ScriptedStore>();
        _store = store.get();
        // The delay is ignored, so an action meant for later runs at the next Drain.
        auto bridge = std::make_unique<VTIAPManager>(
            std::move(store), [this](std::function<void()> action, float) { _queue.push_back(std::move(action)); });
        _manager = std::make_unique<IAPManager>(std::move(catalogue), std::move(bridge));
        IAPManager::SetInstance(_manager.get());
        _manager->StartUp();
        Drain();
    }
    // A restart: the records are read back from the files, the store keeps what it has.
    void Restart() {
        // The manager goes before the data it works on, and the old data goes before Start makes
        // the new.
        IAPManager::SetInstance(nullptr);
        _manager.reset();
        _data.reset();
        _data = DataManager::Start();
        MakeManager(ShippedCatalogue());
    }
    void Drain() {
        while (!_queue.empty()) {
            // The batch is moved out first, so an action may post more without disturbing the
            // loop; the outer loop then runs those too. An action that always posts itself again
            // would keep this from ending.
            auto batch = std::move(_queue);
            _queue.clear();
            for (auto& action : batch) {
                action();
            }
        }
    }
    int32_t Coins() const { return DataManager::CurrentUser()->CoinData()->Coins(); }
    // Using the same id twice plays a duplicated order.
    void Deliver(const std::string& id, const std::string& identifier = "loftbook.coins_1", int32_t quantity = 1) {
        _store->Deliver({id, {identifier}, quantity});
        Drain();
    }

    std::unique_ptr<DataManager> _data;
    std::unique_ptr<TAManager> _ta;
    RecordingAnalytics* _analytics = nullptr;
    std::unique_ptr<IAPManager> _manager;
    // Owned through _manager, so it is valid only until the next MakeManager or Restart.
    ScriptedStore* _store = nullptr;
    std::vector<std::function<void()>> _queue;
};

}  // namespace lb::test
