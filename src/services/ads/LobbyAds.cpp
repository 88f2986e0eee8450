#include "services/ads/LobbyAds.h"

namespace lb {
namespace {

// The service the running application registered; none in a game without videos.
constinit LobbyAds* g_ads = nullptr;

}  // namespace

LobbyAds* LobbyAds::Instance() {
    return g_ads;
}
void LobbyAds::SetInstance(LobbyAds* ads) {
    g_ads = ads;
}

}  // namespace lb
