#include "engine/scene/DrawOrder.h"

#include <algorithm>
#include <limits>
#include <typeinfo>

#include "engine/scene/Graphic.h"
#include "engine/scene/OpacityGroup.h"
#include "engine/scene/ScreenSpace.h"
#include "engine/scene/World.h"

namespace lb {
namespace {

constexpr int kOverlayLayer = std::numeric_limits<int>::max();

ClipRect ScreenBounds(const glm::mat3& toScreen, const Rect& local) {
    const glm::vec2 corners[4] = {local.min, {local.max.x, local.min.y}, local.max, {local.min.x, local.max.y}};
    ClipRect r;
    r.min = glm::vec2(std::numeric_limits<float>::max());
    r.max = glm::vec2(std::numeric_limits<float>::lowest());
    for (const auto& c : corners) {
        const glm::vec2 p(toScreen * glm::vec3(c, 1.0f));
        r.min = glm::min(r.min, p);
        r.max = glm::max(r.max, p);
    }
    r.enabled = true;
    return r;
}

// Building the list waits on memory more than it computes: objects and components lie scattered over the heap,
// and the first touch of each is a cache miss. Asking for them ahead lets those misses overlap.
constexpr std::size_t kCacheLine = 64;
// How many graphics ahead of the one drawing are asked for.
constexpr std::size_t kDrawAhead = 8;

void Prefetch(const void* p, std::size_t bytes) {
    const char* c = static_cast<const char*>(p);
    for (std::size_t at = 0; at < bytes; at += kCacheLine) {
        __builtin_prefetch(c + at);
    }
}

// The children of an object, and of each active child its components and children, before the first is walked.
void PrefetchChildren(const Object& object) {
    const std::size_t children = object.ChildCount();
    for (std::size_t i = 0; i < children; ++i) {
        Prefetch(&object.Child(i), sizeof(Object));
    }
    for (std::size_t i = 0; i < children; ++i) {
        const Object& child = object.Child(i);
        if (!child.ActiveInHierarchy()) {
            continue;
        }
        for (std::size_t k = 0; k < child.ComponentCount(); ++k) {
            Prefetch(&child.ComponentAt(k), sizeof(Component));
        }
        for (std::size_t k = 0; k < child.ChildCount(); ++k) {
            Prefetch(&child.Child(k), sizeof(Object));
        }
    }
}

// Takes `c` as the object's component of a role when it plays that role and none was found before it.
template <class T>
void Keep(const T*& slot, std::uint16_t roles, std::uint16_t role, const Component& c) {
    if (!slot && (roles & role) != 0) {
        slot = static_cast<const T*>(&c);
    }
}

// An int as an unsigned number of the same order, to be packed into a sort key.
std::uint32_t Biased(int value) {
    return static_cast<std::uint32_t>(value) ^ 0x80000000u;
}

}  // namespace

int DrawOrder::NewBucket() {
    return _buckets++;
}

void DrawOrder::Build(World& world) {
    _entries.clear();
    _ordered.clear();
    _clips.clear();
    _clips.push_back(ClipRect{});
    _masks.clear();
    _masks.push_back(MaskEntry{});
    _maskShapes.clear();
    _buckets = 0;
    const int root = NewBucket();
    const glm::mat3 worldToScreen = world.Screen().WorldToScreenMatrix();
    for (std::size_t i = 0; i < world.RootCount(); ++i) {
        const Object& o = world.Root(i);
        if (o.ActiveInHierarchy()) {
            Walk(o, State{worldToScreen, 1.0f, 0, 0, true, true, root, 0}, worldToScreen);
        }
    }
    SortBuckets();
    EmitBucket(root);
}

// The entries come in tree order. Dealt to their buckets in that order, each bucket is then sorted by layer and
// order, ties keeping tree order; most buckets come in order already and need no sort.
void DrawOrder::SortBuckets() {
    _bucketStart.assign(static_cast<std::size_t>(_buckets), 0);
    _bucketCount.assign(static_cast<std::size_t>(_buckets), 0);
    for (const Entry& e : _entries) {
        ++_bucketCount[e.bucket];
    }
    int start = 0;
    for (int b = 0; b < _buckets; ++b) {
        _bucketStart[b] = start;
        start += _bucketCount[b];
        _bucketCount[b] = 0;  // counts again as the bucket fills
    }
    _keys.resize(_entries.size());
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        const Entry& e = _entries[i];
        _keys[_bucketStart[e.bucket] + _bucketCount[e.bucket]++] =
            SortKey{Biased(e.layer), std::uint64_t{Biased(e.order)} << 32 | static_cast<std::uint32_t>(i)};
    }
    for (int b = 0; b < _buckets; ++b) {
        const auto first = _keys.begin() + _bucketStart[b];
        const auto last = first + _bucketCount[b];
        if (!std::is_sorted(first, last)) {
            std::sort(first, last);
        }
    }
}

const DrawOrder::Entry& DrawOrder::EntryAt(std::size_t sorted) const {
    return _entries[static_cast<std::uint32_t>(_keys[sorted].rank)];
}

void DrawOrder::EmitBucket(int bucket) {
    const int start = _bucketStart[bucket];
    const int count = _bucketCount[bucket];
    for (int i = start; i < start + count; ++i) {
        const Entry& e = EntryAt(static_cast<std::size_t>(i));
        if (e.child >= 0) {
            EmitBucket(e.child);
        } else {
            _ordered.push_back(e.item);
        }
    }
}

// Found once a type: casting every component of the scene each frame cost more than the rest of the walk; and
// kept on the component, since looking the type up again each frame cost nearly as much as the rest of the walk.
std::uint16_t DrawOrder::RolesOfType(const Component& c) {
    if (c._drawRoles >= 0) {
        return static_cast<std::uint16_t>(c._drawRoles);
    }
    auto [it, added] = _typeRoles.try_emplace(&typeid(c), 0);
    if (added) {
        it->second =
            (dynamic_cast<const Graphic*>(&c) ? kGraphicRole : 0) |
            (dynamic_cast<const OpacityGroup*>(&c) ? kGroupRole : 0) |
            (dynamic_cast<const SortGroup*>(&c) ? kSortRole : 0) | (dynamic_cast<const Mask*>(&c) ? kMaskRole : 0) |
            (dynamic_cast<const ShadeHole*>(&c) ? kHoleRole : 0) | (dynamic_cast<const Shade*>(&c) ? kShadeRole : 0) |
            (dynamic_cast<const RectClip*>(&c) ? kClipRole : 0);
    }
    c._drawRoles = it->second;
    return it->second;
}

// The object's first active graphic, and of each other role the first component not being removed (the one
// Object::Get finds), taken in the one pass over the components: the roles say which type each one is, so no
// cast has to ask again.
DrawOrder::Roles DrawOrder::RolesOf(const Object& object) {
    Roles found;
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        const Component& c = object.ComponentAt(i);
        const std::uint16_t own = RolesOfType(c);
        if (own == 0) {
            continue;
        }
        if ((own & kGraphicRole) != 0 && !found.graphic && c.IsActiveAndEnabled()) {
            found.graphic = static_cast<const Graphic*>(&c);
        }
        if (c._removed) {
            continue;
        }
        Keep(found.group, own, kGroupRole, c);
        Keep(found.sort, own, kSortRole, c);
        Keep(found.mask, own, kMaskRole, c);
        Keep(found.hole, own, kHoleRole, c);
        Keep(found.shade, own, kShadeRole, c);
        Keep(found.clip, own, kClipRole, c);
    }
    return found;
}

void DrawOrder::Walk(const Object& object, State state, const glm::mat3& worldToScreen) {
    state.toScreen = state.toScreen * object.LocalMatrix();
    const Roles roles = RolesOf(object);
    if (const auto* group = roles.group; group && group->Enabled()) {
        state.alpha = group->IgnoresParentGroups() ? group->Alpha() : state.alpha * group->Alpha();
        state.blocksInput =
            group->IgnoresParentGroups() ? group->BlocksInput() : state.blocksInput && group->BlocksInput();
        state.interactable =
            group->IgnoresParentGroups() ? group->Interactable() : state.interactable && group->Interactable();
    }
    if (const auto* sort = roles.sort; sort && sort->Enabled()) {
        Entry group;
        group.bucket = state.bucket;
        group.child = NewBucket();
        const auto* canvas = typeid(*sort) == typeid(Canvas) ? static_cast<const Canvas*>(sort) : nullptr;
        group.layer = canvas && canvas->IsOverlay() ? kOverlayLayer : sort->SortingLayer();
        group.order = sort->Order();
        _entries.push_back(group);
        state.bucket = group.child;
    }
    const Graphic* graphic = roles.graphic;
    const auto* mask = roles.mask;
    const bool masking = mask && mask->Enabled() && graphic;
    const auto* hole = state.shade != 0 ? roles.hole : nullptr;
    const bool holing = hole && hole->Enabled() && graphic;
    const auto* shade = roles.shade;
    const bool shading = shade && shade->Enabled() && graphic;
    if (holing) {
        _maskShapes.push_back(MaskShape{state.shade, DrawItem{graphic, state.toScreen, state.alpha, 0, 0, true, true}});
    }
    std::uint16_t ownStencil = state.stencil;
    if (shading) {
        _masks.push_back(MaskEntry{true});
        ownStencil = static_cast<std::uint16_t>(_masks.size() - 1);
        state.shade = ownStencil;
    }
    if (graphic && (!masking || mask->ShowsGraphic()) && (!holing || hole->ShowsGraphic())) {
        Entry e;
        e.item = DrawItem{graphic,    state.toScreen,    state.alpha,       state.clip,
                          ownStencil, state.blocksInput, state.interactable};
        e.bucket = state.bucket;
        e.layer = graphic->SortingLayer();
        e.order = graphic->Order();
        _entries.push_back(e);
    }
    if (masking) {
        _masks.push_back(MaskEntry{mask->Inverted()});
        state.stencil = static_cast<std::uint16_t>(_masks.size() - 1);
        _maskShapes.push_back(
            MaskShape{state.stencil, DrawItem{graphic, state.toScreen, state.alpha, state.clip, 0, true, true}});
    }
    if (const auto* clip = roles.clip; clip && clip->Enabled() && object.HasRect()) {
        ClipRect r = ScreenBounds(state.toScreen, object.LocalRect());
        if (state.clip != 0) {
            const ClipRect& outer = _clips[state.clip];
            r.min = glm::max(r.min, outer.min);
            r.max = glm::max(r.min, glm::min(r.max, outer.max));
        }
        _clips.push_back(r);
        state.clip = static_cast<std::uint16_t>(_clips.size() - 1);
    }
    PrefetchChildren(object);
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        const Object& child = object.Child(i);
        if (child.ActiveInHierarchy()) {
            Walk(child, state, worldToScreen);
        }
    }
}

void DrawOrder::Emit(DrawList& list) const {
    const std::size_t clipBase = list.clips.size();
    const std::size_t maskBase = list.masks.size();
    for (std::size_t i = 1; i < _clips.size(); ++i) {
        list.clips.push_back(_clips[i]);
    }
    for (std::size_t i = 1; i < _masks.size(); ++i) {
        StencilMask mask;
        mask.inverted = _masks[i].inverted;
        list.masks.push_back(std::move(mask));
    }
    // A shape is drawn at the end of the list's own quads, whose room is kept from frame to frame, and moved into
    // its mask from there.
    for (const MaskShape& m : _maskShapes) {
        if (m.mask == 0) {
            continue;
        }
        const std::size_t first = list.quads.size();
        DrawContext context{m.shape.toScreen, glm::vec4(1.0f, 1.0f, 1.0f, m.shape.alpha), 0, 0};
        m.shape.graphic->Draw(context, list);
        auto& shapes = list.masks[maskBase + m.mask - 1].shapes;
        shapes.insert(shapes.end(), list.quads.begin() + static_cast<std::ptrdiff_t>(first), list.quads.end());
        list.quads.resize(first);
    }
    auto remap = [](std::uint16_t index, std::size_t base) {
        return index == 0 ? std::uint16_t{0} : static_cast<std::uint16_t>(base + index - 1);
    };
    for (std::size_t i = 0; i < _ordered.size(); ++i) {
        if (i + kDrawAhead < _ordered.size()) {
            Prefetch(_ordered[i + kDrawAhead].graphic, 2 * kCacheLine);
        }
        const DrawItem& item = _ordered[i];
        DrawContext context{item.toScreen, glm::vec4(1.0f, 1.0f, 1.0f, item.alpha), remap(item.clip, clipBase),
                            remap(item.stencil, maskBase)};
        item.graphic->Draw(context, list);
    }
}

}  // namespace lb
