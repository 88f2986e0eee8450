#pragma once
// The player's settings: music, sound effects, notifications, the chosen language and hints.

#include <cstdint>

#include "data/coding/VTCoding.h"
#include "framework/localization/VTLanguage.h"

namespace lb {

class AppSettings : public IVTCoding {
  public:
    static constexpr const char* CoderKeyIsBackgroundSoundOn = "a";
    static constexpr const char* CoderKeyIsEffectSoundOn = "b";
    static constexpr const char* CoderKeyIsNotificationOn = "c";
    static constexpr const char* CoderKeyLanguageSetting = "d";
    static constexpr const char* CoderKeyIsHintOn = "e";

    void EncodeWithCoder(VTEncoder& aCoder) const override;
    // Stores every value through its setter, so that a record just read is written at the next save.
    void InitWithCoder(const VTDecoder& aDecoder) override;

    // Each setter stores the value and marks the record changed, also when the value is the same.
    bool IsBackgroundSoundOn() const { return _isBackgroundSoundOn; }
    void SetIsBackgroundSoundOn(bool value) { Set(_isBackgroundSoundOn, value); }
    bool IsEffectSoundOn() const { return _isEffectSoundOn; }
    void SetIsEffectSoundOn(bool value) { Set(_isEffectSoundOn, value); }
    bool IsNotificationOn() const { return _isNotificationOn; }
    void SetIsNotificationOn(bool value) { Set(_isNotificationOn, value); }
    // None when no language was chosen.
    VTLanguageType LanguageSetting() const { return _languageSetting; }
    void SetLanguageSetting(VTLanguageType value) {
        _languageSetting = value;
        _isCoderNeed = true;
    }
    bool IsHintOn() const { return _isHintOn; }
    void SetIsHintOn(bool value) { Set(_isHintOn, value); }

    bool IsCoderNeed() const { return _isCoderNeed; }
    void SetIsCoderNeed(bool value) { _isCoderNeed = value; }

  private:
    void Set(bool& field, bool value) {
        field = value;
        _isCoderNeed = true;
    }

    bool _isBackgroundSoundOn = true;
    bool _isEffectSoundOn = true;
    bool _isNotificationOn = true;
    VTLanguageType _languageSetting = VTLanguageType::None;
    bool _isHintOn = true;
    bool _isCoderNeed = false;
};

}  // namespace lb
