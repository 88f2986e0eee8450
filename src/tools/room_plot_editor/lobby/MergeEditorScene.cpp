/*
 * Keeps the board layer's defaulted constructor and destructor out of line, after the board
 * headers.
 */
#include "tools/room_plot_editor/lobby/MergeEditorScene.h"

#include "merge/board/BoxNode.h"

namespace lb::MergeEditor {

EditMergeTilePageLayer::EditMergeTilePageLayer() = default;
EditMergeTilePageLayer::~EditMergeTilePageLayer() = default;

}  // namespace lb::MergeEditor
