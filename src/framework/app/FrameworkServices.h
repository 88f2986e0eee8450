#pragma once
// The framework's single instances for one run of the game: made, registered and released together, so
// that a test or the developer tool can start the game, quit and start it again in one process.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace lb {

class World;
class VTRandomSource;
class VTLanguageManager;
class VTLocalizedString;
class VTEventCenter;
class VTDateOnline;
class VTHttpClient;
class AlertPoolsRecycler;
class SoundManagerUiSound;
class VTSpriteAtlasCache;

struct FrameworkSettings {
    // The random draws of the run start from it; a fixed one replays them.
    std::uint64_t seed = 1;
    // The time service's addresses; none means the device clock is the server time.
    std::vector<std::string> timeEndpoints;
    // Made on demand when empty (libcurl); tests hand in their own.
    std::unique_ptr<VTHttpClient> http;

    // The endpoints of the settings file in the player's folder of the installed platform, if any.
    static std::vector<std::string> EndpointsFromUserFolder();
    // A seed of its own for each start of the game on a player's device, so that what is drawn (a sticker, a
    // race's opponents, a quest's field) differs from one start to the next and from player to player.
    static std::uint64_t SeedOfThisStart();
};

class FrameworkServices {
  public:
    // The world must outlive the services: answers of the time service are posted to its main thread.
    FrameworkServices(World& world, FrameworkSettings settings);
    ~FrameworkServices();
    FrameworkServices(const FrameworkServices&) = delete;
    FrameworkServices& operator=(const FrameworkServices&) = delete;

    VTRandomSource& Random() const { return *_random; }
    VTLanguageManager& Languages() const { return *_languages; }
    VTLocalizedString& Texts() const { return *_texts; }
    VTEventCenter& Events() const { return *_events; }
    VTDateOnline& OnlineTime() const { return *_onlineTime; }
    VTSpriteAtlasCache& SpriteAtlases() const { return *_atlases; }

  private:
    std::unique_ptr<VTRandomSource> _random;
    std::unique_ptr<VTLanguageManager> _languages;
    std::unique_ptr<VTLocalizedString> _texts;
    std::unique_ptr<VTEventCenter> _events;
    std::unique_ptr<VTDateOnline> _onlineTime;
    std::unique_ptr<AlertPoolsRecycler> _alertRecycler;
    std::unique_ptr<SoundManagerUiSound> _uiSound;
    std::unique_ptr<VTSpriteAtlasCache> _atlases;
};

}  // namespace lb
