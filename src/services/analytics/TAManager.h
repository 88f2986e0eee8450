#pragma once
// The game's entry point for analytics: turns event records into named events with their properties and hands
// them to the analytics backend. The application registers the instance; without one nothing is sent.

#include <memory>
#include <string>

#include "platform/analytics/AnalyticsBackend.h"
#include "services/analytics/TAData.h"
#include "services/analytics/TAEvents.h"

namespace lb {

class TAManager {
  public:
    static constexpr const char* TA_EVENT_PAY = "rv_pay";
    static constexpr const char* TA_EVENT_COINS_CONSUME = "rv_coins_consume";
    static constexpr const char* TA_EVENT_COINS_BONUS = "rv_coins_bonus";
    static constexpr const char* TA_EVENT_APP_START = "rv_app_start";
    static constexpr int32_t kMaxReportedCoins = 100000;
    static constexpr double TA_APP_LAUNCH_COOL_TIME = 1800.0;
    static constexpr int32_t kMarket = 0;  // the desktop build is sold through no store channel

    // statePath: where the last reported values are kept (empty: not kept).
    explicit TAManager(std::unique_ptr<AnalyticsBackend> backend, std::string statePath = {});
    ~TAManager();
    TAManager(const TAManager&) = delete;
    TAManager& operator=(const TAManager&) = delete;

    static TAManager* Instance();
    static void SetInstance(TAManager* manager);

    // Each does nothing without an instance.
    static void AppLaunch(bool isFirstLaunch, int32_t gameLanguage, int32_t unlockLevel, int32_t userCoins);
    static void AppResume();
    static void Pay(const TAEventPay& eventPay);
    static void CoinsChanged(const TAEventCoins& eventCoins);

    AnalyticsBackend* Backend() const { return _backend.get(); }
    const TAData& Data() const { return *_data; }

  private:
    void Track(const char* name, const AnalyticsProperties& properties);
    void InitTAData();
    void SaveTAData();
    bool IsToday(double timestamp) const;

    std::unique_ptr<AnalyticsBackend> _backend;
    std::string _statePath;
    std::shared_ptr<TAData> _data;
};

}  // namespace lb
