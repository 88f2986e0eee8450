#pragma once
// What the board shows of one element: the record it draws and where it stands in the container. The
// board's layers key these by cell; the record stays the page's.

#include <memory>

#include <glm/vec2.hpp>

#include "puzzle/model/elements/ElementData.h"

namespace lb {

struct BoardPiece {
    ElementDataPtr Element;
    glm::vec2 Position{0.0f, 0.0f};
    float Scale = 1.0f;
    float Opacity = 1.0f;
    bool Selected = false;
    // The piece the player moves in the swap under way: drawn over the piece it changes places with.
    bool Dragged = false;
};

using BoardPiecePtr = std::shared_ptr<BoardPiece>;

}  // namespace lb
