#pragma once
// A player of its own for a gallery scene: the records and the services a lobby-type scene reads (texts in
// the chosen language, the configuration, the store's catalogue without a store, the device clock standing
// for the server's), registered as the instances while it lives and unregistered after.

#include <memory>
#include <string>

#include "data/DataManager.h"
#include "data/config/DataConfig.h"
#include "engine/skeleton/SkeletonData.h"
#include "framework/core/VTEventCenter.h"
#include "framework/localization/VTLanguage.h"
#include "framework/localization/VTLocalizedString.h"
#include "framework/random/VTRandom.h"
#include "framework/time/VTDateOnline.h"
#include "gallery/SceneWorld.h"
#include "rooms/model/StoryCfg.h"
#include "services/store/IAPManager.h"

namespace lb::dev {

class GalleryPlayer {
  public:
    GalleryPlayer() = default;
    ~GalleryPlayer();
    GalleryPlayer(const GalleryPlayer&) = delete;
    GalleryPlayer& operator=(const GalleryPlayer&) = delete;

    // The language by its code ("En", "De"); English for an unknown one.
    static VTLanguageType LanguageOfCode(const std::string& code);

    // Registers the services over the scene's catalogue, then starts the player's records.
    void Start(SceneWorld& scene, const std::string& language);

  private:
    VTEventCenter _events;
    VTRandomSource _random{11};
    VTDateOnline _online{{}, nullptr, nullptr};
    SkeletonLibrary _skeletons;
    VTLanguageManager _languages;
    VTLocalizedString _texts;
    std::unique_ptr<DataConfig> _config;
    std::unique_ptr<StoryConfig> _story;
    std::unique_ptr<DataManager> _data;
    std::unique_ptr<IAPManager> _store;
};

}  // namespace lb::dev
