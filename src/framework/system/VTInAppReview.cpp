#include "framework/system/VTInAppReview.h"

#include <utility>

namespace lb {
namespace {

// The running host's; set while it runs the game.
InAppReviewHost g_host;

}  // namespace

void VTInAppReview::SetHost(InAppReviewHost host) {
    g_host = std::move(host);
}

bool VTInAppReview::IsSupportInAppReview() {
    return g_host.isSupported && g_host.isSupported();
}

void VTInAppReview::Prepare() {
    if (g_host.prepare) {
        g_host.prepare();
    }
}

bool VTInAppReview::TryToShow() {
    return g_host.tryToShow && g_host.tryToShow();
}

}  // namespace lb
