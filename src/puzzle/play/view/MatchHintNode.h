#pragma once
// The marker of a possible move: a chain of glowing particle strokes along the outline of the hinted
// cells, one pooled stroke between each pair of consecutive outline corners (the last back to the first).

#include <vector>

#include "engine/core/Handle.h"
#include "engine/particles/ParticleSystem.h"
#include "framework/animation/AnimationPools.h"
#include "framework/ui/VTNode.h"
#include "puzzle/model/core/TilePos.h"

namespace lb {

class MatchHint;

// One stroke: the pooled animation of kind MatchHint, whose particle effects are the children "lizi",
// "star" and "line" (any may be missing). It lies along x, one cell long.
class MatchHintAnimation final : public Component {
  public:
    static constexpr const char* kLizi = "lizi";
    static constexpr const char* kStar = "star";
    static constexpr const char* kLine = "line";

    // Looks up each particle effect not found yet.
    void Init();
    // From the start: every present effect back to time 0 and playing.
    void Reload();
    // Every present effect stops emitting; what is out lives out its time.
    void StopParticle();
    ParticleSystem* LiziParticle() const { return _liziParticle.Get(); }
    ParticleSystem* StarParticle() const { return _starParticle.Get(); }
    ParticleSystem* LineParticle() const { return _lineParticle.Get(); }

    void OnCloned(const CloneMap& map) override;

  private:
    Handle<ParticleSystem> _liziParticle;
    Handle<ParticleSystem> _starParticle;
    Handle<ParticleSystem> _lineParticle;
};

class MatchHintNode final : public VTNode {
  public:
    static constexpr const char* kObjectName = "MatchHintNode";
    static constexpr float kDismissSeconds = 0.5f;

    // A new object "MatchHintNode" under `parent`, built from the hint. Its own coordinates have their
    // origin at the middle of the hint's outline; the caller places it there.
    static MatchHintNode& Create(MatchHint* matchHint, Object* parent);

    // The strokes of the hint's outline; nothing for a null hint or one without cells.
    void Init(MatchHint* matchHint);
    // Animated: the strokes stop emitting and go back to their pool 0.5 s later with the node; otherwise
    // at once.
    void DismissHint(bool animated);

    // The outline's box: its top-left corner point and its size in cells.
    int Row() const { return _row; }
    int Col() const { return _col; }
    int RowCount() const { return _rowCount; }
    int ColCount() const { return _colCount; }
    // Where, in the board's cell space (row, col as fractions), the node's origin lies.
    glm::vec2 CentreCell() const { return {_row + _rowCount * 0.5f, _col + _colCount * 0.5f}; }
    const std::vector<Handle<AnimationNode>>& Animations() const { return _animations; }

  private:
    void RecycleStrokes();

    int _row = 0;
    int _col = 0;
    int _rowCount = 0;
    int _colCount = 0;
    std::vector<Handle<AnimationNode>> _animations;
    bool _dismissed = false;
};

}  // namespace lb
