#pragma once
// The player's choices that the framework reads and keeps: music and effects on or off, and the chosen language.
// The saved settings register themselves once they are loaded; without them the sound plays and the device's
// language stays.

namespace lb {

enum class VTLanguageType : int;

class FrameworkPreferences {
  public:
    virtual ~FrameworkPreferences() = default;
    static FrameworkPreferences* Instance();
    static void SetInstance(FrameworkPreferences* preferences);

    virtual bool IsBackgroundSoundOn() const = 0;
    virtual bool IsEffectSoundOn() const = 0;
    // None: no choice made yet.
    virtual VTLanguageType LanguageSetting() const = 0;
    // Keeps the choice and saves it at once.
    virtual void SaveLanguageSetting(VTLanguageType language) = 0;
};

}  // namespace lb
