/*
 * Looks up what other features registered for the level popups and hands it over in a fixed order,
 * or as null or an empty list when there is nothing.
 */
#include "puzzle/level/alerts/LevelPopupPanels.h"

#include <string_view>

namespace lb {

std::vector<LevelPopupPanel::Entry> LevelPopupPanel::For(LevelPopupKind kind) {
    // string_view compares the characters; a plain < on the two const char* would compare
    // addresses and give no dependable order.
    return Registered<LevelPopupPanel, LevelPopupKind, Entry>::All(
        kind, [](const Entry& a, const Entry& b) { return std::string_view(a.name) < std::string_view(b.name); });
}

std::vector<VTAlertBase*> LevelWinInterlude::For(World& world, GameData& gameData) {
    std::vector<VTAlertBase*> popups;
    if (const Make* make =
            Registered<LevelWinInterlude, LevelWinStep, Make>::Find(LevelWinStep::PiggyBank, "level win step")) {
        if (VTAlertBase* popup = (*make)(world, gameData)) {
            popups.push_back(popup);
        }
    }
    return popups;
}

RetentionCollectBar::Make RetentionCollectBar::Maker() {
    const Make* make = Registered<RetentionCollectBar, int, Make>::Find(0, "warning bubble's collect bar");
    return make ? *make : nullptr;
}

}  // namespace lb
