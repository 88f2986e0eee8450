#pragma once
// What other features add to the level's popups from their own folders: a panel on the start, fail or success
// popup (the sticker tag, the race panel, the merge energy), made while the popup is set up for its attempt:
//
//   // in events/race/lobby/RacePanels.cpp
//   const LevelPopupPanel kRaceOnFail(LevelPopupKind::Fail, "race", [](LevelAlert& popup, GameData& game) {
//       return RaceRuns(game) ? BuildRacePanel(popup, game) : nullptr;  // an object under the popup, or null
//   });
//
// The popup keeps what a panel returns and destroys it when the popup is recycled, so a pooled popup never shows
// an earlier attempt's panel. Panels are made in the order of their names, after the popup's own content and
// before it fits the screen.

#include <vector>

#include "framework/core/Registered.h"

namespace lb {

class GameData;
class LevelAlert;
class Object;
class VTAlertBase;
class World;

enum class LevelPopupKind { Start, Fail, Success };

class LevelPopupPanel {
  public:
    using Attach = Object* (*)(LevelAlert& popup, GameData& gameData);
    struct Entry {
        const char* name;
        Attach attach;
    };
    LevelPopupPanel(LevelPopupKind kind, const char* name, Attach attach) : _entry(kind, Entry{name, attach}) {}

    // The panels of a kind of popup, in the order of their names.
    static std::vector<Entry> For(LevelPopupKind kind);

  private:
    Registered<LevelPopupPanel, LevelPopupKind, Entry> _entry;
};

// A feature's popup between a won level and its result popup (the piggy bank swallowing the level's coins):
// made once per win, null when the feature has nothing to show; the result popup opens when it has gone.
enum class LevelWinStep { PiggyBank = 1 };

class LevelWinInterlude {
  public:
    using Make = VTAlertBase* (*)(World& world, GameData& gameData);
    LevelWinInterlude(LevelWinStep step, Make make) : _entry(step, make) {}

    // The popups of a win, in the steps' order; empty when no feature has one for it.
    static std::vector<VTAlertBase*> For(World& world, GameData& gameData);

  private:
    Registered<LevelWinInterlude, LevelWinStep, Make> _entry;
};

// The collect event's bar on a warning bubble, shown in place of the items' icon when this level's items alone
// would complete the event's next rank: built under `parent`, already filling up; null when it cannot be built.
class RetentionCollectBar {
  public:
    using Make = Object* (*)(Object& parent);
    explicit RetentionCollectBar(Make make, Registration kind = Registration::Only) : _entry(0, make, kind) {}

    // Null while no event registers one.
    static Make Maker();

  private:
    Registered<RetentionCollectBar, int, Make> _entry;
};

}  // namespace lb
