/*
 * Builds the framework's services in a fixed order and publishes each through its class's static
 * instance, while this object stays the owner. The destructor withdraws the instances in reverse,
 * after which the members free what is left.
 */
#include "framework/app/FrameworkServices.h"

#include "engine/scene/World.h"
#include "framework/assets/VTSpriteAtlasCache.h"
#include "framework/core/VTEventCenter.h"
#include "framework/localization/VTLanguage.h"
#include "framework/localization/VTLocalizedString.h"
#include "framework/pools/AlertPools.h"
#include "framework/random/VTRandom.h"
#include "framework/sound/SoundManager.h"
#include "framework/system/VTHttpClient.h"
#include "framework/time/VTDateOnline.h"

namespace lb {

FrameworkServices::FrameworkServices(World& world, FrameworkSettings settings)
    : _random(std::make_unique<VTRandomSource>(settings.seed)),
      _languages(std::make_unique<VTLanguageManager>()),
      _texts(std::make_unique<VTLocalizedString>()),
      _events(std::make_unique<VTEventCenter>()) {
    std::unique_ptr<VTHttpClient> http = std::move(settings.http);
    // A client handed in wins, and without endpoints none is made, so the clock then receives a
    // null client.
    if (!http && !settings.timeEndpoints.empty()) {
        http = std::make_unique<VTCurlHttpClient>();
    }
    // The clock's answers come from a worker; they land on the main thread for as long as the world runs.
    World* target = &world;
    // Answers are posted under this owner, and the lambda keeps its own copy because it outlives
    // the constructor.
    const OwnerRef services(world.LongLived("OnlineTime"));
    _onlineTime = std::make_unique<VTDateOnline>(
        std::move(settings.timeEndpoints), std::move(http),
        [target, services](std::function<void()> task) { target->MainThread().Post(services, std::move(task)); });
    // Only raw pointers are registered, so they must be withdrawn before the members are
    // destroyed.
    VTRandomSource::SetInstance(_random.get());
    VTLanguageManager::SetInstance(_languages.get());
    VTLocalizedString::SetInstance(_texts.get());
    VTEventCenter::SetInstance(_events.get());
    VTDateOnline::SetInstance(_onlineTime.get());
    _alertRecycler = std::make_unique<AlertPoolsRecycler>();
    AlertRecycler::SetInstance(_alertRecycler.get());
    _uiSound = std::make_unique<SoundManagerUiSound>();
    UiSound::SetInstance(_uiSound.get());
    _atlases = std::make_unique<VTSpriteAtlasCache>();
    VTSpriteAtlasCache::SetInstance(_atlases.get());
}

// Each instance is cleared only if it is still this object's. If a second set of services has
// registered meanwhile, its pointers stay in place.
FrameworkServices::~FrameworkServices() {
    // Unregistered before they go, in the reverse order of their making.
    if (VTSpriteAtlasCache::Instance() == _atlases.get()) {
        VTSpriteAtlasCache::SetInstance(nullptr);
    }
    if (UiSound::Instance() == _uiSound.get()) {
        UiSound::SetInstance(nullptr);
    }
    if (AlertRecycler::Instance() == _alertRecycler.get()) {
        AlertRecycler::SetInstance(nullptr);
    }
    if (VTDateOnline::Instance() == _onlineTime.get()) {
        VTDateOnline::SetInstance(nullptr);
    }
    // Released here rather than with the other members, so the clock is gone while the events,
    // texts, languages and random source still exist.
    _onlineTime.reset();
    if (VTEventCenter::Instance() == _events.get()) {
        VTEventCenter::SetInstance(nullptr);
    }
    if (VTLocalizedString::Instance() == _texts.get()) {
        VTLocalizedString::SetInstance(nullptr);
    }
    if (VTLanguageManager::Instance() == _languages.get()) {
        VTLanguageManager::SetInstance(nullptr);
    }
    if (VTRandomSource::Instance() == _random.get()) {
        VTRandomSource::SetInstance(nullptr);
    }
}

}  // namespace lb
