#include "puzzle/level/alerts/LevelPopupPanels.h"

#include <string_view>

namespace lb {

std::vector<LevelPopupPanel::Entry> LevelPopupPanel::For(LevelPopupKind kind) {
    return Registered<LevelPopupPanel, LevelPopupKind, Entry>::All(
        kind, [](const Entry& a, const Entry& b) { return std::string_view(a.name) < std::string_view(b.name); });
}

}  // namespace lb
