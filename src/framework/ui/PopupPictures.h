#pragma once
// Holds the pictures of a popup that a button opens for as long as the button lives. A lobby builds its buttons
// under the loading screen: the popup's sprite atlases and WebP pictures are decoded and uploaded then, and the
// tap that opens it finds them in memory instead of reading, decoding and uploading them in its own frame.

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "framework/assets/VTResLoader.h"

namespace lb {

class VTWebpTextureCache;

class PopupPictures final : public Component {
  public:
    // Loads and holds each atlas and each WebP picture (by asset address) not held yet.
    void Hold(std::initializer_list<std::string_view> atlases, std::initializer_list<std::string_view> webps);
    // Holds the atlases and every WebP picture the popup's template names (its own and its character's). The
    // template is built out of sight to read them and ended at once.
    void HoldPopup(std::string_view templateAddress, std::initializer_list<std::string_view> atlases);
    bool Holds(std::string_view address) const;

    void OnDestroy() override;

  private:
    VTResLoader _atlases;
    Handle<VTWebpTextureCache> _cache;  // where the WebP pictures are held
    std::vector<std::string> _webps;
};

}  // namespace lb
