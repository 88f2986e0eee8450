#pragma once
// What the lobby needs of the rewarded-video service: whether a video is ready, a request to prepare one,
// and the two events it listens to. The running application registers the service; without one no video is
// ever ready and nothing is heard.

#include "engine/core/Event.h"

namespace lb {

class LobbyAds {
  public:
    virtual ~LobbyAds() = default;
    static LobbyAds* Instance();
    static void SetInstance(LobbyAds* ads);

    virtual bool IsVideoCached() const = 0;
    virtual void PrepareVideo() = 0;

    Event<> VideoDidCache;
    Event<> VideoDidShow;
    Event<> VideoShowFailed;
    Event<> ATTConsentDidObtain;
};

inline bool IsVideoCached() {
    return LobbyAds::Instance() && LobbyAds::Instance()->IsVideoCached();
}

}  // namespace lb
