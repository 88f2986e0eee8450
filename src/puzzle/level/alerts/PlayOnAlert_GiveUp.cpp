// Giving up a level from the continue popup: each tap of the close button shows the next warning bubble, and
// only when no bubble is left to show does the level end.

#include <algorithm>

#include "data/DataManager.h"
#include "data/user/UserData.h"
#include "events/challenges/rainbow/SuperRainbowData.h"
#include "events/quest/TreasureQuestData.h"
#include "events/race/RaceChallengeData.h"
#include "puzzle/level/alerts/PlayOnAlert.h"
#include "puzzle/level/alerts/RetentionBubble.h"
#include "puzzle/model/level/GameData.h"

namespace lb {
namespace {

struct RunningEvents {
    bool quest = false;
    bool rainbow = false;
    bool race = false;
};

RunningEvents Running(const GameData* gameData) {
    RunningEvents running;
    auto user = DataManager::Instance() ? DataManager::CurrentUser() : nullptr;
    if (!user) {
        return running;
    }
    events::TreasureQuestData* quest = user->TreasureQuestData();
    running.quest = quest && quest->IsOpenAndChallenging();
    events::SuperRainbowData* rainbow = user->SuperRainbowData();
    running.rainbow = rainbow && rainbow->IsActive() && gameData && gameData->IsSuperRainbowActivated;
    events::RaceChallengeData* race = user->RaceChallengeData();
    running.race = race && race->IsInRaceRound();
    return running;
}

// The second bubble shows what the first left out: after a one-shot entry the rounds, else what came after
// the first two.
void KeepForSecondBubble(std::vector<RentionType>& types) {
    if (std::find(types.begin(), types.end(), RentionType::OneShot) != types.end()) {
        std::erase_if(types, [](RentionType t) {
            return t == RentionType::OneShot || t == RentionType::Collection || t == RentionType::SuperRainbow;
        });
    } else if (types.size() <= RetentionBubble::kShownEntries) {
        types.clear();
    } else {
        types.erase(types.begin(), types.begin() + RetentionBubble::kShownEntries);
    }
}

}  // namespace

RetentionBubble* PlayOnAlert::FirstRetention() const {
    return _firstRetention.Get();
}

RetentionBubble* PlayOnAlert::SecondRetention() const {
    return _secondRetention.Get();
}

void PlayOnAlert::CloseButtonAction() {
    if (VideoPlaying() || !IsEnabled()) {
        return;
    }
    if (!ShowNextRetention()) {
        GiveUp();
    }
}

void PlayOnAlert::GiveUp() {
    if (TakeChoice()) {
        OnPlayOnAlertDidGiveUp.Raise();
        DismissAlert();
    }
}

bool PlayOnAlert::ShowNextRetention() {
    if (_isFirstTry) {
        return ShowNextFirstTryRetention();
    }
    if (!_gameData || _gameData->LevelType() == LevelType::MagicChallenge || !Container()) {
        return false;  // a challenge level warns of its own lives in the challenge's popups
    }
    if (_secondRetention) {
        return false;
    }
    if (!_firstRetention) {
        const RunningEvents running = Running(_gameData.get());
        _rentionTypes.clear();
        if (_gameData->LevelType() == LevelType::OneShot) {
            _rentionTypes.push_back(RentionType::OneShot);
        }
        if (running.quest) {
            _rentionTypes.push_back(RentionType::TreasureQuest);
        }
        if (running.rainbow) {
            _rentionTypes.push_back(RentionType::SuperRainbow);
        }
        if (running.race) {
            _rentionTypes.push_back(RentionType::RaceChallenge);
        }
    }
    if (_rentionTypes.empty()) {
        return false;
    }
    RetentionBubble* bubble = RetentionBubble::Create(_rentionTypes, nullptr, false, &Container()->GetObject());
    if (!bubble) {
        return false;
    }
    if (RetentionBubble* first = _firstRetention.Get()) {
        first->DismissBubble();
        _secondRetention = Handle<RetentionBubble>(bubble);
    } else {
        _firstRetention = Handle<RetentionBubble>(bubble);
    }
    ShowRetention(bubble);
    KeepForSecondBubble(_rentionTypes);
    return true;
}

bool PlayOnAlert::ShowNextFirstTryRetention() {
    if (_secondRetention || !Container()) {
        return false;
    }
    const RunningEvents running = Running(_gameData.get());
    _rentionTypes.clear();
    if (!_firstRetention) {
        auto user = DataManager::Instance() ? DataManager::CurrentUser() : nullptr;
        _rentionTypes = {RentionType::BrokenRoom, RentionType::Coin};
        if (user && user->IsMergeUnlocked()) {
            _rentionTypes.push_back(RentionType::MergeEnergy);
        }
        if (running.rainbow) {
            _rentionTypes.push_back(RentionType::SuperRainbow);
        }
    } else {
        if (running.quest) {
            _rentionTypes.push_back(RentionType::TreasureQuest);
        }
        if (running.race) {
            _rentionTypes.push_back(RentionType::RaceChallenge);
        }
        if (_rentionTypes.empty()) {
            return false;
        }
    }
    RetentionBubble* bubble =
        FirstTryRetentionBubble::Create(_rentionTypes, nullptr, _gameData, &Container()->GetObject());
    _rentionTypes.clear();
    if (!bubble) {
        return false;
    }
    // The second stays over the first.
    (_firstRetention ? _secondRetention : _firstRetention) = Handle<RetentionBubble>(bubble);
    ShowRetention(bubble);
    return true;
}

void PlayOnAlert::ShowRetention(RetentionBubble* bubble) {
    bubble->GetObject().SetLocalPosition2D({kBubbleX, kBubbleY});
    bubble->ShowBubble();
}

void PlayOnAlert::HideRetentions() {
    for (RetentionBubble* bubble : {_firstRetention.Get(), _secondRetention.Get()}) {
        if (bubble) {
            bubble->SetActive(false);
        }
    }
}

}  // namespace lb
