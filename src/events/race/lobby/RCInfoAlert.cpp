/*
 * Shows the sled race's information alert, with title, message and button wording chosen by the
 * round and status handed to Create. Init binds the child widgets, starts the countdown and fills
 * in the texts. The countdown asks the current user's race for its remaining seconds, while the
 * status and round stay as they were when the alert was built. The show and dismiss overrides take
 * the time panel along with the alert's own animation.
 */
#include "events/race/lobby/RCInfoAlert.h"

#include <fmt/format.h>

#include "data/DataManager.h"
#include "data/config/DataConfig.h"
#include "data/user/UserData.h"
#include "engine/template/ComponentRegistry.h"
#include "events/EventConfigs.h"
#include "events/race/RaceChallengeData.h"
#include "events/race/lobby/RaceLobby.h"
#include "framework/localization/VTLocalizedText.h"
#include "framework/timers/TimePanel.h"
#include "framework/ui/BuildAlert.h"

namespace lb {

using events::RCStaus;

namespace {

// Null when there is no current user, so callers check the result.
events::RaceChallengeData* Race() {
    auto user = DataManager::CurrentUser();
    return user ? user->RaceChallengeData() : nullptr;
}

// Can look up Sled directly because Create turns other race types away. A missing configuration,
// race or round yields kDefaultGoal.
int RoundGoal(int roundID) {
    DataConfig* config = DataConfig::Instance();
    const events::RaceCfg* race =
        config ? config->GetEventConfigs().GetRaceCfg(static_cast<int>(events::RaceType::Sled)) : nullptr;
    const events::RaceRoundCfg* round = race ? race->GetRaceRoundCfg(roundID) : nullptr;
    return round ? round->Levels() : RCInfoAlert::kDefaultGoal;
}

}  // namespace

RCInfoAlert* RCInfoAlert::Create(events::RaceType raceType, RCStaus staus, int roundID) {
    if (raceType != events::RaceType::Sled) {
        return nullptr;
    }
    // The callback captures its arguments by reference, so it has to run before Create returns.
    // The atlases named here are the ones LoadResources loads, and the two lists belong together.
    return BuildAlert<RCInfoAlert>(kAddress, {kAtlas, TimePanel::kAtlas},
                                   [&](RCInfoAlert& alert) { alert.Init(staus, roundID); });
}

void RCInfoAlert::LoadResources() {
    LoadSpriteAtlas(kAtlas);
    LoadSpriteAtlas(TimePanel::kAtlas);
}

void RCInfoAlert::Init(RCStaus staus, int roundID) {
    VTAlertBase::Init();
    LoadWebpTexture("Bg");
    Object& self = GetObject();
    // Skipped once the title is bound, so a repeated Init reuses the widgets.
    if (!_titleText) {
        _titleText = race_lobby::Child<VTLocalizedText>(&self, "Container/TitlePlate/TitleLabel");
        _infoText = race_lobby::Child<VTLocalizedText>(&self, "Container/Info");
        _buttonText = race_lobby::Child<VTLocalizedText>(&self, "Container/PlayButton/ButtonTitle");
        _timerLabel = race_lobby::Child<TimePanel>(&self, "Container/TimePanel");
    }
    if (TimePanel* panel = _timerLabel.Get()) {
        panel->Init();
        // Set before the updates start. Race() is asked afresh on each call, so no pointer is kept
        // that a change of user could leave dangling; no race reads as 0 seconds.
        panel->OnGetRemainSeconds = [] {
            events::RaceChallengeData* race = Race();
            return race ? race->GetRemainSeconds() : 0;
        };
        panel->StartUpdateTime();
    }
    if (_titleText) {
        // Round 2 gives the key SledRace.title_2.
        _titleText->SetLocalized(fmt::format("SledRace.title_{}", roundID), LocalizedFileTag::Game);
    }
    switch (staus) {
        case RCStaus::Ready:
            if (_infoText) {
                _infoText->SetLocalizedFormat("SledRace.info_1", LocalizedFileTag::Game, RoundGoal(roundID));
            }
            if (_buttonText) {
                _buttonText->SetLocalized("Common.Play", LocalizedFileTag::Common);
            }
            break;
        case RCStaus::Lose:
            if (_infoText) {
                _infoText->SetLocalized("SledRace.info_3", LocalizedFileTag::Game);
            }
            if (_buttonText) {
                _buttonText->SetLocalized("Common.Retry", LocalizedFileTag::Common);
            }
            break;
        case RCStaus::Finished:
            if (_infoText) {
                _infoText->SetLocalized("SledRace.info_2", LocalizedFileTag::Game);
            }
            if (_buttonText) {
                _buttonText->SetLocalized("Common.Finished", LocalizedFileTag::Common);
            }
            break;
        // None, Racing and Win leave the message and button texts as they were.
        default:
            break;
    }
}

void RCInfoAlert::PlayButtonAction() {
    // Raised before the dismissal begins, so code that runs during it can already see that play
    // was chosen.
    _didClickPlay = true;
    DismissAlert();
}

void RCInfoAlert::PlayShowAnimation(AlertAnimation animation) {
    VTAlertBase::PlayShowAnimation(animation);
    if (_timerLabel) {
        _timerLabel->ShowInAlert();
    }
}

void RCInfoAlert::PlayDismissAnimation(AlertAnimation animation) {
    VTAlertBase::PlayDismissAnimation(animation);
    if (_timerLabel) {
        _timerLabel->DismissInAlert(0.7f);
    }
}

namespace {
const ComponentRegistrar<RCInfoAlert> kRCInfoAlert("RCInfoAlert", [](ComponentFields<RCInfoAlert>& f) {
    f.Operation("CloseButtonAction", &RCInfoAlert::CloseButtonAction)
        .Operation("PlayButtonAction", &RCInfoAlert::PlayButtonAction);
});
}  // namespace

}  // namespace lb
