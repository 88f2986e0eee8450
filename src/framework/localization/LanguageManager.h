#pragma once
// A drop-down for choosing the game language, its rows labelled with the languages' names for the developers;
// it hides itself on its first frame until a screen that shows it calls InitLanguage. The player's own
// language list lives in the settings.

#include <vector>

#include "framework/localization/VTLanguage.h"
#include "framework/ui/VTNode.h"

namespace lb {

class DropDown;

class LanguageManager : public VTNode {
  public:
    // The whole change of language: the texts switch, the choice is stored in the application settings and
    // saved, and every screen hears of it. False (nothing done) for a language that is not offered.
    static bool ChangeGameLanguage(VTLanguageType language);

    void OnStart() override;
    // Fills the drop-down on this object with the offered languages, selects the current one and listens to it.
    void InitLanguage();
    // Applies the selected row; a row past the list does nothing.
    void SetLanguageType(int index);

    VTLanguageType CurrentLanguage() const { return _currentLanguage; }
    const std::vector<VTLanguageType>& SupportLanguages() const { return _supportLanguages; }

  private:
    Handle<DropDown> _languageDropDown;
    std::vector<VTLanguageType> _supportLanguages;
    VTLanguageType _currentLanguage = VTLanguageType::None;
};

}  // namespace lb
