#pragma once
// The game's entry point for analytics: turns event records into named events with their properties and hands
// them to the analytics backend. The application registers the instance; without one nothing is sent.

#include <memory>

#include "platform/analytics/AnalyticsBackend.h"
#include "services/analytics/TAEvents.h"

namespace lb {

class TAManager {
  public:
    static constexpr const char* TA_EVENT_PAY = "rv_pay";
    static constexpr const char* TA_EVENT_COINS_CONSUME = "rv_coins_consume";
    static constexpr const char* TA_EVENT_COINS_BONUS = "rv_coins_bonus";
    static constexpr int32_t kMaxReportedCoins = 100000;

    explicit TAManager(std::unique_ptr<AnalyticsBackend> backend);
    ~TAManager();
    TAManager(const TAManager&) = delete;
    TAManager& operator=(const TAManager&) = delete;

    static TAManager* Instance();
    static void SetInstance(TAManager* manager);

    // Each does nothing without an instance.
    static void Pay(const TAEventPay& eventPay);
    static void CoinsChanged(const TAEventCoins& eventCoins);

    AnalyticsBackend* Backend() const { return _backend.get(); }

  private:
    void Track(const char* name, const AnalyticsProperties& properties);

    std::unique_ptr<AnalyticsBackend> _backend;
};

}  // namespace lb
