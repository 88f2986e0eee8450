#pragma once
// Views of the kinds that travel or hold someone: the yo-yo with the number of pieces it still wants,
// the kite that sways while it has steps to fly, and the cat house whose cat comes out with a hop. The
// pictures follow the records; the rules name the steps ("Collect", "StartMove", "Land", "Activate" ...).

#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "puzzle/play/view/elements/kinds/AnimatedNodes.h"

namespace lb {

class ElementYoYoNode : public ElementAnimatedNode {
  public:
    // The hop before a flight, as the rules wait for it.
    static constexpr float kMovePrepareSeconds = 0.5f;
    // How far the yo-yo flies off the board on its last leg, in board units.
    static constexpr float kExitDistance = 8.0f;

    void InitElementNode() override;
    void PlayClip(std::string_view clip) override;
    void OnRecycle() override;
    // The number shown; -1 while hidden.
    int ShownNumber() const;
    // The skin of a yo-yo of `color` flying `direction`: "{Colour}_{way}".
    static std::string SkinName(ElementColor color, TileDirection direction);
    static int DirectionIndex(TileDirection direction);

  protected:
    void Idle() override;

  private:
    void UpdateSkin();
    void UpdateNumber();
    void RunHop();
    void RunLand();
    void RunExit();

    std::vector<Handle<Object>> _digits;
    Handle<Object> _plate;
    bool _numberHidden = false;
    // A collected piece has landed since the yo-yo last landed.
    bool _collecting = false;
    TileDirection _flightDirection = TileDirection::None;
    TweenRef _move;
};

// The kite and the clouds: each hit tugs them ("Activate", the first since they rested bigger) and they
// wait eagerly until their steps are travelled ("Reset"); clouds that meet and count settle down together
// before they go ("Collect").
class ElementTravellerNode : public ElementAnimatedNode {
  public:
    void InitElementNode() override;
    void PlayClip(std::string_view clip) override;
    bool IsActivated() const { return _activated; }
    void Activate();
    void ResetAnimation();
    void UpdateCollectSprite() { ResetAnimation(); }

  protected:
    void Idle() override;

  private:
    bool _activated = false;
};

class ElementKiteNode : public ElementTravellerNode {};
class ElementCloudsNode : public ElementTravellerNode {};

}  // namespace lb
