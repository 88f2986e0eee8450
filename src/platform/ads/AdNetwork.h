#pragma once
// What an ad network offers the game: a start-up that reports how long it blocked the main thread, loads of
// rewarded videos and interstitials by unit id, showing a loaded ad with its notifications, the sound
// setting and the consent handed on to partner networks. Answers may come from any thread.

#include <cstdint>
#include <functional>
#include <string>

namespace lb {

enum class AdFormat : int { Video = 0, Interstitial = 1 };

// The notifications of one shown ad. `rewarded` comes only for a video watched to its end; `closed` always ends it.
struct AdShowCallbacks {
    std::function<void()> opened;
    std::function<void()> failedToOpen;
    std::function<void()> rewarded;
    std::function<void()> closed;
    // Revenue of the impression: millionths of a dollar and the network's precision code (0 to 3).
    std::function<void(int64_t micros, int precision)> paid;
};

class AdNetwork {
  public:
    virtual ~AdNetwork() = default;

    // completed(blockSeconds) once the network runs, or failed(); blockDetected(seconds) for later blockings.
    virtual void Start(std::function<void(float blockSeconds)> completed, std::function<void()> failed,
                       std::function<void(float blockSeconds)> blockDetected) = 0;
    // Starts loading one ad of the unit; false when no load could start. done(true) when an ad arrived.
    virtual bool Load(AdFormat format, const std::string& unitId, std::function<void(bool loaded)> done) = 0;
    // Whether the ad loaded for the unit can still be shown.
    virtual bool CanShow(AdFormat format, const std::string& unitId) const = 0;
    // Shows the loaded ad of the unit; false when nothing showed (then no callback comes).
    virtual bool Show(AdFormat format, const std::string& unitId, AdShowCallbacks callbacks) = 0;
    virtual void SetMuted(bool muted) = 0;
    // The player's answer for one partner network (a name of the partner, true for consent), or its consent text.
    virtual void SetPartnerConsent(const std::string& partner, bool consent) = 0;
    virtual void SetConsentString(const std::string& partner, const std::string& consent) = 0;
};

}  // namespace lb
