#pragma once
// The popups around ad consent: PersonalizedAdsAlert explains personalised ads and opens the consent client's
// privacy options to change the answer, closing itself once the answer is an acceptance; PrivacyAlert records
// the acceptance of the terms; NoAdsBanner is the coin shop's strip saying that a purchase removes the ads.

#include <vector>

#include "engine/core/Handle.h"
#include "framework/assets/AddressableRes.h"
#include "framework/ui/VTAlertBase.h"

namespace lb {

class AlertRole;
class VTText;
class World;

class PersonalizedAdsAlert final : public VTAlertBase {
  public:
    enum class PersonalizedAdsType : int { Unknow = 0, Update = 1, OK = 2 };

    static constexpr const char* kAddress = AddressableRes::AlertPrefab_PersonalizedAds;
    static constexpr float kFitWidth = 1800.0f;
    static constexpr float kRoleX = -630.0f;
    static constexpr float kCloseDelay = 0.1f;
    static constexpr int kInfoCount = 5;
    static constexpr float kArabicTextX = 25.0f;
    static constexpr float kArabicCheckX = 1172.0f;
    static constexpr float kArabicShift = 100.0f;

    // Built from the template and set up; null (and a report) when it cannot be built.
    static PersonalizedAdsAlert* Create(World& world, PersonalizedAdsType type);
    // Update when the player has refused (the consent client says so), else OK.
    static PersonalizedAdsType TypeForPlayer();
    void Init(PersonalizedAdsType type);
    PersonalizedAdsType Type() const { return _type; }
    float FitScale() const { return _fitScale; }

    float AlertContainerScale() const override { return _fitScale; }
    // The shield figure slides in beside the sheet as it shows and back out as it goes.
    void PlayShowAnimation(AlertAnimation animation) override;
    void PlayDismissAnimation(AlertAnimation animation) override;
    void OnEnable() override;
    void OnDisable() override;
    void LoadResources() override;

    void PersonalizedAdsAction();
    void OnConsentDidObtain();
    // The scale for a fit width: 1 from 1800 up, else width / 1800 to two places (halves to even).
    static float FitScaleFor(float fitWidth);

  private:
    void InitInfo();
    void InitButtons();
    void FitResolution();

    PersonalizedAdsType _type = PersonalizedAdsType::Unknow;
    float _fitScale = 1.0f;
    Handle<AlertRole> _roleNode;
    bool _listening = false;
};

class PrivacyAlert final : public VTAlertBase {
  public:
    static constexpr const char* kAddress = AddressableRes::AlertPrefab_Privacy;
    static PrivacyAlert* Create(World& world);
    void Init() override;
    void LoadResources() override;
    void AcceptAction();
    void TermsofUseAction();
    void PrivacyPolicyAction();
};

class NoAdsBanner final : public VTNode {
  public:
    static constexpr float kIconGap = 5.0f;
    static constexpr const char* kAddress = "Alert/Ads/NoAdsBanner.prefab";
    // Finds its children, holds the icon's atlas while it lives, and lays out.
    void Init();
    // The icon's right edge stands 5 units left of the text's left edge; in Arabic the two change sides.
    void PosAdjust();
    void OnDestroy() override;

  private:
    bool _holdsAtlas = false;
};

}  // namespace lb
