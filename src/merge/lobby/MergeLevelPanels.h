#pragma once
// What the merge mode adds to the level's popups: its energy counter on the success popup's top strip.

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

namespace lb {
class GameData;
class GameSuccessAlert;
class LevelAlert;
class Object;
}  // namespace lb

namespace lb::merge {

class EnergyPanel;

// Lives under the success popup for one win: sets the counter up, counts it up when the energy icons land and
// releases the held-back display if the popup goes first.
class LevelEnergyLanding final : public Component {
  public:
    // The popup's energy counter bound for this win, or null when the popup shows no merge energy.
    static Object* AttachTo(LevelAlert& popup, GameData& gameData);

    void Bind(GameSuccessAlert& popup, EnergyPanel& panel);
    void Land(int count);
    int Pending() const { return _pending; }
    void OnDestroy() override;

  private:
    Handle<EnergyPanel> _panel;
    int _pending = 0;
};

}  // namespace lb::merge
