#pragma once
// The one way to build a popup from its template. A template looks its sprites up by name while it is built,
// before the popup's Init takes its own hold on its atlases (LoadResources), so the atlases those sprites come
// from are held for the build. BuildAlert builds the template, takes the popup's component from its root and
// gives the atlases back; when the address builds nothing, or builds a root without that component, it
// reports the address, destroys what was built and gives null.
//
//     auto* alert = BuildAlert<SellAlert>(world, SellAlert::kAddress, {SellAlert::kAtlas},
//                                         [&](SellAlert& a) { a.Init(price); });
//
// The last argument is optional: it runs on the popup while the atlases are still held, which spares the
// atlases an unload and a load again when Init takes its own hold on them.

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/assets/SpriteAtlases.h"
#include "engine/core/Diagnostics.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/template/TemplateLoader.h"

namespace lb {

// One reference on each atlas that loads, for as long as it lives. Empty addresses are skipped.
class AtlasHold {
  public:
    explicit AtlasHold(std::initializer_list<std::string_view> atlases) {
        if (!Assets::HasInstance()) {
            return;
        }
        for (std::string_view atlas : atlases) {
            if (!atlas.empty() && Assets::Instance().Atlases().Load(atlas)) {
                _held.emplace_back(atlas);
            }
        }
    }
    ~AtlasHold() {
        if (!Assets::HasInstance()) {
            return;
        }
        for (const std::string& atlas : _held) {
            Assets::Instance().Atlases().Unload(atlas);
        }
    }
    AtlasHold(const AtlasHold&) = delete;
    AtlasHold& operator=(const AtlasHold&) = delete;

  private:
    std::vector<std::string> _held;
};

namespace alert_build {
struct NoInit {
    template <class T>
    void operator()(T&) const {}
};
// The built root's component of type T; otherwise reported, the root destroyed, and null.
template <class T>
T* Take(Object* built, std::string_view address) {
    T* alert = built ? built->Get<T>() : nullptr;
    if (!alert) {
        Diagnostics::Report(ProblemKind::MissingAsset, std::string(address),
                            built ? "the template's root lacks the component asked for" : "nothing is built there");
        if (built) {
            built->Destroy();
        }
    }
    return alert;
}
}  // namespace alert_build

// The same for any piece built from its template (a button, a reward node, a panel), under `parent` (a root
// when null). BuildAlert is this for popups, which are always built as roots.
template <class T, class Init = alert_build::NoInit>
T* BuildFromTemplate(World& world, Object* parent, std::string_view address,
                     std::initializer_list<std::string_view> atlases = {}, Init&& init = {}) {
    AtlasHold hold(atlases);
    Object* built =
        TemplateLoader::HasInstance() ? TemplateLoader::Instance().Instantiate(address, world, parent) : nullptr;
    T* piece = alert_build::Take<T>(built, address);
    if (piece) {
        std::forward<Init>(init)(*piece);
    }
    return piece;
}

template <class T, class Init = alert_build::NoInit>
T* BuildAlert(World& world, std::string_view address, std::initializer_list<std::string_view> atlases = {},
              Init&& init = {}) {
    return BuildFromTemplate<T>(world, nullptr, address, atlases, std::forward<Init>(init));
}

// The same in the running world; null when there is none.
template <class T, class Init = alert_build::NoInit>
T* BuildAlert(std::string_view address, std::initializer_list<std::string_view> atlases = {}, Init&& init = {}) {
    World* world = World::InstanceOrNull();
    return world ? BuildAlert<T>(*world, address, atlases, std::forward<Init>(init)) : nullptr;
}

}  // namespace lb
