#pragma once
// The application's life as the host reports it. The game's delegate derives from VTApplication and registers
// itself once with Init; the host tells the listener when the window loses the focus or is minimised
// (background) and when it gets the focus back (foreground). The listener may be told on any thread: it only
// posts the foreground call to the main thread, and the background notice changes nothing.

#include <memory>

#include "engine/core/NamedOwner.h"

namespace lb {

class VTApplication;

class VTAppListener {
  public:
    explicit VTAppListener(VTApplication* application) : _application(application) {}

    void OnAppDidEnterBackground() {}
    void OnAppWillEnterForeground();

  private:
    VTApplication* _application;
    NamedOwner _owner{"Application"};
};

class VTApplication {
  public:
    virtual ~VTApplication();

    // Registers `app` as the application and creates its listener; a later call replaces both.
    static void Init(VTApplication* app);
    static VTApplication* AppInstance();
    // The listener the host reports to; null before Init.
    static VTAppListener* Listener();

    virtual void ApplicationDidLaunch() {}
    virtual void ApplicationDidEnterBackground() {}
    virtual void ApplicationWillEnterForeground() {}
};

}  // namespace lb
