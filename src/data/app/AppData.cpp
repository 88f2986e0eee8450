/*
 * Writes, reads and change-tracks the application record by passing each task on to its three
 * parts, which are created with the object and hold their own changed marks.
 */
#include "data/app/AppData.h"

#include "data/coding/VTDecoder.h"
#include "data/coding/VTEncoder.h"

namespace lb {

void AppData::EncodeWithCoder(VTEncoder& aCoder) const {
    aCoder.EncodeObjectForKey(_appInfo, CoderKeyAppInfo);
    aCoder.EncodeObjectForKey(_appSettings, CoderKeyAppSettings);
    aCoder.EncodeObjectForKey(_appPurchase, CoderKeyAppPurchase);
}

void AppData::InitWithCoder(const VTDecoder& aDecoder) {
    // The present part goes in as the fallback for a missing key; IsCoderNeed and CoderCompleted
    // dereference these pointers without a check.
    _appInfo = aDecoder.DecodeObjectForKey(CoderKeyAppInfo, _appInfo);
    _appSettings = aDecoder.DecodeObjectForKey(CoderKeyAppSettings, _appSettings);
    _appPurchase = aDecoder.DecodeObjectForKey(CoderKeyAppPurchase, _appPurchase);
}

bool AppData::IsCoderNeed() const {
    return _appInfo->IsCoderNeed() || _appSettings->IsCoderNeed() || _appPurchase->IsCoderNeed();
}

void AppData::CoderCompleted() {
    _appInfo->SetIsCoderNeed(false);
    _appSettings->SetIsCoderNeed(false);
    _appPurchase->SetIsCoderNeed(false);
}

}  // namespace lb
