#pragma once
// A side panel of the level's HUD: scaled with the screen, slid in and out from its edge, and switched
// off as a whole while input is locked.

#include "framework/ui/VTNode.h"

namespace lb {

class LevelPanel : public VTNode {
  public:
    static constexpr float kSlideSeconds = 0.3f;

    void SetUIPanelScale(float scale);
    float UIPanelScale() const { return _scale; }
    // Slides the panel to its resting place, or out past its screen edge.
    void ShowUI(bool animated);
    void HiddenUI(bool animated);
    bool IsShown() const { return _shown; }
    // Controls under the panel take taps only while it is enabled.
    virtual void SetEnabled(bool enabled);
    bool IsEnabled() const { return _enabled; }

  protected:
    // -1 for a panel on the left edge, 1 for the right.
    virtual float EdgeSign() const = 0;

  private:
    float _scale = 1.0f;
    bool _shown = true;
    bool _enabled = true;
    bool _restKnown = false;
    glm::vec2 _rest{0.0f};
};

}  // namespace lb
