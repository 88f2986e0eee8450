#pragma once
// Builds a shop popup from its template while holding the atlases its sprites come from (the popup takes its
// own hold in Init, after the template has looked its sprites up). Null, with a report, when nothing builds.

#include <initializer_list>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/assets/SpriteAtlases.h"
#include "engine/core/Diagnostics.h"
#include "engine/scene/World.h"
#include "engine/template/TemplateLoader.h"

namespace lb::shop_build {

template <class T>
T* Instantiate(const char* address, std::initializer_list<const char*> atlases) {
    World* world = World::InstanceOrNull();
    std::vector<const char*> held;
    if (Assets::HasInstance()) {
        for (const char* atlas : atlases) {
            if (Assets::Instance().Atlases().Load(atlas)) {
                held.push_back(atlas);
            }
        }
    }
    Object* built =
        TemplateLoader::HasInstance() && world ? TemplateLoader::Instance().Instantiate(address, *world) : nullptr;
    for (const char* atlas : held) {
        Assets::Instance().Atlases().Unload(atlas);
    }
    T* alert = built ? built->Get<T>() : nullptr;
    if (!alert) {
        Diagnostics::Report(ProblemKind::MissingAsset, address, "no shop popup is built there");
        if (built) {
            built->Destroy();
        }
        return nullptr;
    }
    return alert;
}

}  // namespace lb::shop_build
