/*
 * Simulates an ad network with delayed actions and a presenter. Load marks a unit as loaded after
 * a delay, CanShow reads that mark, and Show uses it up by passing the presenter callbacks whose
 * close also reports revenue. One ad can be showing at a time across all units.
 */
#include "platform/desktop/DesktopAds.h"

namespace lb {

DesktopAds::DesktopAds(Post post, Present present) : _post(std::move(post)), _present(std::move(present)) {}

void DesktopAds::Start(std::function<void(float blockSeconds)> completed, std::function<void()> /*failed*/,
                       std::function<void(float blockSeconds)> /*blockDetected*/) {
    if (completed) {
        // Captures only the callback and not this, so it needs no life check.
        _post([completed] { completed(kBlockSeconds); }, kStartSeconds);
    }
}

bool DesktopAds::Load(AdFormat format, const std::string& unitId, std::function<void(bool loaded)> done) {
    Unit& unit = _units[{format, unitId}];
    // One load per unit at a time; the done of a refused call is never invoked.
    if (unit.loading) {
        return false;
    }
    unit.loading = true;
    const Key key{format, unitId};
    std::weak_ptr<int> life = _life;
    _post(
        [this, life, key, done] {
            // Must precede any use of this, since the network may be destroyed during the delay.
            if (life.expired()) {
                return;
            }
            Unit& u = _units[key];
            u.loading = false;
            // An ad already loaded survives a load made without fill, and done then still receives
            // true.
            u.loaded = u.loaded || _fill;
            if (done) {
                done(u.loaded);
            }
        },
        kLoadSeconds);
    return true;
}

bool DesktopAds::CanShow(AdFormat format, const std::string& unitId) const {
    auto found = _units.find({format, unitId});
    return found != _units.end() && found->second.loaded;
}

bool DesktopAds::Show(AdFormat format, const std::string& unitId, AdShowCallbacks callbacks) {
    auto found = _units.find({format, unitId});
    if (_showing || found == _units.end() || !found->second.loaded || !_present) {
        return false;
    }
    AdShowCallbacks wrapped = callbacks;
    std::weak_ptr<int> life = _life;
    // Replaces the caller's closed: it frees the showing slot first, then reports paid and finally
    // closed. The slot is touched only while the network lives.
    wrapped.closed = [this, life, callbacks] {
        if (!life.expired()) {
            _showing = false;
        }
        if (callbacks.paid) {
            callbacks.paid(kImpressionMicros, kPrecisionPrecise);
        }
        if (callbacks.closed) {
            callbacks.closed();
        }
    };
    // Set before presenting, so a presenter that closes the ad within the call leaves the flag
    // false.
    _showing = true;
    if (!_present(format, std::move(wrapped))) {
        _showing = false;
        return false;
    }
    found->second.loaded = false;  // an ad plays once
    return true;
}

void DesktopAds::SetPartnerConsent(const std::string& partner, bool consent) {
    _partners[partner] = consent ? "consent" : "no consent";
}

void DesktopAds::SetConsentString(const std::string& partner, const std::string& consent) {
    _partners[partner] = consent;
}

}  // namespace lb
