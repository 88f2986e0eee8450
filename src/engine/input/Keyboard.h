#pragma once
// Which text field holds the keyboard. The platform delivers typed text only while one does: a field takes it
// as its edit begins and lets it go as the edit ends, a field that goes holds it no longer, and the game passes
// the state on to the platform.

namespace lb {

class Tracked;

class Keyboard {
  public:
    static void Take(const Tracked* field);
    // Only the field that holds it lets it go.
    static void Release(const Tracked* field);
    static void Reset();
    static bool Wanted();
};

}  // namespace lb
