/*
 * Drives the lobby's HUD buttons and the settings controls. For the HUD buttons, Init resolves the
 * timer, title and reminder children and then calls UpdateMenuItem, where a button picks what to
 * show from its data. The timer label asks GetRemainSeconds for its value, and when it finishes
 * UpdateMenuItem runs again, so the button moves to its next state by itself. Enabling and
 * disabling add and remove the event listeners in pairs.
 */
#include "lobby/MainButtons.h"

#include <algorithm>

#include "data/DataConstant.h"
#include "data/DataManager.h"
#include "data/user/ProfileData.h"
#include "data/user/UserData.h"
#include "economy/ServerClock.h"
#include "economy/daily/DailyBonusData.h"
#include "economy/wheel/SpinVideoAdData.h"
#include "engine/core/Diagnostics.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/template/TemplateLoader.h"
#include "engine/tween/Tweens.h"
#include "framework/core/VTEventCenter.h"
#include "framework/localization/VTLocalizedText.h"
#include "framework/time/VTDate.h"
#include "framework/ui/BuildAlert.h"
#include "services/ads/AdData.h"
#include "services/ads/LobbyAds.h"

namespace lb {
namespace {

constexpr int kSecondsPerDay = 86400;

void ShowObject(Object* object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}

}  // namespace

// May run before Init has found the title label; UpdateTitleText then does nothing and Init calls
// it again.
void MainButtonBase::OnEnable() {
    VTButton::OnEnable();
    if (auto* events = VTEventCenter::Instance()) {
        events->AddListener(DataConstant::CustomEvent_UpdatedLanguage, this, &MainButtonBase::UpdateTitleText);
    }
    // A language chosen while the button was hidden.
    UpdateTitleText();
    OnButtonEnabled();
}

void MainButtonBase::OnDisable() {
    OnButtonDisabled();
    if (auto* events = VTEventCenter::Instance()) {
        events->RemoveListener(DataConstant::CustomEvent_UpdatedLanguage, this, &MainButtonBase::UpdateTitleText);
    }
    VTButton::OnDisable();
}

void MainButtonBase::UpdateTitleText() {
    if (_tileLabel && !_titleKey.empty()) {
        _tileLabel->SetTextString(VTLocalizedText::GetLocalizedString(_titleKey, LocalizedFileTag::Common));
    }
}

// A child is looked up just while its handle is empty, so a handle bound earlier is kept and a
// repeated Init does not hook up the timer twice.
void MainButtonBase::Init() {
    Object& self = GetObject();
    if (!_timerLabel) {
        Object* child = self.Find(kTimerLabel);
        if (TimerLabel* label = child ? child->Get<TimerLabel>() : nullptr) {
            _timerLabel = Handle<TimerLabel>(label);
            Handle<MainButtonBase> button(this);
            // Captures a handle instead of this, so a label that outlives the button reads 0
            // seconds.
            label->OnGetRemainSeconds = [button] { return button ? button->GetRemainSeconds() : 0; };
            label->OnTimerDidFinished.Add(this, &MainButtonBase::TimerDidFinished);
        }
    }
    if (!_tileLabel) {
        if (Object* child = self.Find(kTitleLabel)) {
            _tileLabel = Handle<VTText>(child->Get<VTText>());
        }
    }
    if (!_reminder) {
        _reminder = Handle<Object>(self.Find(kReminder));
    }
    UpdateTitleText();
    _didInit = true;
    UpdateMenuItem();
}

// The button is brought up to date first, so listeners of OnTimeOut meet its new state.
void MainButtonBase::TimerDidFinished() {
    UpdateMenuItem();
    OnTimeOut.Raise();
}

void MainButtonBase::OnPrepareReplaceScene() {
    if (TimerLabel* label = _timerLabel.Get()) {
        label->StopUpdateTime();
    }
}

void MainButtonBase::ShowTimeLabel() {
    if (TimerLabel* label = _timerLabel.Get()) {
        label->GetObject().SetActive(true);
        label->StartUpdateTime(true);
    }
}

void MainButtonBase::HiddenTimeLabel() {
    if (TimerLabel* label = _timerLabel.Get()) {
        label->GetObject().SetActive(false);
        label->StopUpdateTime();
    }
}

void MainButtonBase::ShowTitleLabel() {
    ShowObject(_tileLabel ? &_tileLabel->GetObject() : nullptr, true);
}
void MainButtonBase::HiddenTitleLabel() {
    ShowObject(_tileLabel ? &_tileLabel->GetObject() : nullptr, false);
}
void MainButtonBase::ShowReminder() {
    if (!_reminder) {
        return;
    }
    _reminder->SetActive(true);
    // UpdateMenuItem may show the reminder again and again; a bounce already running is left
    // alone. A new one starts from scale 1, since a killed bounce can stop at any size in between.
    if (!_reminderBounce.IsActive()) {
        _reminder->SetLocalScale2D(glm::vec2(1.0f));
        _reminderBounce = ScaleTo(_reminder, kReminderBounceScale, kReminderBounceSeconds)
                              .Ease(Ease::InOutSine)
                              .Loops(-1, LoopType::Yoyo)
                              .RealTime();
    }
}

void MainButtonBase::HiddenReminder() {
    if (_reminder) {
        // The bounce loops without end, so it has to be killed here; the cleared handle lets
        // ShowReminder start another.
        _reminderBounce.Kill();
        _reminderBounce = {};
        _reminder->SetActive(false);
    }
}
bool MainButtonBase::IsTimeLabelShown() const {
    return _timerLabel && _timerLabel->GetObject().ActiveSelf();
}
bool MainButtonBase::IsTitleShown() const {
    return _tileLabel && _tileLabel->GetObject().ActiveSelf();
}
bool MainButtonBase::IsReminderShown() const {
    return _reminder && _reminder->ActiveSelf();
}

DailyBonusButton* DailyBonusButton::Create(World& world) {
    return BuildFromTemplate<DailyBonusButton>(world, nullptr, kAddress, {},
                                               [](DailyBonusButton& button) { button.Init(); });
}

// Three states: with no server time or no data, the plain title; with a bonus to collect, title
// and reminder; otherwise a countdown in place of the title.
void DailyBonusButton::UpdateMenuItem() {
    if (!_dailyBonusData) {
        if (auto user = DataManager::CurrentUser()) {
            _dailyBonusData = user->DailyBonusData();
        }
    }
    const ServerNow now = ServerClock::Now();
    if (_dailyBonusData && now) {
        // The status is brought up to now before CanSigned is asked about the same moment.
        _dailyBonusData->UpdateDailyStatus(now);
    }
    if (!now || !_dailyBonusData) {
        ShowTitleLabel();
        HiddenTimeLabel();
        HiddenReminder();
    } else if (_dailyBonusData->CanSigned(now)) {
        ShowTitleLabel();
        HiddenTimeLabel();
        ShowReminder();
    } else {
        ShowTimeLabel();
        HiddenTitleLabel();
        HiddenReminder();
    }
}

int DailyBonusButton::GetRemainSeconds() {
    const ServerNow now = ServerClock::Now();
    return _dailyBonusData && now ? _dailyBonusData->GetRemainTime(now) : 0;
}

VideoSpinButton* VideoSpinButton::Create(World& world) {
    return BuildFromTemplate<VideoSpinButton>(world, nullptr, kAddress, {},
                                              [](VideoSpinButton& button) { button.Init(); });
}

void VideoSpinButton::Init() {
    MainButtonBase::Init();
    Object* normal = GetObject().Find(kNormalImage);
    Object* spin = normal ? normal->Find("Spin1") : nullptr;
    // The test keeps a repeated Init from reading an already turned image as its rest angle.
    if (spin && !_sequence.IsActive()) {
        Handle<Object> target(spin);
        const float rest = spin->Rotation();
        spin->SetRotation(rest + kSpinDegrees);
        // The image is set ahead by kSpinDegrees and turns back to rest, pauses, and is set ahead
        // again for the next round. Beyond360 keeps the whole turn instead of the shortest way.
        _sequence = Sequence(this)
                        .Append(RotateTo(target, rest, kSpinSeconds, RotateMode::Beyond360).Ease(Ease::InOutBack))
                        .AppendInterval(kSpinPauseSeconds)
                        .Then([target, rest] {
                            if (target) {
                                target->SetRotation(rest + kSpinDegrees);
                            }
                        })
                        .Loops(-1);
    }
}

// The reminder needs all three: a watch left, no cooldown and a cached video. With none left or a
// cooldown running, the countdown replaces the title; if just the video is missing, the title
// stays without reminder until VideoDidCache calls this method again.
void VideoSpinButton::UpdateMenuItem() {
    if (!_spinVideoAdData) {
        if (auto user = DataManager::CurrentUser(); user && user->AdData()) {
            _spinVideoAdData = user->AdData()->SpinVideoAdData();
        }
    }
    if (!_spinVideoAdData) {
        ShowTitleLabel();
        HiddenTimeLabel();
        HiddenReminder();
        return;
    }
    // The reset check precedes the count below, so a watch count due to start again is not read as
    // used up.
    if (!_spinVideoAdData->IsJackpotVideoAd()) {
        _spinVideoAdData->CheckResetWatchedCount();
    }
    const bool left = _spinVideoAdData->GetRemainCount() > 0;
    const bool cooling = _spinVideoAdData->GetRemainSeconds() >= 1;
    const bool ready = IsVideoCached();
    if (left && !cooling && ready) {
        ShowReminder();
        HiddenTimeLabel();
        ShowTitleLabel();
        return;
    }
    HiddenReminder();
    if (!left || cooling) {
        HiddenTitleLabel();
        ShowTimeLabel();
    } else {
        HiddenTimeLabel();
        ShowTitleLabel();
    }
    // Asked for during a countdown as well, so a video can be ready when it ends.
    if (!ready && LobbyAds::Instance()) {
        LobbyAds::Instance()->PrepareVideo();
    }
}

int VideoSpinButton::GetRemainSeconds() {
    if (!_spinVideoAdData) {
        return 0;
    }
    // The used-up count outranks any cooldown. At 22:30:15 local time 81015 s of the day have
    // passed, so the answer is 86400 - 81015 = 5385 s, or 1:29:45. This branch never gives 0:
    // midnight itself gives 86400.
    if (_spinVideoAdData->GetRemainCount() <= 0) {
        // Until the next local midnight, when the watch count starts again.
        const VTDateTime now = VTDate::DateLocalFromTimestamp(VTDate::Timestamp());
        return kSecondsPerDay - (now.hour * 3600 + now.minute * 60 + now.second);
    }
    return _spinVideoAdData->GetRemainSeconds();
}

void VideoSpinButton::OnPrepareReplaceScene() {
    MainButtonBase::OnPrepareReplaceScene();
    // The spin loops without end and would otherwise go on turning the image through the scene
    // change.
    _sequence.Kill();
    _sequence = {};
}

void VideoSpinButton::OnButtonEnabled() {
    AddAdListener();
}
void VideoSpinButton::OnButtonDisabled() {
    RemoveAdListener();
}

// The three events can each change whether a video is ready or how many are left. RemoveAdListener
// must name the same ones, or a disabled button would still be called.
void VideoSpinButton::AddAdListener() {
    if (LobbyAds* ads = LobbyAds::Instance()) {
        ads->VideoDidCache.Add(this, &VideoSpinButton::UpdateMenuItem);
        ads->VideoDidShow.Add(this, &VideoSpinButton::UpdateMenuItem);
        ads->VideoShowFailed.Add(this, &VideoSpinButton::UpdateMenuItem);
    }
}

void VideoSpinButton::RemoveAdListener() {
    if (LobbyAds* ads = LobbyAds::Instance()) {
        ads->VideoDidCache.Remove(this, &VideoSpinButton::UpdateMenuItem);
        ads->VideoDidShow.Remove(this, &VideoSpinButton::UpdateMenuItem);
        ads->VideoShowFailed.Remove(this, &VideoSpinButton::UpdateMenuItem);
    }
}

MessageButton* MessageButton::Create(World& world) {
    return BuildFromTemplate<MessageButton>(world, nullptr, kAddress, {}, [](MessageButton& button) { button.Init(); });
}

// The reminder comes from the template's "reminder" field, so that must be bound before Init.
// Without a user or profile data it is hidden.
void SettingButton::Init() {
    if (!_reminder) {
        return;
    }
    auto user = DataManager::CurrentUser();
    const bool remind = user && user->ProfileData() && user->ProfileData()->ShowProfileRemind();
    _reminder->SetActive(remind);
}

// Found on first use and kept; a miss is tried again on the next call.
VTText* SettingsButton::ButtonTitle() {
    if (!_buttonTitle) {
        if (Object* child = GetObject().Find("Title")) {
            _buttonTitle = Handle<VTText>(child->Get<VTText>());
        }
    }
    return _buttonTitle.Get();
}

Object* SettingsButton::OnIcon() {
    if (!_onIcon) {
        _onIcon = Handle<Object>(GetObject().Find("OnIcon"));
    }
    return _onIcon.Get();
}

Object* SettingsButton::OffIcon() {
    if (!_offIcon) {
        _offIcon = Handle<Object>(GetObject().Find("OffIcon"));
    }
    return _offIcon.Get();
}

void SettingsButton::UpdateIcon(bool on) {
    ShowObject(OnIcon(), on);
    ShowObject(OffIcon(), !on);
}

void SettingsButton::UpdateTitle(std::string_view key) {
    if (VTText* title = ButtonTitle()) {
        title->SetTextString(VTLocalizedText::GetLocalizedString(key, LocalizedFileTag::Common));
    }
}

namespace {

// A template over the button type, as the setters are registered for the concrete class; the three
// HUD buttons thereby accept the same field names.
template <class T>
void MainButtonFields(ComponentFields<T>& f) {
    f.Field("originalScale", &T::SetOriginalScale)
        .Field("onClick", &T::SetOperation)
        .Field("titleKey", &T::SetTitleKey);
}

const ComponentRegistrar<DailyBonusButton> kDailyBonusButton("DailyBonusButton", MainButtonFields<DailyBonusButton>);
const ComponentRegistrar<VideoSpinButton> kVideoSpinButton("VideoSpinButton", MainButtonFields<VideoSpinButton>);
const ComponentRegistrar<MessageButton> kMessageButton("MessageButton", MainButtonFields<MessageButton>);
const ComponentRegistrar<SettingButton> kSettingButton("SettingButton", [](ComponentFields<SettingButton>& f) {
    f.Field("reminder", &SettingButton::_reminder).Field("onClick", &SettingButton::SetOperation);
});
const ComponentRegistrar<SettingsButton> kSettingsButton("SettingsButton", [](ComponentFields<SettingsButton>& f) {
    f.Field("onClick", &SettingsButton::SetOperation);
});

}  // namespace
}  // namespace lb
