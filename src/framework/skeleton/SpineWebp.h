#pragma once
// Draws a skeleton's atlas pages from pictures packaged as WebP ("Spine/Webp/Hero.webp.bytes", further
// pages "Hero_2.webp.bytes" ...), decoded once through the shared picture cache and given back when the
// skeleton goes. A page without such a picture keeps the atlas's own texture.

#include <map>
#include <string>
#include <string_view>

#include "engine/assets/Texture.h"
#include "engine/scene/Component.h"
#include "engine/skeleton/SkeletonData.h"

namespace lb {

class Skeleton;

class SpineWebp : public Component {
  public:
    // Binds the object's skeleton, then loads the main page or, when it is loaded, applies the pages again.
    // Owners call it after they set up or re-skin a skeleton.
    void Init();
    // Loads the main page picture and applies it.
    void LaodTexture();
    // One reference of the picture at the address: a cached one, else read and decoded now. Null when the
    // address does not exist or does not decode.
    TexturePtr LoadTexture(std::string_view address);
    // Puts the loaded pictures on the skeleton's pages: a one-page skeleton draws from the main picture;
    // with several pages, each page draws from the picture named after it beside the main one.
    void UpdateAni();
    // Applies the pages again when the skeleton's data changed since the last look (a new skeleton set).
    void CheckMaterials();
    void SetMaterialsToList();
    void StartLoopCheckMaterials() { _checkMaterials = true; }
    void StopLoopCheckMaterials() { _checkMaterials = false; }
    bool LoadCompleted() const { return static_cast<bool>(_mainTex); }

    const std::string& MainTexAddr() const { return _mainTexAddr; }
    void SetMainTexAddr(std::string_view address) { _mainTexAddr = std::string(address); }
    // Kept: the pictures stay in the cache after the component is gone, for the next skeleton of them.
    bool Cache() const { return _cache; }
    void SetCache(bool cache) { _cache = cache; }
    // Stored only; every load is synchronous.
    bool Async() const { return _async; }
    void SetAsync(bool async) { _async = async; }
    void SetAutoInit(bool autoInit) { _autoInit = autoInit; }
    void SetCheckMaterials(bool check) { _checkMaterials = check; }
    // The picture address that a page of the skeleton is drawn from (its file name beside the main one).
    std::string PageAddress(const Texture& page) const;

    void OnStart() override;
    void Update(float deltaSeconds) override;
    void OnDestroy() override;
    void OnCloned(const CloneMap& map) override;

  private:
    Skeleton* Bound();

    std::string _mainTexAddr = "Spine/Webp/";
    bool _cache = false;
    bool _async = false;
    bool _autoInit = true;
    bool _checkMaterials = false;
    bool _checkedOnce = false;
    Handle<Skeleton> _skeleton;
    SkeletonDataPtr _seenData;  // the skeleton data whose pages were last applied
    TexturePtr _mainTex;
    std::map<std::string, TexturePtr, std::less<>> _otherTex;  // further pages by address
};

}  // namespace lb
