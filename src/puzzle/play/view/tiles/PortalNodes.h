#pragma once
// The animated mouths of a portal, drawn over the pieces on the cell edges a piece passes: the entrance's
// lower edge, where pieces leave the board, and the exit's upper edge, where they come back. Each idles
// in a loop and plays its pass clip once when a piece goes through, then idles again.

#include <string>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "puzzle/model/core/BoardTypes.h"
#include "puzzle/model/core/TilePos.h"

namespace lb {

class AnimationNode;
class Object;
class TilePortal;

class PortalNode : public Component {
  public:
    static constexpr float kEdge = BoardGeometry::kHalfTile;

    // Turns the node by the tile's gravity and hangs a pooled portal animation on its edge; without one
    // the portal stays invisible and ignores the calls below.
    void Init(const TilePortal& portal, TileGravity gravity);
    void Transport();
    void Idle();
    bool IsTransporting() const { return _transporting; }
    AnimationNode* PortalAnimation() const;
    int Row() const { return _row; }
    int Col() const { return _col; }

  protected:
    virtual bool IsEnter() const = 0;

  private:
    void OnAnimationComplete(const std::string& clip);
    std::string IdleName() const { return IsEnter() ? "Idle_Enter" : "Idle_Exit"; }
    std::string TransportName() const { return IsEnter() ? "Transport_Enter" : "Transport_Exit"; }

    Handle<Component> _portalAnimation;
    int _row = 0;
    int _col = 0;
    bool _transporting = false;
};

// At the portal's entrance cell (`EnterRow`, `EnterCol`).
class PortalEnterNode final : public PortalNode {
  public:
    static PortalEnterNode& Create(Object& parent, const TilePortal& portal, TileGravity gravity);

  protected:
    bool IsEnter() const override { return true; }
};

// At the portal's exit cell (`ExitRow`, `ExitCol`).
class PortalExitNode final : public PortalNode {
  public:
    static PortalExitNode& Create(Object& parent, const TilePortal& portal, TileGravity gravity);

  protected:
    bool IsEnter() const override { return false; }
};

}  // namespace lb
