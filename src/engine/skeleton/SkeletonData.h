#pragma once
// A skeleton as content describes it (XML, docs/engine.md): a tree of sprite bones, skins that swap
// sprites, and clips of keyframed tracks. Loaded once and shared by every player of it.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/assets/SpriteFrame.h"

namespace lb {

struct BoneData {
    std::string name;
    int parent = -1;  // bones come after their parents
    glm::vec2 position{0.0f};
    float rotation = 0.0f;
    glm::vec2 scale{1.0f};
    glm::vec4 color{1.0f};
    SpritePtr sprite;  // none for a bone that only moves others
};

enum class TrackProperty : std::uint8_t { Position, Rotation, Scale, Alpha, Color, Sprite };

struct TrackKey {
    float time = 0.0f;
    glm::vec4 value{0.0f};  // as many components as the property has
    SpritePtr sprite;
};

struct TrackData {
    int bone = 0;
    TrackProperty property = TrackProperty::Position;
    bool stepped = false;
    std::vector<TrackKey> keys;  // by time
};

struct ClipData {
    std::string name;
    float duration = 0.0f;
    std::vector<TrackData> tracks;
};

struct SkeletonData {
    std::string address;
    // Clips of a node tree (a <clips> file): the "bones" are node paths, and positions, rotations and
    // scales move the nodes from where they rest.
    bool nodeClips = false;
    std::vector<BoneData> bones;
    std::map<std::string, std::map<int, SpritePtr>, std::less<>> skins;  // skin -> bone -> sprite
    std::vector<ClipData> clips;

    int FindBone(std::string_view name) const;
    const ClipData* FindClip(std::string_view name) const;
};

using SkeletonDataPtr = std::shared_ptr<const SkeletonData>;

// Reads skeleton XML; problems go to Diagnostics with file and line. Null when the file cannot be used.
SkeletonDataPtr ParseSkeleton(std::string_view text, std::string_view address,
                              const std::function<SpritePtr(std::string_view name, std::string_view where)>& sprites);

// Skeletons by address, loaded once.
class SkeletonLibrary {
  public:
    using Source = std::function<std::optional<std::string>(std::string_view address)>;
    using SpriteSource = std::function<SpritePtr(std::string_view name, std::string_view where)>;

    // Without sources, text and sprites come from Assets::Instance().
    explicit SkeletonLibrary(Source source = {}, SpriteSource sprites = {});
    ~SkeletonLibrary();
    static SkeletonLibrary& Instance();
    static bool HasInstance();
    static void SetInstance(SkeletonLibrary* library);

    // A missing or malformed skeleton is reported (with `where`, who asked) and gives null.
    SkeletonDataPtr Load(std::string_view address, std::string_view where = {});

  private:
    Source _source;
    SpriteSource _sprites;
    std::map<std::string, SkeletonDataPtr, std::less<>> _cache;
};

}  // namespace lb
