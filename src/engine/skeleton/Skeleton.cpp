/*
 * Plays keyed clips onto a list of bone poses and turns those poses into textured quads. Update
 * scales the frame time for Advance, which moves the current entry on, raises OnComplete and takes
 * follow-up entries from the queue; Apply writes the sampled values into the poses. Draw,
 * LocalBounds and BoneFollower read them through BoneMatrix. Entries point straight into the clip
 * data, which stays alive through the held SkeletonDataPtr, so replacing the data drops them.
 */
#include "engine/skeleton/Skeleton.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Diagnostics.h"
#include "engine/scene/ScreenSpace.h"
#include "engine/scene/World.h"

namespace lb {
namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;
// A long frame completes at most this many loops of a short clip.
constexpr int kMaxLoopsPerFrame = 16;

// Scales, then rotates, then moves; glm takes the values column by column. With 90 degrees and
// scale (2, 1), the point (1, 0) goes to (0, 2) before the position is added.
glm::mat3 Compose(glm::vec2 position, float degrees, glm::vec2 scale) {
    const float c = std::cos(degrees * kDegToRad);
    const float s = std::sin(degrees * kDegToRad);
    return glm::mat3(c * scale.x, s * scale.x, 0.0f, -s * scale.y, c * scale.y, 0.0f, position.x, position.y, 1.0f);
}

// Needs at least one key, and keys in ascending time. Outside them the first or last value holds.
// Between keys at 0 and 2 with values 10 and 20, time 0.5 gives u = 0.25 and so 12.5, or 10 if
// stepped.
glm::vec4 Sample(const TrackData& track, float time) {
    const auto& keys = track.keys;
    if (time <= keys.front().time) {
        return keys.front().value;
    }
    if (time >= keys.back().time) {
        return keys.back().value;
    }
    auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const TrackKey& k) { return t < k.time; });
    const TrackKey& b = *next;
    const TrackKey& a = *(next - 1);
    if (track.stepped || b.time <= a.time) {
        return a.value;
    }
    const float u = (time - a.time) / (b.time - a.time);
    return a.value + (b.value - a.value) * u;
}

const SpritePtr& SampleSprite(const TrackData& track, float time) {
    const auto& keys = track.keys;
    auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const TrackKey& k) { return t < k.time; });
    return next == keys.begin() ? keys.front().sprite : (next - 1)->sprite;
}

}  // namespace

void Skeleton::SetData(SkeletonDataPtr data) {
    _data = std::move(data);
    // The entry and the queue hold raw pointers into the clips of the previous data, so they must
    // not outlive the switch.
    _current = Entry{};
    _queue.clear();
    SetToSetupPose();
}

void Skeleton::SetDataAddress(std::string_view address) {
    if (!SkeletonLibrary::HasInstance()) {
        Diagnostics::Report(ProblemKind::MissingAsset, GetObject().Path(),
                            "no skeleton library for " + std::string(address));
        return;
    }
    SetData(SkeletonLibrary::Instance().Load(address, GetObject().Path()));
}

const ClipData* Skeleton::Find(std::string_view clip) const {
    if (!_data || clip.empty()) {
        return nullptr;
    }
    const ClipData* found = _data->FindClip(clip);
    if (!found) {
        Diagnostics::Report(ProblemKind::MissingAsset, GetObject().Path(),
                            "no clip " + std::string(clip) + " in " + _data->address);
    }
    return found;
}

void Skeleton::SetToSetupPose() {
    _queue.clear();
    _current = Entry{};
    _pose.assign(_data ? _data->bones.size() : 0, Pose{});
    for (std::size_t i = 0; i < _pose.size(); ++i) {
        const BoneData& b = _data->bones[i];
        _pose[i] = Pose{b.position, b.rotation, b.scale, b.color, b.sprite};
    }
    SetSkin(_skin);
}

void Skeleton::ClearTracks() {
    _queue.clear();
    _current = Entry{};
}

void Skeleton::SetSkin(std::string_view skin) {
    _skin = std::string(skin);
    if (!_data) {
        return;
    }
    auto it = _data->skins.find(skin);
    if (!skin.empty() && it == _data->skins.end()) {
        Diagnostics::Report(ProblemKind::MissingAsset, GetObject().Path(),
                            "no skin " + std::string(skin) + " in " + _data->address);
    }
    // Each bone first falls back to its own sprite, so parts of an earlier skin do not linger
    // where the new one has no slot.
    for (std::size_t i = 0; i < _pose.size(); ++i) {
        _pose[i].sprite = _data->bones[i].sprite;
        if (it != _data->skins.end()) {
            if (auto slot = it->second.find(static_cast<int>(i)); slot != it->second.end()) {
                _pose[i].sprite = slot->second;
            }
        }
    }
}

void Skeleton::SetFlip(bool x, bool y) {
    _flipX = x;
    _flipY = y;
}

void Skeleton::SetAnimation(std::string_view clip, bool loop) {
    const ClipData* found = Find(clip);
    if (!found) {
        return;
    }
    // Without this reset, properties that the new clip has no track for would keep the old clip's
    // values. It also empties the queue.
    SetToSetupPose();
    Entry entry;
    entry.name = std::string(clip);
    entry.clip = found;
    entry.loop = loop;
    Start(std::move(entry));
}

// The name is looked up now, so an unknown one is reported here and not when its turn comes.
// Unlike SetAnimation, the later start does not reset the pose: what this clip does not animate
// stays as it was.
void Skeleton::AddAnimation(std::string_view clip, bool loop, float delay) {
    const ClipData* found = Find(clip);
    if (!found) {
        return;
    }
    Entry entry;
    entry.name = std::string(clip);
    entry.clip = found;
    entry.loop = loop;
    entry.delay = std::max(0.0f, delay);
    _queue.push_back(std::move(entry));
}

void Skeleton::Start(Entry entry) {
    _current = std::move(entry);
    _current.held = false;
    Apply(*_current.clip, _current.time);
}

std::optional<float> Skeleton::Duration(std::string_view clip) const {
    const ClipData* found = _data ? _data->FindClip(clip) : nullptr;
    return found ? std::optional(found->duration) : std::nullopt;
}

std::vector<std::string> Skeleton::ClipNames() const {
    std::vector<std::string> names;
    if (_data) {
        for (const auto& c : _data->clips) {
            names.push_back(c.name);
        }
    }
    return names;
}

// Overwrites only the properties that have a track, without blending. Where two tracks write the
// same value the later one wins; a Color track also replaces the alpha set before it.
void Skeleton::Apply(const ClipData& clip, float time) {
    for (const TrackData& track : clip.tracks) {
        if (track.bone < 0 || track.bone >= static_cast<int>(_pose.size())) {
            continue;
        }
        Pose& pose = _pose[track.bone];
        switch (track.property) {
            case TrackProperty::Position:
                pose.position = glm::vec2(Sample(track, time));
                break;
            case TrackProperty::Rotation:
                pose.rotation = Sample(track, time).x;
                break;
            case TrackProperty::Scale:
                pose.scale = glm::vec2(Sample(track, time));
                break;
            case TrackProperty::Alpha:
                pose.color.a = Sample(track, time).x;
                break;
            case TrackProperty::Color:
                pose.color = Sample(track, time);
                break;
            case TrackProperty::Sprite:
                pose.sprite = SampleSprite(track, time);
                break;
        }
    }
}

void Skeleton::Update(float deltaSeconds) {
    // Real time replaces the delta passed in, but the time scale applies to both. A negative scale
    // gives a negative step, which Advance ignores.
    const float dt = _realTime ? GetWorld().Time().realDeltaSeconds : deltaSeconds;
    Advance(dt * _timeScale);
}

void Skeleton::Advance(float seconds) {
    if (!_data || seconds < 0.0f) {
        return;
    }
    // A handler of OnComplete may destroy this skeleton, so the handle is checked after Raise
    // before any member is touched.
    Handle<Skeleton> alive(this);
    if (!_current.clip) {
        // With nothing playing, the first queued delay counts down and the surplus goes into the
        // clip: a delay of 0.3 and a step of 0.5 leave -0.2, so it starts at 0.2.
        if (!_queue.empty()) {
            _queue.front().delay -= seconds;
            if (_queue.front().delay <= 0.0f) {
                Entry next = std::move(_queue.front());
                _queue.pop_front();
                next.time = -next.delay;
                Start(std::move(next));
            }
        }
        return;
    }
    _current.time += seconds;
    const float duration = _current.clip->duration;
    if (_current.loop) {
        // One step may complete several loops, each with its own event: 0.4 into a clip of 0.5, a
        // step of 0.7 gives 1.1, hence two events and a rest of 0.1. A clip of zero length raises
        // none.
        for (int i = 0; i < kMaxLoopsPerFrame && duration > 0.0f && _current.time >= duration; ++i) {
            _current.time -= duration;
            // The handler may replace the current entry, so it gets a copy of the name.
            const std::string name = _current.name;
            OnComplete.Raise(name);
            if (!alive || !_current.clip) {
                return;
            }
            if (!_queue.empty() && _current.time >= _queue.front().delay) {
                Entry next = std::move(_queue.front());
                _queue.pop_front();
                next.time = _current.time - next.delay;
                Start(std::move(next));
                return;
            }
        }
        // Loops beyond the limit pass without events; only the position within the clip is kept.
        if (duration > 0.0f && _current.time >= duration) {
            _current.time = std::fmod(_current.time, duration);
        }
        Apply(*_current.clip, _current.time);
        return;
    }
    if (_current.time >= duration) {
        // Time keeps running after the end, so this is how long ago the clip ended. At 1.3 in a
        // clip of 1.0, a queued delay of 0.25 is over and the next clip starts at 0.05.
        const float overflow = _current.time - duration;
        // Runs once per playback. The flag is set before the event, so a handler that calls
        // Advance gets no second event for the same end.
        if (!_current.held) {
            _current.held = true;  // the last frame stays
            Apply(*_current.clip, duration);
            const std::string name = _current.name;
            OnComplete.Raise(name);
            if (!alive || !_current.clip) {
                return;
            }
        }
        if (!_queue.empty() && overflow >= _queue.front().delay) {
            Entry next = std::move(_queue.front());
            _queue.pop_front();
            next.time = overflow - next.delay;
            Start(std::move(next));
        }
        return;
    }
    Apply(*_current.clip, _current.time);
}

// Climbs from the bone to its root, putting each parent's matrix on the left, so that placement is
// inherited. Only positions are converted from pixels, as scale has no unit. The flip goes on last
// and mirrors everything about the object's origin. An index of -1, as for an unknown name, gives
// the flip alone.
glm::mat3 Skeleton::BoneMatrix(int bone) const {
    const float units = UnitsPerPixel();
    glm::mat3 m(1.0f);
    for (int b = bone; b >= 0 && b < static_cast<int>(_pose.size()); b = _data->bones[b].parent) {
        const Pose& p = _pose[b];
        m = Compose(p.position * units, p.rotation, p.scale) * m;
    }
    return Compose(glm::vec2(0.0f), 0.0f, {_flipX ? -1.0f : 1.0f, _flipY ? -1.0f : 1.0f}) * m;
}

glm::mat3 Skeleton::BoneMatrix(std::string_view bone) const {
    return BoneMatrix(_data ? _data->FindBone(bone) : -1);
}

// Quads are added in bone order. Colour and alpha are not inherited, so a bone with zero alpha can
// still have visible children.
void Skeleton::Draw(const DrawContext& context, DrawList& list) const {
    if (!_data) {
        return;
    }
    const float units = UnitsPerPixel();
    for (std::size_t i = 0; i < _pose.size(); ++i) {
        const Pose& p = _pose[i];
        if (!p.sprite || p.color.a <= 0.0f) {
            continue;
        }
        DrawContext bone = context;
        bone.toScreen = context.toScreen * BoneMatrix(static_cast<int>(i));
        const glm::vec2 size = p.sprite->Size() * units;
        const glm::vec2 min = -p.sprite->pivot * size;
        const Texture* texture = DrawnTexture(p.sprite->texture.get());
        bone.AddQuad(list, min, min + size, p.sprite->uv, Color() * p.color, texture ? texture->Id() : 0, Blend());
    }
}

// The page is only a key and is not kept alive here. A null page is refused, because Draw also
// asks DrawnTexture about sprites without a texture, and such an entry would give them one.
void Skeleton::SetPageTexture(const Texture* page, TexturePtr texture) {
    auto found =
        std::find_if(_pageTextures.begin(), _pageTextures.end(), [&](const auto& e) { return e.first == page; });
    if (!texture) {
        if (found != _pageTextures.end()) {
            _pageTextures.erase(found);
        }
        return;
    }
    if (found != _pageTextures.end()) {
        found->second = std::move(texture);
    } else if (page != nullptr) {
        _pageTextures.emplace_back(page, std::move(texture));
    }
}

const Texture* Skeleton::DrawnTexture(const Texture* page) const {
    for (const auto& [from, to] : _pageTextures) {
        if (from == page) {
            return to.get();
        }
    }
    return page;
}

std::vector<TexturePtr> Skeleton::Pages() const {
    std::vector<TexturePtr> pages;
    auto add = [&](const SpritePtr& sprite) {
        if (sprite && sprite->texture && std::find(pages.begin(), pages.end(), sprite->texture) == pages.end()) {
            pages.push_back(sprite->texture);
        }
    };
    if (!_data) {
        return pages;
    }
    for (const BoneData& bone : _data->bones) {
        add(bone.sprite);
    }
    for (const auto& [skin, sprites] : _data->skins) {
        for (const auto& [bone, sprite] : sprites) {
            add(sprite);
        }
    }
    for (const ClipData& clip : _data->clips) {
        for (const TrackData& track : clip.tracks) {
            for (const TrackKey& key : track.keys) {
                add(key.sprite);
            }
        }
    }
    return pages;
}

Rect Skeleton::LocalBounds() const {
    // Starts inside out, so that the first corner replaces both ends.
    Rect bounds{glm::vec2(std::numeric_limits<float>::max()), glm::vec2(std::numeric_limits<float>::lowest())};
    const float units = UnitsPerPixel();
    bool any = false;
    for (std::size_t i = 0; i < _pose.size(); ++i) {
        if (!_pose[i].sprite) {
            continue;
        }
        const glm::mat3 m = BoneMatrix(static_cast<int>(i));
        const glm::vec2 size = _pose[i].sprite->Size() * units;
        const glm::vec2 min = -_pose[i].sprite->pivot * size;
        // Rotation can make any corner the outermost, so all four are transformed. Sprites with
        // zero alpha count too, unlike in Draw.
        for (glm::vec2 corner : {min, min + size, glm::vec2(min.x, min.y + size.y), glm::vec2(min.x + size.x, min.y)}) {
            const glm::vec2 p(m * glm::vec3(corner, 1.0f));
            bounds.min = glm::min(bounds.min, p);
            bounds.max = glm::max(bounds.max, p);
            any = true;
        }
    }
    return any ? bounds : Rect{};
}

float SkeletonAnimation::UnitsPerPixel() const {
    return 1.0f / kCanvasUnitsPerWorldUnit;
}

void BoneFollower::SetTarget(Handle<Skeleton> skeleton, std::string bone) {
    _skeleton = skeleton;
    _bone = std::move(bone);
}

// The object stays where it is while the skeleton, its data or the bone is missing. The name is
// looked up on each call, so the data may arrive later.
void BoneFollower::LateUpdate(float) {
    Skeleton* skeleton = _skeleton.Get();
    if (!skeleton || !skeleton->Data()) {
        return;
    }
    const int bone = skeleton->Data()->FindBone(_bone);
    if (bone < 0) {
        return;
    }
    const glm::mat3 world = skeleton->GetObject().WorldMatrix() * skeleton->BoneMatrix(bone);
    Object& self = GetObject();
    self.SetWorldPosition(glm::vec2(world[2]));
    if (_rotation) {
        // The first column is the bone's x axis in the world: (0, 1) gives 90 degrees. Under a
        // parent turned by 30 degrees, SetRotation then gets 60.
        const float degrees = std::atan2(world[0].y, world[0].x) / kDegToRad;
        const float parent = self.Parent() ? self.Parent()->WorldRotation() : 0.0f;
        self.SetRotation(degrees - parent);
    }
}

}  // namespace lb
