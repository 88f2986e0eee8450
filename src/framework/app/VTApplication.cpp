#include "framework/app/VTApplication.h"

#include "framework/core/VTScheduler.h"

namespace lb {
namespace {

struct Registration {
    VTApplication* app = nullptr;
    std::unique_ptr<VTAppListener> listener;
};
Registration g_app;

}  // namespace

void VTAppListener::OnAppWillEnterForeground() {
    VTApplication* expected = _application;
    // Owned by this listener, which goes with its application.
    VTThreadReal::RunOnMainThread(_owner, [expected] {
        // The application may have gone between the post and the run.
        if (VTApplication* app = VTApplication::AppInstance(); app && app == expected) {
            app->ApplicationWillEnterForeground();
        }
    });
}

VTApplication::~VTApplication() {
    if (g_app.app == this) {
        g_app.app = nullptr;
        g_app.listener.reset();
    }
}

void VTApplication::Init(VTApplication* app) {
    g_app.app = app;
    g_app.listener = app ? std::make_unique<VTAppListener>(app) : nullptr;
}

VTApplication* VTApplication::AppInstance() {
    return g_app.app;
}

VTAppListener* VTApplication::Listener() {
    return g_app.listener.get();
}

}  // namespace lb
