#pragma once
// A short text toast that grows out of a point, stays a moment and fades; kept on the screen.

#include <functional>
#include <limits>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"
#include "framework/localization/VTLocalizedText.h"
#include "framework/ui/VTNode.h"

namespace lb::merge {

class MergeTip : public VTNode {
  public:
    static constexpr const char* kTemplate = "Merge/GameUI/MergeTip.prefab";
    static constexpr float kLiftTiles = 0.67f;
    static constexpr float kDrop = 0.268f;

    virtual void Reload(std::string_view localizedKey);
    void SetScale(float scale) override;
    void ShowAction(glm::vec2 worldPosition, std::function<void()> onCompleted);
    void Kill();
    void SetStayDuration(float seconds) { _stayDuration = seconds; }
    // A tip that would rise above this world height (the top of the board, under the HUD's corners) shows
    // below its point instead, dropping out of it.
    void SetCeiling(float worldY) { _ceiling = worldY; }
    bool IsBelow() const { return _below; }
    bool IsShowing() const { return _showSequence.IsActive(); }
    VTLocalizedText* Label() const { return _tipLabel.Get(); }
    // The widest the bubble grows for a long line, in its own units.
    static constexpr float kMaxWidth = 760.0f;

  private:
    // The bubble keeps its template's width for a line that fits and grows with a longer one.
    void FitToLine();

    Handle<VTLocalizedText> _tipLabel;
    TweenRef _showSequence;
    float _scale = 1.0f;
    float _stayDuration = 0.2f;
    float _ceiling = std::numeric_limits<float>::infinity();
    bool _below = false;
    glm::vec2 _restSize{0.0f};       // the bubble's template size
    glm::vec2 _restLabelSize{0.0f};  // the line's box in the template
};

}  // namespace lb::merge
