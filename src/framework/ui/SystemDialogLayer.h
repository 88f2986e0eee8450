#pragma once
// The desktop build's host for system dialogs: each dialog is the kit's popup on a canvas of its own above
// everything else, with one pill button per answer named after its title (so that the driver can tap it). It
// runs on real time, so it answers while the game is paused. Messages stand for a moment and go.

#include <deque>
#include <memory>
#include <string>

#include <glm/vec4.hpp>

#include "engine/core/Handle.h"
#include "framework/ui/VTSystemAlert.h"

namespace lb {

class Object;
class World;

class SystemDialogLayer final : public SystemDialogHost {
  public:
    static constexpr const char* kAddress = "Alert/SystemDialog.prefab";
    static constexpr const char* kButtonAddress = "Alert/Kit/AlertButton.prefab";
    static constexpr const char* kCanvasName = "SystemDialogCanvas";
    static constexpr float kButtonSpacing = 410.0f;
    static constexpr float kMessageSeconds = 2.0f;
    static constexpr int kCanvasOrder = 1000;
    static constexpr const char* kDismissSprite = "Kit-Button-Red";
    static constexpr glm::vec4 kDismissEdge{0xb0 / 255.0f, 0x1f / 255.0f, 0x28 / 255.0f, 1.0f};

    explicit SystemDialogLayer(World& world) : _world(world) {}
    ~SystemDialogLayer() override;

    void ShowAlert(std::shared_ptr<VTSystemAlert> alert) override;
    void ShowMessage(const std::string& message) override;
    // The dialog on screen, if any; later ones wait for it.
    const std::shared_ptr<VTSystemAlert>& Current() const { return _current; }
    // The answer of the dialog on screen; it closes, and the next waiting one opens.
    void Answer(int buttonIndex);

  private:
    Object& Canvas();
    void Open();

    World& _world;
    std::shared_ptr<VTSystemAlert> _current;
    std::deque<std::shared_ptr<VTSystemAlert>> _waiting;
    Handle<Object> _view;
};

}  // namespace lb
