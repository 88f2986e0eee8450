#pragma once
// The game's application delegate: it hears the application's life from the host and reports the launch and
// each return to the foreground to analytics, with the player's state from the services of the running game.
// Going to the background reports nothing.

#include "framework/app/VTApplication.h"

namespace lb {

class AppServices;

class AppDelegate final : public VTApplication {
  public:
    // Made and registered as the application on first use; it lives for the process.
    static AppDelegate& Instance();

    // The running game's services register themselves for their lifetime; without them nothing is reported.
    void SetServices(AppServices* services) { _services = services; }
    AppServices* Services() const { return _services; }

    void ApplicationDidLaunch() override;
    void ApplicationWillEnterForeground() override;

  private:
    AppDelegate() = default;

    AppServices* _services = nullptr;
};

}  // namespace lb
