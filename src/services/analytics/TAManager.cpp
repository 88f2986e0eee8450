#include "services/analytics/TAManager.h"

#include "services/store/IAPProduct.h"

namespace lb {

namespace {
TAManager* gInstance = nullptr;  // the application's manager, registered for its lifetime
}

TAEventPay::TAEventPay(const IAPProduct* product, TAPayScene scene) : PayScene(scene) {
    if (product) {
        ProductID = static_cast<int32_t>(product->ID());
        PriceInUSD = product->PriceInUSD();
    }
}

bool TAEventPay::IsSameProduct(const IAPProduct* product) const {
    return product && static_cast<int32_t>(product->ID()) == ProductID;
}

TAManager::TAManager(std::unique_ptr<AnalyticsBackend> backend) : _backend(std::move(backend)) {}
TAManager::~TAManager() {
    if (gInstance == this) {
        gInstance = nullptr;
    }
}

TAManager* TAManager::Instance() {
    return gInstance;
}
void TAManager::SetInstance(TAManager* manager) {
    gInstance = manager;
}

void TAManager::Track(const char* name, const AnalyticsProperties& properties) {
    if (_backend) {
        _backend->Track(name, properties);
    }
}

void TAManager::Pay(const TAEventPay& e) {
    if (!gInstance) {
        return;
    }
    AnalyticsProperties p;
    p.emplace_back("product_id", int64_t{e.ProductID});
    p.emplace_back("is_first_pay", e.IsFirstPay);
    p.emplace_back("pay_money", static_cast<double>(e.PriceInUSD) * e.Quantity);
    p.emplace_back("user_level", int64_t{e.UserLevel});
    if (e.LevelType != TALevelType::None) {
        p.emplace_back("level_type", static_cast<int64_t>(e.LevelType));
        p.emplace_back("level_id", int64_t{e.LevelID});
        if (e.LevelRound > 0) {
            p.emplace_back("round_id", int64_t{e.LevelRound});
        }
        if (e.LevelGroup > 0) {
            p.emplace_back("level_group", int64_t{e.LevelGroup});
        }
    }
    p.emplace_back("pay_scene", static_cast<int64_t>(e.PayScene));
    p.emplace_back("user_coins", int64_t{e.UserCoins});
    p.emplace_back("pay_coins", int64_t{e.PayCoins} * e.Quantity);
    gInstance->Track(TA_EVENT_PAY, p);
}

void TAManager::CoinsChanged(const TAEventCoins& e) {
    if (!gInstance || e.Coins < 1 || e.Coins > kMaxReportedCoins) {
        return;
    }
    if (e.IsConsumed) {
        gInstance->Track(TA_EVENT_COINS_CONSUME,
                         {{"consume_scene", static_cast<int64_t>(e.ConsumeScene)}, {"coins", int64_t{e.Coins}}});
    } else {
        gInstance->Track(TA_EVENT_COINS_BONUS,
                         {{"bonus_scene", static_cast<int64_t>(e.BonusScene)}, {"coins", int64_t{e.Coins}}});
    }
}

}  // namespace lb
