#pragma once
// What a feature shows in the level scene between a level's result and what follows it, from its own folder:
// after a win, before the scene returns to the lobby; after a loss, before the fail popup.
//
//   // in events/quest/lobby/QuestLevel.cpp
//   const LevelResultInterlude kQuestResult("quest", [](GameData& game, bool won) -> VTAlertBase* {
//       return ... a popup to show over the level, or null
//   });
//
// The scene shows the first popup an interlude makes (in the order of their names) and goes on once it has gone;
// with none it goes on at once.

#include <vector>

#include "framework/core/Registered.h"

namespace lb {

class GameData;
class VTAlertBase;

class LevelResultInterlude {
  public:
    using Make = VTAlertBase* (*)(GameData& gameData, bool won);
    struct Entry {
        const char* name;
        Make make;
    };
    LevelResultInterlude(const char* name, Make make) : _entry(0, Entry{name, make}) {}

    static std::vector<Entry> All();

  private:
    Registered<LevelResultInterlude, int, Entry> _entry;
};

}  // namespace lb
