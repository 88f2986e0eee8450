#pragma once
// Building a room popup from its template while the atlases its sprites come from are held, so that the
// template finds them before the popup takes its own hold in LoadResources.
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/assets/SpriteAtlases.h"
#include "engine/core/Diagnostics.h"
#include "engine/scene/World.h"
#include "engine/template/TemplateLoader.h"

namespace lb {

// The popup's component on the built root after `init` ran on it; null (and a report) when it cannot be built.
template <class T, class Init>
T* BuildRoomAlert(std::string_view address, std::initializer_list<const char*> atlases, Init&& init) {
    std::vector<std::string> held;
    if (Assets::HasInstance()) {
        for (const char* atlas : atlases) {
            if (Assets::Instance().Atlases().Load(atlas)) {
                held.emplace_back(atlas);
            }
        }
    }
    World* world = World::InstanceOrNull();
    Object* built =
        TemplateLoader::HasInstance() && world ? TemplateLoader::Instance().Instantiate(address, *world) : nullptr;
    T* alert = built ? built->Get<T>() : nullptr;
    if (alert) {
        init(*alert);
    } else {
        Diagnostics::Report(ProblemKind::MissingAsset, std::string(address), "no room popup is built there");
        if (built) {
            built->Destroy();
        }
    }
    for (const auto& atlas : held) {
        Assets::Instance().Atlases().Unload(atlas);
    }
    return alert;
}

}  // namespace lb
