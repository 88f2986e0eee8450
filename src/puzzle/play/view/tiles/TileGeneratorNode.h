#pragma once
// The marker of a spawn tile that can drop special kinds: a propeller over a row of badges, one for each
// kind the tile's generator can drop. The propeller turns once each time the tile drops a piece.

#include <string>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "puzzle/model/elements/ElementTypes.h"

namespace lb {

class Object;
class TileGeneratorCfg;

class TileGeneratorNode : public Component {
  public:
    static constexpr const char* kTemplate = "GameScene/Elements/TileGeneratorNode.prefab";
    static constexpr float kSpinSeconds = 0.8f;

    // Builds the marker from its template under `parent`; null when the template cannot be made.
    static TileGeneratorNode* Create(Object& parent, const TileGeneratorCfg& cfg);
    // The badge of one kind a generator drops.
    static std::string IconName(SpecialElementType type);

    void Init(const TileGeneratorCfg& cfg);
    // One turn of the propeller; a call while it turns is ignored.
    void RunSpawnAction();
    bool IsSpinning() const { return _spinning; }
    Object* IconContainer() const { return _iconContainer.Get(); }
    Object* Propeller() const { return _propeller.Get(); }

  private:
    Handle<Object> _iconContainer;
    Handle<Object> _propeller;
    bool _spinning = false;
};

}  // namespace lb
