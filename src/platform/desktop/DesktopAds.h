#pragma once
// The ad network of the desktop build: nothing leaves the machine. Start-up always completes; a load fills after
// about half a second (unless fill is switched off); showing hands the ad to a presenter that plays a short
// stand-in full screen and reports the reward (a video watched to its end) before the close. One implementation
// serves both network adapters; each impression reports a small fixed revenue.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "platform/ads/AdNetwork.h"

namespace lb {

class DesktopAds final : public AdNetwork {
  public:
    // Runs an action on the main thread after a delay in real time.
    using Post = std::function<void(std::function<void()> action, float delaySeconds)>;
    // Plays one ad: calls opened, then rewarded (videos watched to the end) and closed, or closed alone when the
    // player skipped. False when it cannot play (then it calls nothing).
    using Present = std::function<bool(AdFormat format, AdShowCallbacks callbacks)>;

    static constexpr float kStartSeconds = 0.2f;
    static constexpr float kBlockSeconds = 0.05f;
    static constexpr float kLoadSeconds = 0.5f;
    static constexpr int64_t kImpressionMicros = 4000;
    static constexpr int kPrecisionPrecise = 3;

    DesktopAds(Post post, Present present);

    // Without fill every load fails: the case of a network with nothing to show.
    void SetFill(bool fill) { _fill = fill; }
    bool Fill() const { return _fill; }
    // The answer each partner was given, for the record.
    const std::map<std::string, std::string>& PartnerConsent() const { return _partners; }

    void Start(std::function<void(float blockSeconds)> completed, std::function<void()> failed,
               std::function<void(float blockSeconds)> blockDetected) override;
    bool Load(AdFormat format, const std::string& unitId, std::function<void(bool loaded)> done) override;
    bool CanShow(AdFormat format, const std::string& unitId) const override;
    bool Show(AdFormat format, const std::string& unitId, AdShowCallbacks callbacks) override;
    void SetMuted(bool muted) override { _muted = muted; }
    void SetPartnerConsent(const std::string& partner, bool consent) override;
    void SetConsentString(const std::string& partner, const std::string& consent) override;

  private:
    struct Unit {
        bool loading = false;
        bool loaded = false;
    };
    using Key = std::pair<AdFormat, std::string>;

    Post _post;
    // Posted work runs only while this lives.
    std::shared_ptr<int> _life = std::make_shared<int>(0);
    Present _present;
    bool _fill = true;
    bool _muted = false;
    bool _showing = false;
    std::map<Key, Unit> _units;
    std::map<std::string, std::string> _partners;
};

}  // namespace lb
