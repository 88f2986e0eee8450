#pragma once
// Leaving the game from inside it: the host that runs the game registers how it ends; without one (tests,
// the developer tool) a request to leave is only recorded.

#include <functional>

namespace lb {

struct VTAppUtil {
    static void SetExitHandler(std::function<void()> handler);
    // Marks that the game is quitting and asks the host to end after this frame.
    static void ExitGame();
    static bool IsQuitting();
    static void ResetQuitting();
};

}  // namespace lb
