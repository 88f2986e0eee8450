/*
 * Shows the energy count, its bar, the refill timer and the offline marker, all drawn from
 * EnergyData. _displayCount is the count the panel is heading for and _tmpDisplay the one on the
 * label during a count-up. Landed icons go through AddDisplayCount, which animates; refreshes and
 * refills go through UpdateDisplayCount and UpdateProgress(0), which jump to the record. A
 * one-second timer runs RefreshPass while energy is below the maximum and stops when it is full.
 * Init binds the data and must come before the other updates have anything to show.
 */
#include "merge/scene/EnergyPanel.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "data/DataConstant.h"
#include "data/DataManager.h"
#include "data/user/UserData.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Label.h"
#include "engine/ui/SpriteImage.h"
#include "framework/core/VTEventCenter.h"
#include "framework/localization/VTLocalizedText.h"
#include "framework/text/CommonUtil.h"
#include "framework/time/VTDateOnline.h"
#include "framework/ui/AlertWarmer.h"
#include "merge/core/save/EnergyData.h"
#include "merge/core/save/MergeData.h"

namespace lb::merge {

namespace {
constexpr float kShakeScale = 0.92f;
constexpr float kShakeSeconds = 0.05f;
constexpr float kMarkerGap = 5.0f;

// The count and the maximum, "{0}|{1}", with the divider in a lighter brown than the digits: in the counter's
// face a "1" and the divider look alike, and "100|100" would read as one long number.
std::string Styled(const std::string& count, int max) {
    return fmt::format("{}<color=#c09a72>|</color>{}", count, max);
}

// Gives an empty handle when the path or the component on it is missing, so users of the parts
// test the handle before use.
template <class T>
Handle<T> FindPart(Object& root, const char* path) {
    Object* found = root.Find(path);
    return Handle<T>(found ? found->Get<T>() : nullptr);
}
}  // namespace

EnergyData* EnergyPanel::Energy() const {
    return _merge ? &_merge->GetEnergyData() : nullptr;
}

void EnergyPanel::FindParts() {
    Object& root = GetObject();
    // Runs the lookups once, with the count label standing for the whole set. Both Init and
    // LayOutAhead call this, in either order.
    if (!_energyLabel) {
        _energyLabel = FindPart<VTText>(root, "CountLabel");
        _timerLabel = FindPart<VTText>(root, "TimerBg/TimerLabel");
        _progress = FindPart<VTImage>(root, "Progress/Fill");
        _timerBg = root.Find("TimerBg");
        _noTimerBg = root.Find("NoTimerBg");
        _icon = FindPart<VTImage>(root, "Icon");
        _plusIcon = FindPart<VTImage>(root, "AddIcon");
        _offline = root.Find("Offline");
        _offlineText = FindPart<VTText>(root, "Offline/OfflineText");
    }
}

void EnergyPanel::Init() {
    auto user = DataManager::CurrentUser();
    Init(user ? user->MergeData() : nullptr);
}

void EnergyPanel::Init(std::shared_ptr<MergeData> merge) {
    FindParts();
    _merge = std::move(merge);
    // A routine of an earlier binding ends before a new one may start.
    StopUpdateTime();
    EnergyData* energy = Energy();
    if (energy) {
        // Refills that are due are added before anything is drawn, so the first count shown
        // already includes them.
        energy->UpdateEnergy();
    }
    Reload();
    UpdateEnergyLabel();
    CheckOnlineStatus();
    // SwitchStatus comes after CheckOnlineStatus on purpose: the online check may turn the timer
    // on without looking at the count, and a full panel must end with it off.
    if (energy && energy->RealEnergy() > EnergyData::MaxEnergyCount - 1) {
        StopUpdateTime();
        SwitchStatus(false);
    } else {
        StartUpdateTime();
        SwitchStatus(true);
    }
}

void EnergyPanel::UpdatePanel() {
    UpdateDisplayCount();
    UpdateProgress(0.0f);
    CheckOnlineStatus();
    // StartUpdateTime does nothing when the timer is already running, so repeated refreshes don't
    // stack timers.
    if (EnergyData* energy = Energy(); energy && energy->RealEnergy() <= EnergyData::MaxEnergyCount - 1) {
        StartUpdateTime();
        SwitchStatus(true);
    }
}

// Adds landed energy to the target count. With 40 shown and 50 in the record, 10 over half a
// second counts 40 to 50; if 10 more is earned and lands while the label reads 45, the next
// count-up goes from 45 to 60.
void EnergyPanel::AddDisplayCount(int count, float time) {
    EnergyData* energy = Energy();
    _displayCount += count;
    // Never above what the record holds: a refresh while icons fly already counted them.
    if (energy) {
        _displayCount = std::min(_displayCount, energy->RealEnergy());
    }
    // With no time to animate, the shown count jumps along with the target, so a later count-up
    // starts from the right number.
    if (VTNumber::IsFloatEqual(time, 0.0f)) {
        _tmpDisplay = _displayCount;
    }
    UpdateProgress(time);
    // This asks the record, not the shown count, so the timer can disappear while the label is
    // still counting up.
    if (energy && energy->Energy() >= EnergyData::MaxEnergyCount) {
        StopUpdateTime();
        SwitchStatus(false);
    }
}

void EnergyPanel::Animate() {
    if (_shakeSequence.IsActive()) {
        return;
    }
    Handle<Object> self = &GetObject();
    _shakeSequence = Sequence(this)
                         .Append(ScaleTo(self, kShakeScale, kShakeSeconds))
                         .Append(ScaleTo(self, 1.0f, kShakeSeconds))
                         .Then([this] { _shakeSequence = {}; })
                         .RealTime();
}

glm::vec2 EnergyPanel::GetTargetPosition() const {
    return _icon ? _icon->GetObject().WorldPosition() : glm::vec2{0.0f};
}

// Turning the time off hides the timer at once. Turning it on only sets the flag; the timer comes
// back with the next status update.
void EnergyPanel::SetCanShowTime(bool value) {
    _canShowTime = value;
    if (!value) {
        SwitchStatus(false);
        CheckOnlineStatus();
    }
}

void EnergyPanel::SetOfflineIconActive(bool value) {
    EnergyData* energy = Energy();
    if (_offline) {
        // A request to show the marker is granted only while energy is below the maximum; a full
        // or unbound panel hides it.
        _offline->SetActive(value && energy && energy->RealEnergy() < EnergyData::MaxEnergyCount);
    }
}

void EnergyPanel::Reload() {
    if (!_offlineText || !_offline) {
        return;
    }
    if (auto* localized = dynamic_cast<VTLocalizedText*>(_offlineText.Get())) {
        // The key is set to itself and the layout rebuilt before measuring, so the marker below is
        // sized from the refreshed text.
        localized->SetLocalizedKey(localized->LocalizedKey());
        localized->RebuildLayout();
    }
    const glm::vec2 text = _offlineText->Text().PreferredSize();
    const glm::vec2 icon = _offline->Find("OfflineIcon") ? _offline->Find("OfflineIcon")->Size() : glm::vec2{0.0f};
    const float width = std::min(kMarkerMaxWidth, icon.x + text.x + kMarkerGap);
    const float height = std::max(icon.y, text.y);
    _offline->SetSizeDelta({width, height});
    // A marker taller than the base height has its y lowered by half the excess: 10 units taller
    // means 5 units less.
    float y = kMarkerY;
    if (height > kMarkerBaseHeight) {
        y = kMarkerY - (height - kMarkerBaseHeight) / 2.0f;
    }
    _offline->SetAnchoredPosition({_offline->AnchoredPosition().x, y});
}

// The language listener lives only while the panel is enabled. OnDisable must remove it with the
// same event, object and method that were added here.
void EnergyPanel::OnEnable() {
    VTButton::OnEnable();
    if (auto* events = VTEventCenter::Instance()) {
        events->AddListener(DataConstant::CustomEvent_UpdatedLanguage, this, &EnergyPanel::Reload);
    }
}

void EnergyPanel::OnDisable() {
    if (auto* events = VTEventCenter::Instance()) {
        events->RemoveListener(DataConstant::CustomEvent_UpdatedLanguage, this, &EnergyPanel::Reload);
    }
    VTButton::OnDisable();
}

void EnergyPanel::UpdateDisplayCount() {
    EnergyData* energy = Energy();
    if (!energy) {
        return;
    }
    // Both counts take the record's value, which drops any count-up position. The label and bar
    // are not written here, so callers follow with UpdateProgress(0).
    _displayCount = _tmpDisplay = energy->Energy();
    // Remembers the refill number that this count includes; RefreshPass compares against it to
    // notice points added elsewhere.
    _seenRefills = energy->Refills();
    if (_displayCount >= EnergyData::MaxEnergyCount) {
        StopUpdateTime();
        SwitchStatus(false);
    }
}

// Lays out sample texts before they are needed, covering all ten digits in both labels. Digit 7,
// for instance, gives a count of 77 and a time of 4655 seconds, which is 77 minutes and 35
// seconds.
void EnergyPanel::LayOutAhead() {
    FindParts();
    const Label* count = _energyLabel ? _energyLabel->GetObject().Get<Label>() : nullptr;
    const Label* timer = _timerLabel ? _timerLabel->GetObject().Get<Label>() : nullptr;
    for (int digit = 0; digit <= 9; ++digit) {
        if (count) {
            // The sample goes through Styled so that it carries the same colour tag and divider as
            // the text WriteLabel will set.
            AlertWarmer::LayOutNow(*count, Styled(fmt::format("{0}{0}", digit), EnergyData::MaxEnergyCount));
        }
        if (timer) {
            AlertWarmer::LayOutNow(*timer, CommonUtil::TimeFormatting(digit * 11 * 60 + digit * 5, true));
        }
    }
}

void EnergyPanel::WriteLabel(int count) {
    // The plain text is kept beside the coloured one, so EnergyText returns the count without
    // markup.
    _energyText = fmt::format("{}|{}", count, EnergyData::MaxEnergyCount);
    if (_energyLabel) {
        _energyLabel->SetTextString(Styled(std::to_string(count), EnergyData::MaxEnergyCount));
    }
}

// Draws _displayCount, at once for a time of zero or less, otherwise as a count-up from
// _tmpDisplay. Label and bar run as two tweens of equal length, but only the label's tween changes
// _tmpDisplay.
void EnergyPanel::UpdateProgress(float time) {
    if (!Energy() || !_energyLabel || !_progress) {
        return;
    }
    // A count-up still under way heads for a count that is no longer the one to show: it would write its own
    // end over this one.
    _barTween.Kill();
    _labelTween.Kill();
    const auto max = static_cast<float>(EnergyData::MaxEnergyCount);
    if (time <= 0.0f) {
        WriteLabel(_displayCount);
        _progress->Image().SetFillAmount(static_cast<float>(_displayCount) / max);
        return;
    }
    const int from = _tmpDisplay;
    const int to = _displayCount;
    // The tween reads and writes its position through this shared float. The callbacks hold it by
    // value, so it outlives this call.
    auto shown = std::make_shared<float>(static_cast<float>(from));
    _barTween = FloatTo(
                    this, [shown] { return *shown; },
                    [this, shown, max](const float& v) {
                        // The bar follows the count the label shows.
                        *shown = v;
                        if (_progress) {
                            _progress->Image().SetFillAmount(static_cast<float>(_tmpDisplay) / max);
                        }
                    },
                    static_cast<float>(to), time)
                    .RealTime();
    auto label = std::make_shared<float>(static_cast<float>(from));
    _labelTween = FloatTo(
                      this, [label] { return *label; },
                      [this, label](const float& v) {
                          *label = v;
                          _tmpDisplay = static_cast<int>(std::trunc(v));
                          WriteLabel(_tmpDisplay);
                      },
                      static_cast<float>(to), time)
                      .Ease(Ease::OutSine)
                      .Then(this,
                            [this, to, max] {
                                // The count-up ends on its target, whatever the last step truncated to.
                                _tmpDisplay = to;
                                WriteLabel(to);
                                if (_progress) {
                                    _progress->Image().SetFillAmount(static_cast<float>(to) / max);
                                }
                            })
                      .RealTime();
}

void EnergyPanel::UpdateTime() {
    EnergyData* energy = Energy();
    if (_timerLabel && energy) {
        _timerLabel->SetTextString(CommonUtil::TimeFormatting(energy->GetRemainSeconds(), true));
    }
}

void EnergyPanel::UpdateEnergyLabel() {
    UpdateDisplayCount();
    UpdateProgress(0.0f);
    UpdateTime();
}

bool EnergyPanel::IsTimeShown() const {
    return _timerBg && _timerBg->ActiveSelf();
}

bool EnergyPanel::IsOfflineShown() const {
    return _offline && _offline->ActiveSelf();
}

float EnergyPanel::ProgressValue() const {
    return _progress ? _progress->Image().FillAmount() : 0.0f;
}

const std::string& EnergyPanel::EnergyText() const {
    // The function returns a reference, so the fallback has to be a static object that is still
    // there after the return.
    static const std::string kNone;
    return _energyLabel ? _energyText : kNone;
}

// Shows exactly one of the two backgrounds where both exist. The timer needs all three conditions:
// the caller wants it, the online time has been updated and showing time is allowed.
void EnergyPanel::SwitchStatus(bool updateTime) {
    const bool show = updateTime && VTDateOnline::IsUpdated() && _canShowTime;
    if (_noTimerBg) {
        _noTimerBg->SetActive(!show);
    }
    if (_timerBg) {
        _timerBg->SetActive(show);
    }
}

void EnergyPanel::CheckOnlineStatus() {
    if (!_canShowTime) {
        // Forgetting the online state here makes the first check after time is allowed again see a
        // change and switch the timer back on if online. The offline marker keeps its state, as
        // this branch returns before reaching it.
        _isOnline = false;
        SwitchStatus(false);
        return;
    }
    const bool online = VTDateOnline::IsUpdated();
    if (online != _isOnline) {
        SwitchStatus(online);
    }
    if (!_offline) {
        return;
    }
    _isOnline = online;
    EnergyData* energy = Energy();
    _offline->SetActive(energy && energy->RealEnergy() < EnergyData::MaxEnergyCount && !online);
}

void EnergyPanel::StartUpdateTime() {
    if (_timerCoroutine.IsRunning() || !Energy()) {
        return;
    }
    // One pass runs at once, so the timer text doesn't wait a second for its first value. That
    // pass may fill the energy, which is why the maximum is tested again before the repeating
    // timer starts.
    RefreshPass();
    if (!_timerCoroutine.IsRunning() && Energy() && !Energy()->IsMaxEnergy()) {
        _timerCoroutine = GetWorld().Timers().Every(
            this, 1.0f, [this] { RefreshPass(); }, kRepeatForever, Clock::Real);
    }
}

// Resetting the handle after the stop leaves StartUpdateTime free to start a new timer.
void EnergyPanel::StopUpdateTime() {
    _timerCoroutine.Stop();
    _timerCoroutine = {};
}

void EnergyPanel::RefreshPass() {
    EnergyData* energy = Energy();
    if (!energy) {
        StopUpdateTime();
        return;
    }
    // A gain refills what is due as well (EnergyData::Gain), so points may have come in since the last pass
    // without this pass adding them.
    const bool changed = energy->UpdateEnergy() || energy->Refills() != _seenRefills;
    UpdateTime();
    CheckOnlineStatus();
    // Leaving here when nothing was added keeps a count-up alive, since UpdateProgress(0) below
    // would cut it short.
    if (!changed) {
        return;
    }
    UpdateDisplayCount();
    UpdateProgress(0.0f);
    // Comes after CheckOnlineStatus, which may have just switched the timer on, so a full panel
    // ends with it hidden.
    if (energy->IsMaxEnergy()) {
        StopUpdateTime();
        SwitchStatus(false);
    }
}

namespace {
const ComponentRegistrar<EnergyPanel> kEnergyPanel("EnergyPanel", [](ComponentFields<EnergyPanel>&) {});
}  // namespace

}  // namespace lb::merge
