#pragma once
// Revenue of paid ad impressions, sent to analytics: one event per impression, and the running sum in dollars
// reported in steps of at least a cent. The unreported remainder survives restarts in its own small file.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "data/coding/VTCoding.h"

namespace lb {

class AnalyticsBackend;

class AdPaidData final : public IVTCoding {
  public:
    float TaichiTroasCache() const { return _taichiTroasCache; }
    void SetTaichiTroasCache(float value);
    bool IsCoderNeed() const { return _isCoderNeed; }
    void EncodeWithCoder(VTEncoder& aCoder) const override;
    void InitWithCoder(const VTDecoder& aDecoder) override;
    // Writes when changed; a failed write keeps the mark.
    bool Save(const std::string& path);

  private:
    bool _isCoderNeed = false;
    float _taichiTroasCache = 0.0f;
};

// One impression of the second network as it reports it.
struct AdPaidValue {
    double AdValue = 0.0;
    std::string AdSource;
    std::string AdFormat;
    std::string AdUnitName;
};

class AdPaidEvent {
  public:
    static constexpr const char* EventNameRevenue = "Ad_Impression_Revenue";
    static constexpr const char* EventNameRevenue_001 = "Total_Ads_Revenue_001";
    static constexpr const char* EventParameterCurrencyUSD = "USD";
    static constexpr const char* EventAdImpression = "ad_impression";
    static constexpr float kReportStep = 0.01f;

    // backend: where the events go, null while analytics is not running (the impression is then lost).
    AdPaidEvent(std::function<AnalyticsBackend*()> backend, std::string path);

    bool Enabled = true;

    void OnPaidEventAdmob(int64_t valueMicros, int precisionCode);
    void OnPaidEventIronSource(const AdPaidValue& paidValue);
    void InitAdPaidData();
    const AdPaidData* Data() const { return _adPaidData.get(); }

  private:
    void AddToTotal(AnalyticsBackend& backend, float value);

    std::function<AnalyticsBackend*()> _backend;
    std::string _path;
    std::unique_ptr<AdPaidData> _adPaidData;
};

}  // namespace lb
