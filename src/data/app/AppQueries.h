#pragma once
// What the application record asks of the remote configuration, the ad manager and the platform. Each answer is
// "not available" until the service that knows it is connected by the application.

#include <functional>
#include <optional>

#include "data/app/VTVersion.h"

namespace lb {

struct AppQueries {
    // A newer store version exists, counting major and minor numbers only.
    std::function<bool()> isNewVersionAvailable;
    // The newest published version, when remote configuration names one.
    std::function<std::optional<VTVersion>()> latestVersion;
    // The player rejected ad consent and the form may be shown again.
    std::function<bool()> isConsentRejectedAndReadyAgain;
    std::function<bool()> isSupportInAppReview;
    // Replace the configured rating levels and room when remote configuration provides them.
    std::function<void(int& level1, int& level2, int& level3)> userRateLevels;
    std::function<void(int& roomID)> userRateRoom;
};

}  // namespace lb
