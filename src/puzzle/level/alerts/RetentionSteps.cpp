/*
 * Decides what each tap on quit shows before the level is really given up. ShowNext answers true
 * when it put up a bubble, which uses up the tap, and false when the caller may go on and quit.
 * Two handles remember how far the player has come: ordinary and first-try levels get at most two
 * bubbles, while a magic challenge gets a single life-loss warning. Reset destroys the bubbles and
 * starts the sequence over.
 */
#include "puzzle/level/alerts/RetentionSteps.h"

#include <algorithm>

#include "data/DataManager.h"
#include "data/user/UserData.h"
#include "engine/template/TemplateLoader.h"
#include "events/challenges/magic/MagicChallengeData.h"
#include "events/challenges/rainbow/SuperRainbowData.h"
#include "events/collect/CollectEventData.h"
#include "events/quest/TreasureQuestData.h"
#include "events/race/RaceChallengeData.h"
#include "puzzle/level/alerts/OneShotRetentionBubble.h"
#include "puzzle/level/alerts/RetentionBubble.h"
#include "puzzle/model/level/GameData.h"

namespace lb {
namespace {

struct RunningEvents {
    bool quest = false;
    bool rainbow = false;
    bool race = false;
};

// Without a user nothing counts as running. The super rainbow must be active for the user and also
// switched on in this level, so an active event alone does not add its entry.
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
    // For example, one-shot, quest, items and race become quest and race. The types are erased by
    // kind here, not by position, so the rule of the first two entries does not apply.
    if (std::find(types.begin(), types.end(), RentionType::OneShot) != types.end()) {
        std::erase_if(types, [](RentionType t) {
            return t == RentionType::OneShot || t == RentionType::Collection || t == RentionType::SuperRainbow;
        });
    } else if (types.size() <= RetentionBubble::kShownEntries) {
        // Two entries or fewer were all shown already, and the emptied list makes the next
        // ShowNext answer false. The size test also keeps the erase below inside the list: quest,
        // rainbow and items leave just items.
        types.clear();
    } else {
        types.erase(types.begin(), types.begin() + RetentionBubble::kShownEntries);
    }
}

}  // namespace

// Warns once until Reset. Every failure answers false, so a missing template or missing challenge
// data lets the quit go through instead of blocking it.
bool RetentionSteps::ShowLifeLoss(Object* parent, glm::vec2 position) {
    if (_warnedLifeLoss || !TemplateLoader::HasInstance()) {
        return false;
    }
    auto user = DataManager::Instance() ? DataManager::CurrentUser() : nullptr;
    events::MagicChallengeData* magic = user ? user->MagicChallengeData() : nullptr;
    if (!magic) {
        return false;
    }
    Object* built = TemplateLoader::Instance().Instantiate(LifeLossBubble::kAddress, parent->GetWorld(), parent);
    auto* bubble = built ? built->Get<LifeLossBubble>() : nullptr;
    if (!bubble) {
        if (built) {
            built->Destroy();
        }
        return false;
    }
    // Set only after the bubble exists, so a failed build does not count as a warning given.
    _warnedLifeLoss = true;
    bubble->SetPosition2D(position);
    bubble->Show(magic->CurrentLife());
    _lifeBubble = Handle<LifeLossBubble>(bubble);
    return true;
}

// A collection with a count of zero is treated like none at all, so no entry claims a loss of
// nothing.
bool RetentionSteps::HoldsItems() const {
    return _collection && _collection->GetCollectionCount(_collection->CollectionType) > 0;
}

// Clears the collection and the life-loss flag along with the bubbles, so the collection has to be
// set again for the next level.
void RetentionSteps::Reset() {
    _rentionTypes.clear();
    _collection.reset();
    _warnedLifeLoss = false;
    if (LifeLossBubble* life = _lifeBubble.Get()) {
        life->GetObject().Destroy();
    }
    _lifeBubble = {};
    for (Handle<RetentionBubble>* bubble : {&_first, &_second}) {
        if (RetentionBubble* b = bubble->Get()) {
            b->GetObject().Destroy();
        }
        *bubble = {};
    }
}

// The cases are tested in order: first try, then magic challenge, then the general bubbles. A true
// answer means that something new is on screen.
bool RetentionSteps::ShowNext(const std::shared_ptr<GameData>& gameData, bool firstTry, Object* parent,
                              glm::vec2 position) {
    if (!parent) {
        return false;
    }
    if (firstTry) {
        return ShowNextFirstTry(gameData, parent, position);
    }
    if (gameData && gameData->LevelType() == LevelType::MagicChallenge) {
        return ShowLifeLoss(parent, position);
    }
    if (!gameData || _second) {
        return false;
    }
    // The list is gathered only while there is no first bubble; the second tap works with what
    // KeepForSecondBubble left. With all four events on an ordinary level, the first bubble shows
    // quest and rainbow and the second shows items and race. The push order therefore decides what
    // is seen first.
    if (!_first) {
        const RunningEvents running = Running(gameData.get());
        _rentionTypes.clear();
        if (gameData->LevelType() == LevelType::OneShot) {
            _rentionTypes.push_back(RentionType::OneShot);
        }
        if (running.quest) {
            _rentionTypes.push_back(RentionType::TreasureQuest);
        }
        if (running.rainbow) {
            _rentionTypes.push_back(RentionType::SuperRainbow);
        }
        if (HoldsItems()) {
            _rentionTypes.push_back(RentionType::Collection);
        }
        if (running.race) {
            _rentionTypes.push_back(RentionType::RaceChallenge);
        }
    }
    if (_rentionTypes.empty()) {
        return false;
    }
    // Items that alone would complete the event's rank: the bubble shows the bar full.
    bool full = false;
    // This can also hold for the second bubble, when items are all that is left after trimming. A
    // Collection entry is added only if HoldsItems found a collection, which is why _collection is
    // read without a test.
    if (_rentionTypes.size() == 1 && _rentionTypes.front() == RentionType::Collection) {
        auto user = DataManager::Instance() ? DataManager::CurrentUser() : nullptr;
        events::CollectEventData* record = user ? user->CollectEventData() : nullptr;
        full = record && _collection->IsFullCollected(*record);
    }
    // One-shot levels use their own bubble for both showings, and that one is not told about a
    // full collection.
    RetentionBubble* bubble = gameData->LevelType() == LevelType::OneShot
                                  ? static_cast<RetentionBubble*>(
                                        OneShotRetentionBubble::Create(_rentionTypes, Collection(), gameData, parent))
                                  : RetentionBubble::Create(_rentionTypes, Collection(), full, parent);
    if (!bubble) {
        return false;
    }
    // The second bubble takes the place of the first, which shrinks away but stays in its handle
    // until Reset.
    if (RetentionBubble* first = _first.Get()) {
        first->DismissBubble();
        _second = Handle<RetentionBubble>(bubble);
    } else {
        _first = Handle<RetentionBubble>(bubble);
    }
    Show(bubble, position);
    // Trimming comes after the bubble was built from the untrimmed list. When building fails, the
    // return above leaves the list as it was.
    KeepForSecondBubble(_rentionTypes);
    return true;
}

// Builds its list anew on each tap, so nothing is carried over. The first bubble always has tulips
// and coins, then adds energy, rainbow and items as they apply; the second has only the quest and
// race rounds. With neither running, the second tap answers false and quits.
bool RetentionSteps::ShowNextFirstTry(const std::shared_ptr<GameData>& gameData, Object* parent, glm::vec2 position) {
    if (_second) {
        return false;
    }
    const RunningEvents running = Running(gameData.get());
    _rentionTypes.clear();
    if (!_first) {
        auto user = DataManager::Instance() ? DataManager::CurrentUser() : nullptr;
        _rentionTypes = {RentionType::BrokenRoom, RentionType::Coin};
        if (user && user->IsMergeUnlocked()) {
            _rentionTypes.push_back(RentionType::MergeEnergy);
        }
        if (running.rainbow) {
            _rentionTypes.push_back(RentionType::SuperRainbow);
        }
        if (HoldsItems()) {
            _rentionTypes.push_back(RentionType::Collection);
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
    RetentionBubble* bubble = FirstTryRetentionBubble::Create(_rentionTypes, Collection(), gameData, parent);
    _rentionTypes.clear();
    if (!bubble) {
        return false;
    }
    // The second stays over the first.
    (_first ? _second : _first) = Handle<RetentionBubble>(bubble);
    Show(bubble, position);
    return true;
}

void RetentionSteps::Show(RetentionBubble* bubble, glm::vec2 position) {
    bubble->GetObject().SetLocalPosition2D(position);
    bubble->ShowBubble();
}

// Only switches the bubbles off. The handles and the life-loss flag stay, so a later ShowNext goes
// on from the step reached instead of starting again.
void RetentionSteps::Hide() {
    for (RetentionBubble* bubble : {_first.Get(), _second.Get()}) {
        if (bubble) {
            bubble->SetActive(false);
        }
    }
    if (LifeLossBubble* life = _lifeBubble.Get()) {
        life->SetActive(false);
    }
}

}  // namespace lb
