/*
 * Stores the double-reward window, starts or extends it, and remembers whether its explanation is
 * still due. Time queries go through TimeWindow, which may move or clear the stored dates, so even
 * asking for the remaining time can change this record.
 */
#include "economy/DoubleRewardData.h"

#include "data/DataConstant.h"
#include "data/DataManager.h"
#include "data/coding/VTDecoder.h"
#include "data/coding/VTEncoder.h"
#include "framework/core/VTEventCenter.h"
#include "framework/time/VTDate.h"

namespace lb {

void DoubleRewardData::EncodeWithCoder(VTEncoder& aCoder) const {
    // Unset dates are -1 and are left out of the record.
    if (_period.begin > 0) {
        aCoder.EncodeDoubleForKey(_period.begin, CoderKeyBeginDate);
    }
    if (_period.end > 0) {
        aCoder.EncodeDoubleForKey(_period.end, CoderKeyEndDate);
    }
    if (_autoShow) {
        aCoder.EncodeBoolForKey(true, CoderKeyAutoShow);
    }
}

void DoubleRewardData::InitWithCoder(const VTDecoder& aDecoder) {
    _period.begin = aDecoder.DecodeDoubleForKey(CoderKeyBeginDate, _period.begin);
    _period.end = aDecoder.DecodeDoubleForKey(CoderKeyEndDate, _period.end);
    _autoShow = aDecoder.DecodeBoolForKey(CoderKeyAutoShow, _autoShow);
}

void DoubleRewardData::AddReward(int32_t minutes) {
    if (minutes <= 0) {
        return;
    }
    const double seconds = minutes * 60.0;
    // This query also clears an ended window or moves one after a clock change, so the branches
    // below work on current dates.
    if (GetRemainSeconds() < 1) {
        _period.begin = VTDate::Timestamp();
        _period.end = _period.begin + seconds;
        _autoShow = true;
        NotifyUpdatedDoubleReward();
    } else {
        // With 600 seconds left, 30 more minutes give 2400. An extension neither posts the event
        // nor asks for the explanation again.
        _period.end += seconds;
    }
}

int32_t DoubleRewardData::GetRemainSeconds() {
    return _period.RemainSeconds(VTDate::Timestamp());
}

void DoubleRewardData::NotifyUpdatedDoubleReward() const {
    VTEventCenter::Post(DataConstant::CustomEvent_UpdatedDoubleReward);
}

void DoubleRewardData::DidAutoShow() {
    _autoShow = false;
    DataManager::SaveUserData();
}

}  // namespace lb
