/*
 * Converts the running world's screen size and safe area into canvas units on each call, with
 * nothing cached. GetFitWinWidth and GetSafeWinRect do the conversion, and the edge, shape and
 * scale queries derive from them.
 */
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
    // A zero height would divide by zero below. For example, a 2048 x 1536 screen gives 1080 *
    // 2048 / 1536 = 1440.
    if (screen.y <= 0.0f) {
        return DesignWinWidth;
    }
    return DesignWinHeight * screen.x / screen.y;
}

CommonUtil::Rect VTDeviceUtil::GetSafeWinRect() {
    World* world = World::InstanceOrNull();
    if (!world || world->Screen().ScreenSize().y <= 0.0f) {
        return {0.0f, 0.0f, GetFitWinWidth(), DesignWinHeight};
    }
    // The screen space keeps it around the screen's centre; here it is measured from the bottom left.
    const Rect safe = world->Screen().SafeArea();
    // Half the canvas shifts the origin: on a 2340 wide canvas, a safe minimum x of -1080 becomes
    // 90.
    const glm::vec2 half(GetFitWinWidth() * 0.5f, DesignWinHeight * 0.5f);
    const glm::vec2 size = safe.max - safe.min;
    return {safe.min.x + half.x, safe.min.y + half.y, size.x, size.y};
}

float VTDeviceUtil::GetSafeBottomEdge() {
    return GetSafeWinRect().y;
}

float VTDeviceUtil::GetSafeLeftEdge() {
    return GetSafeWinRect().x;
}

float VTDeviceUtil::GetSafeTopEdge() {
    const CommonUtil::Rect safe = GetSafeWinRect();
    return std::max(0.0f, DesignWinHeight - safe.y - safe.height);
}

float VTDeviceUtil::GetSafeRightEdge() {
    const CommonUtil::Rect safe = GetSafeWinRect();
    return std::max(0.0f, GetFitWinWidth() - safe.x - safe.width);
}

float VTDeviceUtil::GetSafeHorizontalEdge() {
    return std::max(GetSafeLeftEdge(), GetSafeRightEdge());
}

bool VTDeviceUtil::IsPadResolution() {
    float width = GetFitWinWidth();
    // A width equal to 1800 within float tolerance is not tablet-shaped.
    return !VTNumber::IsFloatEqual(width, PadWinWidth) && width < PadWinWidth;
}

bool VTDeviceUtil::IsNarrowerThanDesignWinWidth() {
    return GetFitWinWidth() < DesignWinWidth;
}

float VTDeviceUtil::GetScaleByWidth() {
    // The wider margin is taken off both sides: width 2340 with margins 90 and 0 gives 2160 / 1920
    // = 1.125.
    return (GetFitWinWidth() - 2.0f * GetSafeHorizontalEdge()) / DesignWinWidth;
}

}  // namespace lb
