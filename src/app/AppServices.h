#pragma once
// The services the running game reports to and reads from, made once by the loading sequence: the host's
// dialogs, videos and interstitials over the simulated ad network, purchases over the simulated store, analytics, the
// remote values and the cross-promotion list. Each registers its instance for the run and withdraws it when this goes.

#include <functional>
#include <memory>
#include <string>

namespace lb {

class AdManager;
class AdVideoScreen;
class FirebaseConfig;
class IAPManager;
class PromoteApps;
class PromoteManager;
class SaveWatch;
class SystemDialogLayer;
class TAManager;
class VideoAdReporter;
class VTSystemAlert;
class World;

class AppServices {
  public:
    // Creates the dialogs (at once: purchases and consent ask through them), the ad manager (it starts on the
    // first request) and the purchase manager, which asks for prices.
    explicit AppServices(World& world);
    // Creates analytics, the remote values (their fetch starts) and the promotion list.
    void StartRemoteAndAnalytics(World& world);
    ~AppServices();
    AppServices(const AppServices&) = delete;
    AppServices& operator=(const AppServices&) = delete;

    // The launch report, with the player's state after the saves have loaded.
    void ApplicationDidLaunch();
    // The report of a return to the foreground.
    void ApplicationWillEnterForeground();

  private:
    std::unique_ptr<SystemDialogLayer> _dialogs;
    std::unique_ptr<SaveWatch> _saveWatch;
    std::unique_ptr<AdVideoScreen> _adScreen;
    std::unique_ptr<AdManager> _ads;
    std::unique_ptr<VideoAdReporter> _videoReports;
    std::unique_ptr<IAPManager> _purchases;
    std::unique_ptr<TAManager> _analytics;
    std::unique_ptr<FirebaseConfig> _remote;
    std::unique_ptr<PromoteManager> _promote;
    std::unique_ptr<PromoteApps> _promoteApps;
};

// The simulated store's question for one product ("1 200 coins ($0.99)"), in the player's language, unshown;
// Buy answers true, Cancel false.
std::shared_ptr<VTSystemAlert> StoreQuestion(const std::string& product, std::function<void(bool buy)> answer);

}  // namespace lb
