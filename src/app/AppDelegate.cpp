/*
 * Each handler runs the base class's handling first, then forwards the event to the registered
 * services, and skips that step while none are set.
 */
#include "app/AppDelegate.h"

#include "app/AppServices.h"

namespace lb {

AppDelegate& AppDelegate::Instance() {
    // The function-local static makes later calls return the same registered delegate.
    static AppDelegate* instance = [] {
        auto* delegate = new AppDelegate();  // never destroyed: late reports still find it
        VTApplication::Init(delegate);
        return delegate;
    }();
    return *instance;
}

void AppDelegate::ApplicationDidLaunch() {
    VTApplication::ApplicationDidLaunch();
    if (_services) {
        _services->ApplicationDidLaunch();
    }
}

void AppDelegate::ApplicationWillEnterForeground() {
    VTApplication::ApplicationWillEnterForeground();
    if (_services) {
        _services->ApplicationWillEnterForeground();
    }
}

}  // namespace lb
