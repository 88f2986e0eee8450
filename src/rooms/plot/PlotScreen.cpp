/*
 * Reads the device on each call; a narrow width of 900 with safe edges of 30 gives 840 divided by
 * the design width.
 */
#include "rooms/plot/PlotScreen.h"

#include "framework/ui/VTDeviceUtil.h"

namespace lb {

float PlotScreen::FitWidth() {
    return VTDeviceUtil::GetFitWinWidth();
}

bool PlotScreen::IsNarrow() {
    return FitWidth() < VTDeviceUtil::DesignWinWidth;
}

float PlotScreen::SafeEdge() {
    return VTDeviceUtil::GetSafeHorizontalEdge();
}

float PlotScreen::FitScale() {
    if (!IsNarrow()) {
        return 1.0f;
    }
    return (FitWidth() - 2.0f * SafeEdge()) / VTDeviceUtil::DesignWinWidth;
}

}  // namespace lb
