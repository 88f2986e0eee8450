#pragma once
// What a gallery scene runs in: its own world, asset catalogue (uploading to the host's textures) and
// template loader, registered as the instances while it lives and unregistered after.

#include <memory>

#include "engine/assets/Assets.h"
#include "engine/render/StoreTextureUploader.h"
#include "engine/scene/World.h"
#include "engine/template/TemplateLoader.h"

namespace lb::dev {

class SceneWorld {
  public:
    explicit SceneWorld(TextureStore& textures)
        : assets(AssetsSettings{Assets::DefaultRoots(), std::make_shared<StoreTextureUploader>(textures)}) {}
    ~SceneWorld() {
        world.DestroyAll();
        if (World::InstanceOrNull() == &world) {
            World::SetInstance(nullptr);
        }
        if (TemplateLoader::HasInstance() && &TemplateLoader::Instance() == &loader) {
            TemplateLoader::SetInstance(nullptr);
        }
        if (Assets::HasInstance() && &Assets::Instance() == &assets) {
            Assets::SetInstance(nullptr);
        }
    }
    SceneWorld(const SceneWorld&) = delete;
    SceneWorld& operator=(const SceneWorld&) = delete;

    void Register() {
        World::SetInstance(&world);
        Assets::SetInstance(&assets);
        TemplateLoader::SetInstance(&loader);
    }

    World world;
    Assets assets;
    TemplateLoader loader;
};

}  // namespace lb::dev
