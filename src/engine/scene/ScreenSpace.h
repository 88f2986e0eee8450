#pragma once
// The screen and the one space: canvases 1080 units high, y up, 100 canvas units per world unit, origin at
// the screen's centre.

namespace lb {

class ScreenSpace {
  public:
};

}  // namespace lb
