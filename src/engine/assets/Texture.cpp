/*
 * Uploads a picture and ties the returned id to a shared Texture, whose destructor hands the id
 * back.
 */
#include "engine/assets/Texture.h"

namespace lb {

TextureId HeadlessTextureUploader::Upload(const Image& image, const std::string& name) {
    ++_live;
    return _next++;
}

void HeadlessTextureUploader::Release(TextureId id) {
    --_live;
}

std::shared_ptr<const Texture> Texture::Create(const std::shared_ptr<TextureUploader>& uploader, const Image& image,
                                               std::string name) {
    if (!uploader || image.Empty()) {
        return nullptr;
    }
    TextureId id = uploader->Upload(image, name);
    // An id of 0 means no texture, so no object is made that would later release it.
    if (id == 0) {
        return nullptr;
    }
    // The constructor is private, which rules out make_shared.
    return std::shared_ptr<const Texture>(new Texture(uploader, id, image.width, image.height, std::move(name)));
}

Texture::~Texture() {
    if (auto uploader = _uploader.lock()) {
        uploader->Release(_id);
    }
}

}  // namespace lb
