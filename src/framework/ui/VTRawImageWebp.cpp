/*
 * Shares decoded pictures between nodes by counting references per address, and switches a node
 * from one picture to another. A reload first drops the old load and reference, then tries the
 * cache, and only then reads the picture, at once or in the background. Every texture a node holds
 * was counted for it by the cache, and _holds records that one reference is owed back under
 * _webpAssetKey. That key must therefore stay unchanged until the reference has been returned.
 * WebpCache is a separate store that counts nothing and queues callers for addresses still
 * loading.
 */
#include "framework/ui/VTRawImageWebp.h"

#include "engine/assets/Assets.h"
#include "engine/assets/SpriteFrame.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/ui/SpriteImage.h"
#include "framework/core/PersistentService.h"
#include "framework/ui/VTImage.h"

namespace lb {
namespace {

constexpr const char* kCacheObjectName = "VTWebpTextureCache";

}  // namespace

VTWebpTextureCache* VTWebpTextureCache::Instance() {
    return PersistentInstance<VTWebpTextureCache>(kCacheObjectName);
}

TexturePtr VTWebpTextureCache::GetWebpTexture(std::string_view address) {
    auto found = _textures.find(address);
    if (address.empty() || found == _textures.end()) {
        return nullptr;
    }
    // Each successful call counts, so a caller must match it with one UnloadWebpTexture(); use
    // References() or Contains() to look without taking a reference.
    ++found->second.references;
    return found->second.texture;
}

TexturePtr VTWebpTextureCache::LoadWebpTexture(std::string_view address, TexturePtr texture) {
    if (address.empty() || !texture) {
        return nullptr;
    }
    // The address may have been cached while this texture was loading. The cached one then wins
    // and the new one is not stored, so all holders share one texture.
    if (TexturePtr cached = GetWebpTexture(address)) {
        return cached;
    }
    _textures.emplace(std::string(address), Entry{texture, 1});
    return texture;
}

TexturePtr VTWebpTextureCache::LoadWebpTexture(std::string_view address) {
    if (address.empty()) {
        return nullptr;
    }
    if (TexturePtr cached = GetWebpTexture(address)) {
        return cached;
    }
    if (!Assets::HasInstance()) {
        return nullptr;
    }
    // A failed read passes null on, which the other overload rejects, so no entry is made and a
    // later call tries again.
    return LoadWebpTexture(address, Assets::Instance().LoadTexture(address));
}

void VTWebpTextureCache::UnloadWebpTexture(std::string_view address) {
    auto found = _textures.find(address);
    if (found == _textures.end()) {
        return;
    }
    // With a preloader and one node holding the picture the count is 2; the first unload leaves 1
    // and keeps the entry, the second reaches 0 and erases it.
    if (--found->second.references <= 0) {
        _textures.erase(found);
    }
}

int VTWebpTextureCache::References(std::string_view address) const {
    auto found = _textures.find(address);
    return found == _textures.end() ? 0 : found->second.references;
}

bool WebpCache::TryGetTexture(std::string_view address, TexturePtr& texture) const {
    auto found = _cache.find(address);
    if (found == _cache.end()) {
        return false;
    }
    texture = found->second;
    return true;
}

void WebpCache::SetTexture(std::string_view address, TexturePtr texture) {
    _cache.insert_or_assign(std::string(address), std::move(texture));
}

void WebpCache::RemoveTexture(std::string_view address) {
    if (auto found = _cache.find(address); found != _cache.end()) {
        _cache.erase(found);
    }
}

void WebpCache::SetLoading(std::string_view address) {
    // An address counts as loading while it has an entry in _isLoading, so a waiter that does
    // nothing is enough to mark it.
    WaitLoading(address, [](const TexturePtr&) {});
}

bool WebpCache::IsLoading(std::string_view address) const {
    return _isLoading.find(address) != _isLoading.end();
}

void WebpCache::LoadingCompleted(std::string_view address, TexturePtr texture) {
    // Stored before any waiter runs, so a waiter that calls TryGetTexture() already finds it. It
    // is stored even when nobody waits.
    SetTexture(address, texture);
    auto found = _isLoading.find(address);
    if (found == _isLoading.end()) {
        return;
    }
    // Waiters may wait again for the same address: they join a new chain.
    std::vector<Waiter> waiters = std::move(found->second);
    // The list is moved out and its entry erased before the calls, so a waiter that adds another
    // to this address cannot disturb the loop, and IsLoading() is already false for it.
    _isLoading.erase(found);
    for (const Waiter& waiter : waiters) {
        waiter(texture);
    }
}

void WebpCache::WaitLoading(std::string_view address, Waiter waiter) {
    auto found = _isLoading.find(address);
    if (found == _isLoading.end()) {
        found = _isLoading.emplace(std::string(address), std::vector<Waiter>{}).first;
    }
    found->second.push_back(std::move(waiter));
}

void VTRawImageWebp::OnCreate() {
    GetObject().EnsureRect();
    Image();
}

void VTRawImageWebp::OnDestroy() {
    StopAllActions();
    CancelLoad();
    UnloadWebpTexture();
}

void VTRawImageWebp::OnCloned(const CloneMap& map) {
    // The copied handle still refers to the original's image; remapping points it at the copy's
    // own.
    map.Remap(_image);
    // The copy shows the same picture, so it holds a reference of its own; a load under way stays the original's.
    _load.reset();
    if (_holds) {
        auto* cache = VTWebpTextureCache::Instance();
        // The copied flag alone stands for no counted reference. Taking one here keeps the copy's
        // later unload from using up the original's; if the cache has no such entry, the copy
        // holds nothing.
        _holds = cache != nullptr && cache->GetWebpTexture(_webpAssetKey) != nullptr;
    }
}

SpriteImage& VTRawImageWebp::Image() const {
    if (!_image) {
        _image = Handle<SpriteImage>(&GetObject().GetOrAdd<SpriteImage>());
    }
    return *_image;
}

TexturePtr VTRawImageWebp::Texture() const {
    const SpritePtr& sprite = Image().Sprite();
    return sprite ? sprite->texture : nullptr;
}

void VTRawImageWebp::SetTexture(TexturePtr texture) {
    SpriteImage& image = Image();
    // Noted before the move below, which may leave the pointer empty.
    bool has = static_cast<bool>(texture);
    image.SetSprite(WholeTextureSprite(std::move(texture), _webpAssetKey));
    if (has) {
        // The native size has to be set first, because the content size is read back from the
        // object. A null texture clears the picture but leaves both sizes as they were.
        image.SetNativeSize();
        SetContentSize(GetObject().SizeDelta());
    }
}

float VTRawImageWebp::Opacity() const {
    return Image().Alpha();
}

void VTRawImageWebp::SetOpacity(float opacity) {
    Image().SetAlpha(opacity);
}

void VTRawImageWebp::SetLocalOpacity(float opacity) {
    _localOpacity = opacity;
    // While a load is under way nothing is held, so the value is only remembered and Show()
    // applies it on arrival.
    if (_holds) {
        SetOpacity(opacity);
    }
}

void VTRawImageWebp::LoadWebpTexture() {
    if (_holds || _webpAsset.empty()) {
        return;
    }
    CancelLoad();
    _webpAssetKey = _webpAsset;
    auto* cache = VTWebpTextureCache::Instance();
    TexturePtr texture = cache ? cache->LoadWebpTexture(_webpAssetKey) : nullptr;
    _holds = static_cast<bool>(texture);
    // Sets the sprite directly instead of through SetTexture(), which would resize the node to the
    // texture.
    Image().SetSprite(WholeTextureSprite(std::move(texture), _webpAssetKey));
}

void VTRawImageWebp::UnloadWebpTexture() {
    if (_holds) {
        // Cleared first and checked above, so repeated calls, such as one by an owner and one from
        // OnDestroy(), return a single reference.
        _holds = false;
        if (auto* cache = VTWebpTextureCache::Instance()) {
            cache->UnloadWebpTexture(_webpAssetKey);
        }
    }
}

void VTRawImageWebp::CancelLoad() {
    if (_load) {
        _load->Cancel();
        _load.reset();
    }
}

void VTRawImageWebp::Hold(TexturePtr texture) {
    // Takes no reference itself: the texture must come from a cache call that already counted one
    // for this node.
    _holds = static_cast<bool>(texture);
    SetTexture(std::move(texture));
}

bool VTRawImageWebp::BeginReload(std::string_view address) {
    // The key is set when a load starts, so asking again for a picture still loading neither
    // restarts nor cancels it.
    if (!_webpAssetKey.empty() && _webpAssetKey == address) {
        return true;
    }
    // A load still under way is for the old address: its picture must never arrive under the new one.
    CancelLoad();
    // Must run before the key changes, because the reference is returned under the old address.
    UnloadWebpTexture();
    _webpAssetKey = std::string(address);
    if (address.empty()) {
        SetTexture(nullptr);
        return true;
    }
    auto* cache = VTWebpTextureCache::Instance();
    if (TexturePtr cached = cache ? cache->GetWebpTexture(address) : nullptr) {
        Show(std::move(cached));
        return true;
    }
    return false;
}

void VTRawImageWebp::Show(TexturePtr texture) {
    Hold(std::move(texture));
    if (_holds && _hiddenForLoad) {
        // A background load made the node transparent (and may have failed): the picture shows again.
        _hiddenForLoad = false;
        // With a local opacity of 0.8, a background load goes from 0 back to 0.8 here. A cached
        // picture shown without such a load leaves the opacity alone.
        SetOpacity(_localOpacity);
    }
}

void VTRawImageWebp::ReloadWebpTexture(std::string_view address) {
    if (BeginReload(address) || !Assets::HasInstance()) {
        return;
    }
    SetOpacity(0.0f);
    _hiddenForLoad = true;
    // The callback can outlive the node, so it captures a handle and its own copy of the key, and
    // gives up if the node is gone or has moved to another address.
    Handle<VTRawImageWebp> self(this);
    std::string key = _webpAssetKey;
    _load = Assets::Instance().LoadTextureAsync(key, [self, key](TexturePtr texture) {
        VTRawImageWebp* node = self.Get();
        if (node == nullptr || node->_webpAssetKey != key) {
            return;
        }
        node->_load.reset();
        auto* cache = VTWebpTextureCache::Instance();
        TexturePtr held = cache ? cache->LoadWebpTexture(key, std::move(texture)) : nullptr;
        // On failure the node stays transparent and no event is raised. On success the event comes
        // last, when size and opacity are already set.
        if (held) {
            node->Show(std::move(held));
            node->OnTextureArrived.Raise();
        }
    });
}

void VTRawImageWebp::ReloadWebpTextureSync(std::string_view address) {
    if (BeginReload(address)) {
        return;
    }
    auto* cache = VTWebpTextureCache::Instance();
    Show(cache ? cache->LoadWebpTexture(_webpAssetKey) : nullptr);
}

void VTRawImageWebp::StopAllActions() {
    // Stops tweens only; a background load goes on until CancelLoad().
    VTNode::StopAllActions();
}

const ComponentRegistrar<VTRawImageWebp> kVTRawImageWebp("VTRawImageWebp", [](ComponentFields<VTRawImageWebp>& f) {
    // The setter only stores the address; nothing is shown until LoadWebpTexture() is called.
    f.Field("webpAsset", &VTRawImageWebp::SetWebpAsset);
});
const ComponentRegistrar<WebpCache> kWebpCache("WebpCache");

}  // namespace lb
