/*
 * Keeps a last health rate and a last critical time for each of two networks, and moves them to
 * and from a keyed archive. The rate setters raise one shared change mark, and Save writes only
 * while that mark stands, clearing it after a successful write. Fields at their defaults are left
 * out of the archive, and the decoder's fallbacks bring them back when the record is read.
 */
#include "services/ads/AdNetworkHealth.h"

#include "data/archive/VTKeyedArchiver.h"
#include "data/coding/VTDecoder.h"
#include "data/coding/VTEncoder.h"

namespace lb::Ads {

void AdData::SetUserANRRate(AdUserANRRate rate, double now) {
    if (rate != _userANRRate) {
        _userANRRate = rate;
        _isCoderNeed = true;
    }
    // Tested apart from the change above, so a repeated Critical still moves the time: Critical at
    // 100 and again at 500 leaves 500. A later Normal keeps that time.
    if (rate == AdUserANRRate::Critical) {
        _userANRDetectTime = now;
        _isCoderNeed = true;
    }
}

void AdData::SetUserANRRateIronSource(AdUserANRRate rate, double now) {
    if (rate != _userANRRateIronSource) {
        _userANRRateIronSource = rate;
        _isCoderNeed = true;
    }
    if (rate == AdUserANRRate::Critical) {
        _userANRIronSourceDetectTime = now;
        _isCoderNeed = true;
    }
}

void AdData::EncodeWithCoder(VTEncoder& aCoder) const {
    if (_userANRRate != AdUserANRRate::Unknow) {
        aCoder.EncodeIntForKey(static_cast<int32_t>(_userANRRate), "1");
    }
    if (_userANRDetectTime != 0.0) {
        aCoder.EncodeDoubleForKey(_userANRDetectTime, "2");
    }
    if (_userANRRateIronSource != AdUserANRRate::Unknow) {
        aCoder.EncodeIntForKey(static_cast<int32_t>(_userANRRateIronSource), "3");
    }
    if (_userANRIronSourceDetectTime != 0.0) {
        aCoder.EncodeDoubleForKey(_userANRIronSourceDetectTime, "4");
    }
}

namespace {
AdUserANRRate ReadRate(const VTDecoder& decoder, const char* key) {
    // A number outside 0 to 4, such as 7, becomes Unknow, so the cast cannot give a rate without
    // an enumerator.
    const int32_t value = decoder.DecodeIntForKey(key, 0);
    return value >= 0 && value <= static_cast<int32_t>(AdUserANRRate::Critical) ? static_cast<AdUserANRRate>(value)
                                                                                : AdUserANRRate::Unknow;
}
}  // namespace

void AdData::InitWithCoder(const VTDecoder& aDecoder) {
    _userANRRate = ReadRate(aDecoder, "1");
    _userANRDetectTime = aDecoder.DecodeDoubleForKey("2", 0.0);
    _userANRRateIronSource = ReadRate(aDecoder, "3");
    _userANRIronSourceDetectTime = aDecoder.DecodeDoubleForKey("4", 0.0);
}

bool AdData::Save(const std::string& path) {
    if (!_isCoderNeed) {
        return true;
    }
    if (!VTKeyedArchiver::ArchiveObjectToFile(*this, path, "")) {
        return false;
    }
    _isCoderNeed = false;
    return true;
}

}  // namespace lb::Ads
