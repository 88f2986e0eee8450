#pragma once
// Views of the kinds that travel or hold someone: the yo-yo with the number of pieces it still wants,
// the kite that sways while it has steps to fly, and the cat house whose cat comes out with a hop. The
// pictures follow the records; the rules name the steps ("Collect", "StartMove", "Land", "Activate" ...).

#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "puzzle/play/view/elements/kinds/PictureNodes.h"

namespace lb {

class ElementYoYoNode : public ElementPictureNode {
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

  private:
    void UpdateNumber();
    void RunHop();
    void RunLand();
    void RunExit();

    std::vector<Handle<Object>> _digits;
    Handle<Object> _plate;
    bool _numberHidden = false;
    TileDirection _flightDirection = TileDirection::None;
    TweenRef _move;
};

class ElementKiteNode : public ElementPictureNode {
  public:
    void InitElementNode() override;
    void PlayClip(std::string_view clip) override;
    void OnRecycle() override;
    bool IsSwaying() const { return _sway.IsActive(); }

  private:
    TweenRef _sway;
};

class ElementCatHouseNode : public ElementPictureNode {
  public:
    void PlayClip(std::string_view clip) override;
};

}  // namespace lb
