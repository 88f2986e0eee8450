#include "gallery/GalleryPlayer.h"

namespace lb::dev {

GalleryPlayer::~GalleryPlayer() {
    _data.reset();
    StoryConfig::SetInstance(nullptr);
    DataConfig::SetInstance(nullptr);
    IAPManager::SetInstance(nullptr);
    VTLocalizedString::SetInstance(nullptr);
    VTLanguageManager::SetInstance(nullptr);
    VTEventCenter::SetInstance(nullptr);
    VTRandomSource::SetInstance(nullptr);
    VTDateOnline::SetInstance(nullptr);
    if (SkeletonLibrary::HasInstance() && &SkeletonLibrary::Instance() == &_skeletons) {
        SkeletonLibrary::SetInstance(nullptr);
    }
}

VTLanguageType GalleryPlayer::LanguageOfCode(const std::string& code) {
    for (int i = 0; i <= 40; ++i) {
        auto type = static_cast<VTLanguageType>(i);
        if (VTLanguage::GetCode(type) == code) {
            return type;
        }
    }
    return VTLanguageType::English;
}

void GalleryPlayer::Start(SceneWorld& scene, const std::string& language) {
    SkeletonLibrary::SetInstance(&_skeletons);
    // The shipped catalogue without a store: the shops show their configured prices.
    _store = std::make_unique<IAPManager>(scene.assets.LoadText(IAPManager::kCatalogueAddress), nullptr);
    IAPManager::SetInstance(_store.get());
    VTEventCenter::SetInstance(&_events);
    VTRandomSource::SetInstance(&_random);
    // No time service: the device clock stands for the server's, as on a desktop without one.
    VTDateOnline::SetInstance(&_online);
    VTDateOnline::UpdateServerTime();
    VTLanguageManager::SetInstance(&_languages);
    _languages.SetDefaultSupportLanguages();
    _languages.SetGameLangauge(LanguageOfCode(language));
    VTLocalizedString::SetInstance(&_texts);
    _config = std::make_unique<DataConfig>(scene.assets);
    DataConfig::SetInstance(_config.get());
    _story = std::make_unique<StoryConfig>([&scene](std::string_view path) -> std::optional<std::string> {
        // A file the story may or may not have (a room's exported layout) is none, not a fault.
        return scene.assets.Exists(path) ? scene.assets.LoadText(path) : std::nullopt;
    });
    StoryConfig::SetInstance(_story.get());
    _data = DataManager::Start();
}

}  // namespace lb::dev
