#pragma once
// Elements put straight onto an editable page, as a loaded file would hold them.

#include <memory>

#include "tools/level_editor/records/EditTilePageCfg.h"

namespace lb::LevelEditor {

inline EditElementCfgPtr Put(EditTilePageCfg& page, ElementType type, int row, int col, int width = 1, int height = 1) {
    auto element = std::make_shared<EditElementCfg>(row, col);
    element->SetElementType(type);
    element->SetWidth(width);
    element->SetHeight(height);
    page.SetEditElementCfg(element);
    return element;
}

}  // namespace lb::LevelEditor
