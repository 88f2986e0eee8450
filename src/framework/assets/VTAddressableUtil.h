#pragma once
// Loading by address for the framework and the features: silent probes, assets that are simply absent
// when the address is, object templates kept loaded for pools, and instances that remember they were made
// from a template, so that ending them goes one way.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Texture.h"
#include "engine/scene/Component.h"

namespace lb {

class Object;
class World;

// Marks an object built from its template by InstantiatePrefab.
class AddressableInstance final : public Component {
  public:
    const std::string& Address() const { return _address; }

  private:
    friend class VTAddressableUtil;
    std::string _address;
};

class VTAddressableUtil {
  public:
    static constexpr const char* kObjectName = "VTAddressableUtil";

    // False for an empty or unknown address; never reports.
    static bool IsExist(std::string_view fileKey);
    // The asset of each kind, or nothing (silently) when the address does not exist. Not cached.
    static std::optional<std::string> LoadText(std::string_view fileKey);
    static std::optional<std::vector<std::byte>> LoadBytes(std::string_view fileKey);
    static TexturePtr LoadTexture(std::string_view fileKey);

    // The template built once into an inactive holder that lives for the run, for pools to copy. With
    // needCache the next call gives the same object; without, each call builds a new one, which the caller
    // may destroy. Null (reported) when the template does not exist or fails.
    static Object* LoadPrefab(std::string_view prefabAddress, bool needCache);
    // Destroys a cached template; an address not cached is ignored.
    static void UnloadPrefab(std::string_view prefabAddress);
    static bool IsPrefabCached(std::string_view prefabAddress);

    // A new instance of the template under the parent (a root when none), marked as made here; null
    // (reported) when the template is missing.
    static Object* InstantiatePrefab(std::string_view prefabAddress, Object* parent = nullptr);
    static Object* InstantiatePrefab(std::string_view prefabAddress, World& world, Object* parent = nullptr);
    // Ends an instance at the end of the frame; an object built otherwise ends the same way, since the tree
    // owns every object. Nothing for null.
    static void ReleasePrefab(Object* instance);
};

}  // namespace lb
