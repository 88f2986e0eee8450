#pragma once
// Large packaged pictures (room items, backgrounds, portraits) shown by address. VTWebpTextureCache keeps each
// decoded picture once, counting its holders, so that a preloader and every node showing it share one
// texture; VTRawImageWebp is a node that shows one such picture, loaded at once or in the background.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Texture.h"
#include "engine/core/Event.h"
#include "framework/ui/VTNode.h"

namespace lb {

class AssetLoad;
class SpriteImage;

class VTWebpTextureCache : public Component {
  public:
    // The cache of the registered world, made on first use; null when no world runs.
    static VTWebpTextureCache* Instance();

    // The cached texture with one more reference; null (and no reference) when the address is not cached.
    TexturePtr GetWebpTexture(std::string_view address);
    // Caches a texture that arrived for the address with one reference; an address already cached keeps its
    // texture and gets one more reference. Null for an empty address or no texture.
    TexturePtr LoadWebpTexture(std::string_view address, TexturePtr texture);
    // Reads and decodes the picture at once unless it is cached; one reference either way. Null on failure.
    TexturePtr LoadWebpTexture(std::string_view address);
    // Drops one reference; the texture is forgotten with its last. Unknown addresses are ignored.
    void UnloadWebpTexture(std::string_view address);

    int References(std::string_view address) const;
    bool Contains(std::string_view address) const { return References(address) > 0; }

  private:
    struct Entry {
        TexturePtr texture;
        int references = 0;
    };
    std::map<std::string, Entry, std::less<>> _textures;
};

// A per-object store of pictures by address, with the callers waiting for an address still loading.
class WebpCache : public Component {
  public:
    using Waiter = std::function<void(const TexturePtr&)>;

    virtual bool TryGetTexture(std::string_view address, TexturePtr& texture) const;
    virtual void SetTexture(std::string_view address, TexturePtr texture);
    virtual void RemoveTexture(std::string_view address);
    virtual void SetLoading(std::string_view address);
    virtual bool IsLoading(std::string_view address) const;
    // Stores the texture and hands it to every waiter of the address, in the order they came.
    virtual void LoadingCompleted(std::string_view address, TexturePtr texture);
    virtual void WaitLoading(std::string_view address, Waiter waiter);

  private:
    std::map<std::string, TexturePtr, std::less<>> _cache;
    std::map<std::string, std::vector<Waiter>, std::less<>> _isLoading;
};

class VTRawImageWebp : public VTNode {
  public:
    static VTRawImageWebp& Create(std::string_view name = {}, Object* parent = nullptr) {
        return CreateNode<VTRawImageWebp>(name, "VTRawImageWebp", parent);
    }

    void OnCreate() override;
    void OnDestroy() override;
    void OnCloned(const CloneMap& map) override;

    // The picture is drawn as a whole-texture sprite, so it can be brightened like any sprite.
    SpriteImage& Image() const;
    TexturePtr Texture() const;
    // Shows the texture and gives the node the texture's size.
    void SetTexture(TexturePtr texture);
    const std::string& WebpAssetKey() const { return _webpAssetKey; }
    bool IsLoading() const { return _load != nullptr; }

    float Opacity() const override;
    void SetOpacity(float opacity) override;
    // The opacity a picture that is still loading takes when it arrives; applied at once when one is shown.
    float LocalOpacity() const { return _localOpacity; }
    void SetLocalOpacity(float opacity);

    // Switches to the picture at the address: a cached one shows at once, another turns the node transparent
    // until it has been loaded in the background. The same address again does nothing; an empty one clears.
    void ReloadWebpTexture(std::string_view address);
    // The same, but a picture that is not cached is read and decoded at once.
    void ReloadWebpTextureSync(std::string_view address);
    // The picture the template names (an address), shown by LoadWebpTexture().
    const std::string& WebpAsset() const { return _webpAsset; }
    void SetWebpAsset(std::string address) { _webpAsset = std::move(address); }
    // Shows the template's picture, read at once unless cached, at the node's own size; nothing when the node
    // already holds a picture or the template names none.
    void LoadWebpTexture();
    // Gives the held picture back to the cache.
    void UnloadWebpTexture();
    void StopAllActions() override;

    // Raised when a picture loaded in the background is shown, so that owners can size themselves by it.
    Event<> OnTextureArrived;

  private:
    // Steps shared by both reloads; true when nothing is left to load.
    bool BeginReload(std::string_view address);
    void CancelLoad();
    void Hold(TexturePtr texture);
    // Holds it; one that arrives after a background load shows at the local opacity.
    void Show(TexturePtr texture);

    std::string _webpAsset;
    std::string _webpAssetKey;
    bool _holds = false;
    float _localOpacity = 1.0f;
    bool _hiddenForLoad = false;
    std::shared_ptr<AssetLoad> _load;
    mutable Handle<SpriteImage> _image;
};

}  // namespace lb
