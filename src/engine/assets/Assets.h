#pragma once
// The asset catalogue: every picture, atlas, template, text, level and sound is found by its address
// ("Common/Common.png", "Configs/Game/GameCfg.json"), a relative path looked up in each root in turn
// (the baked output first, then the committed sources). Loads are synchronous or run on a background
// thread and complete on the main thread in Update(). A missing or malformed asset is reported to the
// diagnostics sink with its address and never throws.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/SpriteAtlases.h"
#include "engine/assets/Texture.h"

namespace lb {

struct AssetsSettings {
    std::vector<std::filesystem::path> roots;   // searched in order
    std::shared_ptr<TextureUploader> uploader;  // headless when empty
};

// A background load in flight. Cancel() guarantees the completion never runs, also when the data has
// already arrived but Update() has not delivered it yet.
class AssetLoad {
  public:
    void Cancel();
    bool IsCancelled() const;
    bool IsDone() const;
    const std::string& Address() const { return _address; }

  private:
    friend class Assets;
    struct State;
    explicit AssetLoad(std::string address) : _address(std::move(address)) {}
    std::string _address;
    std::shared_ptr<State> _state;
};

class Assets {
  public:
    using BytesDone = std::function<void(std::optional<std::vector<std::byte>>)>;
    using TextureDone = std::function<void(TexturePtr)>;

    explicit Assets(AssetsSettings settings);
    ~Assets();
    Assets(const Assets&) = delete;
    Assets& operator=(const Assets&) = delete;

    // The catalogue the running application registered; throws when there is none.
    static Assets& Instance();
    static bool HasInstance();
    static void SetInstance(Assets* assets);
    // The installed data folder, or from a build folder the baked assets beside the executable, then the source
    // tree's assets/ folder (engine/core/DataFolders.h).
    static std::vector<std::filesystem::path> DefaultRoots();

    // Silent look-ups. An address is relative, uses '/', and never leaves its root.
    bool Exists(std::string_view address) const;
    std::optional<std::filesystem::path> PathOf(std::string_view address) const;
    // Addresses under a folder (recursively), sorted, over all roots.
    std::vector<std::string> List(std::string_view folder) const;

    std::optional<std::vector<std::byte>> LoadBytes(std::string_view address);
    std::optional<std::string> LoadText(std::string_view address);
    // A PNG or WebP picture, decoded once and shared by address as long as anyone holds it.
    TexturePtr LoadTexture(std::string_view address);

    std::shared_ptr<AssetLoad> LoadBytesAsync(std::string_view address, BytesDone done);
    std::shared_ptr<AssetLoad> LoadTextureAsync(std::string_view address, TextureDone done);
    // Main thread, once a frame: runs the completions of finished background loads.
    void Update();
    // Blocks until every queued background load has finished, then delivers them (tests, the tool).
    void Finish();

    // The pictures loaded by address that someone still holds, by address (the benchmarks' breakdown).
    std::vector<TexturePtr> LiveTextures() const;

    SpriteAtlases& Atlases() { return _atlases; }
    const SpriteAtlases& Atlases() const { return _atlases; }
    const std::shared_ptr<TextureUploader>& Uploader() const { return _uploader; }
    const std::vector<std::filesystem::path>& Roots() const { return _roots; }

  private:
    struct Worker;
    TexturePtr CachedTexture(const std::string& address) const;
    TexturePtr Upload(const std::string& address, const Image& image);
    std::shared_ptr<AssetLoad> Queue(std::string_view address, bool decode, BytesDone bytesDone,
                                     TextureDone textureDone);

    std::vector<std::filesystem::path> _roots;
    std::shared_ptr<TextureUploader> _uploader;
    std::map<std::string, std::weak_ptr<const Texture>, std::less<>> _textures;
    SpriteAtlases _atlases;
    std::unique_ptr<Worker> _worker;
};

}  // namespace lb
