#pragma once
// The gallery's layout and fit check: after a picture is drawn, every text and box the scene drew is looked at as
// it stood in that frame. A text is cut off, wider (or, where it may run over, taller) than its box, shrunk by best
// fit below the floor, or missing glyphs; a text sticks out of the button, plate or card it sits on; a row or grid
// item lies across the edge of the panel that holds it; a control (anything that takes a touch) shows outside its
// panel, across its edge or past it, in a plain area as in a scrolled one (where only what shows counts); a control
// or a text runs across the screen's edge (outside a scroll window's content).

#include <string>
#include <vector>

namespace lb {
class World;
}

namespace lb::dev {

// The smallest size, in design units (a canvas is 1080 high), that best fit may shrink a text to. The design's
// floor for text is 30 at rest; a popup on a narrow screen rests at 0.8 of its size, so a text at that floor reads
// 24 there. Best fit may go no further.
inline constexpr float kBestFitFloor = 24.0f;

struct LayoutFinding {
    std::string where;  // the object's path
    std::string what;   // what is wrong, with the text and the sizes
};

// Looks at the scene as of its last drawn frame on a screen `screenHeight` pixels high; adds the number of texts it
// looked at to `texts`.
std::vector<LayoutFinding> CheckLayout(World& world, float screenHeight, int* texts = nullptr);

}  // namespace lb::dev
