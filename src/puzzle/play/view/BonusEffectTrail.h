#pragma once
// The trail of one end-of-level bonus move: a comet that flies from the moves counter to the piece that
// becomes a special. Its template carries three curves: the first two shape diagonal flights, the third
// the sideways sway of a straight one (it starts and ends at 0).

#include <vector>

#include <glm/vec2.hpp>

#include "engine/tween/Ease.h"
#include "framework/ui/VTNode.h"

namespace lb {

class BonusEffectTrail final : public VTNode {
  public:
    static constexpr const char* kTemplate = "Animations/BonusEffectTrail/BonusEffectTrail.prefab";
    // How far a straight trail sways sideways at the curve's value 1, in board units.
    static constexpr float kSway = 6.15f;
    static constexpr float kLingerSeconds = 0.5f;

    const std::vector<CurvePtr>& MoveCurves() const { return _moveCurves; }
    void SetMoveCurve(std::size_t index, CurvePtr curve);
    void SetMoveCurve0(CurvePtr curve) { SetMoveCurve(0, std::move(curve)); }
    void SetMoveCurve1(CurvePtr curve) { SetMoveCurve(1, std::move(curve)); }
    void SetMoveCurve2(CurvePtr curve) { SetMoveCurve(2, std::move(curve)); }

    // Flies from `start` to `end` (its parent's space) in `seconds`; `pick` (0 or 1) chooses the curve of a
    // diagonal flight. It stands exactly on `end` at the end and is gone half a second later.
    void Fly(glm::vec2 start, glm::vec2 end, float seconds, int pick);
    // Where the flight stands at progress t (0..1).
    glm::vec2 PositionAt(glm::vec2 start, glm::vec2 end, float t, int pick) const;

  private:
    std::vector<CurvePtr> _moveCurves = std::vector<CurvePtr>(3);
};

}  // namespace lb
