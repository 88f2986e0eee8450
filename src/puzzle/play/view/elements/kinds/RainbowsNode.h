#pragma once
// The rainbow chain between two clouds: coloured bands laid cell by cell, straight pieces and bends, with
// an end piece under each cloud. The blue band's side is handed from piece to piece, so that the bands
// run on unbroken through the bends. A chain is dim while it waits and lit while a cloud of it moves.

#include <optional>

#include "puzzle/model/core/TilePos.h"
#include "puzzle/play/view/elements/ElementNode.h"

namespace lb {

// How one piece of the chain is drawn: "Rainbows-{Sprite}" (2 straight, 1 and 3 the bends, 4 an end),
// turned by `Rotation` degrees, flipped upside down when `Flip`, its blue band leaving on `Blue`.
struct RainbowPiece {
    int Sprite = 0;
    float Rotation = 0.0f;
    TileDirection Blue = TileDirection::None;
    bool Flip = false;
};

namespace RainbowChain {

// A middle piece from the cells before and after it and the blue side of the piece before; a piece with
// sprite 0 when the cells do not make a chain or the side does not fit the way in.
RainbowPiece Middle(const TilePos& last, const TilePos& next, const TilePos& current, TileDirection lastBlue);
// The first cloud's piece: its blue band starts on `blue` towards `next`.
RainbowPiece Start(const TilePos& current, TileDirection blue, const TilePos& next);
// The second cloud's piece, from the piece before it.
RainbowPiece End(const TilePos& current, const TilePos& last, TileDirection lastBlue);
// The piece a moving cloud leaves under itself on `current`, having come from `last`; `blue` is the side
// of the rainbow piece it took.
RainbowPiece Interval(const TilePos& current, TileDirection blue, const TilePos& next, const TilePos& last);
// Rotation of an end piece that points at `neighbour`: right 0, above 90, left 180, below 270.
std::optional<float> EndRotation(const TilePos& current, const TilePos& neighbour);

}  // namespace RainbowChain

class ElementRainbowsNode : public ElementNode {
  public:
    static constexpr float kDimAlpha = 0.55f;

    void InitElementNode() override;
    void OnRecycle() override;
    TileDirection BlueDirection() const { return _blue; }
    bool IsActivated() const { return _activated; }
    int PieceSprite() const { return _piece.Sprite; }
    const RainbowPiece& Piece() const { return _piece; }

    void Activate();
    void UnActivate();
    void UpdateStartNode(TileDirection direction, const TilePos& next);
    void UpdateEndNode(const ElementRainbowsNode* last);
    void UpdateLinkedPos(const ElementRainbowsNode* last, const TilePos& next);
    void UpdateIntervalNode(TileDirection direction, const TilePos& next, const TilePos& last);

  private:
    TilePos Cell() const;
    // Draws the piece; a piece without a sprite keeps what it showed.
    void Show(const RainbowPiece& piece);
    void UpdateLight();

    RainbowPiece _piece;
    TileDirection _blue = TileDirection::None;
    bool _activated = false;
};

}  // namespace lb
