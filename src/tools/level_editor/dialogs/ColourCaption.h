/*
 * Turns a piece colour into a caption literal that lives as long as the program, so callers may
 * keep the pointer; None or a number outside the six colours reads as random.
 */
#pragma once
// The piece colours as the editor's dialogs name them.

#include "puzzle/model/elements/ElementTypes.h"

namespace lb::LevelEditor {

inline const char* ColourCaption(ElementColor color) {
    switch (color) {
        case ElementColor::Red:
            return "红";
        case ElementColor::Green:
            return "绿";
        case ElementColor::Yellow:
            return "黄";
        case ElementColor::Blue:
            return "蓝";
        case ElementColor::Purple:
            return "紫";
        case ElementColor::Orange:
            return "橙";
        default:
            return "随机";
    }
}

}  // namespace lb::LevelEditor
