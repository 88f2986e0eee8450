#include "economy/DoubleRewardData.h"

#include <cmath>

#include "data/DataConstant.h"
#include "data/DataManager.h"
#include "data/coding/VTDecoder.h"
#include "data/coding/VTEncoder.h"
#include "economy/Saturating.h"
#include "framework/VTDate.h"
#include "framework/core/VTEventCenter.h"

namespace lb {

void DoubleRewardData::EncodeWithCoder(VTEncoder& aCoder) const {
    if (_beginDate > 0) {
        aCoder.EncodeDoubleForKey(_beginDate, CoderKeyBeginDate);
    }
    if (_endDate > 0) {
        aCoder.EncodeDoubleForKey(_endDate, CoderKeyEndDate);
    }
    if (_autoShow) {
        aCoder.EncodeBoolForKey(true, CoderKeyAutoShow);
    }
}

void DoubleRewardData::InitWithCoder(const VTDecoder& aDecoder) {
    _beginDate = aDecoder.DecodeDoubleForKey(CoderKeyBeginDate, _beginDate);
    _endDate = aDecoder.DecodeDoubleForKey(CoderKeyEndDate, _endDate);
    _autoShow = aDecoder.DecodeBoolForKey(CoderKeyAutoShow, _autoShow);
}

void DoubleRewardData::AddReward(int32_t minutes) {
    if (minutes <= 0) {
        return;
    }
    const double seconds = minutes * 60.0;
    if (GetRemainSeconds() < 1) {
        _beginDate = VTDate::Timestamp();
        _endDate = _beginDate + seconds;
        _autoShow = true;
        NotifyUpdatedDoubleReward();
    } else {
        _endDate += seconds;
    }
}

int32_t DoubleRewardData::GetRemainSeconds() {
    if (_beginDate < 0 || _endDate < 0) {
        return 0;
    }
    const double now = VTDate::Timestamp();
    if (now < _beginDate) {
        const double length = std::trunc(_endDate - _beginDate);
        _beginDate = now;
        _endDate = now + length;
        return ClampToInt32(static_cast<int64_t>(length));
    }
    const double remain = std::trunc(_endDate - now);
    if (now > _endDate || remain <= 0) {
        _beginDate = -1;
        _endDate = -1;
        return 0;
    }
    return ClampToInt32(static_cast<int64_t>(remain));
}

void DoubleRewardData::NotifyUpdatedDoubleReward() const {
    VTEventCenter::Post(DataConstant::CustomEvent_UpdatedDoubleReward);
}

void DoubleRewardData::DidAutoShow() {
    _autoShow = false;
    DataManager::SaveUserData();
}

}  // namespace lb
