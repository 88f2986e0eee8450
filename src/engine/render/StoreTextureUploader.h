#pragma once
// Lets the asset loader upload through whichever texture store the application installed (GL or headless).

#include "engine/assets/Texture.h"
#include "engine/render/TextureStore.h"

namespace lb {

class StoreTextureUploader final : public TextureUploader {
  public:
    explicit StoreTextureUploader(TextureStore& store) : _store(&store) {}
    TextureId Upload(const Image& image, const std::string& name) override {
        return _store->Create(image.width, image.height, image.rgba);
    }
    void Release(TextureId id) override { _store->Destroy(id); }

  private:
    TextureStore* _store;
};

}  // namespace lb
