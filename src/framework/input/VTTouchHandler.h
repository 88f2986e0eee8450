#pragma once
// Raw touches for board-like views that do not use the interface's buttons: each frame's touches become
// began, moved, ended and cancelled calls, each with a record that keeps its finger across frames. By
// default touches over interface controls are not passed on, so a tap on a button never reaches the board.

#include <map>
#include <memory>
#include <optional>

#include <glm/vec3.hpp>

#include "engine/input/Input.h"
#include "framework/ui/VTNode.h"

namespace lb {

// One tracked finger (or the mouse pointer) and where it is in the world.
class VTTouch {
  public:
    VTTouch() = default;
    VTTouch(std::optional<lb::Touch> touch, bool isMouse) : _touch(std::move(touch)), _isMouse(isMouse) {}

    const std::optional<lb::Touch>& Touch() const { return _touch; }
    bool IsMouse() const { return _isMouse; }
    std::optional<int> FingerId() const;
    // World coordinates (z 0); the zero point without touch data.
    glm::vec3 Location() const;
    void UpdateTouch(const lb::Touch& touch) { _touch = touch; }
    bool IsSameTouch(const VTTouch* other) const;

  private:
    std::optional<lb::Touch> _touch;
    bool _isMouse = false;
};

class VTTouchHandler : public VTNode {
  public:
    // Called once per frame by the derived view's own update.
    void UpdateInput();

    bool SwallowTouch() const { return _swallowTouch; }
    void SetSwallowTouch(bool swallow) { _swallowTouch = swallow; }

    void BeginTouch(const std::shared_ptr<VTTouch>& touch);
    std::shared_ptr<VTTouch> GetTouch(const lb::Touch& touch) const;
    void EndTouch(const VTTouch* touch);
    void CancelAllTouches();
    std::size_t TrackedCount() const { return _currentTouches.size(); }

    // True tracks the touch; false ignores it for the rest of its life.
    virtual bool OnTouchBegan(VTTouch&) { return true; }
    virtual void OnTouchMoved(VTTouch&) {}
    virtual void OnTouchEnded(VTTouch&) {}
    virtual void OnTouchCancelled(VTTouch&) {}

  private:
    std::map<int, std::shared_ptr<VTTouch>> _currentTouches;
    std::shared_ptr<VTTouch> _currentMouseTouch;
    bool _swallowTouch = true;
};

}  // namespace lb
