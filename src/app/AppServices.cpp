#include "app/AppServices.h"

#include <map>
#include <string>

#include "data/DataManager.h"
#include "data/app/AppInfo.h"
#include "data/config/DataConfig.h"
#include "data/user/UserData.h"
#include "economy/DelayedBalance.h"
#include "engine/assets/Assets.h"
#include "engine/scene/World.h"
#include "engine/time/MainThreadQueue.h"
#include "framework/localization/VTLanguage.h"
#include "platform/Platform.h"
#include "platform/desktop/DesktopAnalytics.h"
#include "platform/desktop/DesktopRemoteValues.h"
#include "services/ads/AdCfg.h"
#include "services/analytics/TAManager.h"
#include "services/promotion/PromoteManager.h"
#include "services/remote/FirebaseConfig.h"

namespace lb {

namespace {

constexpr const char* kAnalyticsState = "/TAData.bin";
constexpr const char* kRemoteValuesFile = "/remote_values.json";

// The values the remote file must supply unless it does: without them the continue video would vanish.
std::map<std::string, std::string> RemoteDefaults() {
    int32_t playOnType = 0;
    int32_t videoLevel = 0;
    if (DataConfig* config = DataConfig::Instance()) {
        playOnType = config->GetAdCfg().VideoAdPlayOnType;
        videoLevel = config->GetAdCfg().VideoAdsUnlockLevel;
    }
    return {{FirebaseConstant::kConfigKeyPlayOnVideoType, std::to_string(playOnType)},
            {FirebaseConstant::kConfigKeyVideoAdsLevel, std::to_string(videoLevel)},
            {FirebaseConstant::kConfigKeyAdANRUserCoolTime, std::to_string(FirebaseConstant::kDefaultANRCoolHours)}};
}

}  // namespace

AppServices::AppServices(World& world) {
    if (!Platform::HasInstance()) {
        return;
    }
    Platform& platform = Platform::Instance();
    const std::string folder = platform.GetFolders().UserData();
    _analytics = std::make_unique<TAManager>(std::make_unique<DesktopAnalytics>(platform.Files(), folder),
                                             folder + kAnalyticsState);
    TAManager::SetInstance(_analytics.get());

    MainThreadQueue* queue = &world.MainThread();
    _remote = std::make_unique<FirebaseConfig>(
        std::make_unique<DesktopRemoteValues>(platform.Files(), folder + kRemoteValuesFile, RemoteDefaults()),
        [queue](std::function<void()> action) { queue->Post(std::move(action)); });
    FirebaseConfig::SetInstance(_remote.get());
    _remote->Start();

    std::optional<std::string> promotion;
    if (Assets::HasInstance()) {
        promotion = Assets::Instance().LoadText(PromoteManager::kConfigAddress);
    }
    _promote = std::make_unique<PromoteManager>(promotion);
    PromoteManager::SetInstance(_promote.get());
}

AppServices::~AppServices() {
    if (TAManager::Instance() == _analytics.get()) {
        TAManager::SetInstance(nullptr);
    }
    if (FirebaseConfig::Instance() == _remote.get()) {
        FirebaseConfig::SetInstance(nullptr);
    }
    if (PromoteManager::Instance() == _promote.get()) {
        PromoteManager::SetInstance(nullptr);
    }
}

void AppServices::ApplicationDidLaunch() {
    auto info = DataManager::SharedAppInfo();
    auto user = DataManager::CurrentUser();
    const bool firstLaunch = info && info->IsFirstLaunch();
    const auto language = static_cast<int32_t>(VTLanguageManager::CurrentGameLanguage());
    const int32_t level = user ? user->CurrentLevelID() : 1;
    const int32_t coins = user && user->CoinData() ? user->CoinData()->Coins() : 0;
    TAManager::AppLaunch(firstLaunch, language, level, coins);
}

void AppServices::ApplicationWillEnterForeground() {
    TAManager::AppResume();
}

}  // namespace lb
