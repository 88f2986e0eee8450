#pragma once
// The screen as the interface sees it: the design is 1920 x 1080; the canvas keeps 1080 units of height and
// takes its width from the screen's aspect. The safe area is the part of the screen that no notch or rounded
// corner covers; its edges are given in canvas units, measured from the screen's bottom left.
//
// Everything is computed from the screen of the moment: a desktop window may change its size at any time.

#include "framework/text/CommonUtil.h"

namespace lb {

struct VTDeviceUtil {
    static constexpr float DesignWinWidth = 1920.0f;
    static constexpr float DesignWinHeight = 1080.0f;
    // Below this canvas width the screen counts as tablet-shaped.
    static constexpr float PadWinWidth = 1800.0f;

    static float GetFitWinHeight() { return DesignWinHeight; }
    // The canvas width of the running world's screen.
    static float GetFitWinWidth();
    // The safe rectangle in canvas units, origin at the bottom left.
    static CommonUtil::Rect GetSafeWinRect();
    // The bottom and left edges as they are; the top and right ones never below 0.
    static float GetSafeBottomEdge();
    static float GetSafeLeftEdge();
    static float GetSafeTopEdge();
    static float GetSafeRightEdge();
    // The wider of the two unsafe side margins (a notch), in canvas units; 0 on a plain screen.
    static float GetSafeHorizontalEdge();
    static bool IsPadResolution();
    // A screen narrower than 16:9.
    static bool IsNarrowerThanDesignWinWidth();
    // The usable width (the canvas less both side margins) over the design width.
    static float GetScaleByWidth();
};

}  // namespace lb
