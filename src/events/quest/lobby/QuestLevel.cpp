// What the treasure quest shows in the level scene: after a level of a running round, the quest's screen plays
// the result (the crowd jumps on after a win, the player falls after a loss) before the scene goes on.

#include "events/quest/TreasureQuestData.h"
#include "events/quest/lobby/QuestLobby.h"
#include "events/quest/lobby/TQMainAlert.h"
#include "puzzle/level/scene/LevelResultInterlude.h"
#include "puzzle/model/level/GameData.h"

namespace lb::quest_lobby {
namespace {

VTAlertBase* QuestResult(GameData& gameData, bool won) {
    if (gameData.LevelType() == LevelType::MagicChallenge) {
        return nullptr;
    }
    events::TreasureQuestData* quest = PlayerQuest();
    events::TreasureQuestRound* round = quest ? quest->QuestRound() : nullptr;
    // Only a result not yet shown, of the kind the level just had.
    if (!quest || !quest->IsOpenAndChallenging() || !round || round->IsSyned() || round->IsLevelFailed() == won) {
        return nullptr;
    }
    return TQMainAlert::Create(true, false);
}

const LevelResultInterlude kQuestResult("quest", &QuestResult);

}  // namespace
}  // namespace lb::quest_lobby
