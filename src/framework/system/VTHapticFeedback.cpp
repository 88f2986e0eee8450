#include "framework/system/VTHapticFeedback.h"

namespace lb {
namespace {

VTHapticStatus g_status = VTHapticStatus::Unknow;

}  // namespace

bool VTHapticFeedback::IsAvailable() {
    if (g_status == VTHapticStatus::Unknow) {
        g_status = VTHapticStatus::Unavailable;  // the desktop has nothing to vibrate
    }
    return g_status == VTHapticStatus::Available;
}

VTHapticStatus VTHapticFeedback::Status() {
    return g_status;
}

void VTHapticFeedback::HapticOccurred(VTHapticStyle /*style*/) {
    // Only settles the status: with nothing to vibrate there is no feedback to give.
    (void)IsAvailable();
}

}  // namespace lb
