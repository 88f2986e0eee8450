/*
 * Builds the lobby's play buttons from their templates and keeps the level text and the
 * double-reward count-down current. Creation picks a template address and hands the level to Init,
 * which fills the label and shows the tip if a double period is running. From then on, while the
 * button is enabled, events for the double reward and the language drive the same two virtual
 * methods. The tip counts on its own timer and reports its end through an event, on which the
 * button hides it.
 */
#include "lobby/PlayButtons.h"

#include <algorithm>

#include "data/DataConstant.h"
#include "data/DataManager.h"
#include "data/user/UserData.h"
#include "economy/DoubleRewardData.h"
#include "engine/core/Diagnostics.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/template/TemplateLoader.h"
#include "framework/core/VTEventCenter.h"
#include "framework/localization/VTLocalizedText.h"
#include "framework/text/CommonUtil.h"
#include "framework/ui/BuildAlert.h"
#include "puzzle/model/level/LevelCfg.h"

namespace lb {
namespace {

// Init runs inside the build callback, so a button that is returned already has its level and
// text.
template <class T>
T* BuildPlayButton(World& world, const char* address, std::shared_ptr<Level> level) {
    return BuildFromTemplate<T>(world, nullptr, address, {}, [&](T& button) { button.Init(std::move(level)); });
}

std::shared_ptr<DoubleRewardData> CurrentDoubleReward() {
    auto user = DataManager::CurrentUser();
    return user ? user->DoubleRewardData() : nullptr;
}

}  // namespace

DoubleRewardTip* DoubleRewardTip::Create(World& world) {
    DoubleRewardTip* tip = BuildFromTemplate<DoubleRewardTip>(world, nullptr, kAddress);
    if (tip) {
        tip->Init();
    }
    return tip;
}

// Can be called again without harm: a label or record already found is kept.
void DoubleRewardTip::Init() {
    if (!_timerLabel) {
        if (Object* child = GetObject().Find(kTimerLabel)) {
            _timerLabel = Handle<VTText>(child->Get<VTText>());
        }
    }
    if (!_doubleRewardData) {
        _doubleRewardData = CurrentDoubleReward();
    }
}

// A missing record and an overrun period both read as zero; -3 seconds left becomes 0.
int DoubleRewardTip::GetRemainSeconds() const {
    const int seconds = _doubleRewardData ? _doubleRewardData->GetRemainSeconds() : 0;
    return std::max(seconds, 0);
}

// Does nothing without a label, so in that case no end is reported either.
void DoubleRewardTip::StartUpdateTime() {
    if (!_timerLabel) {
        return;
    }
    // A second start replaces the running timer; otherwise two would tick side by side.
    StopUpdateTime();
    // Fills the label at once instead of a second later. If the time is already up, this call also
    // raises the finished event, and the test below then keeps a timer from starting.
    Tick();
    if (GetRemainSeconds() > 0) {
        _timer = GetWorld().Timers().Every(
            this, 1.0f, [this] { Tick(); }, kRepeatForever, Clock::Real);
    }
}

void DoubleRewardTip::StopUpdateTime() {
    _timer.Stop();
    _timer = {};
}

void DoubleRewardTip::Tick() {
    // Read anew from the record on each tick rather than counted down, so a late tick does not
    // make the display drift.
    const int seconds = GetRemainSeconds();
    if (_timerLabel) {
        _timerLabel->SetTextString(CommonUtil::TimeFormatting(seconds, true));
    }
    if (seconds <= 0) {
        // Stopped before the event is raised, so a listener that starts a new count does not have
        // it stopped straight after.
        StopUpdateTime();
        OnTimerDidFinished.Raise();
    }
}

// The label must be found before the text is set. With a null level the template's own text stays
// and no tip appears.
void PlayButtonBase::Init(std::shared_ptr<Level> level) {
    if (!_levelLabel) {
        if (Object* child = GetObject().Find(kLevelLabel)) {
            _levelLabel = Handle<VTText>(child->Get<VTText>());
        }
    }
    _level = std::move(level);
    UpdateLevelLabel();
    _doubleRewardData = CurrentDoubleReward();
    if (_doubleRewardData && _doubleRewardData->IsDouble()) {
        ShowDoubleRewardTip();
    }
}

void PlayButtonBase::UpdateLevelLabel() {
    if (_levelLabel && _level) {
        _levelLabel->SetTextString(
            VTLocalizedText::GetLocalizedStringFormat("Common.Level", LocalizedFileTag::Common, _level->LevelID));
    }
}

// The treasure challenge counts rounds, in the words of its level popup's title.
void PlayButtonTC::UpdateLevelLabel() {
    if (_levelLabel && _level) {
        _levelLabel->SetTextString(VTLocalizedText::GetLocalizedStringFormat(
            "RazodavavIzevaze.levelTitle", LocalizedFileTag::Game, _level->LevelRound));
    }
}

// Each listener added here is removed in OnDisable with the same event and method, so the two
// lists must change together.
void PlayButtonBase::OnEnable() {
    VTButton::OnEnable();
    if (auto* events = VTEventCenter::Instance()) {
        events->AddListener(DataConstant::CustomEvent_UpdatedDoubleReward, this, &PlayButtonBase::ShowDoubleRewardTip);
        events->AddListener(DataConstant::CustomEvent_UpdatedLanguage, this, &PlayButtonBase::UpdateLevelLabel);
    }
    // A language chosen while the button was hidden.
    UpdateLevelLabel();
}

void PlayButtonBase::OnDisable() {
    if (auto* events = VTEventCenter::Instance()) {
        events->RemoveListener(DataConstant::CustomEvent_UpdatedDoubleReward, this,
                               &PlayButtonBase::ShowDoubleRewardTip);
        events->RemoveListener(DataConstant::CustomEvent_UpdatedLanguage, this, &PlayButtonBase::UpdateLevelLabel);
    }
    VTButton::OnDisable();
}

// Also the listener for the double-reward event, which arrives without a check that the period is
// running. An expired one is handled by the tip: its first tick finds zero and hides it again.
void PlayButtonBase::ShowDoubleRewardTip() {
    if (!_level || _level->LevelType == LevelType::MagicChallenge) {
        return;
    }
    // Built on first need and then reused; hiding it only switches it off.
    if (!_doubleRewardTip) {
        DoubleRewardTip* tip = DoubleRewardTip::Create(GetWorld());
        if (!tip) {
            return;
        }
        tip->GetObject().SetParent(&GetObject(), false);
        tip->SetPosition2D(kTipPosition);
        tip->OnTimerDidFinished.Add(this, &PlayButtonBase::OnTimerDidFinish);
        // The listener and the handle must both be set before the count starts, because the start
        // itself can report the end, and OnTimerDidFinish finds the tip through this handle.
        _doubleRewardTip = Handle<DoubleRewardTip>(tip);
    } else {
        _doubleRewardTip->SetActive(true);
    }
    _doubleRewardTip->StartUpdateTime();
}

void PlayButtonBase::OnTimerDidFinish() {
    if (_doubleRewardTip) {
        _doubleRewardTip->StopUpdateTime();
        _doubleRewardTip->SetActive(false);
    }
}

const char* PlayButtonMain::AddressFor(const Level& level) {
    // The one-shot type wins over difficulty: a hard one-shot level gets the one-shot template.
    if (level.LevelType == LevelType::OneShot) {
        return kOneShot;
    }
    switch (level.LevelDifficulty) {
        case LevelDifficulty::SuperHard:
            return kSuperHard;
        case LevelDifficulty::Hard:
            return kHard;
        case LevelDifficulty::Normal:
            break;
    }
    return kNormal;
}

PlayButtonMain* PlayButtonMain::Create(World& world, std::shared_ptr<Level> level) {
    // Chosen before the level is moved into the call below, after which it could no longer be
    // read. No level means the normal template.
    const char* address = level ? AddressFor(*level) : kNormal;
    return BuildPlayButton<PlayButtonMain>(world, address, std::move(level));
}

PlayButtonMC* PlayButtonMC::Create(World& world, std::shared_ptr<Level> level) {
    return BuildPlayButton<PlayButtonMC>(world, kAddress, std::move(level));
}

PlayButtonTC* PlayButtonTC::Create(World& world, std::shared_ptr<Level> level) {
    return BuildPlayButton<PlayButtonTC>(world, kAddress, std::move(level));
}

namespace {

template <class T>
void PlayFields(ComponentFields<T>& f) {
    // Connects the template's onClick entry to the button's SetOperation, the same way for all
    // three kinds.
    f.Field("onClick", &T::SetOperation);
}

const ComponentRegistrar<PlayButtonMain> kPlayButtonMain("PlayButtonMain", PlayFields<PlayButtonMain>);
const ComponentRegistrar<PlayButtonMC> kPlayButtonMC("PlayButtonMC", PlayFields<PlayButtonMC>);
const ComponentRegistrar<PlayButtonTC> kPlayButtonTC("PlayButtonTC", PlayFields<PlayButtonTC>);
const ComponentRegistrar<DoubleRewardTip> kDoubleRewardTip("DoubleRewardTip");

}  // namespace
}  // namespace lb
