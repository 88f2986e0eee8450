#pragma once
// The store's own review sheet, asked for at the game's rating points. The host that can show one registers
// it; without one (the desktop build, the developer tool) there is none and a rating point passes silently.

#include <functional>

namespace lb {

struct InAppReviewHost {
    std::function<bool()> isSupported;
    std::function<void()> prepare;    // ahead of a rating point, so the sheet opens at once
    std::function<bool()> tryToShow;  // true when the sheet was shown
};

struct VTInAppReview {
    static void SetHost(InAppReviewHost host);
    static bool IsSupportInAppReview();
    static void Prepare();
    static bool TryToShow();
};

}  // namespace lb
