/*
 * Swaps the atlas textures of a skeleton for separately packaged pictures and keeps its references
 * in the shared picture cache balanced. Init binds the skeleton and gets the main picture;
 * UpdateAni then matches pages to pictures by file name and loads the further ones on demand.
 * Update can watch for new skeleton data and have the pages applied again. OnDestroy gives the
 * references back unless the pictures are to stay cached, and OnCloned takes matching ones for a
 * copy.
 */
#include "framework/skeleton/SpineWebp.h"

#include <filesystem>

#include "engine/assets/Assets.h"
#include "engine/scene/Object.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/template/ComponentRegistry.h"
#include "framework/ui/VTRawImageWebp.h"

namespace lb {
namespace {

constexpr std::string_view kPageSuffix = ".webp.bytes";

// "Spine/Webp/Hero.webp.bytes" -> "Spine/Webp/"; an address without a folder has none.
std::string_view FolderOf(std::string_view address) {
    const std::size_t slash = address.rfind('/');
    // The slash stays in the result, so PageAddress can append a file name directly.
    return slash == std::string_view::npos ? std::string_view{} : address.substr(0, slash + 1);
}

// The file name without its folder and its picture extension: "Anim/Hero_2.png" -> "Hero_2".
std::string_view StemOf(std::string_view address) {
    address.remove_prefix(FolderOf(address).size());
    // This suffix holds two dots and is cut whole; cutting at the last dot would leave
    // "Hero.webp", which does not match a page named "Hero.png".
    if (address.ends_with(kPageSuffix)) {
        address.remove_suffix(kPageSuffix.size());
    } else if (const std::size_t dot = address.rfind('.'); dot != std::string_view::npos) {
        address = address.substr(0, dot);
    }
    return address;
}

}  // namespace

Skeleton* SpineWebp::Bound() {
    return _skeleton.Get();
}

void SpineWebp::Init() {
    _skeleton = Handle<Skeleton>(GetObject().Get<Skeleton>());
    // A main picture already held is applied without loading: a second load would take a second
    // reference, while OnDestroy gives back one.
    if (_mainTex) {
        UpdateAni();
    } else {
        LaodTexture();
    }
}

void SpineWebp::LaodTexture() {
    if (TexturePtr texture = LoadTexture(_mainTexAddr)) {
        _mainTex = std::move(texture);
        UpdateAni();
    }
}

TexturePtr SpineWebp::LoadTexture(std::string_view address) {
    VTWebpTextureCache* cache = VTWebpTextureCache::Instance();
    if (cache == nullptr || address.empty()) {
        return nullptr;
    }
    if (TexturePtr cached = cache->GetWebpTexture(address)) {
        return cached;
    }
    // A page that is not packaged apart keeps its atlas texture: not a fault.
    if (!Assets::HasInstance() || !Assets::Instance().Exists(address)) {
        return nullptr;
    }
    return cache->LoadWebpTexture(address);
}

// With the main address "Spine/Webp/Hero.webp.bytes", a page named "Hero_2.png" gives
// "Spine/Webp/Hero_2.webp.bytes".
std::string SpineWebp::PageAddress(const Texture& page) const {
    return std::string(FolderOf(_mainTexAddr)) + std::string(StemOf(page.Name())) + std::string(kPageSuffix);
}

void SpineWebp::UpdateAni() {
    Skeleton* skeleton = Bound();
    if (skeleton == nullptr) {
        return;
    }
    // Remembers which data these pages belong to, so CheckMaterials applies them again only after
    // the data has changed.
    _seenData = skeleton->Data();
    const std::vector<TexturePtr> pages = skeleton->Pages();
    // A single page needs no name match, so its picture may be named differently from the page.
    if (pages.size() == 1) {
        skeleton->SetPageTexture(pages.front().get(), _mainTex);
        return;
    }
    const std::string_view mainStem = StemOf(_mainTexAddr);
    for (const TexturePtr& page : pages) {
        // The main page is found by its name, not its position; it must not go through the lookup
        // below, which would take another reference to the same picture.
        if (StemOf(page->Name()) == mainStem) {
            skeleton->SetPageTexture(page.get(), _mainTex);
            continue;
        }
        const std::string address = PageAddress(*page);
        // Each further picture is loaded once and kept by address, so repeated calls take no extra
        // references.
        auto held = _otherTex.find(address);
        if (held == _otherTex.end()) {
            TexturePtr texture = LoadTexture(address);
            // The page keeps its present texture. The failure is not stored, so the next call
            // tries the address again.
            if (!texture) {
                continue;
            }
            held = _otherTex.emplace(address, std::move(texture)).first;
        }
        skeleton->SetPageTexture(page.get(), held->second);
    }
}

void SpineWebp::SetMaterialsToList() {
    const Skeleton* skeleton = _skeleton.Get();
    _seenData = skeleton ? skeleton->Data() : nullptr;
}

void SpineWebp::CheckMaterials() {
    const Skeleton* skeleton = _skeleton.Get();
    if (skeleton == nullptr) {
        return;
    }
    // The first look only records the data; later looks compare against it.
    if (!_checkedOnce) {
        _checkedOnce = true;
        SetMaterialsToList();
        return;
    }
    if (skeleton->Data() != _seenData) {
        UpdateAni();
    }
}

void SpineWebp::OnStart() {
    if (_autoInit) {
        Init();
    }
}

void SpineWebp::Update(float) {
    if (_checkMaterials) {
        CheckMaterials();
    }
}

void SpineWebp::OnDestroy() {
    // The skeleton may still be there when this component goes, so it drops the pictures before
    // their references are given back.
    if (Skeleton* skeleton = _skeleton.Get()) {
        skeleton->ClearPageTextures();
    }
    if (_cache) {
        return;
    }
    VTWebpTextureCache* cache = VTWebpTextureCache::Instance();
    if (cache == nullptr) {
        return;
    }
    if (_mainTex) {
        // The cache is told by address, so _mainTexAddr must still be the one the picture was
        // loaded from.
        cache->UnloadWebpTexture(_mainTexAddr);
        _mainTex.reset();
    }
    for (const auto& [address, texture] : _otherTex) {
        cache->UnloadWebpTexture(address);
    }
    _otherTex.clear();
}

void SpineWebp::OnCloned(const CloneMap& map) {
    // The handle must point to the copy's own skeleton, or the copy would work on that of its
    // source.
    map.Remap(_skeleton);
    // The copy draws the same pictures and gives them back when it goes, so it holds references of its own.
    VTWebpTextureCache* cache = _cache ? nullptr : VTWebpTextureCache::Instance();
    if (cache == nullptr) {
        return;
    }
    if (_mainTex) {
        // The result is dropped on purpose: the call is made for the reference it adds, which the
        // copy's OnDestroy gives back.
        cache->GetWebpTexture(_mainTexAddr);
    }
    for (const auto& [address, texture] : _otherTex) {
        cache->GetWebpTexture(address);
    }
}

namespace {

const ComponentRegistrar<SpineWebp> kSpineWebp("SpineWebp", [](ComponentFields<SpineWebp>& f) {
    // The quoted names are the keys of the registered fields; changing one breaks the templates
    // that set it.
    f.Field("mainTexAddr", &SpineWebp::SetMainTexAddr)
        .Field("cache", &SpineWebp::SetCache)
        .Field("async", &SpineWebp::SetAsync)
        .Field("autoInit", &SpineWebp::SetAutoInit)
        .Field("checkMaterials", &SpineWebp::SetCheckMaterials);
});

}  // namespace
}  // namespace lb
