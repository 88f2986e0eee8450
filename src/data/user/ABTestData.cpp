/*
 * Saves and restores the three assignment values, and draws the level plan at random when it is
 * first asked for.
 */
#include "data/user/ABTestData.h"

#include "data/DataManager.h"
#include "data/coding/VTDecoder.h"
#include "data/coding/VTEncoder.h"
#include "framework/random/VTRandom.h"

namespace lb {
namespace {
constexpr int32_t kUnset = -1;
}

void ABTestData::EncodeWithCoder(VTEncoder& aCoder) const {
    // Unset values are left out, and InitWithCoder turns a missing key back into -1, so unset
    // survives a save and a load. None is 0, a set value, and is written.
    if (static_cast<int32_t>(_tag1) != kUnset) {
        aCoder.EncodeIntForKey(static_cast<int32_t>(_tag1), CoderKey_abTestTag1);
    }
    if (static_cast<int32_t>(_level) != kUnset) {
        aCoder.EncodeIntForKey(static_cast<int32_t>(_level), CoderKeyABTestLevel);
    }
    if (static_cast<int32_t>(_tag2) != kUnset) {
        aCoder.EncodeIntForKey(static_cast<int32_t>(_tag2), CoderKey_abTestTag2);
    }
}

void ABTestData::InitWithCoder(const VTDecoder& aDecoder) {
    _tag1 = static_cast<ABTestTag>(aDecoder.DecodeIntForKey(CoderKey_abTestTag1, kUnset));
    _level = static_cast<ABTestLevel>(aDecoder.DecodeIntForKey(CoderKeyABTestLevel, kUnset));
    _tag2 = static_cast<ABTestTag>(aDecoder.DecodeIntForKey(CoderKey_abTestTag2, kUnset));
}

bool ABTestData::NeedEncode() const {
    return _tag1 != ABTestTag::Unknow || _level != ABTestLevel::Unknow || _tag2 != ABTestTag::Unknow;
}

ABTestLevel ABTestData::GetABLevel() {
    if (_level != ABTestLevel::Unknow) {
        return _level;
    }
    // The plan is in the field before the save, so the written record holds it and later calls
    // return at the check above.
    _level = VTRandom::RandomBool() ? ABTestLevel::LevelA_Default : ABTestLevel::LevelB_New;
    DataManager::ReportABTestLevel(static_cast<int32_t>(_level));
    DataManager::SaveUserData();
    return _level;
}

}  // namespace lb
