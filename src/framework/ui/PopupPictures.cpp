/*
 * Keeps a popup's pictures loaded by holding references to them until the component is destroyed.
 * Hold takes the references, HoldPopup finds out from a built template which pictures to pass to
 * Hold, and OnDestroy gives them back. The list of WebP addresses records exactly the loads that
 * succeeded, so each is matched by one unload.
 */
#include "framework/ui/PopupPictures.h"

#include <algorithm>

#include "engine/scene/Object.h"
#include "engine/template/TemplateLoader.h"
#include "framework/ui/AlertRole.h"
#include "framework/ui/VTRawImageWebp.h"

namespace lb {

void PopupPictures::Hold(std::initializer_list<std::string_view> atlases,
                         std::initializer_list<std::string_view> webps) {
    for (std::string_view atlas : atlases) {
        _atlases.LoadSpriteAtlasAsset(atlas);
    }
    if (!_cache) {
        _cache = Handle<VTWebpTextureCache>(VTWebpTextureCache::Instance());
    }
    VTWebpTextureCache* cache = _cache.Get();
    for (std::string_view webp : webps) {
        // An address already held is skipped, so calling Hold again with the same picture takes no
        // second reference, which OnDestroy would not give back.
        if (cache == nullptr || Holds(webp)) {
            continue;
        }
        // A picture that does not load holds no reference, so nothing is given back for it.
        if (cache->LoadWebpTexture(webp)) {
            _webps.emplace_back(webp);
        }
    }
}

void PopupPictures::HoldPopup(std::string_view templateAddress, std::initializer_list<std::string_view> atlases) {
    // The atlases come first because the template looks up its sprites while it is being built.
    Hold(atlases, {});
    Object* popup =
        TemplateLoader::HasInstance() ? TemplateLoader::Instance().Instantiate(templateAddress, GetWorld()) : nullptr;
    if (popup == nullptr) {
        return;
    }
    // Switched off right after it is built, so the searches below must pass true to include
    // inactive objects.
    popup->SetActive(false);
    std::vector<VTRawImageWebp*> pictures;
    popup->GetAllInChildren(pictures, true);
    std::vector<AlertRoleWebp*> roles;
    popup->GetAllInChildren(roles, true);
    for (const VTRawImageWebp* picture : pictures) {
        if (!picture->WebpAsset().empty()) {
            Hold({}, {picture->WebpAsset()});
        }
    }
    for (const AlertRoleWebp* role : roles) {
        if (!role->Picture().empty()) {
            Hold({}, {role->Picture()});
        }
    }
    // Destroyed only after the pictures are held, so that they do not depend on the popup's own
    // use of them.
    popup->Destroy();
}

bool PopupPictures::Holds(std::string_view address) const {
    return _atlases.Contains(address) || std::find(_webps.begin(), _webps.end(), address) != _webps.end();
}

void PopupPictures::OnDestroy() {
    _atlases.UnloadAllRes();
    // The cache may have ended first, as the world closes: its pictures went with it.
    if (VTWebpTextureCache* cache = _cache.Get()) {
        for (const std::string& webp : _webps) {
            cache->UnloadWebpTexture(webp);
        }
    }
    // Emptied so that a repeated call would not unload the same pictures twice.
    _webps.clear();
}

}  // namespace lb
