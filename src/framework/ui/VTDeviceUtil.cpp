#include "framework/ui/VTDeviceUtil.h"

#include "engine/scene/ScreenSpace.h"
#include "engine/scene/World.h"
#include "framework/ui/VTNode.h"

namespace lb {

float VTDeviceUtil::GetFitWinWidth() {
    World* world = World::InstanceOrNull();
    if (!world) {
        return DesignWinWidth;
    }
    glm::vec2 screen = world->Screen().ScreenSize();
    if (screen.y <= 0.0f) {
        return DesignWinWidth;
    }
    return DesignWinHeight * screen.x / screen.y;
}

bool VTDeviceUtil::IsPadResolution() {
    float width = GetFitWinWidth();
    return !VTNumber::IsFloatEqual(width, PadWinWidth) && width < PadWinWidth;
}

}  // namespace lb
