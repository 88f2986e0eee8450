/*
 * Saves the settings sparsely: a value goes into the record only when it differs from its default,
 * and loading puts that default back for a missing key.
 */
#include "data/app/AppSettings.h"

#include "data/coding/VTDecoder.h"
#include "data/coding/VTEncoder.h"

namespace lb {

void AppSettings::EncodeWithCoder(VTEncoder& aCoder) const {
    if (!_isBackgroundSoundOn) {
        aCoder.EncodeBoolForKey(false, CoderKeyIsBackgroundSoundOn);
    }
    if (!_isEffectSoundOn) {
        aCoder.EncodeBoolForKey(false, CoderKeyIsEffectSoundOn);
    }
    if (!_isNotificationOn) {
        aCoder.EncodeBoolForKey(false, CoderKeyIsNotificationOn);
    }
    if (_languageSetting != VTLanguageType::None) {
        aCoder.EncodeIntForKey(static_cast<int32_t>(_languageSetting), CoderKeyLanguageSetting);
    }
    if (!_isHintOn) {
        aCoder.EncodeBoolForKey(false, CoderKeyIsHintOn);
    }
}

void AppSettings::InitWithCoder(const VTDecoder& aDecoder) {
    // The fallback must stay the same as the default the encoder skips: music left on writes no
    // key, so false here would switch it off at the next load.
    SetIsBackgroundSoundOn(aDecoder.DecodeBoolForKey(CoderKeyIsBackgroundSoundOn, true));
    SetIsEffectSoundOn(aDecoder.DecodeBoolForKey(CoderKeyIsEffectSoundOn, true));
    SetIsNotificationOn(aDecoder.DecodeBoolForKey(CoderKeyIsNotificationOn, true));
    SetLanguageSetting(static_cast<VTLanguageType>(aDecoder.DecodeIntForKey(CoderKeyLanguageSetting, 0)));
    SetIsHintOn(aDecoder.DecodeBoolForKey(CoderKeyIsHintOn, true));
}

}  // namespace lb
