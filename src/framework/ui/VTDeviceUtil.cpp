#include "framework/ui/VTDeviceUtil.h"

#include <algorithm>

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

float VTDeviceUtil::GetSafeHorizontalEdge() {
    World* world = World::InstanceOrNull();
    if (!world) {
        return 0.0f;
    }
    const float half = world->Screen().CanvasSize().x * 0.5f;
    const Rect safe = world->Screen().SafeArea();
    return std::max({0.0f, safe.min.x + half, half - safe.max.x});
}

bool VTDeviceUtil::IsPadResolution() {
    float width = GetFitWinWidth();
    return !VTNumber::IsFloatEqual(width, PadWinWidth) && width < PadWinWidth;
}

}  // namespace lb
