#pragma once
// The settings popup of the lobby (the player's name, the sound, music and hint switches, notifications,
// the language choice, the about page and a support mail), the language list with all offered languages,
// each named in its own words, and the about page with the terms and privacy links.

#include <string>
#include <string_view>
#include <vector>

#include "framework/assets/AddressableRes.h"
#include "framework/localization/VTLanguage.h"
#include "framework/ui/VTAlertBase.h"
#include "framework/ui/VTButton.h"

namespace lb {

class ProfileButton;
class SettingsButton;
class ToggleGroup;
class World;

class MainSettingsAlert final : public VTAlertBase {
  public:
    static constexpr const char* kAddress = AddressableRes::AlertPrefab_MainSettings;
    static constexpr const char* kAtlas = "Alert/Settings/Settings.png";
    static constexpr const char* kNoBreakSpace = "\u00a0";
    static MainSettingsAlert* Create(World& world);

    void Init() override;
    void OnEnable() override;
    void OnDisable() override;
    void LoadResources() override;
    void PlayDismissAnimation(AlertAnimation animation) override;

    void EffectSoundAction();
    void BackgroundSoundAction();
    void HintAction();
    void NotificationsAction();
    void LanguagesAction();
    void AboutGameAction();
    void ContactUsAction();
    void ReloadProfile();
    void AvatarAction();
    void ChangeNameAction();
    ProfileButton* Profile() const;
    void UpdatedLanguage();
    void NotificationsUpdate();
    // A short floating note that confirms a switch; a second one starts again from the same place.
    void ShowTip(std::string_view key);

    // The player's name as shown: spaces kept together, the default name when empty.
    static std::string ShownName(std::string_view name);
    // The support mail's subject and body, in the current language.
    static std::string SupportSubject();
    static std::string SupportBody();
    VTText* NameLabel() const { return _nameLabel.Get(); }
    VTText* TipText() const;

  private:
    VTToggleButton* Switch(const char* path) const;
    void InitSettingsPanel();

    Handle<VTNode> _settingsPanel;
    Handle<VTText> _nameLabel;
    Handle<ProfileButton> _profileButton;
    Handle<SettingsButton> _notificationsButton;
    Handle<Object> _buttonChangedTip;
    glm::vec2 _buttonChangedTipPosition{0.0f};
    bool _tipPositionKnown = false;
    bool _didBuild = false;
    TweenRef _tipSequence;
};

class LanguagesButton final : public VTToggleButton {
  public:
    static constexpr const char* kTitle = "Title";
    void Init(VTLanguageType language, ToggleGroup* group);
    using VTToggleButton::Init;
    VTLanguageType LanguageType() const { return _languageType; }

  private:
    VTLanguageType _languageType = VTLanguageType::None;
};

class LanguagesAlert final : public VTAlertBase {
  public:
    static constexpr const char* kAddress = AddressableRes::AlertPrefab_Languages;
    static constexpr int kColumns = 3;
    static constexpr glm::vec2 kCell{300.0f, 104.0f};
    static LanguagesAlert* Create(World& world);

    void Init() override;
    void InitLanguagesList();
    // Switches the game language at once, stores the choice and tells every text; nothing for the current one.
    void LanguagesAction(VTLanguageType language);
    const std::vector<Handle<LanguagesButton>>& Buttons() const { return _buttons; }

  private:
    std::vector<Handle<LanguagesButton>> _buttons;
};

class AboutGameAlert final : public VTAlertBase {
  public:
    static constexpr const char* kAddress = AddressableRes::AlertPrefab_AboutGame;
    static AboutGameAlert* Create(World& world, bool isPersonalizedAds);
    void Init(bool isPersonalizedAds);
    using VTAlertBase::Init;
    void TermsofUseAction();
    void PrivacyPolicyAction();
    void PersonalizedAdsAction();
};

}  // namespace lb
