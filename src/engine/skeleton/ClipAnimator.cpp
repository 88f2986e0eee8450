/*
 * Plays keyframed clips by sampling their tracks and writing the results to nodes. Play records
 * the rest pose of the nodes as targets; Update feeds time to Advance, which moves the clock,
 * raises OnClipEnd and calls Apply. Apply works out positions, rotations and scales from the rest
 * pose, not from the previous frame, so nothing builds up over time. A null _clip means that
 * nothing plays, while the targets stay for a later Stop.
 */
#include "engine/skeleton/ClipAnimator.h"

#include <algorithm>

#include "engine/core/Diagnostics.h"
#include "engine/scene/Graphic.h"
#include "engine/scene/OpacityGroup.h"
#include "engine/scene/World.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/ui/SpriteImage.h"

namespace lb {
namespace {

// A long frame completes at most this many loops of a short clip.
constexpr int kMaxLoopsPerFrame = 16;

// Needs at least one key, sorted by time. Before the first key and after the last one their values
// hold. Between keys at 0 and 2 seconds with values 0 and 10, time 0.5 gives 2.5; a stepped track
// stays at 0 until second 2.
glm::vec4 Sample(const TrackData& track, float time, SpritePtr* sprite) {
    const auto& keys = track.keys;
    auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const TrackKey& k) { return t < k.time; });
    if (sprite) {
        *sprite = next == keys.begin() ? keys.front().sprite : (next - 1)->sprite;
    }
    if (next == keys.begin()) {
        return keys.front().value;
    }
    if (next == keys.end()) {
        return keys.back().value;
    }
    const TrackKey& a = *(next - 1);
    const TrackKey& b = *next;
    if (track.stepped || b.time <= a.time) {
        return a.value;
    }
    return a.value + (b.value - a.value) * ((time - a.time) / (b.time - a.time));
}

}  // namespace

void ClipAnimator::SetClipsAddress(std::string_view address) {
    if (!SkeletonLibrary::HasInstance()) {
        Diagnostics::Report(ProblemKind::MissingAsset, GetObject().Path(),
                            "no skeleton library for " + std::string(address));
        return;
    }
    _clips = SkeletonLibrary::Instance().Load(address, GetObject().Path());
}

void ClipAnimator::OnEnable() {
    // "Walk loop" plays Walk in a loop; any other text after the space means a single pass. A clip
    // still in progress is not restarted when the component is enabled again.
    if (!_autoPlay.empty() && !IsPlaying()) {
        const auto space = _autoPlay.find(' ');
        Play(std::string_view(_autoPlay).substr(0, space),
             space != std::string::npos && _autoPlay.substr(space + 1) == "loop");
    }
}

void ClipAnimator::Play(std::string_view clip, bool loop) {
    const ClipData* found = _clips ? _clips->FindClip(clip) : nullptr;
    if (!found) {
        Diagnostics::Report(ProblemKind::MissingAsset, GetObject().Path(),
                            "no clip " + std::string(clip) + (_clips ? " in " + _clips->address : std::string()));
        return;
    }
    _clip = nullptr;  // a new clip starts from where the nodes are now
    _targets.clear();
    for (const BoneData& b : _clips->bones) {
        Target t;
        Object* node = b.name.empty() || b.name == "." ? &GetObject() : GetObject().Find(b.name);
        if (!node) {
            Diagnostics::Report(ProblemKind::BadContent, GetObject().Path(),
                                "no node " + b.name + " for the clips of " + _clips->address);
        } else {
            t.node = node;
            t.position = node->LocalPosition2D();
            t.rotation = node->Rotation();
            t.scale = glm::vec2(node->LocalScale());
        }
        // Added even when the node is missing, because tracks find their target by bone number.
        _targets.push_back(t);
    }
    _clip = found;
    _name = std::string(clip);
    _loop = loop;
    _time = 0.0f;
    Apply(0.0f);
}

void ClipAnimator::Stop(bool restore) {
    if (restore) {
        // Opacity, colour and sprite are not part of the recorded pose and stay as the clip left
        // them.
        for (const Target& t : _targets) {
            if (Object* node = t.node.Get()) {
                node->SetLocalPosition2D(t.position);
                node->SetRotation(t.rotation);
                node->SetLocalScale2D(t.scale);
            }
        }
    }
    _clip = nullptr;
}

void ClipAnimator::Update(float deltaSeconds) {
    if (_clip) {
        Advance((_realTime ? GetWorld().Time().realDeltaSeconds : deltaSeconds) * _timeScale);
    }
}

void ClipAnimator::Advance(float seconds) {
    if (!_clip || seconds < 0.0f) {
        return;
    }
    // A listener may destroy this animator, so the loop below checks the handle before touching
    // members again.
    Handle<ClipAnimator> alive(this);
    _time += seconds;
    const float duration = _clip->duration;
    if (!_loop) {
        if (_time >= duration) {
            _time = duration;
            Apply(duration);
            // Cleared before the event, so that a listener can start the next clip from it. The
            // name is copied because that Play overwrites _name.
            _clip = nullptr;
            const std::string name = _name;
            OnClipEnd.Raise(name);
            return;
        }
        Apply(_time);
        return;
    }
    // With a clip of 0.5 seconds and the clock at 1.2, this raises the event twice and leaves 0.2.
    // If the loop cap is reached, any excess is cut to the clip's end below.
    for (int i = 0; i < kMaxLoopsPerFrame && duration > 0.0f && _time >= duration; ++i) {
        _time -= duration;
        const std::string name = _name;
        OnClipEnd.Raise(name);
        if (!alive || !_clip) {
            return;
        }
    }
    if (duration > 0.0f) {
        _time = std::min(_time, duration);
    }
    Apply(_time);
}

void ClipAnimator::Apply(float time) {
    for (const TrackData& track : _clip->tracks) {
        if (track.bone < 0 || track.bone >= static_cast<int>(_targets.size())) {
            continue;
        }
        const Target& t = _targets[track.bone];
        Object* node = t.node.Get();
        if (!node) {
            continue;
        }
        SpritePtr sprite;
        const glm::vec4 v = Sample(track, time, track.property == TrackProperty::Sprite ? &sprite : nullptr);
        switch (track.property) {
            case TrackProperty::Position:
                // Key values are offsets: a rest position of 10 and a key of 5 give 15. Scale
                // multiplies instead; alpha, colour and sprite replace.
                node->SetLocalPosition2D(t.position + glm::vec2(v));
                break;
            case TrackProperty::Rotation:
                node->SetRotation(t.rotation + v.x);
                break;
            case TrackProperty::Scale:
                node->SetLocalScale2D(t.scale * glm::vec2(v));
                break;
            case TrackProperty::Alpha:
                node->GetOrAdd<OpacityGroup>().SetAlpha(v.x);
                break;
            case TrackProperty::Color:
                if (auto* g = node->Get<Graphic>()) {
                    g->SetColor(v);
                }
                break;
            case TrackProperty::Sprite:
                if (auto* image = node->Get<SpriteImage>()) {
                    image->SetSprite(sprite);
                } else if (auto* renderer = node->Get<SpriteRenderer>()) {
                    renderer->SetSprite(sprite);
                }
                break;
        }
    }
}

namespace {

// The play field only stores the clip; OnEnable starts it.
const ComponentRegistrar<ClipAnimator> kClipAnimator("ClipAnimator", [](ComponentFields<ClipAnimator>& f) {
    f.Field("clips", &ClipAnimator::SetClipsAddress)
        .Field("play", &ClipAnimator::SetAutoPlay)
        .Field("timeScale", &ClipAnimator::SetTimeScale)
        .Field("realTime", &ClipAnimator::SetRealTime);
});

}  // namespace
}  // namespace lb
