#pragma once
// A picture on the GPU (or, headless, a number standing for one). Textures are shared: every sprite frame
// and picture node that shows one holds a `TexturePtr`, and the texture is released when the last goes.

#include <memory>
#include <string>

#include "engine/assets/Image.h"
#include "engine/render/DrawList.h"

namespace lb {

// Puts pixels where the renderer can draw them. The renderer implements it; without one the headless
// uploader hands out ids and keeps nothing, so the whole game runs without a GPU.
class TextureUploader {
  public:
    virtual ~TextureUploader() = default;
    // `image` is straight RGBA; the answer is never 0 for a non-empty image.
    virtual TextureId Upload(const Image& image, const std::string& name) = 0;
    virtual void Release(TextureId id) = 0;
};

class HeadlessTextureUploader final : public TextureUploader {
  public:
    TextureId Upload(const Image& image, const std::string& name) override;
    void Release(TextureId id) override;
    int LiveCount() const { return _live; }

  private:
    TextureId _next = 1;
    int _live = 0;
};

class Texture {
  public:
    // Uploads `image` through `uploader`; the texture gives its id back when destroyed, unless the
    // uploader (and with it the GL context) is already gone.
    static std::shared_ptr<const Texture> Create(const std::shared_ptr<TextureUploader>& uploader, const Image& image,
                                                 std::string name);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    TextureId Id() const { return _id; }
    int Width() const { return _width; }
    int Height() const { return _height; }
    const std::string& Name() const { return _name; }

  private:
    Texture(std::weak_ptr<TextureUploader> uploader, TextureId id, int width, int height, std::string name)
        : _uploader(std::move(uploader)), _id(id), _width(width), _height(height), _name(std::move(name)) {}

    std::weak_ptr<TextureUploader> _uploader;
    TextureId _id = 0;
    int _width = 0;
    int _height = 0;
    std::string _name;
};

using TexturePtr = std::shared_ptr<const Texture>;

}  // namespace lb
