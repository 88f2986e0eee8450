#pragma once
// The scene in drawing order, built once a frame: sorting layers, nested sorting groups and canvases,
// siblings in tree order breaking ties, overlay canvases last. The draw list is made from it, and touches
// are tested against it from the top down. Its buffers are kept between frames.

#include <cstdint>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include <glm/mat3x3.hpp>

#include "engine/render/DrawList.h"
#include "engine/scene/Object.h"

namespace lb {

class Graphic;
class Mask;
class OpacityGroup;
class RectClip;
class Shade;
class ShadeHole;
class SortGroup;
class World;

struct DrawItem {
    const Graphic* graphic = nullptr;
    glm::mat3 toScreen{1.0f};
    float alpha = 1.0f;
    std::uint16_t clip = 0;
    std::uint16_t stencil = 0;
    bool blocksInput = true;
    bool interactable = true;
};

class DrawOrder {
  public:
    void Build(World& world);
    // Graphics from the bottom to the top.
    const std::vector<DrawItem>& Items() const { return _ordered; }
    // The screen rectangle of a clip index (index 0 is none).
    const ClipRect& Clip(std::uint16_t index) const { return _clips[index]; }
    // Appends the quads of every graphic, with the clips and masks they use.
    void Emit(DrawList& list) const;

  private:
    struct Entry {
        DrawItem item;
        int bucket = 0;
        int child = -1;  // a group's own bucket
        int layer = 0;
        int order = 0;
    };
    // What an entry sorts by within its bucket, in two words so that the sort moves little: its layer, then its
    // order and its place in the walk (its index among the entries), which breaks ties in tree order.
    struct SortKey {
        std::uint64_t layer;
        std::uint64_t rank;
        bool operator<(const SortKey& other) const {
            return layer != other.layer ? layer < other.layer : rank < other.rank;
        }
    };
    struct MaskEntry {
        bool inverted = false;
    };
    struct MaskShape {
        std::uint16_t mask = 0;
        DrawItem shape;
    };
    struct State {
        glm::mat3 toScreen;
        float alpha;
        std::uint16_t clip;
        std::uint16_t stencil;
        bool blocksInput;
        bool interactable;
        int bucket;
        std::uint16_t shade;  // the shade whose holes lie below
    };

    // The components of an object that the walk looks at.
    struct Roles {
        const Graphic* graphic = nullptr;
        const OpacityGroup* group = nullptr;
        const SortGroup* sort = nullptr;
        const Mask* mask = nullptr;
        const ShadeHole* hole = nullptr;
        const Shade* shade = nullptr;
        const RectClip* clip = nullptr;
    };
    enum RoleBits : std::uint16_t {
        kGraphicRole = 1 << 0,
        kGroupRole = 1 << 1,
        kSortRole = 1 << 2,
        kMaskRole = 1 << 3,
        kHoleRole = 1 << 4,
        kShadeRole = 1 << 5,
        kClipRole = 1 << 6,
    };
    std::uint16_t RolesOfType(const Component& component);
    Roles RolesOf(const Object& object);

    void Walk(const Object& object, State state, const glm::mat3& worldToScreen);
    void SortBuckets();
    void EmitBucket(int bucket);
    const Entry& EntryAt(std::size_t sorted) const;
    int NewBucket();

    std::vector<Entry> _entries;
    std::vector<SortKey> _keys;
    std::vector<int> _bucketStart;
    std::vector<int> _bucketCount;
    std::vector<DrawItem> _ordered;
    std::vector<ClipRect> _clips;
    std::vector<MaskEntry> _masks;
    std::vector<MaskShape> _maskShapes;
    std::unordered_map<const std::type_info*, std::uint16_t> _typeRoles;
    int _buckets = 0;
    int _overlayLayer = 0;
};

}  // namespace lb
