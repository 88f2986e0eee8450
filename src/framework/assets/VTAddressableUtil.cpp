/*
 * Resolves addresses to assets and object templates. Text, bytes and textures are probed with
 * IsExist and then read straight from Assets. LoadPrefab builds a template through TemplateLoader
 * under a persistent holder object and can remember it in the holder's map, which UnloadPrefab and
 * IsPrefabCached reach by finding the holder by name. InstantiatePrefab leaves that map alone: it
 * builds a fresh object in the chosen world and marks it with its address.
 */
#include "framework/assets/VTAddressableUtil.h"

#include <map>

#include "engine/assets/Assets.h"
#include "engine/core/Diagnostics.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/template/TemplateLoader.h"
#include "framework/core/PersistentService.h"

namespace lb {
namespace {

// The cached templates of the running world, under an inactive holder so that they never run.
class AddressablePrefabs final : public Component {
  public:
    void OnCreate() override { GetObject().SetActive(false); }
    // Handles, not plain pointers, since a template may be destroyed elsewhere while its entry
    // stays. The transparent comparison lets find take a string_view without building a string.
    std::map<std::string, Handle<Object>, std::less<>> prefabs;
};

AddressablePrefabs* Prefabs() {
    return PersistentInstance<AddressablePrefabs>(VTAddressableUtil::kObjectName);
}

}  // namespace

bool VTAddressableUtil::IsExist(std::string_view fileKey) {
    return !fileKey.empty() && Assets::HasInstance() && Assets::Instance().Exists(fileKey);
}

std::optional<std::string> VTAddressableUtil::LoadText(std::string_view fileKey) {
    return IsExist(fileKey) ? Assets::Instance().LoadText(fileKey) : std::nullopt;
}

std::optional<std::vector<std::byte>> VTAddressableUtil::LoadBytes(std::string_view fileKey) {
    return IsExist(fileKey) ? Assets::Instance().LoadBytes(fileKey) : std::nullopt;
}

TexturePtr VTAddressableUtil::LoadTexture(std::string_view fileKey) {
    return IsExist(fileKey) ? Assets::Instance().LoadTexture(fileKey) : nullptr;
}

Object* VTAddressableUtil::LoadPrefab(std::string_view prefabAddress, bool needCache) {
    // An empty address is turned away before Prefabs() is asked for the holder.
    AddressablePrefabs* holder = prefabAddress.empty() ? nullptr : Prefabs();
    if (!holder) {
        return nullptr;
    }
    if (auto found = holder->prefabs.find(prefabAddress); found != holder->prefabs.end()) {
        if (found->second) {
            return found->second.Get();
        }
        holder->prefabs.erase(found);  // destroyed by someone else: build it again
    }
    if (!TemplateLoader::HasInstance() || !TemplateLoader::Instance().Exists(prefabAddress)) {
        Diagnostics::Report(ProblemKind::MissingAsset, std::string(prefabAddress), "no template at this address");
        return nullptr;
    }
    Object* built = TemplateLoader::Instance().Instantiate(prefabAddress, holder->GetWorld(), &holder->GetObject());
    // A failed build is not remembered, so the next call for the address tries again.
    if (built && needCache) {
        holder->prefabs.emplace(std::string(prefabAddress), Handle<Object>(built));
    }
    return built;
}

void VTAddressableUtil::UnloadPrefab(std::string_view prefabAddress) {
    // The holder is searched for rather than requested through Prefabs(), so with no world or no
    // holder there is simply nothing to unload.
    World* world = World::InstanceOrNull();
    Object* object = world ? world->Find(kObjectName, true) : nullptr;
    AddressablePrefabs* holder = object ? object->Get<AddressablePrefabs>() : nullptr;
    if (!holder) {
        return;
    }
    if (auto found = holder->prefabs.find(prefabAddress); found != holder->prefabs.end()) {
        // The entry goes even when its object is already gone, and a later LoadPrefab builds anew.
        if (Object* prefab = found->second.Get()) {
            prefab->Destroy();
        }
        holder->prefabs.erase(found);
    }
}

bool VTAddressableUtil::IsPrefabCached(std::string_view prefabAddress) {
    World* world = World::InstanceOrNull();
    Object* object = world ? world->Find(kObjectName, true) : nullptr;
    AddressablePrefabs* holder = object ? object->Get<AddressablePrefabs>() : nullptr;
    if (!holder) {
        return false;
    }
    auto found = holder->prefabs.find(prefabAddress);
    // An entry alone is not enough: its object must still exist and not be ending.
    return found != holder->prefabs.end() && found->second && !found->second->IsDying();
}

Object* VTAddressableUtil::InstantiatePrefab(std::string_view prefabAddress, Object* parent) {
    // A parent decides the world; the running one is used only without a parent.
    World* world = parent ? &parent->GetWorld() : World::InstanceOrNull();
    return world ? InstantiatePrefab(prefabAddress, *world, parent) : nullptr;
}

Object* VTAddressableUtil::InstantiatePrefab(std::string_view prefabAddress, World& world, Object* parent) {
    if (!TemplateLoader::HasInstance()) {
        return nullptr;
    }
    Object* built = TemplateLoader::Instance().Instantiate(prefabAddress, world, parent);
    if (built) {
        built->GetOrAdd<AddressableInstance>()._address = std::string(prefabAddress);
    }
    return built;
}

void VTAddressableUtil::ReleasePrefab(Object* instance) {
    // A second release of an instance already ending does nothing.
    if (instance == nullptr || instance->IsDying()) {
        return;
    }
    instance->Destroy();
}

}  // namespace lb
