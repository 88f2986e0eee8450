/*
 * Turns paid impressions into analytics events and a running sum that is carried over between
 * runs. Both handlers ask for the backend first and drop the impression when there is none;
 * otherwise they track it and hand its value to AddToTotal. There the sum is either reported or
 * put back into the record, which is then saved. The record is loaded on first use, so no separate
 * start call is needed.
 */
#include "services/ads/AdPaidEvent.h"

#include <cmath>

#include "data/archive/VTKeyedArchiver.h"
#include "data/coding/VTDecoder.h"
#include "data/coding/VTEncoder.h"
#include "platform/analytics/AnalyticsBackend.h"

namespace lb {

namespace {

constexpr float kZero = 1e-7f;

const char* PrecisionName(int code) {
    switch (code) {
        case 0:
            return "UNKNOWN";
        case 1:
            return "ESTIMATED";
        case 2:
            return "PUBLISHER_PROVIDED";
        case 3:
            return "PRECISE";
        default:
            return "Invalid";
    }
}

}  // namespace

void AdPaidData::SetTaichiTroasCache(float value) {
    // An impression worth 0 leaves the sum equal, so no mark is set and the next Save need not
    // touch the file.
    if (value != _taichiTroasCache) {
        _taichiTroasCache = value;
        _isCoderNeed = true;
    }
}

void AdPaidData::EncodeWithCoder(VTEncoder& aCoder) const {
    // The limit is a tenth of a millionth of a dollar, so even a remainder of one micro (0.000001)
    // is still written. Anything smaller is left out and reads back as 0.
    if (std::fabs(_taichiTroasCache) > kZero) {
        aCoder.EncodeFloatForKey(_taichiTroasCache, "1");
    }
}

void AdPaidData::InitWithCoder(const VTDecoder& aDecoder) {
    _taichiTroasCache = aDecoder.DecodeFloatForKey("1", 0.0f);
}

bool AdPaidData::Save(const std::string& path) {
    if (!_isCoderNeed) {
        return true;
    }
    if (!VTKeyedArchiver::ArchiveObjectToFile(*this, path, "")) {
        return false;
    }
    _isCoderNeed = false;
    return true;
}

AdPaidEvent::AdPaidEvent(std::function<AnalyticsBackend*()> backend, std::string path)
    : _backend(std::move(backend)), _path(std::move(path)) {}

void AdPaidEvent::InitAdPaidData() {
    // A loaded record is kept, because reading the file again would replace a sum that a failed
    // save has not yet written.
    if (_adPaidData) {
        return;
    }
    std::shared_ptr<AdPaidData> read;
    if (!_path.empty() && VTKeyedArchiver::UnarchiveObjectWithFile(_path, "", read) && read) {
        _adPaidData = std::make_unique<AdPaidData>(*read);
    } else {
        _adPaidData = std::make_unique<AdPaidData>();
    }
}

void AdPaidEvent::AddToTotal(AnalyticsBackend& backend, float value) {
    InitAdPaidData();
    // With 0.004 cached, an impression of 0.003 makes 0.007, which is only stored. A further 0.005
    // makes 0.012, which reaches the step and is reported whole, not as 0.01 with a rest.
    const float sum = value + _adPaidData->TaichiTroasCache();
    if (sum >= kReportStep) {
        backend.Track(EventNameRevenue_001,
                      {{"value", static_cast<double>(sum)}, {"currency", std::string(EventParameterCurrencyUSD)}});
        // Cleared only after Track has returned, so a throw there leaves the earlier remainder in
        // the cache.
        _adPaidData->SetTaichiTroasCache(0.0f);
    } else {
        _adPaidData->SetTaichiTroasCache(sum);
    }
    _adPaidData->Save(_path);
}

void AdPaidEvent::OnPaidEventAdmob(int64_t valueMicros, int precisionCode) {
    // Both conditions come before the call: a disabled object does not ask for the backend, and an
    // empty function would throw when called.
    AnalyticsBackend* backend = Enabled && _backend ? _backend() : nullptr;
    if (!backend) {
        return;
    }
    try {
        // The value arrives in millionths: 2500 becomes 0.0025.
        const double amount = static_cast<double>(valueMicros) / 1000000.0;
        backend->Track(EventNameRevenue, {{"value", amount},
                                          {"currency", std::string(EventParameterCurrencyUSD)},
                                          {"precisionType", std::string(PrecisionName(precisionCode))}});
        // A zero impression has been tracked by now, but it cannot change the sum, so the record
        // is neither loaded nor saved.
        if (valueMicros != 0) {
            AddToTotal(*backend, static_cast<float>(amount));
        }
    } catch (...) {
    }
}

void AdPaidEvent::OnPaidEventIronSource(const AdPaidValue& paidValue) {
    AnalyticsBackend* backend = Enabled && _backend ? _backend() : nullptr;
    if (!backend) {
        return;
    }
    try {
        AnalyticsProperties impression{{"ad_platform", std::string("ironSource")}};
        // Empty names are left out of the event instead of being sent as blank properties.
        if (!paidValue.AdSource.empty()) {
            impression.emplace_back("ad_source", paidValue.AdSource);
        }
        if (!paidValue.AdFormat.empty()) {
            impression.emplace_back("ad_format", paidValue.AdFormat);
        }
        if (!paidValue.AdUnitName.empty()) {
            impression.emplace_back("ad_unit_name", paidValue.AdUnitName);
        }
        impression.emplace_back("currency", std::string(EventParameterCurrencyUSD));
        impression.emplace_back("value", paidValue.AdValue);
        backend->Track(EventAdImpression, impression);
        // AdPaidValue carries no precision, hence the fixed text that PrecisionName gives for code
        // 0.
        backend->Track(EventNameRevenue, {{"value", paidValue.AdValue},
                                          {"currency", std::string(EventParameterCurrencyUSD)},
                                          {"precisionType", std::string("UNKNOWN")}});
        AddToTotal(*backend, static_cast<float>(paidValue.AdValue));
    } catch (...) {
    }
}

}  // namespace lb
