// Checks "templates" and "skeletons": every object template and every skeleton is built through the loader the
// game uses, with every atlas loaded, so a misspelled component, field, operation, linked node, sub-template,
// curve, clip or sprite is reported with its file and line.

#include <nlohmann/json.hpp>

#include <set>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/assets/SpriteAtlases.h"
#include "engine/core/Diagnostics.h"
#include "engine/scene/World.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/template/TemplateLoader.h"
#include "puzzle/level/scene/GameScene.h"
#include "puzzle/play/controller/TilePageLayer.h"
#include "rooms/broken/lobby/BrokenRoomScene.h"
#include "tool/Registry.h"

namespace lb::dev {
namespace {

constexpr std::string_view kIndexSuffix = ".atlas.json";
constexpr std::string_view kEffects = "Effects/";  // the "effects" check builds those with the kit alone

// Every baked atlas, loaded for the check: a template finds its sprites by name in whichever atlas holds them,
// and so do the components that pick a sprite when they are made.
class AllAtlases {
  public:
    explicit AllAtlases(Assets& assets) : _assets(assets) {
        for (const auto& address : assets.List("")) {
            if (address.ends_with(kIndexSuffix)) {
                std::string atlas = address.substr(0, address.size() - kIndexSuffix.size()) + ".png";
                if (assets.Atlases().Load(atlas)) {
                    _loaded.push_back(std::move(atlas));
                }
            }
        }
    }
    ~AllAtlases() {
        for (const auto& atlas : _loaded) {
            _assets.Atlases().Unload(atlas);
        }
    }
    AllAtlases(const AllAtlases&) = delete;
    AllAtlases& operator=(const AllAtlases&) = delete;

  private:
    Assets& _assets;
    std::vector<std::string> _loaded;
};

// The services a template's components reach while they are made, as the game has them, for the check's length.
class GameLikeServices {
  public:
    explicit GameLikeServices(Assets& assets)
        : _loader(
              [&assets](std::string_view address) { return assets.LoadText(address); },
              [&assets](std::string_view name, std::string_view where) { return assets.Atlases().Find(name, where); },
              [&assets](std::string_view address) { return assets.LoadTexture(address); }),
          _skeletons(
              [&assets](std::string_view address) { return assets.LoadText(address); },
              [&assets](std::string_view name, std::string_view where) { return assets.Atlases().Find(name, where); }),
          _world(World::InstanceOrNull()),
          _oldLoader(TemplateLoader::HasInstance() ? &TemplateLoader::Instance() : nullptr),
          _oldSkeletons(SkeletonLibrary::HasInstance() ? &SkeletonLibrary::Instance() : nullptr) {
        if (!_world) {
            World::SetInstance(&_scratch);
        }
        TemplateLoader::SetInstance(&_loader);
        SkeletonLibrary::SetInstance(&_skeletons);
    }
    ~GameLikeServices() {
        SkeletonLibrary::SetInstance(_oldSkeletons);
        TemplateLoader::SetInstance(_oldLoader);
        if (!_world) {
            _scratch.DestroyAll();
            World::SetInstance(nullptr);
        }
    }
    GameLikeServices(const GameLikeServices&) = delete;
    GameLikeServices& operator=(const GameLikeServices&) = delete;

    TemplateLoader& Loader() { return _loader; }

  private:
    TemplateLoader _loader;
    SkeletonLibrary _skeletons;
    World _scratch;
    World* _world;
    TemplateLoader* _oldLoader;
    SkeletonLibrary* _oldSkeletons;
};

// Templates that others include: they are built inside each of them, where the operations they bind upward
// (a popup frame's close button) have their owner.
std::set<std::string> IncludedTemplates(Assets& assets, const std::vector<std::string>& addresses) {
    constexpr std::string_view kAttribute = "template=\"";
    std::set<std::string> included;
    for (const auto& address : addresses) {
        const std::string text = assets.LoadText(address).value_or("");
        for (auto at = text.find(kAttribute); at != std::string::npos; at = text.find(kAttribute, at)) {
            at += kAttribute.size();
            const auto end = text.find('"', at);
            if (end == std::string::npos) {
                break;
            }
            included.insert(text.substr(at, end - at));
        }
    }
    return included;
}

void CheckTemplates(CheckContext& context) {
    Assets& assets = context.assets;
    AllAtlases atlases(assets);
    GameLikeServices services(assets);
    std::vector<std::string> templates;
    for (const auto& address : assets.List("")) {
        if (address.ends_with(".prefab") && !address.starts_with(kEffects)) {
            templates.push_back(address);
        }
    }
    const std::set<std::string> included = IncludedTemplates(assets, templates);
    // Scenes that refuse to start without the parameter of their switch (a level to play, a room to stand in);
    // `drive` and `gallery` open them as the game does.
    const std::set<std::string> scenes = {GameScene::kTemplate, BrokenRoomScene::kTemplate};
    for (const auto& address : templates) {
        ++context.files;
        if (!included.count(address) && !scenes.count(address)) {
            services.Loader().Check(address);
        }
    }
}

void CheckSkeletons(CheckContext& context) {
    Assets& assets = context.assets;
    AllAtlases atlases(assets);
    for (const auto& address : assets.List("")) {
        if (!address.ends_with(".skeleton")) {
            continue;
        }
        ++context.files;
        auto text = assets.LoadText(address);
        if (!text) {
            Diagnostics::Report(ProblemKind::MissingAsset, address, "the skeleton cannot be read");
            continue;
        }
        ParseSkeleton(*text, address, [&assets](std::string_view name, std::string_view where) {
            return assets.Atlases().Find(name, where);
        });
    }
}

const CheckRegistrar kTemplates("templates", CheckTemplates);
const CheckRegistrar kSkeletons("skeletons", CheckSkeletons);

}  // namespace
}  // namespace lb::dev
