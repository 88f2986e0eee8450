/*
 * Builds the settings popup, the language list and the about page from prefabs. Each Create hands
 * BuildAlert a callback that runs Init, which looks up children by path, and lookups that find
 * nothing are mostly skipped in silence. The registrars at the end tie operation names to the
 * action methods. A switch action stores the new state in the shared AppSettings, saves it and
 * confirms it with a floating tip. Changes made in other popups come back through VTEventCenter
 * listeners that live only while the settings popup is enabled, so OnEnable also refreshes the
 * texts.
 */
#include "lobby/SettingsAlerts.h"

#include <string>

#include "data/DataConstant.h"
#include "data/DataManager.h"
#include "data/app/AppInfo.h"
#include "data/app/AppSettings.h"
#include "data/user/ProfileData.h"
#include "data/user/UserData.h"
#include "engine/assets/Assets.h"
#include "engine/assets/SpriteAtlases.h"
#include "engine/core/Diagnostics.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/template/TemplateLoader.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Toggle.h"
#include "framework/core/VTEventCenter.h"
#include "framework/localization/LanguageManager.h"
#include "framework/localization/VTLocalizedString.h"
#include "framework/localization/VTLocalizedText.h"
#include "framework/sound/SoundManager.h"
#include "framework/system/LobbyLinks.h"
#include "framework/system/VTAppHelper.h"
#include "framework/ui/BuildAlert.h"
#include "lobby/MainButtons.h"
#include "lobby/profile/EditProfileAlert.h"
#include "lobby/profile/ProfileViews.h"
#include "services/ads/AdManager.h"
#include "services/ads/PersonalizedAdsAlert.h"
#include "services/analytics/TAManager.h"

namespace lb {
namespace {

// Table of language titles keyed by language code; LanguagesButton::Init reads it instead of the
// Common texts.
constexpr const char* kLanguageTexts = "VTLanguageText/VTLanguageText.xml";
constexpr const char* kProductName = "LoftBook";
// ShowTip moves the note up by this much while it fades in. The other kTip values are seconds.
constexpr float kTipRise = 60.0f;
constexpr float kTipFadeIn = 0.3f;
constexpr float kTipMove = 0.4f;
constexpr float kTipStay = 0.6f;
constexpr float kTipFadeOut = 0.2f;
// Used by AboutGameAlert::Init only when the personalised-ads button is hidden, to move the rest
// down into the space it leaves.
constexpr float kAboutInfoDrop = 20.0f;
constexpr float kAboutButtonsDrop = 40.0f;
constexpr int kSupportBlankLines = 8;
constexpr int kSupportRule = 23;

std::string Text(std::string_view key) {
    return VTLocalizedText::GetLocalizedString(key, LocalizedFileTag::Common);
}

// Does nothing when the root is null, the path finds no child or the child has no VTText, so
// callers pass a missing container or panel straight in.
void SetTextAt(Object* root, const char* path, std::string_view text) {
    Object* o = root ? root->Find(path) : nullptr;
    if (VTText* t = o ? o->Get<VTText>() : nullptr) {
        t->SetTextString(text);
    }
}

// The result can be null. Code that displays a setting then treats it as on, and code that changes
// one returns without doing anything.
std::shared_ptr<AppSettings> Settings() {
    return DataManager::SharedAppSettings();
}

}  // namespace

MainSettingsAlert* MainSettingsAlert::Create(World& world) {
    return BuildAlert<MainSettingsAlert>(world, kAddress, {MainSettingsAlert::kAtlas},
                                         [&](auto& alert) { alert.Init(); });
}

// The second atlas belongs to EditProfileAlert, the popup that AvatarAction opens from here.
void MainSettingsAlert::LoadResources() {
    LoadSpriteAtlas(kAtlas);
    LoadSpriteAtlas(EditProfileAlert::kAtlas);
}

void MainSettingsAlert::Init() {
    VTAlertBase::Init();
    InitSettingsPanel();
    // Set last, so an OnEnable that runs before the panel exists skips its refresh. From then on
    // each enabling rewrites the texts.
    _didBuild = true;
}

// Listeners are added here and removed in OnDisable with the same event, owner and method. Keep
// the two lists matched, or a disabled popup goes on receiving events.
void MainSettingsAlert::OnEnable() {
    VTAlertBase::OnEnable();
    if (auto* events = VTEventCenter::Instance()) {
        events->AddListener(DataConstant::CustomEvent_UpdatedProfile, this, &MainSettingsAlert::ReloadProfile);
        events->AddListener(DataConstant::CustomEvent_UpdatedLanguage, this, &MainSettingsAlert::UpdatedLanguage);
    }
    // Hidden behind the language list it missed the change it made: it catches up on showing again.
    if (_didBuild) {
        UpdatedLanguage();
    }
}

void MainSettingsAlert::OnDisable() {
    if (auto* events = VTEventCenter::Instance()) {
        events->RemoveListener(DataConstant::CustomEvent_UpdatedProfile, this, &MainSettingsAlert::ReloadProfile);
        events->RemoveListener(DataConstant::CustomEvent_UpdatedLanguage, this, &MainSettingsAlert::UpdatedLanguage);
    }
    VTAlertBase::OnDisable();
}

// Looks the toggle up afresh on each call, by a path relative to the "Settings" object. Returns
// null before InitSettingsPanel has found the panel, and when the child or its VTToggleButton is
// missing, so callers test the result.
VTToggleButton* MainSettingsAlert::Switch(const char* path) const {
    Object* panel = _settingsPanel ? &_settingsPanel->GetObject() : nullptr;
    Object* o = panel ? panel->Find(path) : nullptr;
    return o ? o->Get<VTToggleButton>() : nullptr;
}

// Collects the handles first and fills in texts and switch states afterwards. Without a "Settings"
// child it reports the problem and leaves the handles empty, which the other methods treat as
// nothing to update.
void MainSettingsAlert::InitSettingsPanel() {
    Object* container = Container() ? &Container()->GetObject() : nullptr;
    Object* panel = container ? container->Find("Settings") : nullptr;
    if (!panel) {
        Diagnostics::Report(ProblemKind::BadContent, GetObject().Path(), "the settings popup has no \"Settings\"");
        return;
    }
    // GetOrAdd gives the panel a VTNode if the template has none, so the handle that Switch and
    // UpdatedLanguage rely on is set whenever the object exists.
    _settingsPanel = Handle<VTNode>(&panel->GetOrAdd<VTNode>());
    if (Object* name = panel->Find("InputNameBg/LabelButton/Label")) {
        _nameLabel = Handle<VTText>(name->Get<VTText>());
    }
    if (Object* profile = panel->Find("InputNameBg/ProfileButton")) {
        _profileButton = Handle<ProfileButton>(profile->Get<ProfileButton>());
    }
    if (Object* o = panel->Find("CenterButton/Notifications")) {
        _notificationsButton = Handle<SettingsButton>(o->Get<SettingsButton>());
    }
    SetTextAt(container, "TitlePlate/TitleLabel", Text("Settings.title"));
    // Has to follow the lookups above: it reaches NotificationsUpdate and ReloadProfile, which
    // return early while their handles are empty.
    UpdatedLanguage();
    NotificationsUpdate();
    auto settings = Settings();
    // With no settings object all three switches are shown as on.
    const std::pair<const char*, bool> switches[] = {
        {"DownButton/EffectSound", !settings || settings->IsEffectSoundOn()},
        {"DownButton/BackgroundSound", !settings || settings->IsBackgroundSoundOn()},
        {"DownButton/Hint", !settings || settings->IsHintOn()},
    };
    for (const auto& [path, on] : switches) {
        if (VTToggleButton* toggle = Switch(path)) {
            toggle->Init();
            toggle->SetIsOn(on);
        }
    }
    SetTextAt(panel, "VersionLabel", "V " + AppInfo::CurrentAppVersionStr());
}

// Works byte by byte, which is sound for UTF-8 because the space byte does not occur inside a
// multi-byte character. Only the plain space is replaced, not tabs. The result can be longer in
// bytes than the input: "Ann Lee" has 7 bytes and becomes 8, as a no-break space takes two in
// UTF-8. A name of a single space is not empty, so it does not turn into the default name.
std::string MainSettingsAlert::ShownName(std::string_view name) {
    if (name.empty()) {
        return Text("Settings.defaultName");
    }
    std::string out;
    for (char c : name) {
        if (c == ' ') {
            out += kNoBreakSpace;
        } else {
            out += c;
        }
    }
    return out;
}

// A missing user or profile gives an empty name, which ShownName turns into the default one. The
// avatar and frame are redrawn only when a profile exists; otherwise the button keeps what it
// showed. Without the name label nothing is updated, the picture included.
void MainSettingsAlert::ReloadProfile() {
    if (!_nameLabel) {
        return;
    }
    auto user = DataManager::CurrentUser();
    const std::string name = user && user->ProfileData() ? user->ProfileData()->Name : std::string();
    // The name is drawn as plain text: whatever the player typed, no markup reaches the label.
    _nameLabel->SetTextString(ShownName(name));
    if (_profileButton && user && user->ProfileData()) {
        _profileButton->Reload(user->ProfileData()->AvatarID, user->ProfileData()->FrameID);
    }
}

ProfileButton* MainSettingsAlert::Profile() const {
    return _profileButton.Get();
}

void MainSettingsAlert::AvatarAction() {
    if (!IsEnabled()) {
        return;
    }
    if (EditProfileAlert* edit = EditProfileAlert::Create(GetWorld())) {
        // Picking an item in the edit popup can clear its reminder even if the choice is not
        // confirmed, so the reminder is reloaded on each dismissal. The handle is tested when the
        // callback runs, not when it is added.
        edit->OnAlertWillDismiss.Add(this, [this](VTAlertBase*) {
            if (_profileButton) {
                _profileButton->ReloadReminder();
            }
        });
        // Shown inside this popup's own node, whereas the language list and the about page go
        // through PushAlert.
        edit->ShowInNode(&GetObject(), AlertAnimation::ScaleUp);
    }
}

// Takes no result from the name popup. The label changes when the profile event reaches
// ReloadProfile.
void MainSettingsAlert::ChangeNameAction() {
    if (!IsEnabled()) {
        return;
    }
    if (ChangeNameAlert* name = ChangeNameAlert::Create(GetWorld())) {
        name->ShowInNode(&GetObject(), AlertAnimation::ScaleUp);
    }
}

// Rewrites each text that depends on the language. The notifications title is one of them, and so
// is the name, since an empty one is shown as a localized default. The version label is left out
// because it has no translated part.
void MainSettingsAlert::UpdatedLanguage() {
    Object* container = Container() ? &Container()->GetObject() : nullptr;
    SetTextAt(container, "TitlePlate/TitleLabel", Text("Settings.title"));
    Object* panel = _settingsPanel ? &_settingsPanel->GetObject() : nullptr;
    SetTextAt(panel, "DownButton/EffectSound/Title", Text("Settings.sounds"));
    SetTextAt(panel, "DownButton/BackgroundSound/Title", Text("Settings.music"));
    SetTextAt(panel, "DownButton/Hint/Title", Text("Settings.hints"));
    SetTextAt(panel, "Buttons/Languages/ButtonTitle", Text("Settings.language"));
    SetTextAt(panel, "Buttons/About/ButtonTitle", Text("Settings.about"));
    SetTextAt(panel, "Buttons/Contact/ButtonTitle", Text("Settings.contact"));
    NotificationsUpdate();
    ReloadProfile();
}

void MainSettingsAlert::NotificationsUpdate() {
    if (!_notificationsButton) {
        return;
    }
    auto settings = Settings();
    const bool on = !settings || settings->IsNotificationOn();
    // UpdateTitle is given the text key, not the looked-up text that SetTextAt takes.
    _notificationsButton->UpdateTitle(on ? "Settings.notificationsOn" : "Settings.notificationsOff");
    _notificationsButton->UpdateIcon(on);
}

// The toggle is the source of the new state: it is read as already switched when this runs, then
// copied to the settings. NotificationsAction has no toggle to read and inverts the stored value
// instead.
void MainSettingsAlert::EffectSoundAction() {
    auto settings = Settings();
    VTToggleButton* toggle = Switch("DownButton/EffectSound");
    if (!settings || !toggle) {
        return;
    }
    settings->SetIsEffectSoundOn(toggle->IsOn());
    DataManager::SaveAppData();
    ShowTip(toggle->IsOn() ? "Settings.soundsOn" : "Settings.soundsOff");
}

// Stores and confirms the choice like the other switches, then makes it audible at once. The tip
// comes before the branch on the state because switching off returns early.
void MainSettingsAlert::BackgroundSoundAction() {
    auto settings = Settings();
    VTToggleButton* toggle = Switch("DownButton/BackgroundSound");
    if (!settings || !toggle) {
        return;
    }
    const bool on = toggle->IsOn();
    settings->SetIsBackgroundSoundOn(on);
    DataManager::SaveAppData();
    // The ads' mute flag takes the new music state: music on mutes them.
    if (AdManager* ads = AdManager::Instance()) {
        ads->SetIsMute(on);
    }
    ShowTip(on ? "Settings.musicOn" : "Settings.musicOff");
    if (!on) {
        SoundManager::StopBackground();
        return;
    }
    // The music of the lobby the player returns to; other scenes start their own.
    auto user = DataManager::CurrentUser();
    // Without a user the ordinary room is assumed. Scene types other than the two tested below
    // start no music here.
    const SceneType back = user ? user->GoBackScene() : SceneType::Room;
    if (back == SceneType::Room) {
        SoundManager::PlayMainBackground();
    } else if (back == SceneType::BrokenRoom) {
        SoundManager::PlayBrokenBackground();
    }
}

void MainSettingsAlert::HintAction() {
    auto settings = Settings();
    VTToggleButton* toggle = Switch("DownButton/Hint");
    if (!settings || !toggle) {
        return;
    }
    settings->SetIsHintOn(toggle->IsOn());
    DataManager::SaveAppData();
    ShowTip(toggle->IsOn() ? "Settings.hintsOn" : "Settings.hintsOff");
}

void MainSettingsAlert::NotificationsAction() {
    auto settings = Settings();
    if (!settings) {
        return;
    }
    // Flips the stored value. No tip is needed, since NotificationsUpdate changes the button's own
    // title and icon to the new state.
    settings->SetIsNotificationOn(!settings->IsNotificationOn());
    DataManager::SaveAppData();
    NotificationsUpdate();
}

// Null until ShowTip has found the tip object for the first time, because that is the only place
// that sets the handle.
VTText* MainSettingsAlert::TipText() const {
    Object* label = _buttonChangedTip ? _buttonChangedTip->Find("Text") : nullptr;
    return label ? label->Get<VTText>() : nullptr;
}

// Restarts the note from the beginning on each call, so quick presses on several switches show
// only the latest message.
void MainSettingsAlert::ShowTip(std::string_view key) {
    if (!_buttonChangedTip) {
        Object* container = Container() ? &Container()->GetObject() : nullptr;
        // Looked up on first use and then kept. If the object is not found, the handle stays empty
        // and the next call tries again.
        _buttonChangedTip = Handle<Object>(container ? container->Find("ButtonChangedTip") : nullptr);
    }
    if (!_buttonChangedTip) {
        return;
    }
    // The resting place is read once, before the first rise. Read on each call, it would pick up a
    // moved tip: from y = 100 the first note ends at 160, and the second would start there and
    // climb to 220.
    if (!_tipPositionKnown) {
        _buttonChangedTipPosition = _buttonChangedTip->LocalPosition2D();
        _tipPositionKnown = true;
    }
    if (VTText* text = TipText()) {
        text->SetTextString(Text(key));
    }
    // The earlier run has to stop before the tip is reset, or its last step could hide the new
    // message. KillTweens also covers the separate zero-length fade below, which is not part of
    // the sequence.
    _tipSequence.Kill();
    KillTweens(_buttonChangedTip.Get());
    Object& tip = *_buttonChangedTip;
    tip.SetActive(true);
    tip.SetLocalPosition2D(_buttonChangedTipPosition);
    // The closing step holds this handle instead of the reference and tests it, as the tip may be
    // gone by the time the sequence ends.
    Handle<Object> h(&tip);
    FadeTo(h, 0.0f, 0.0f).RealTime();
    // The fade-in and the rise run together, the rise being the longer at 0.4 s. A stay of 0.6 s
    // and a fade-out of 0.2 s follow, so the note is gone after about 1.2 s. It is then
    // deactivated, not just left transparent.
    _tipSequence = Sequence(this)
                       .Append(FadeTo(h, 1.0f, kTipFadeIn))
                       .Join(MoveTo(h, _buttonChangedTipPosition + glm::vec2(0.0f, kTipRise), kTipMove))
                       .AppendInterval(kTipStay)
                       .Append(FadeTo(h, 0.0f, kTipFadeOut))
                       .Then([h] {
                           if (h) {
                               h->SetActive(false);
                           }
                       })
                       .RealTime();
}

// While the list is open this popup is hidden and its listeners are off; OnEnable brings the new
// language in when it returns.
void MainSettingsAlert::LanguagesAction() {
    if (LanguagesAlert* alert = LanguagesAlert::Create(GetWorld())) {
        PushAlert(alert);
    }
}

void MainSettingsAlert::AboutGameAction() {
    // The personalised-ads entry is offered where the consent client asks for a privacy-options entry.
    AdManager* ads = AdManager::Instance();
    // The consent client has to be set up before it is asked whether the entry is required.
    // Without an ad manager the answer is false and the about page opens without the entry.
    if (ads) {
        ads->EnsureConsentClient();
    }
    if (AboutGameAlert* alert = AboutGameAlert::Create(GetWorld(), ads && ads->IsUMPConsentOptionsRequired())) {
        PushAlert(alert);
    }
}

// With version 1.2.0 this gives the product name, then " Desktop V1.2.0 ", then the word for
// support in the current language.
std::string MainSettingsAlert::SupportSubject() {
    return std::string(kProductName) + " Desktop V" + AppInfo::CurrentAppVersionStr() + " " + Text("Support");
}

// Puts room for the player's own words above a dashed rule and the technical details below it, one
// per line. If the message does not end in a line break, the first of the 8 breaks only finishes
// its line and 7 empty lines remain.
std::string MainSettingsAlert::SupportBody() {
    std::string body = Text("Support.Message");
    body.append(kSupportBlankLines, '\n');
    body.append(kSupportRule, '-');
    body += "\n" + Text("Support.MessageKeep") + "\n";
    body += Text("Support.AppName") + " " + kProductName + "\n";
    body += Text("Support.AppVersion") + " " + AppInfo::CurrentAppVersionStr() + "\n";
    body += Text("Support.Device") + " Desktop\n";
    body += Text("Support.DeviceVersion") + " Linux\n";
    // The id lets the support team find this installation's reports.
    body += "ID: " + TAManager::GetDistinctId() + "\n";
    return body;
}

void MainSettingsAlert::ContactUsAction() {
    VTAppHelper::ShowEmail(LobbyLinks::Instance().supportMail, SupportSubject(), SupportBody());
}

// The popup's own clean-up runs before the base starts the animation. The tip handle is still
// empty if no switch was touched, hence the test.
void MainSettingsAlert::PlayDismissAnimation(AlertAnimation animation) {
    // A tip cut short goes with it; left as it stood, it would cover the switches when a pushed popup returns.
    _tipSequence.Kill();
    if (_buttonChangedTip) {
        _buttonChangedTip->SetActive(false);
    }
    if (_profileButton) {
        _profileButton->Dismiss();
    }
    VTAlertBase::PlayDismissAnimation(animation);
}

// Overloads the base Init, which it calls first. The title is found by the button's own language
// code, not by the current language, so it reads the same whichever language is active. It is
// written to the on image, the off image and the plain title, and paths that a template lacks are
// skipped.
void LanguagesButton::Init(VTLanguageType language, ToggleGroup* group) {
    VTToggleButton::Init();
    _languageType = language;
    GetToggle().SetGroup(Handle<ToggleGroup>(group));
    const std::string title = VTLocalizedString::Localized(VTLanguage::GetCode(language), kLanguageTexts);
    Object& self = GetObject();
    for (const char* path : {"OnImage/Title", "OffImage/Title", kTitle}) {
        SetTextAt(&self, path, title);
    }
}

LanguagesAlert* LanguagesAlert::Create(World& world) {
    return BuildAlert<LanguagesAlert>(world, kAddress, {MainSettingsAlert::kAtlas}, [&](auto& alert) { alert.Init(); });
}

void LanguagesAlert::Init() {
    VTAlertBase::Init();
    InitLanguagesList();
}

// Fills the list with copies of the one button the template contains. Without that button, or
// without its LanguagesButton component, the list stays as it is.
void LanguagesAlert::InitLanguagesList() {
    Object* container = Container() ? &Container()->GetObject() : nullptr;
    Object* list = container ? container->Find("List") : nullptr;
    Object* prefab = list ? list->Find("LanguagesButton") : nullptr;
    if (!prefab || !prefab->Get<LanguagesButton>()) {
        return;
    }
    // The pattern button stays in the list but hidden; each copy is activated on its own below.
    prefab->SetActive(false);
    ToggleGroup* group = list->Get<ToggleGroup>();
    VTLanguageManager* manager = VTLanguageManager::Instance();
    // Falls back to the default languages when there is no manager or its list is empty, so the
    // popup does not open blank for lack of configuration.
    const std::vector<VTLanguageType>& languages = manager && !manager->SupportLanguages().empty()
                                                       ? manager->SupportLanguages()
                                                       : VTLanguage::DefaultSupportLanguages();
    const VTLanguageType current = VTLanguageManager::CurrentGameLanguage();
    // Division rounded up: 7 languages in 3 columns give (7 + 2) / 3 = 3 rows.
    const int rows = (static_cast<int>(languages.size()) + kColumns - 1) / kColumns;
    for (std::size_t i = 0; i < languages.size(); ++i) {
        Object& copy = prefab->Clone(list);
        copy.SetActive(true);
        auto* button = copy.Get<LanguagesButton>();
        button->Init(languages[i], group);
        const int column = static_cast<int>(i) % kColumns;
        const int row = static_cast<int>(i) / kColumns;
        // Centres the whole grid on the list's origin. With 7 languages the columns lie at x =
        // -300, 0 and 300 and the rows at y = 104, 0 and -104. A short last row is not centred by
        // itself: the seventh button stands at x = -300.
        copy.SetAnchoredPosition({(column - (kColumns - 1) / 2.0f) * kCell.x, ((rows - 1) / 2.0f - row) * kCell.y});
        // A copy for the handler below, which runs long after the loop index is gone.
        const VTLanguageType language = languages[i];
        button->OnClickedEvent.Add(this, [this, language] { LanguagesAction(language); });
        // Selecting the button cannot switch the language even if it raises the click handler,
        // since LanguagesAction returns for the current one. If the current language is not
        // offered, no button is selected.
        if (language == current) {
            button->SetIsOn(true);
        }
        _buttons.push_back(Handle<LanguagesButton>(button));
    }
}

// Pressing the selected language again ends at the first test. The list is not dismissed here
// after a change.
void LanguagesAlert::LanguagesAction(VTLanguageType language) {
    VTLanguageManager* manager = VTLanguageManager::Instance();
    if (!manager || language == VTLanguageManager::CurrentGameLanguage()) {
        return;
    }
    LanguageManager::ChangeGameLanguage(language);
}

AboutGameAlert* AboutGameAlert::Create(World& world, bool isPersonalizedAds) {
    // The flag is captured by reference, so the callback has to run before Create returns.
    return BuildAlert<AboutGameAlert>(world, kAddress, {MainSettingsAlert::kAtlas},
                                      [&](auto& alert) { alert.Init(isPersonalizedAds); });
}

// This overload takes the place of the plain base Init, which sets none of these texts. Run it
// once for each popup: the shifts below are relative to the current positions and would add up.
void AboutGameAlert::Init(bool isPersonalizedAds) {
    VTAlertBase::Init();
    Object* container = Container() ? &Container()->GetObject() : nullptr;
    SetTextAt(container, "TitlePlate/TitleLabel", Text("About.title"));
    SetTextAt(container, "InfoLabel", Text("About.info"));
    SetTextAt(container, "Buttons/Terms/ButtonTitle", Text("About.terms"));
    SetTextAt(container, "Buttons/Privacy/ButtonTitle", Text("About.privacy"));
    SetTextAt(container, "Buttons/PersonalizedAds/ButtonTitle",
              VTLocalizedText::GetLocalizedString("PersonalizedAds.title", LocalizedFileTag::Common));
    // Hides the entry and closes the gap. An info text at y = 100 moves to 80, and a button block
    // at y = -50 moves to -90 with its children.
    if (!isPersonalizedAds && container) {
        if (Object* ads = container->Find("Buttons/PersonalizedAds")) {
            ads->SetActive(false);
        }
        if (Object* info = container->Find("InfoLabel")) {
            info->SetLocalPosition2D(info->LocalPosition2D() - glm::vec2(0.0f, kAboutInfoDrop));
        }
        if (Object* buttons = container->Find("Buttons")) {
            buttons->SetLocalPosition2D(buttons->LocalPosition2D() - glm::vec2(0.0f, kAboutButtonsDrop));
        }
    }
}

void AboutGameAlert::PersonalizedAdsAction() {
    // The variant to show is worked out for the player at each press, not when the about page is
    // built.
    if (auto* alert = PersonalizedAdsAlert::Create(GetWorld(), PersonalizedAdsAlert::TypeForPlayer())) {
        PushAlert(alert);
    }
}

void AboutGameAlert::TermsofUseAction() {
    LobbyLinks::Open(LobbyLinks::Instance().termsOfUse);
}
void AboutGameAlert::PrivacyPolicyAction() {
    LobbyLinks::Open(LobbyLinks::Instance().privacyPolicy);
}

namespace {

// The quoted names are separate from the C++ identifiers, so renaming a method must leave its
// string alone for existing bindings to hold. CloseButtonAction is inherited from the alert base
// and has to be registered for each popup.
const ComponentRegistrar<MainSettingsAlert> kMainSettingsAlert(
    "MainSettingsAlert", [](ComponentFields<MainSettingsAlert>& f) {
        f.Operation("EffectSoundAction", &MainSettingsAlert::EffectSoundAction)
            .Operation("BackgroundSoundAction", &MainSettingsAlert::BackgroundSoundAction)
            .Operation("HintAction", &MainSettingsAlert::HintAction)
            .Operation("NotificationsAction", &MainSettingsAlert::NotificationsAction)
            .Operation("LanguagesAction", &MainSettingsAlert::LanguagesAction)
            .Operation("AboutGameAction", &MainSettingsAlert::AboutGameAction)
            .Operation("ContactUsAction", &MainSettingsAlert::ContactUsAction)
            .Operation("AvatarAction", &MainSettingsAlert::AvatarAction)
            .Operation("ChangeNameAction", &MainSettingsAlert::ChangeNameAction)
            .Operation("CloseButtonAction", &MainSettingsAlert::CloseButtonAction);
    });
// No click operation is offered here: InitLanguagesList attaches the handler in code, because each
// copy needs its own language.
const ComponentRegistrar<LanguagesButton> kLanguagesButton("LanguagesButton", [](ComponentFields<LanguagesButton>& f) {
    f.Enum("clickTransition", &LanguagesButton::SetClickTransition,
           {{"None", ClickTransition::None}, {"Scale", ClickTransition::Scale}});
});
const ComponentRegistrar<LanguagesAlert> kLanguagesAlert("LanguagesAlert", [](ComponentFields<LanguagesAlert>& f) {
    f.Operation("CloseButtonAction", &LanguagesAlert::CloseButtonAction);
});
const ComponentRegistrar<AboutGameAlert> kAboutGameAlert("AboutGameAlert", [](ComponentFields<AboutGameAlert>& f) {
    f.Operation("TermsofUseAction", &AboutGameAlert::TermsofUseAction)
        .Operation("PersonalizedAdsAction", &AboutGameAlert::PersonalizedAdsAction)
        .Operation("PrivacyPolicyAction", &AboutGameAlert::PrivacyPolicyAction)
        .Operation("CloseButtonAction", &AboutGameAlert::CloseButtonAction);
});

}  // namespace
}  // namespace lb
