/*
 * Reads skeleton XML into SkeletonData and keeps the results by address. ParseSkeleton notes where
 * the lines start, loads the document and lets a Reader fill in bones, then skins, then clips,
 * because the later parts refer to bones by index. A <clips> root has no bones of its own; its
 * targets are added as clips name them. Mistakes in single elements are reported and reading goes
 * on, while broken XML or a wrong root gives null. SkeletonLibrary fetches the text, supplies the
 * sprite lookup and shares one result among all who load the same address.
 */
#include "engine/skeleton/SkeletonData.h"

#include <algorithm>

#include <pugixml.hpp>

#include "engine/assets/Assets.h"
#include "engine/core/Diagnostics.h"
#include "engine/core/Handle.h"
#include "engine/template/ComponentRegistry.h"

namespace lb {
namespace {

// Not owned: the destructor of the registered library clears it, and nothing here deletes it.
SkeletonLibrary* gLibrary = nullptr;  // NOLINT: the application's library, registered by the application

// Stock motions: most clips are one of these on one bone.
constexpr float kPopOvershoot = 1.15f;
constexpr float kWobbleDegrees = 8.0f;
constexpr float kBurstScale = 1.6f;
constexpr float kFloatHeight = 10.0f;

struct Reader {
    std::string_view address;
    std::vector<std::size_t> lineStarts{0};
    const std::function<SpritePtr(std::string_view, std::string_view)>& sprites;
    SkeletonData& data;
    bool nodeTargets = false;

    std::string Where(const pugi::xml_node& node) const {
        auto it = std::upper_bound(lineStarts.begin(), lineStarts.end(), static_cast<std::size_t>(node.offset_debug()));
        return std::string(address) + ":" + std::to_string(it - lineStarts.begin());
    }
    void Problem(const pugi::xml_node& node, const std::string& message) const {
        Diagnostics::Report(ProblemKind::BadContent, Where(node), message);
    }
    SpritePtr Sprite(const pugi::xml_node& node, std::string_view name) const {
        return name.empty() || !sprites ? nullptr : sprites(name, Where(node));
    }
    // An absent attribute leaves the output alone, so callers put the default there first.
    template <class T>
    void Read(const pugi::xml_node& node, const char* attribute, T& out) const {
        const pugi::xml_attribute a = node.attribute(attribute);
        if (a && !detail::Parse(a.value(), out)) {
            Problem(node, std::string("cannot read ") + attribute + " '" + a.value() + "'");
        }
    }

    // Goes depth first and adds a bone before its children, so a parent's index is lower than
    // theirs and the climb in BoneMatrix ends. A missing or repeated name is reported but the bone
    // stays, which keeps its children; a lookup by name finds the first bone that has it.
    void Bones(const pugi::xml_node& parent, int parentIndex) {
        for (const auto& node : parent.children("bone")) {
            BoneData bone;
            bone.name = node.attribute("name").value();
            bone.parent = parentIndex;
            if (bone.name.empty() || data.FindBone(bone.name) >= 0) {
                Problem(node, "a bone needs a name of its own");
            }
            Read(node, "x", bone.position.x);
            Read(node, "y", bone.position.y);
            Read(node, "position", bone.position);
            Read(node, "rotation", bone.rotation);
            Read(node, "scale", bone.scale);
            Read(node, "color", bone.color);
            bone.sprite = Sprite(node, node.attribute("sprite").value());
            data.bones.push_back(std::move(bone));
            Bones(node, static_cast<int>(data.bones.size() - 1));
        }
    }

    // In a node tree an unknown path becomes a new bone, so the result is never negative there.
    // This can grow the bone list and move its elements: take references into it only after this
    // call.
    int Bone(const pugi::xml_node& node) const {
        if (nodeTargets) {
            // Clips of a node tree: each path named is a target of its own.
            const std::string path = node.attribute("node").value();
            int target = data.FindBone(path);
            if (target < 0) {
                BoneData bone;
                bone.name = path;
                data.bones.push_back(std::move(bone));
                target = static_cast<int>(data.bones.size() - 1);
            }
            return target;
        }
        const int bone = data.FindBone(node.attribute("bone").value());
        if (bone < 0) {
            Problem(node, std::string("no bone named ") + node.attribute("bone").value());
        }
        return bone;
    }

    // Reads keys such as "0 0; 0.5 90". One unreadable key drops the whole track, since it joins
    // the clip only at the end.
    void Track(const pugi::xml_node& node, ClipData& clip) {
        TrackData track;
        track.bone = Bone(node);
        if (track.bone < 0) {
            return;
        }
        const std::string_view property = node.attribute("property").value();
        const std::pair<const char*, TrackProperty> names[] = {
            {"position", TrackProperty::Position}, {"rotation", TrackProperty::Rotation},
            {"scale", TrackProperty::Scale},       {"alpha", TrackProperty::Alpha},
            {"color", TrackProperty::Color},       {"sprite", TrackProperty::Sprite}};
        auto it = std::find_if(std::begin(names), std::end(names), [&](const auto& n) { return property == n.first; });
        if (it == std::end(names)) {
            Problem(node, "unknown property " + std::string(property));
            return;
        }
        track.property = it->second;
        track.stepped =
            track.property == TrackProperty::Sprite || std::string_view(node.attribute("stepped").value()) == "true";
        const std::string_view keys = node.attribute("keys").value();
        std::size_t start = 0;
        while (start < keys.size()) {
            // Without a further semicolon find gives npos, which min turns into the end of the
            // text, so the last key needs no semicolon after it.
            const std::size_t end = std::min(keys.find(';', start), keys.size());
            std::string_view part = keys.substr(start, end - start);
            start = end + 1;
            while (!part.empty() && part.front() == ' ') {
                part.remove_prefix(1);
            }
            if (part.empty()) {
                continue;
            }
            // The first space parts the time from the value: "0.5 90" in a rotation track is 90
            // degrees at 0.5. A sprite key with a time alone gets a null sprite, which shows
            // nothing from then on.
            const std::size_t space = part.find(' ');
            TrackKey key;
            const std::string_view rest = space == std::string_view::npos ? std::string_view() : part.substr(space + 1);
            bool ok = detail::Parse(part.substr(0, space), key.time);
            switch (track.property) {
                case TrackProperty::Position:
                case TrackProperty::Scale: {
                    glm::vec2 v;
                    ok = ok && detail::Parse(rest, v);
                    key.value = {v, 0, 0};
                    break;
                }
                case TrackProperty::Rotation:
                case TrackProperty::Alpha:
                    ok = ok && detail::Parse(rest, key.value.x);
                    break;
                case TrackProperty::Color:
                    ok = ok && detail::Parse(rest, key.value);
                    break;
                case TrackProperty::Sprite:
                    key.sprite = Sprite(node, rest);
                    break;
            }
            if (!ok) {
                Problem(node, "cannot read the key '" + std::string(part) + "'");
                return;
            }
            track.keys.push_back(key);
        }
        // Keys may be written in any order, but sampling searches them by time. The stable sort
        // keeps keys of equal time as written, so two of them in mid-track make a jump from the
        // first value to the second.
        std::stable_sort(track.keys.begin(), track.keys.end(),
                         [](const auto& a, const auto& b) { return a.time < b.time; });
        // Sampling and the duration in Clips take the first or last key without checking, so a
        // track without keys must not get through.
        if (track.keys.empty()) {
            Problem(node, "a track needs keys \"time value; ...\"");
            return;
        }
        clip.tracks.push_back(std::move(track));
    }

    // Expands a named motion into ordinary tracks, so playback needs no knowledge of motions. Key
    // times are fractions of the length: with start 0.2 and length 0.5, the key at 0.6 falls at
    // 0.5. Before the start the first key already holds, so a delayed pop stays at scale zero
    // until then.
    void Motion(const pugi::xml_node& node, ClipData& clip) {
        const int bone = Bone(node);
        if (bone < 0) {
            return;
        }
        float start = 0.0f;
        float length = 0.5f;
        Read(node, "start", start);
        Read(node, "length", length);
        const std::string_view name = node.attribute("name").value();
        const BoneData& b = data.bones[bone];
        auto track = [&](TrackProperty p, std::vector<std::pair<float, glm::vec4>> keys) {
            TrackData t;
            t.bone = bone;
            t.property = p;
            for (auto& [time, value] : keys) {
                t.keys.push_back({start + time * length, value, nullptr});
            }
            clip.tracks.push_back(std::move(t));
        };
        auto v2 = [](glm::vec2 v) { return glm::vec4(v, 0, 0); };
        auto v1 = [](float f) { return glm::vec4(f, 0, 0, 0); };
        float amount = 0.0f;
        if (name == "pop") {
            track(TrackProperty::Scale,
                  {{0.0f, v2(glm::vec2(0))}, {0.6f, v2(b.scale * kPopOvershoot)}, {1.0f, v2(b.scale)}});
        } else if (name == "wobble") {
            amount = kWobbleDegrees;
            Read(node, "amount", amount);
            // The swing dies down around the bone's own rotation: from 0 with an amount of 8 it
            // goes to 8, -8, 4 and back to 0.
            const float r = b.rotation;
            track(TrackProperty::Rotation, {{0.0f, v1(r)},
                                            {0.25f, v1(r + amount)},
                                            {0.5f, v1(r - amount)},
                                            {0.75f, v1(r + amount / 2)},
                                            {1.0f, v1(r)}});
        } else if (name == "burst") {
            track(TrackProperty::Scale, {{0.0f, v2(b.scale)}, {1.0f, v2(b.scale * kBurstScale)}});
            // Alpha values are absolute and not a share of the bone's own alpha. The bone ends
            // invisible and stays so until something else sets its alpha.
            track(TrackProperty::Alpha, {{0.0f, v1(1)}, {1.0f, v1(0)}});
        } else if (name == "shine") {
            track(TrackProperty::Alpha, {{0.0f, v1(0)}, {0.5f, v1(1)}, {1.0f, v1(0)}});
        } else if (name == "float") {
            amount = kFloatHeight;
            Read(node, "amount", amount);
            track(TrackProperty::Position,
                  {{0.0f, v2(b.position)}, {0.5f, v2(b.position + glm::vec2(0, amount))}, {1.0f, v2(b.position)}});
        } else {
            Problem(node, "unknown motion " + std::string(name) + " (pop, wobble, burst, shine, float)");
        }
    }

    void Clips(const pugi::xml_node& root) {
        for (const auto& node : root.children("clip")) {
            ClipData clip;
            clip.name = node.attribute("name").value();
            if (clip.name.empty() || data.FindClip(clip.name)) {
                Problem(node, "a clip needs a name of its own");
            }
            for (const auto& child : node.children()) {
                // Text between the elements has an empty name and is passed over without a report;
                // only unknown elements are reported.
                const std::string_view tag = child.name();
                if (tag == "track") {
                    Track(child, clip);
                } else if (tag == "motion") {
                    Motion(child, clip);
                } else if (child.type() == pugi::node_element) {
                    Problem(child, "unknown element " + std::string(tag) + " in a clip");
                }
            }
            for (const auto& t : clip.tracks) {
                clip.duration = std::max(clip.duration, t.keys.back().time);
            }
            // Read last, so a given length overrides the time of the latest key. With keys up to
            // 1.0, a length of 1.5 holds the last values for another 0.5 before the clip
            // completes, and a length of 0.8 cuts the end off.
            Read(node, "length", clip.duration);
            data.clips.push_back(std::move(clip));
        }
    }

    // Skins of the same name merge, and a later slot for the same bone replaces the earlier one. A
    // slot without a sprite stores null, which hides the bone in that skin.
    void Skins(const pugi::xml_node& root) {
        for (const auto& node : root.children("skin")) {
            auto& skin = data.skins[node.attribute("name").value()];
            for (const auto& slot : node.children("slot")) {
                const int bone = Bone(slot);
                if (bone >= 0) {
                    skin[bone] = Sprite(slot, slot.attribute("sprite").value());
                }
            }
        }
    }
};

}  // namespace

int SkeletonData::FindBone(std::string_view name) const {
    for (std::size_t i = 0; i < bones.size(); ++i) {
        if (bones[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// The pointer leads into the clip list, so it is good only while this data lives and the list is
// unchanged. Nothing is reported here; that is left to the caller.
const ClipData* SkeletonData::FindClip(std::string_view name) const {
    for (const auto& c : clips) {
        if (c.name == name) {
            return &c;
        }
    }
    return nullptr;
}

SkeletonDataPtr ParseSkeleton(std::string_view text, std::string_view address,
                              const std::function<SpritePtr(std::string_view, std::string_view)>& sprites) {
    auto data = std::make_shared<SkeletonData>();
    data->address = std::string(address);
    Reader reader{address, {0}, sprites, *data};
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') {
            reader.lineStarts.push_back(i + 1);
        }
    }
    pugi::xml_document doc;
    const auto result = doc.load_buffer(text.data(), text.size());
    if (!result) {
        // There is no node to pass to Where yet, so the line is worked out from the parser's own
        // offset.
        auto it = std::upper_bound(reader.lineStarts.begin(), reader.lineStarts.end(),
                                   static_cast<std::size_t>(result.offset));
        Diagnostics::Report(ProblemKind::BadContent,
                            std::string(address) + ":" + std::to_string(it - reader.lineStarts.begin()),
                            result.description());
        return nullptr;
    }
    const pugi::xml_node root = doc.document_element();
    if (std::string_view(root.name()) == "clips") {
        // Has to be set before Clips runs, as it makes Bone read the "node" attribute and add
        // targets instead of reporting them as unknown.
        reader.nodeTargets = true;
        data->nodeClips = true;
        reader.Clips(root);
        return data;
    }
    if (std::string_view(root.name()) != "skeleton") {
        reader.Problem(root, "a skeleton file's root element is <skeleton> (or <clips> for a node tree)");
        return nullptr;
    }
    reader.Bones(root, -1);
    reader.Skins(root);
    reader.Clips(root);
    return data;
}

SkeletonLibrary::SkeletonLibrary(Source source, SpriteSource sprites)
    : _source(std::move(source)), _sprites(std::move(sprites)) {}

// Another library may have been registered since, and that one must stay.
SkeletonLibrary::~SkeletonLibrary() {
    if (gLibrary == this) {
        gLibrary = nullptr;
    }
}

SkeletonLibrary& SkeletonLibrary::Instance() {
    if (!gLibrary) {
        throw EmptyHandleError("no skeleton library is registered");
    }
    return *gLibrary;
}

bool SkeletonLibrary::HasInstance() {
    return gLibrary != nullptr;
}

void SkeletonLibrary::SetInstance(SkeletonLibrary* library) {
    gLibrary = library;
}

// A failed parse is cached as null, so a broken file is reported on its first load only. Missing
// text is not cached: each call looks for it again and reports it again, under the name of the
// place that asked, or else the address.
SkeletonDataPtr SkeletonLibrary::Load(std::string_view address, std::string_view where) {
    if (auto it = _cache.find(address); it != _cache.end()) {
        return it->second;
    }
    std::optional<std::string> text;
    // A source of its own replaces Assets altogether; Assets is not asked when that source finds
    // nothing.
    if (_source) {
        text = _source(address);
    } else if (Assets::HasInstance() && Assets::Instance().Exists(address)) {
        text = Assets::Instance().LoadText(address);
    }
    if (!text) {
        Diagnostics::Report(ProblemKind::MissingAsset, where.empty() ? std::string(address) : std::string(where),
                            "no skeleton at " + std::string(address));
        return nullptr;
    }
    SpriteSource sprites = _sprites;
    // Decided at each load, so Assets may be registered after the library is built. With neither,
    // the function stays empty and the Reader gives null for each sprite.
    if (!sprites && Assets::HasInstance()) {
        sprites = [](std::string_view name, std::string_view at) {
            return Assets::Instance().Atlases().Find(name, at);
        };
    }
    SkeletonDataPtr data = ParseSkeleton(*text, address, sprites);
    _cache[std::string(address)] = data;
    return data;
}

}  // namespace lb
