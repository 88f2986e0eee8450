/*
 * Keeps the lobby button in step with the player's quest record: the record's state decides
 * whether the reminder shows and whether the time label counts or carries its finished text.
 * Reload alone stores the status, and it is reached from the menu refresh, from the end of the
 * timer and from a status change noticed while the seconds are read. Without a quest record Reload
 * changes nothing and the remaining time is 0.
 */
#include "events/quest/lobby/TreasureQuestButton.h"

#include "engine/template/ComponentRegistry.h"
#include "events/quest/TreasureQuestData.h"
#include "events/quest/lobby/QuestLobby.h"
#include "framework/localization/VTLocalizedText.h"
#include "framework/ui/BuildAlert.h"

namespace lb {

TreasureQuestButton* TreasureQuestButton::Create(World& world) {
    return BuildFromTemplate<TreasureQuestButton>(world, nullptr, kAddress, {},
                                                  [](TreasureQuestButton& button) { button.Init(); });
}

void TreasureQuestButton::UpdateMenuItem() {
    MainButtonBase::UpdateMenuItem();
    ShowTimeLabel();
    HiddenTitleLabel();
    Reload();
}

// The order of the tests decides: a running challenge wins over a cool time, and expiry is asked
// only when neither holds. Start is therefore what remains.
TQButtonStatus TreasureQuestButton::StatusNow() const {
    events::TreasureQuestData* quest = quest_lobby::PlayerQuest();
    if (!quest) {
        return TQButtonStatus::None;
    }
    if (quest->IsOpenAndChallenging()) {
        return TQButtonStatus::Challenging;
    }
    if (quest->IsOpenAndInCoolTime()) {
        return TQButtonStatus::CoolTime;
    }
    return quest->IsExpired() ? TQButtonStatus::Finished : TQButtonStatus::Start;
}

void TreasureQuestButton::Reload() {
    events::TreasureQuestData* quest = quest_lobby::PlayerQuest();
    if (!quest) {
        return;
    }
    // Runs before StatusNow, so the stored status reflects the record after its update.
    quest->UpdateStatus();
    _buttonStatus = StatusNow();
    switch (_buttonStatus) {
        case TQButtonStatus::Challenging:
        case TQButtonStatus::CoolTime:
            HiddenReminder();
            break;
        case TQButtonStatus::Finished:
            quest->AddDisplayNumToClose();
            ShowReminder();
            break;
        default:
            ShowReminder();
            break;
    }
    if (_buttonStatus == TQButtonStatus::Finished) {
        HiddenTimeLabel();
        if (TimerLabel* time = TimeLabel()) {
            // The label's object is switched on again after the hide, because the finished text is
            // shown in it.
            time->GetObject().SetActive(true);
            time->UpdateTimeLabel(0, true);  // its finished text
        }
    } else if (!IsCountingDown()) {
        ShowTimeLabel();
    }
}

int TreasureQuestButton::GetRemainSeconds() {
    events::TreasureQuestData* quest = quest_lobby::PlayerQuest();
    if (!quest) {
        return 0;
    }
    // None means Reload has not yet stored a status, so there is nothing to compare. Otherwise a
    // poll that finds another status refreshes the button at once.
    if (_buttonStatus != TQButtonStatus::None && StatusNow() != _buttonStatus) {
        Reload();
    }
    return quest->GetRemainSeconds();
}

void TreasureQuestButton::TimerDidFinished() {
    MainButtonBase::TimerDidFinished();
    Reload();
}

namespace {
const ComponentRegistrar<TreasureQuestButton> kTreasureQuestButton("TreasureQuestButton",
                                                                   [](ComponentFields<TreasureQuestButton>& f) {
                                                                       f.Field("titleKey",
                                                                               &TreasureQuestButton::SetTitleKey);
                                                                   });
}  // namespace

}  // namespace lb
