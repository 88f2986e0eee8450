#pragma once
// The screen as the interface sees it: the design is 1920 x 1080; the canvas keeps 1080 units of height and
// takes its width from the screen's aspect.

namespace lb {

struct VTDeviceUtil {
    static constexpr float DesignWinWidth = 1920.0f;
    static constexpr float DesignWinHeight = 1080.0f;
    // Below this canvas width the screen counts as tablet-shaped.
    static constexpr float PadWinWidth = 1800.0f;

    static float GetFitWinHeight() { return DesignWinHeight; }
    // The canvas width of the running world's screen.
    static float GetFitWinWidth();
    static bool IsPadResolution();
    // The wider of the two unsafe side margins (a notch), in canvas units; 0 on a plain screen.
    static float GetSafeHorizontalEdge();
};

}  // namespace lb
