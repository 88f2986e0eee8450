/*
 * Fills and lays out the two privacy alerts and the no-ads banner, all of which draw on the ad
 * screen's sprite atlas. The personalized-ads alert sets its texts, stacks its rows, picks its
 * buttons by type and then scales itself to the window. While enabled it listens to the ad
 * manager, and it closes a moment after consent is accepted. The privacy alert records the
 * player's acceptance, and the banner sets its icon beside a text of varying width.
 */
#include "services/ads/PersonalizedAdsAlert.h"

#include <cmath>
#include <string>

#include "data/DataManager.h"
#include "data/app/AppInfo.h"
#include "engine/assets/Assets.h"
#include "engine/assets/SpriteAtlases.h"
#include "engine/core/Diagnostics.h"
#include "engine/scene/World.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/template/TemplateLoader.h"
#include "engine/ui/Label.h"
#include "framework/localization/VTLanguage.h"
#include "framework/localization/VTLocalizedNodes.h"
#include "framework/localization/VTLocalizedText.h"
#include "framework/system/LobbyLinks.h"
#include "framework/ui/AlertRole.h"
#include "framework/ui/BuildAlert.h"
#include "framework/ui/VTDeviceUtil.h"
#include "framework/ui/VTImage.h"
#include "services/ads/AdManager.h"
#include "services/ads/AdVideoScreen.h"

namespace lb {

namespace {

// Vertical layout of the info rows, with y falling downwards: the start, the gaps added to the
// first two rows' heights, and the fixed pitch of the checked rows.
constexpr float kInfoTop = -20.0f;
constexpr float kGapAfterFirst = 30.0f;
constexpr float kGapAfterSecond = 20.0f;
constexpr float kCheckLine = 80.0f;

std::string Text(const char* key) {
    return VTLocalizedText::GetLocalizedString(key, LocalizedFileTag::Common);
}

// Accepts a null root and skips a missing child, so Init can run through its whole list even when
// the alert has no container.
void SetTextAt(Object* root, const char* path, const std::string& text) {
    Object* child = root ? root->Find(path) : nullptr;
    if (VTText* label = child ? child->Get<VTText>() : nullptr) {
        label->SetTextString(text);
    }
}

void SetSpriteAt(Object* root, const std::string& path, const char* sprite) {
    Object* child = root ? root->Find(path) : nullptr;
    if (VTImage* image = child ? child->Get<VTImage>() : nullptr) {
        image->SetAtlasName(sprite);
    }
}

}  // namespace

// Shrinks but does not enlarge: a window at least kFitWidth wide gives 1. Below that the ratio is
// rounded to hundredths, so 0.8567 becomes 0.86.
float PersonalizedAdsAlert::FitScaleFor(float fitWidth) {
    if (fitWidth >= kFitWidth) {
        return 1.0f;
    }
    return static_cast<float>(std::nearbyint(static_cast<double>(fitWidth) / kFitWidth * 100.0) / 100.0);
}

// Update needs an ad manager, a consent client and a consent that was obtained and rejected. In
// every other case, including no manager at all, the type is OK.
PersonalizedAdsAlert::PersonalizedAdsType PersonalizedAdsAlert::TypeForPlayer() {
    AdManager* ads = AdManager::Instance();
    return ads && ads->HasConsentClient() && ads->IsUMPConsentObtainedAndRejected() ? PersonalizedAdsType::Update
                                                                                    : PersonalizedAdsType::OK;
}

PersonalizedAdsAlert* PersonalizedAdsAlert::Create(World& world, PersonalizedAdsType type) {
    return BuildAlert<PersonalizedAdsAlert>(world, kAddress, {}, [&](auto& alert) { alert.Init(type); });
}

void PersonalizedAdsAlert::LoadResources() {
    LoadSpriteAtlas(AdVideoScreen::kAtlas);
}

// The order matters: the texts are set before InitInfo reads the row heights, and the role is
// initialized last.
void PersonalizedAdsAlert::Init(PersonalizedAdsType type) {
    VTAlertBase::Init();
    _type = type;
    Object* container = Container() ? &Container()->GetObject() : nullptr;
    SetTextAt(container, "TitlePlate/TitleLabel", Text("PersonalizedAds.title"));
    SetTextAt(container, "Infos/Info_0", Text("PersonalizedAds.info"));
    SetTextAt(container, "Infos/Info_1", Text("PersonalizedAds.choice"));
    SetTextAt(container, "Infos/Info_2", Text("PersonalizedAds.check1"));
    SetTextAt(container, "Infos/Info_3", Text("PersonalizedAds.check2"));
    SetTextAt(container, "Infos/Info_4", Text("PersonalizedAds.check3"));
    SetTextAt(container, "OKButton/ButtonTitle", Text("Common.OK"));
    SetTextAt(container, "ConsentButton/ButtonTitle", Text("PersonalizedAds.update"));
    SetTextAt(container, "UpdateButton/ButtonTitle", Text("PersonalizedAds.update"));
    // The role sits under the alert's own object, not in the container, which is why it is looked
    // up from a different root here and scaled separately in FitResolution.
    SetSpriteAt(&GetObject(), "Role/Image", "VideoAd-Shield");
    for (int i = 1; i <= 3; ++i) {
        SetSpriteAt(container, "Infos/Check_" + std::to_string(i), "VideoAd-Check");
    }
    InitInfo();
    InitButtons();
    FitResolution();
    Object* role = GetObject().Find("Role");
    // If the role or its component is missing, the handle stays empty and the show and dismiss
    // animations run without it.
    _roleNode = Handle<AlertRole>(role ? role->Get<AlertRole>() : nullptr);
    if (_roleNode) {
        _roleNode->Init();  // after the fit, so its resting place is the scaled one
    }
}

void PersonalizedAdsAlert::PlayShowAnimation(AlertAnimation animation) {
    VTAlertBase::PlayShowAnimation(animation);
    if (_roleNode) {
        _roleNode->ShowInAlert();
    }
}

void PersonalizedAdsAlert::PlayDismissAnimation(AlertAnimation animation) {
    VTAlertBase::PlayDismissAnimation(animation);
    if (_roleNode) {
        _roleNode->DismissInAlert();
    }
}

// Places the rows from top to bottom, each below the last. With heights of 60 and 40 for the first
// two, they stand at -20 and -110, and the checked rows follow at -170, -250 and so on.
void PersonalizedAdsAlert::InitInfo() {
    Object* container = Container() ? &Container()->GetObject() : nullptr;
    Object* infos = container ? container->Find("Infos") : nullptr;
    if (!infos) {
        return;
    }
    float y = kInfoTop;
    std::vector<Object*> texts;
    for (int i = 0; i < kInfoCount; ++i) {
        Object* text = infos->Find("Info_" + std::to_string(i));
        if (!text) {
            // Stopping at the first gap keeps texts contiguous, so an index in it equals the row's
            // number. The Arabic pass below relies on that to find the matching check mark.
            break;
        }
        texts.push_back(text);
        text->SetLocalPosition2D({text->LocalPosition2D().x, y});
        const float height = text->Size().y;
        if (i == 0) {
            y -= kGapAfterFirst + height;
        } else if (i == 1) {
            y -= kGapAfterSecond + height;
        } else {
            // Check marks are numbered from 1 and the rows they belong to from 2, so Info_2 goes
            // with Check_1.
            if (Object* check = infos->Find("Check_" + std::to_string(i - 1))) {
                check->SetLocalPosition2D({check->LocalPosition2D().x, text->LocalPosition2D().y});
            }
            // A fixed step, whatever the text's height: a checked text taller than 80 would reach
            // into the next row.
            y -= kCheckLine;
        }
    }
    if (VTLanguageManager::CurrentGameLanguage() == VTLanguageType::Arabic) {
        // Right to left: the check marks move to the other side, each only where it exists.
        for (std::size_t i = 2; i < texts.size(); ++i) {
            texts[i]->SetLocalPosition2D({kArabicTextX, texts[i]->LocalPosition2D().y});
            if (Object* check = infos->Find("Check_" + std::to_string(i - 1))) {
                check->SetLocalPosition2D({kArabicCheckX, check->LocalPosition2D().y});
            }
        }
        // This shift is relative to the current position, so the method must run once per alert; a
        // second run would move the block again.
        infos->SetLocalPosition2D(infos->LocalPosition2D() - glm::vec2(kArabicShift, 0.0f));
    }
}

void PersonalizedAdsAlert::InitButtons() {
    Object* container = Container() ? &Container()->GetObject() : nullptr;
    // With type Unknow the buttons keep the visibility the template gave them.
    if (!container || _type == PersonalizedAdsType::Unknow) {
        return;
    }
    const bool update = _type == PersonalizedAdsType::Update;
    // Update shows ConsentButton alone; OK shows OKButton and UpdateButton together.
    for (auto [path, shown] :
         {std::pair{"OKButton", !update}, std::pair{"UpdateButton", !update}, std::pair{"ConsentButton", update}}) {
        if (Object* button = container->Find(path)) {
            button->SetActive(shown);
        }
    }
}

// Container and role get the same scale. The role's x is computed afresh from kRoleX, but its y is
// added to the present one, so a second call would move it further.
void PersonalizedAdsAlert::FitResolution() {
    _fitScale = FitScaleFor(VTDeviceUtil::GetFitWinWidth());
    if (Container()) {
        Container()->GetObject().SetLocalScale2D({_fitScale, _fitScale});
    }
    if (Object* role = GetObject().Find("Role")) {
        const glm::vec2 at = role->LocalPosition2D();
        // The y offset makes up for the smaller size: at a scale of 0.8 it adds a tenth of the
        // design height, and at 1 it adds nothing.
        role->SetLocalPosition2D(
            {kRoleX * _fitScale, at.y + VTDeviceUtil::DesignWinHeight * 0.5f * (1.0f - _fitScale)});
        role->SetLocalScale2D({_fitScale, _fitScale});
    }
}

void PersonalizedAdsAlert::OnEnable() {
    VTAlertBase::OnEnable();
    AdManager* ads = AdManager::Instance();
    // The flag keeps one registration however often the alert is enabled. It stays false when
    // there is no manager, so a later enable tries again.
    if (ads && !_listening) {
        ads->AddListener(AdListenerType::UMPConsentDidObtain, this, &PersonalizedAdsAlert::OnConsentDidObtain);
        _listening = true;
    }
}

void PersonalizedAdsAlert::OnDisable() {
    if (_listening) {
        // The manager may be gone by now. The flag is cleared either way, so the next enable
        // registers afresh.
        if (AdManager* ads = AdManager::Instance()) {
            ads->RemoveListener(AdListenerType::UMPConsentDidObtain, this, &PersonalizedAdsAlert::OnConsentDidObtain);
        }
        _listening = false;
    }
    VTAlertBase::OnDisable();
}

// Just opens the consent options. The outcome arrives through OnConsentDidObtain, so the alert
// stays open here.
void PersonalizedAdsAlert::PersonalizedAdsAction() {
    if (AdManager* ads = AdManager::Instance()) {
        ads->ShowUMPConsentOptionsAlert();
    }
}

void PersonalizedAdsAlert::OnConsentDidObtain() {
    World* world = World::InstanceOrNull();
    if (!world) {
        return;
    }
    // The consent state is read when the delay ends, not when the notice arrives. A player who
    // rejected keeps the alert open and can choose again.
    world->Timers().After(this, kCloseDelay, [this] {
        AdManager* ads = AdManager::Instance();
        if (ads && ads->IsUMPConsentObtainedAndAccepted()) {
            DismissAlert();
        }
    });
}

PrivacyAlert* PrivacyAlert::Create(World& world) {
    return BuildAlert<PrivacyAlert>(world, kAddress, {}, [&](auto& alert) { alert.Init(); });
}

void PrivacyAlert::LoadResources() {
    LoadSpriteAtlas(AdVideoScreen::kAtlas);
}

void PrivacyAlert::Init() {
    VTAlertBase::Init();
    Object* container = Container() ? &Container()->GetObject() : nullptr;
    SetSpriteAt(container, "Shield", "VideoAd-Shield");
    SetTextAt(container, "TitlePlate/TitleLabel", Text("About.privacy"));
    SetTextAt(container, "InfoLabel", Text("Privacy.info"));
    SetTextAt(container, "Buttons/Terms/ButtonTitle", Text("About.terms"));
    SetTextAt(container, "Buttons/Privacy/ButtonTitle", Text("About.privacy"));
    SetTextAt(container, "AcceptButton/ButtonTitle", Text("Privacy.accept"));
}

void PrivacyAlert::AcceptAction() {
    // Acceptance is written to the app data and saved at once. Without app info nothing is
    // recorded, yet the alert still closes.
    if (auto info = DataManager::SharedAppInfo()) {
        info->SetIsAcceptPrivacy(true);
        DataManager::SaveAppData();
    }
    DismissAlert();
}

void PrivacyAlert::TermsofUseAction() {
    LobbyLinks::Open(LobbyLinks::Instance().termsOfUse);
}

void PrivacyAlert::PrivacyPolicyAction() {
    LobbyLinks::Open(LobbyLinks::Instance().privacyPolicy);
}

void NoAdsBanner::Init() {
    // The flag takes the result of Load, so a repeated Init does not load the atlas a second time,
    // and OnDestroy unloads it only if this banner's load succeeded.
    if (!_holdsAtlas && Assets::HasInstance()) {
        _holdsAtlas = Assets::Instance().Atlases().Load(AdVideoScreen::kAtlas);
    }
    SetSpriteAt(&GetObject(), "Icon", "VideoAd-NoAds");
    SetTextAt(&GetObject(), "Text", Text("NoAds.banner"));
    // Comes after the text is set, because the icon's place depends on the width of the localized
    // line.
    PosAdjust();
}

void NoAdsBanner::PosAdjust() {
    Object* icon = GetObject().Find("Icon");
    Object* text = GetObject().Find("Text");
    VTText* label = text ? text->Get<VTText>() : nullptr;
    if (!icon || !label) {
        return;
    }
    // Read from the right in Arabic: the line keeps its place mirrored and the sign stands at its right end.
    const float along = VTMirrorForArabic::Along();
    const glm::vec2 at = text->LocalPosition2D();
    // Taking the absolute value first makes the call repeatable: a text already mirrored to -100
    // goes back to -100, not to 100.
    text->SetLocalPosition2D({along * std::abs(at.x), at.y});
    const float textWidth = label->Text().PreferredSize().x;
    const float iconWidth = icon->Size().x;
    // Starts at the text's centre and goes back by half the scaled text width, half the icon and
    // the gap. For a text at 100 that is 80 wide at scale 1, with an icon 40 wide, x is 40 less
    // the gap; an along of -1 gives the same distance negated.
    const float x = along * (std::abs(at.x) - textWidth * text->LocalScale().x * 0.5f - iconWidth * 0.5f - kIconGap);
    icon->SetLocalPosition2D({x, icon->LocalPosition2D().y});
}

void NoAdsBanner::OnDestroy() {
    if (_holdsAtlas && Assets::HasInstance()) {
        Assets::Instance().Atlases().Unload(AdVideoScreen::kAtlas);
    }
    // Reset after the release, so a second call does not unload the atlas again.
    _holdsAtlas = false;
    VTNode::OnDestroy();
}

namespace {

// Components and operations are registered under plain strings, so renaming a class or method in
// C++ does not change the names they are looked up by.
const ComponentRegistrar<PersonalizedAdsAlert> kPersonalizedAdsAlert(
    "PersonalizedAdsAlert", [](ComponentFields<PersonalizedAdsAlert>& f) {
        f.Operation("PersonalizedAdsAction", &PersonalizedAdsAlert::PersonalizedAdsAction)
            .Operation("CloseButtonAction", &PersonalizedAdsAlert::CloseButtonAction);
    });
const ComponentRegistrar<PrivacyAlert> kPrivacyAlert("PrivacyAlert", [](ComponentFields<PrivacyAlert>& f) {
    f.Operation("AcceptAction", &PrivacyAlert::AcceptAction)
        .Operation("TermsofUseAction", &PrivacyAlert::TermsofUseAction)
        .Operation("PrivacyPolicyAction", &PrivacyAlert::PrivacyPolicyAction)
        .Operation("CloseButtonAction", &PrivacyAlert::CloseButtonAction);
});
// Registers no fields or operations, so the banner takes no settings through its registration.
const ComponentRegistrar<NoAdsBanner> kNoAdsBanner("NoAdsBanner");

}  // namespace
}  // namespace lb
