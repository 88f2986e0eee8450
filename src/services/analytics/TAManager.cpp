#include "services/analytics/TAManager.h"

#include <algorithm>
#include <cstdio>

#include "data/archive/VTKeyedArchiver.h"
#include "engine/core/Diagnostics.h"
#include "framework/VTDate.h"
#include "framework/VTRandom.h"
#include "services/store/IAPProduct.h"

namespace lb {

namespace {
TAManager* gInstance = nullptr;  // the application's manager, registered for its lifetime

std::string LocalNow(double timestamp) {
    auto t = VTDate::DateLocalFromTimestamp(timestamp);
    char text[32];
    std::snprintf(text, sizeof(text), "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    return text;
}

}  // namespace

TAEventPay::TAEventPay(const IAPProduct* product, TAPayScene scene) : PayScene(scene) {
    if (product) {
        ProductID = static_cast<int32_t>(product->ID());
        PriceInUSD = product->PriceInUSD();
    }
}

bool TAEventPay::IsSameProduct(const IAPProduct* product) const {
    return product && static_cast<int32_t>(product->ID()) == ProductID;
}

TAManager::TAManager(std::unique_ptr<AnalyticsBackend> backend, std::string statePath)
    : _backend(std::move(backend)), _statePath(std::move(statePath)) {
    InitTAData();
}

void TAManager::InitTAData() {
    if (!_statePath.empty()) {
        (void)VTKeyedArchiver::UnarchiveObjectWithFile(_statePath, "", _data);
    }
    if (!_data) {
        _data = std::make_shared<TAData>();
    }
}

void TAManager::SaveTAData() {
    if (_statePath.empty() || !_data) {
        return;
    }
    if (!VTKeyedArchiver::ArchiveObjectToFile(*_data, _statePath, "")) {
        Diagnostics::Log(LogLevel::Warning, "The analytics state was not saved; it is sent again next time");
    }
}

bool TAManager::IsToday(double timestamp) const {
    auto day = VTDate::DateLocalFromTimestamp(timestamp);
    auto today = VTDate::DateLocalFromTimestamp(VTDate::Timestamp());
    return day.year == today.year && day.month == today.month && day.day == today.day;
}

void TAManager::AppLaunch(bool isFirstLaunch, int32_t gameLanguage, int32_t unlockLevel, int32_t userCoins) {
    if (!gInstance || !gInstance->_backend) {
        return;
    }
    auto& m = *gInstance;
    auto& d = *m._data;
    const double now = VTDate::Timestamp();
    const bool first = d.IsFirstLaunched;
    if (first) {
        m._backend->SetOnceUserProperties({{"rv_channel", int64_t{kMarket}},
                                           {"rv_is_previous", !isFirstLaunch},
                                           {"rv_first_game_time", LocalNow(now)}});
    }
    AnalyticsProperties set;
    if (first || unlockLevel != d.UnlockLevel) {
        set.emplace_back("rv_unlock_level", int64_t{unlockLevel});
        d.UnlockLevel = unlockLevel;
    }
    if (first || d.GameLanguage == 0 || gameLanguage != d.GameLanguage) {
        set.emplace_back("rv_language", int64_t{gameLanguage});
        d.GameLanguage = gameLanguage;
    }
    if (first || userCoins != d.Coins) {
        set.emplace_back("rv_coins", int64_t{userCoins});
        d.Coins = userCoins;
    }
    if (first || VTMath::NearlyEqual(d.LastGameTime, 0.0) || !m.IsToday(d.LastGameTime)) {
        set.emplace_back("rv_last_game_time", LocalNow(now));
        d.LastGameTime = now;
    }
    if (!set.empty()) {
        m._backend->SetUserProperties(set);
    }
    m.Track(TA_EVENT_APP_START, {{"is_first_time", isFirstLaunch}, {"is_resume", false}});
    d.EventIsAppLaunched = true;
    d.IsFirstLaunched = false;
    d.EventLastAppStartTime = now;
    if (!set.empty()) {
        m.SaveTAData();
    }
}

void TAManager::AppResume() {
    if (!gInstance || !gInstance->_backend || !gInstance->_data->EventIsAppLaunched) {
        return;
    }
    auto& m = *gInstance;
    auto& d = *m._data;
    const double now = VTDate::Timestamp();
    const double last = d.EventLastAppStartTime;
    if (!VTMath::NearlyEqual(last, 0.0) && last > 0 && m.IsToday(last) && now - last < TA_APP_LAUNCH_COOL_TIME) {
        return;
    }
    bool changed = false;
    if (VTMath::NearlyEqual(d.LastGameTime, 0.0) || !m.IsToday(d.LastGameTime)) {
        m._backend->SetUserProperties({{"rv_last_game_time", LocalNow(now)}});
        d.LastGameTime = now;
        changed = true;
    }
    m.Track(TA_EVENT_APP_START, {{"is_first_time", false}, {"is_resume", true}});
    d.EventLastAppStartTime = now;
    if (changed) {
        m.SaveTAData();
    }
}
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
    if (!gInstance || !gInstance->_backend) {
        return;
    }
    auto& m = *gInstance;
    const double now = VTDate::Timestamp();
    const double paid = static_cast<double>(e.PriceInUSD) * e.Quantity;
    if (e.PriceInUSD > 0 && !VTMath::NearlyEqual(e.PriceInUSD, 0.0f)) {
        m._backend->AddUserProperties({{"rv_pay_total", paid}, {"rv_pay_times", int64_t{1}}});
    }
    if (e.IsFirstPay) {
        m._backend->SetOnceUserProperties({{"rv_first_pay_level", int64_t{e.UserLevel}},
                                           {"rv_first_pay_time", LocalNow(now)},
                                           {"rv_first_pay_product", int64_t{e.ProductID}}});
    }
    AnalyticsProperties last = {{"rv_last_pay_level", int64_t{e.UserLevel}}, {"rv_last_pay_time", LocalNow(now)}};
    const int64_t coins = int64_t{e.UserCoins} + int64_t{e.PayCoins} * e.Quantity;
    const bool coinsChanged = coins != m._data->Coins;
    if (coinsChanged) {
        last.emplace_back("rv_coins", coins);
        m._data->Coins = static_cast<int32_t>(std::clamp<int64_t>(coins, INT32_MIN, INT32_MAX));
    }
    m._backend->SetUserProperties(last);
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
    m.Track(TA_EVENT_PAY, p);
    if (coinsChanged) {
        m.SaveTAData();
    }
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
