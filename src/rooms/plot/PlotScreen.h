#pragma once
// Screen terms the plot views share: the fit width, whether it is narrower than the design, the safe
// horizontal edge, and the fit scale the player hands to its views.
namespace lb {

struct PlotScreen {
    static float FitWidth();
    static bool IsNarrow();
    static float SafeEdge();
    // Below 1 on screens narrower than the design: the design width fitted between the safe edges.
    static float FitScale();
};

}  // namespace lb
