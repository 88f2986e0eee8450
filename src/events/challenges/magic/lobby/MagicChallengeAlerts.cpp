/*
 * Builds the challenge's popups, its lobby button and its panel of lives, and gives access to the
 * current user's challenge record. The Create methods pass an address, the atlases and an Init
 * callback to the shared builders. Timers do not store a remaining time: they ask back through
 * OnGetRemainSeconds, which reads the record. The lives panel decides in Init() whether a refill
 * is being waited for, and OnTimerDidFinished() takes it out of that state.
 */
#include "events/challenges/magic/lobby/MagicChallengeAlerts.h"

#include <fmt/format.h>

#include "data/DataManager.h"
#include "data/user/UserData.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/template/ComponentRegistry.h"
#include "events/challenges/magic/MagicChallengeData.h"
#include "framework/timers/TimePanel.h"
#include "framework/timers/TimerLabel.h"
#include "framework/ui/BuildAlert.h"
#include "framework/ui/VTRawImageWebp.h"

namespace lb {
namespace {

using events::MagicChallengeCfg;

constexpr const char* kPicture = "Webp/MagicChallenge/Banner.bytes";
constexpr float kBoxPathRise = 200.0f;

// Sets the same banner on the start and end popups. A missing container, node or component leaves
// the popup without a picture and is no error.
void LoadPicture(VTAlertBase& alert) {
    VTNode* container = alert.Container();
    Object* bg = container ? container->GetObject().Find("Bg") : nullptr;
    if (auto* picture = bg ? bg->Get<VTRawImageWebp>() : nullptr) {
        picture->ReloadWebpTexture(kPicture);
    }
}

}  // namespace

// Null when there is no data manager or no current user, so callers have to check. The caller does
// not own the record.
events::MagicChallengeData* MagicChallengeRecord() {
    auto user = DataManager::Instance() ? DataManager::CurrentUser() : nullptr;
    return user ? user->MagicChallengeData() : nullptr;
}

// The start popup.

MCStartAlert* MCStartAlert::Create(World& world) {
    return BuildAlert<MCStartAlert>(world, kAddress, {kAtlas, kCommonAtlas}, [](MCStartAlert& alert) { alert.Init(); });
}

void MCStartAlert::Init() {
    VTAlertBase::Init();
    LoadPicture(*this);
    // The panel is bound once, but its clock is started at each Init(), so a popup shown again
    // counts on. The callback captures nothing: GetRemainSeconds() is static and looks the record
    // up at every call.
    if (!_timePanel && Container()) {
        if (Object* panel = Container()->GetObject().Find("TimePanel")) {
            if (auto* time = panel->Get<TimePanel>()) {
                time->Init();
                time->OnGetRemainSeconds = [] { return GetRemainSeconds(); };
                _timePanel = Handle<TimePanel>(time);
            }
        }
    }
    if (TimePanel* time = _timePanel.Get()) {
        time->StartUpdateTime();
    }
}

int MCStartAlert::GetRemainSeconds() {
    events::MagicChallengeData* magic = MagicChallengeRecord();
    return magic ? magic->GetRemainSeconds() : 0;
}

void MCStartAlert::PlayAction() {
    if (!IsEnabled()) {
        return;
    }
    // Set before Dismiss(), so that whatever runs on dismissal can already tell that play was
    // pressed.
    _didClickPlay = true;
    Dismiss();
}

// The end popup.

MCEndAlert* MCEndAlert::Create(World& world) {
    return BuildAlert<MCEndAlert>(world, kAddress, {MCStartAlert::kAtlas}, [](MCEndAlert& alert) { alert.Init(); });
}

void MCEndAlert::Init() {
    VTAlertBase::Init();
    LoadPicture(*this);
}

// The help page.

MCHelpAlert* MCHelpAlert::Create(World& world) {
    return BuildAlert<MCHelpAlert>(world, kAddress, {MCStartAlert::kAtlas}, [](MCHelpAlert& alert) { alert.Init(); });
}

// The reward box.

MCRewardAlert* MCRewardAlert::Create(World& world, std::vector<RewardPtr> rewards, glm::vec2 position, int index) {
    // The lambda takes the arguments by reference and moves the rewards out, so it is good for a
    // single run and only before Create() returns.
    return BuildAlert<MCRewardAlert>(world, kAddress, {MCStartAlert::kAtlas, RewardNode::kAtlas},
                                     [&](MCRewardAlert& alert) { alert.Init(std::move(rewards), position, index); });
}

void MCRewardAlert::LoadResources() {
    RewardAlert::LoadResources();
    LoadSpriteAtlas(MCStartAlert::kAtlas);
}

// The base is set up first, then the box is dressed. Its position is kept in _start, from which
// GetShowPaths() derives the path; without a box, _start is left as it was.
void MCRewardAlert::Init(std::vector<RewardPtr> rewards, glm::vec2 position, int index) {
    RewardAlert::Init(std::move(rewards), position);
    if (Object* box = _skeletonGraphic.Get()) {
        _start = box->LocalPosition2D();
        if (auto* skeleton = box->GetInChildren<Skeleton>(true)) {
            skeleton->SetSkin(fmt::format("Reward_{}", SkinNumber(index)));
            skeleton->SetAnimation("Idle", true);
        }
    }
}

// Gives the path's points in order: the origin, a point 200 above the box's start, and one at the
// same height with x 0. A start of (300, -100) gives (0, 0), (300, 100) and (0, 100).
std::vector<glm::vec2> MCRewardAlert::GetShowPaths() const {
    return {{0.0f, 0.0f}, {_start.x, _start.y + kBoxPathRise}, {0.0f, _start.y + kBoxPathRise}};
}

// The lobby button.

MagicChallengeButton* MagicChallengeButton::Create(World& world) {
    return BuildFromTemplate<MagicChallengeButton>(world, nullptr, kAddress, {MCStartAlert::kAtlas},
                                                   [](MagicChallengeButton& button) { button.Init(); });
}

void MagicChallengeButton::UpdateMenuItem() {
    MainButtonBase::UpdateMenuItem();
    // The record is looked up until there is one and then kept, so a button built before the
    // user's data exists picks it up at a later update.
    if (!_magicChallengeData) {
        _magicChallengeData = MagicChallengeRecord();
    }
    ShowTimeLabel();
    HiddenTitleLabel();
}

int MagicChallengeButton::GetRemainSeconds() {
    return _magicChallengeData ? _magicChallengeData->GetRemainSeconds() : 0;
}

// The lives panel.

void MCLifePanel::Init() {
    // Init() can be repeated to refresh the panel: nodes, timer callbacks and hats are bound once,
    // the rest is worked out again. Binding the timer twice would run OnTimerDidFinished() twice.
    _magicChallengeData = MagicChallengeRecord();
    Object& self = GetObject();
    if (!_timerBg) {
        _timerBg = Handle<Object>(self.Find("TimerBg"));
    }
    if (!_didBindTimer) {
        _didBindTimer = true;
        if (Object* child = self.Find("TimerLabel")) {
            if (auto* label = child->Get<TimerLabel>()) {
                label->OnGetRemainSeconds = [this] { return GetRemainSeconds(); };
                label->OnTimerDidFinished.Add(this, &MCLifePanel::OnTimerDidFinished);
                _timerLabel = Handle<TimerLabel>(label);
            }
        }
    }
    // The timer shows only when no life is left and a refill is still due. A player with one life
    // sees no clock even if the record reports seconds remaining.
    const bool waiting = _magicChallengeData && _magicChallengeData->GetLifeRefillSeconds() > 0 &&
                         _magicChallengeData->CurrentLife() < 1;
    SetEnabled(waiting);
    if (_timerBg) {
        _timerBg->SetActive(waiting);
    }
    if (TimerLabel* label = _timerLabel.Get()) {
        label->GetObject().SetActive(waiting);
        if (waiting) {
            label->StartUpdateTime(true);
        } else {
            label->StopUpdateTime();
        }
    }
    if (_hats.empty()) {
        for (int i = 1; i <= MagicChallengeCfg::MaxLifeCount; ++i) {
            Object* hat = self.Find(fmt::format("MCLife_{}", i));
            // Missing hats are stored as empty handles, so that index i keeps standing for life i
            // + 1 in UpdateHats().
            _hats.emplace_back(hat ? hat->Get<Skeleton>() : nullptr);
        }
    }
    UpdateHats();
}

// Lives held get Idle_1 and lost ones Idle_2: with 2 lives, hats 1 and 2 play Idle_1 and hat 3
// plays Idle_2, since 2 < 3. No record counts as no lives.
void MCLifePanel::UpdateHats() {
    const int lives = _magicChallengeData ? _magicChallengeData->CurrentLife() : 0;
    for (std::size_t i = 0; i < _hats.size(); ++i) {
        if (Skeleton* hat = _hats[i].Get()) {
            hat->SetAnimation(lives < static_cast<int>(i) + 1 ? "Idle_2" : "Idle_1", false);
        }
    }
}

int MCLifePanel::GetRemainSeconds() {
    return _magicChallengeData ? _magicChallengeData->GetLifeRefillSeconds() : 0;
}

void MCLifePanel::OnTimerDidFinished() {
    if (_magicChallengeData) {
        // The record must take in the refill before the hats are drawn, or they would still show
        // the old count.
        _magicChallengeData->UpdateLives();
    }
    UpdateHats();
    if (_timerBg) {
        _timerBg->SetActive(false);
    }
    if (TimerLabel* label = _timerLabel.Get()) {
        label->StopUpdateTime();
        label->GetObject().SetActive(false);
    }
    SetEnabled(false);
}

// Reads the background's own active flag, so it can be true while a parent is hidden.
bool MCLifePanel::IsTimerShown() const {
    return _timerBg && _timerBg->ActiveSelf();
}

namespace {

const ComponentRegistrar<MCStartAlert> kMCStartAlert("MCStartAlert", [](ComponentFields<MCStartAlert>& f) {
    f.Operation("PlayAction", &MCStartAlert::PlayAction)
        .Operation("CloseButtonAction", &MCStartAlert::CloseButtonAction);
});
const ComponentRegistrar<MCEndAlert> kMCEndAlert("MCEndAlert", [](ComponentFields<MCEndAlert>& f) {
    f.Operation("CloseButtonAction", &MCEndAlert::CloseButtonAction);
});
// Registers a field and no operation: the curve's value is supplied from outside this code.
const ComponentRegistrar<MCHelpAlert> kMCHelpAlert("MCHelpAlert", [](ComponentFields<MCHelpAlert>& f) {
    f.Field("ScaleCurve", &MCHelpAlert::ScaleCurve);
});
const ComponentRegistrar<MCRewardAlert> kMCRewardAlert("MCRewardAlert");
const ComponentRegistrar<MagicChallengeButton> kMagicChallengeButton("MagicChallengeButton");
const ComponentRegistrar<MCLifePanel> kMCLifePanel("MCLifePanel");

}  // namespace
}  // namespace lb
