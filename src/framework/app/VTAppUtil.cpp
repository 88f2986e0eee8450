#include "framework/app/VTAppUtil.h"

#include <utility>

namespace lb {
namespace {

// The running host's; set while it runs the game.
struct ExitState {
    std::function<void()> handler;
    bool quitting = false;
};
ExitState g_exit;

}  // namespace

void VTAppUtil::SetExitHandler(std::function<void()> handler) {
    g_exit.handler = std::move(handler);
}

void VTAppUtil::ExitGame() {
    g_exit.quitting = true;
    if (g_exit.handler) {
        g_exit.handler();
    }
}

bool VTAppUtil::IsQuitting() {
    return g_exit.quitting;
}
void VTAppUtil::ResetQuitting() {
    g_exit.quitting = false;
}

}  // namespace lb
