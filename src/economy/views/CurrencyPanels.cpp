/*
 * Keeps the coin, star and life counters in step with the current user's data. Events refresh the
 * panels while they are enabled, and repeating real-time timers cover what changes with time
 * alone: when a free-coins video may be watched again, and the countdown of lives. Init finds the
 * child objects before the first refresh, and disabling a panel removes its listeners and stops
 * its timer.
 */
#include "economy/views/CurrencyPanels.h"

#include <cmath>
#include <string>

#include "data/DataConstant.h"
#include "data/DataManager.h"
#include "data/user/UserData.h"
#include "economy/DelayedBalance.h"
#include "economy/LivesData.h"
#include "engine/template/ComponentRegistry.h"
#include "framework/core/VTEventCenter.h"
#include "framework/localization/VTLocalizedText.h"
#include "framework/text/CommonUtil.h"
#include "services/ads/AdData.h"
#include "services/ads/AdManager.h"
#include "services/ads/LobbyAds.h"
#include "services/ads/VideoAdData.h"

namespace lb {
namespace {

// Accepts null, so a template without one of the optional children still works.
void Show(Object* object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}

Handle<Object> Child(Object& self, const char* path) {
    return Handle<Object>(self.Find(path));
}

// The handle is empty both when the child is missing and when it carries no text, so callers test
// it before use.
Handle<VTText> ChildText(Object& self, const char* path) {
    Object* child = self.Find(path);
    return Handle<VTText>(child ? child->Get<VTText>() : nullptr);
}

}  // namespace

void CoinPanel::Init() {
    BasePanel::Init();
    _reminder = Child(GetObject(), "Reminder");
    _addIcon = Child(GetObject(), "AddIcon");
    // The badge waits hidden until a free-coins video can be watched.
    _isDisplayReminder = false;
    // Hidden directly, because HiddenVideoReminder returns early while the flag is false and would
    // leave a badge that the template shows.
    Show(_reminder.Get(), false);
    UpdatedCoinsImmediately();
    UpdateVideoReminder();
}

void CoinPanel::OnEnable() {
    BasePanel::OnEnable();
    if (auto* events = VTEventCenter::Instance()) {
        events->AddListener(DataConstant::CustomEvent_UpdatedCoins, this, &CoinPanel::UpdatedCoins);
    }
    // These events change whether a video is ready, so each prompts a new look without waiting for
    // the poll.
    if (LobbyAds* ads = LobbyAds::Instance()) {
        ads->VideoDidCache.Add(this, &CoinPanel::UpdateVideoReminder);
        ads->VideoDidShow.Add(this, &CoinPanel::UpdateVideoReminder);
        ads->VideoShowFailed.Add(this, &CoinPanel::UpdateVideoReminder);
    }
}

void CoinPanel::OnDisable() {
    if (auto* events = VTEventCenter::Instance()) {
        events->RemoveListener(DataConstant::CustomEvent_UpdatedCoins, this, &CoinPanel::UpdatedCoins);
    }
    if (LobbyAds* ads = LobbyAds::Instance()) {
        ads->VideoDidCache.Remove(this, &CoinPanel::UpdateVideoReminder);
        ads->VideoDidShow.Remove(this, &CoinPanel::UpdateVideoReminder);
        ads->VideoShowFailed.Remove(this, &CoinPanel::UpdateVideoReminder);
    }
    StopUpdateVideoReminder();
    BasePanel::OnDisable();
}

// Passes true to UpdateCountLabel for a change announced by an event, where
// UpdatedCoinsImmediately passes false for the first fill in Init.
void CoinPanel::UpdatedCoins() {
    auto user = DataManager::CurrentUser();
    if (user && user->CoinData()) {
        UpdateCountLabel(user->CoinData()->DisplayCount(), true);
    }
}

void CoinPanel::UpdatedCoinsImmediately() {
    auto user = DataManager::CurrentUser();
    if (user && user->CoinData()) {
        UpdateCountLabel(user->CoinData()->DisplayCount(), false);
    }
}

// Shows the badge only when a video remains, less than one second of waiting is left and a video
// is cached. With 2 videos left but 30 seconds to wait, the badge is hidden and the poll runs
// until a later look finds all three conditions met.
void CoinPanel::UpdateVideoReminder() {
    if (!IsEnabled()) {
        return;
    }
    auto user = DataManager::CurrentUser();
    AdData* ads = user ? user->AdData().get() : nullptr;
    VideoAdData* record = ads ? ads->FreeCoinsAdData().get() : nullptr;
    // Before the free-coins video exists for the player the badge is left as it is.
    if (!record || !ads->IsVideoAdsActive() || !record->IsActive()) {
        return;
    }
    // Must come before the count is read, so that GetRemainCount sees the result of any reset.
    record->CheckResetWatchedCount();
    AdManager* manager = AdManager::Instance();
    if (record->GetRemainCount() > 0 && record->GetRemainSeconds() < 1 && manager && manager->IsVideoCached(true)) {
        ShowVideoReminder();
        // Once the badge is up the poll has nothing to wait for; the ad events bring the next
        // look.
        StopUpdateVideoReminder();
        return;
    }
    HiddenVideoReminder();
    StartUpdateVideoReminder();
}

void CoinPanel::StartUpdateVideoReminder() {
    // Each unsuccessful poll comes back here through UpdateVideoReminder, and this test keeps it
    // from starting a second timer.
    if (_updateVideoReminder.IsRunning()) {
        return;
    }
    // A pause or the day's limit ends without any ad event: look again now and then.
    _updateVideoReminder = GetWorld().Timers().Every(
        this, kReminderPollSeconds, [this] { UpdateVideoReminder(); }, kRepeatForever, Clock::Real);
}

void CoinPanel::StopUpdateVideoReminder() {
    _updateVideoReminder.Stop();
    _updateVideoReminder = {};
}

// The flag mirrors the badge's state, so repeated looks with the same result don't touch the
// object again.
void CoinPanel::ShowVideoReminder() {
    if (_isDisplayReminder) {
        return;
    }
    _isDisplayReminder = true;
    Show(_reminder.Get(), true);
}

void CoinPanel::HiddenVideoReminder() {
    if (!_isDisplayReminder) {
        return;
    }
    _isDisplayReminder = false;
    Show(_reminder.Get(), false);
}

void StarPanel::Init() {
    BasePanel::Init();
    UpdatedStarsImmediately();
}

void StarPanel::OnEnable() {
    BasePanel::OnEnable();
    if (auto* events = VTEventCenter::Instance()) {
        events->AddListener(DataConstant::CustomEvent_UpdatedStars, this, &StarPanel::UpdatedStars);
    }
}

void StarPanel::OnDisable() {
    if (auto* events = VTEventCenter::Instance()) {
        events->RemoveListener(DataConstant::CustomEvent_UpdatedStars, this, &StarPanel::UpdatedStars);
    }
    BasePanel::OnDisable();
}

void StarPanel::UpdatedStars() {
    auto user = DataManager::CurrentUser();
    if (user && user->StarData()) {
        UpdateCountLabel(user->StarData()->DisplayCount(), true);
    }
}

void StarPanel::UpdatedStarsImmediately() {
    auto user = DataManager::CurrentUser();
    if (user && user->StarData()) {
        UpdateCountLabel(user->StarData()->DisplayCount(), false);
    }
}

// The lives data is taken from the user once, here; while it is null, UpdatedLives and UpdateTime
// return early. The first refresh comes last because it shows and hides the children looked up
// above it.
void LifePanel::Init() {
    BasePanel::Init();
    if (auto user = DataManager::CurrentUser()) {
        _livesData = user->LivesData();
    }
    Object& self = GetObject();
    _lifeLabel = ChildText(self, "Icon/LifeLabel");
    _unlimitedLifeLabel = Child(self, "Icon/Unlimited");
    _timeLabel = ChildText(self, "TimeLabel");
    _fullSprite = Child(self, "FullSprite");
    _addIcon = Child(self, "AddIcon");
    UpdateFullText();
    UpdatedLives();
}

void LifePanel::UpdateFullText() {
    // The child may be a plain image; only one that carries a text gets the localized word.
    if (Object* full = _fullSprite.Get(); full && full->Get<VTText>()) {
        full->Get<VTText>()->SetTextString(VTLocalizedText::GetLocalizedString(kFullKey, LocalizedFileTag::Common));
    }
}

void LifePanel::OnEnable() {
    BasePanel::OnEnable();
    if (auto* events = VTEventCenter::Instance()) {
        events->AddListener(DataConstant::CustomEvent_UpdatedLives, this, &LifePanel::UpdatedLives);
        events->AddListener(DataConstant::CustomEvent_UpdatedLanguage, this, &LifePanel::UpdateFullText);
    }
    // A language chosen while the panel was hidden.
    UpdateFullText();
}

void LifePanel::OnDisable() {
    if (auto* events = VTEventCenter::Instance()) {
        events->RemoveListener(DataConstant::CustomEvent_UpdatedLives, this, &LifePanel::UpdatedLives);
        events->RemoveListener(DataConstant::CustomEvent_UpdatedLanguage, this, &LifePanel::UpdateFullText);
    }
    StopUpdateLifeTime();
    BasePanel::OnDisable();
}

// Picks one of three states: unlimited, full or refilling. Unlimited is tested first and so wins
// even when the lives are full. Both flags are cleared beforehand, so the full state is the one
// with neither set, which makes UpdateTime do nothing.
void LifePanel::UpdatedLives() {
    _isUnlimitedLife = false;
    _isRefillLife = false;
    if (!_livesData) {
        return;
    }
    const int lives = _livesData->DispalyLives();
    if (_livesData->IsDisplayInUnlimited()) {
        _isUnlimitedLife = true;
        Show(_unlimitedLifeLabel.Get(), true);
        Show(_lifeLabel ? &_lifeLabel->GetObject() : nullptr, false);
        Show(_timeLabel ? &_timeLabel->GetObject() : nullptr, true);
        Show(_fullSprite.Get(), false);
        Show(_addIcon.Get(), false);
        // The timer serves the unlimited and the refilling state alike, so a switch between them
        // keeps the one already running.
        StartUpdateLifeTime();
    } else if (lives > LivesData::MaxLives() - 1) {
        Show(_unlimitedLifeLabel.Get(), false);
        Show(_lifeLabel ? &_lifeLabel->GetObject() : nullptr, true);
        Show(_timeLabel ? &_timeLabel->GetObject() : nullptr, false);
        Show(_fullSprite.Get(), true);
        Show(_addIcon.Get(), false);
        StopUpdateLifeTime();
    } else {
        _isRefillLife = true;
        Show(_unlimitedLifeLabel.Get(), false);
        Show(_lifeLabel ? &_lifeLabel->GetObject() : nullptr, true);
        Show(_timeLabel ? &_timeLabel->GetObject() : nullptr, true);
        Show(_fullSprite.Get(), false);
        Show(_addIcon.Get(), true);
        // Remembers the count being shown, so that UpdateTime can tell when a life has come back.
        // It must be set before the UpdateTime call below, which would otherwise compare with an
        // old count and call back into this method.
        _curentLives = lives;
        StartUpdateLifeTime();
    }
    if (_lifeLabel) {
        _lifeLabel->SetTextString(std::to_string(lives));
    }
    // Fills the time label at once instead of leaving it stale until the first tick a second
    // later.
    UpdateTime();
}

void LifePanel::StartUpdateLifeTime() {
    if (_updateTimeCoroutine.IsRunning()) {
        return;
    }
    _updateTimeCoroutine = GetWorld().Timers().Every(
        this, 1.0f, [this] { UpdateTime(); }, kRepeatForever, Clock::Real);
}

void LifePanel::StopUpdateLifeTime() {
    _updateTimeCoroutine.Stop();
    _updateTimeCoroutine = {};
}

// Runs on each tick and at the end of UpdatedLives. The two methods call each other, but the chain
// ends: a change found here makes UpdatedLives choose the new state and store the new count, after
// which the nested call finds nothing changed.
void LifePanel::UpdateTime() {
    if (!_livesData || !_timeLabel || !(_isUnlimitedLife || _isRefillLife)) {
        return;
    }
    // Brings the lives up to date first, so that the time and the count read below belong to the
    // same moment.
    _livesData->UpdateLives();
    const double seconds =
        _isUnlimitedLife ? _livesData->GetDisplayUnlimitedTime() : _livesData->GetDisplayNextLivesTime();
    // In the unlimited state a change means that the window has ended; while refilling it means
    // that the displayed count differs from the remembered one.
    const bool changed =
        _isUnlimitedLife ? !_livesData->IsDisplayInUnlimited() : _livesData->DispalyLives() != _curentLives;
    if (changed) {
        // A life came back or the window ended: the panel changes state.
        UpdatedLives();
        return;
    }
    // Rounds up, so 59.2 seconds shows as 60 and zero appears only when no time is left; a
    // negative rest counts as zero.
    _timeLabel->SetTextString(
        CommonUtil::TimeFormatting(static_cast<long long>(std::ceil(std::max(seconds, 0.0))), true));
}

namespace {

// Shared by the three registrations: the template's "onClick" field goes to the panel's
// SetOperation.
template <class T>
void PanelFields(ComponentFields<T>& f) {
    f.Field("onClick", &T::SetOperation);
}

// These objects register the panels as they are constructed during static initialization, so
// nothing has to call them by name. The strings are the component names that the panels are
// registered under.
const ComponentRegistrar<CoinPanel> kCoinPanel("CoinPanel", PanelFields<CoinPanel>);
const ComponentRegistrar<StarPanel> kStarPanel("StarPanel", PanelFields<StarPanel>);
const ComponentRegistrar<LifePanel> kLifePanel("LifePanel", PanelFields<LifePanel>);

}  // namespace
}  // namespace lb
