/*
 * Switches the game language and feeds a drop-down that lets the user pick it. InitLanguage copies
 * the offered languages into a list and builds one row per entry, so a row number is also an index
 * into that list. A selected row passes through SetLanguageType to ChangeGameLanguage, which
 * updates the language manager, then the preferences, and finally posts the change event.
 */
#include "framework/localization/LanguageManager.h"

#include <algorithm>

#include "engine/template/ComponentRegistry.h"
#include "engine/ui/DropDown.h"
#include "framework/app/FrameworkPreferences.h"
#include "framework/core/VTEventCenter.h"

namespace lb {

bool LanguageManager::ChangeGameLanguage(VTLanguageType language) {
    VTLanguageManager* manager = VTLanguageManager::Instance();
    if (!manager || !manager->IsSupportLanguage(language)) {
        return false;
    }
    manager->SetGameLangauge(language);
    if (FrameworkPreferences* preferences = FrameworkPreferences::Instance()) {
        preferences->SaveLanguageSetting(language);
    }
    // Posted last, so that a listener asking for the language or the stored setting already finds
    // the new one.
    VTEventCenter::Post(kLanguageChangedEvent);
    return true;
}

void LanguageManager::OnStart() {
    GetObject().SetActive(false);
}

void LanguageManager::InitLanguage() {
    VTLanguageManager* manager = VTLanguageManager::Instance();
    if (!manager) {
        return;
    }
    // A stored choice is applied before the current language is read below; None means nothing was
    // chosen, and the manager keeps its own language.
    if (FrameworkPreferences* preferences = FrameworkPreferences::Instance();
        preferences && preferences->LanguageSetting() != VTLanguageType::None) {
        manager->SetGameLangauge(preferences->LanguageSetting());
    }
    _supportLanguages = manager->SupportLanguages();
    _currentLanguage = manager->GameLangauge();
    DropDown* dropDown = GetObject().Get<DropDown>();
    _languageDropDown = Handle<DropDown>(dropDown);
    if (!dropDown) {
        return;
    }
    std::vector<std::string> rows;
    rows.reserve(_supportLanguages.size());
    for (VTLanguageType language : _supportLanguages) {
        rows.push_back(VTLanguage::GetNameCN(language));
    }
    dropDown->SetOptions(std::move(rows));
    auto current = std::find(_supportLanguages.begin(), _supportLanguages.end(), _currentLanguage);
    if (current != _supportLanguages.end()) {
        // Showing the current language is not a choice by the user, so the value is set silently
        // and before the listener is added. A language missing from the list leaves the selection
        // as SetOptions made it.
        dropDown->SetValueSilently(static_cast<int>(current - _supportLanguages.begin()));
    }
    dropDown->OnValueChanged.Add(this, &LanguageManager::SetLanguageType);
}

void LanguageManager::SetLanguageType(int index) {
    if (index < 0 || index >= static_cast<int>(_supportLanguages.size())) {
        return;
    }
    _currentLanguage = _supportLanguages[static_cast<std::size_t>(index)];
    ChangeGameLanguage(_currentLanguage);
}

namespace {

const ComponentRegistrar<LanguageManager> kLanguageManager("LanguageManager", [](ComponentFields<LanguageManager>& f) {
    f.Operation("InitLanguage", &LanguageManager::InitLanguage);
});

}  // namespace
}  // namespace lb
