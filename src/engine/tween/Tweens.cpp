/*
 * Turns a target and an end value into a tween. Most factories pair a getter and a setter, each
 * holding a handle to the target, and pass them to To; JumpTo and PathTo build their own Tween
 * subclasses and hand them to the runner of the object's world through detail::Adopt. An empty
 * handle leads to a default TweenBuilder, with no tween made. The lambdas and subclasses go
 * through the handle without a check, so a tween must not be stepped once its target is gone.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/scene/Graphic.h"
#include "engine/scene/OpacityGroup.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/SpriteImage.h"

namespace lb {
namespace {

// A path of two segments gives 1 + 2 * 24 = 49 points.
constexpr int kPathSamplesPerSegment = 24;  // enough for an even speed to the eye

// Callers name T themselves, since a lambda gives the compiler nothing to match std::function<T()>
// against.
template <class T>
TweenBuilder Value(Object* owner, std::function<T()> get, std::function<void(const T&)> set, T end, float duration) {
    if (!owner) {
        return {};
    }
    return To<T>(owner, std::move(get), std::move(set), end, duration);
}

std::function<glm::vec2()> LocalGetter(Handle<Object> h) {
    return [h] { return h->LocalPosition2D(); };
}

std::function<void(const glm::vec2&)> LocalSetter(Handle<Object> h) {
    return [h](const glm::vec2& v) { h->SetLocalPosition2D(v); };
}

// Moves along a straight line and adds a row of parabolas to y. The ease bends the line only; the
// hops run on plain time, so each takes the same share of the duration.
class JumpTween final : public Tween {
  public:
    // Fewer than one jump counts as one; zero would keep the hop at 0 and flatten the arc.
    JumpTween(Handle<Object> target, glm::vec2 end, float height, int jumps, float duration)
        : _target(target), _end(end), _height(height), _jumps(std::max(1, jumps)) {
        _duration = duration;
    }

  protected:
    // The start is read here and not in the constructor, so the object may still move between the
    // two.
    void Begin() override { _start = _target->LocalPosition2D(); }
    void Render(float t, bool) override {
        // A zero duration goes straight to the end instead of dividing by zero.
        const float linear = _duration > 0.0f ? t / _duration : 1.0f;
        glm::vec2 p = _start + (_end - _start) * Eased(linear);
        const float hop = linear * static_cast<float>(_jumps);
        // The fraction of the current hop, from 0 up to 1. With 2 jumps, linear 0.25 gives hop 0.5
        // and f 0.5, the top of the first arc; linear 0.5 gives hop 1 and f 0, the landing between
        // the two.
        const float f = hop - std::floor(hop);
        // 4f(1 - f) peaks at 1 when f is 0.5, so the arc rises by exactly _height. The last frame
        // is left to the line alone.
        if (linear < 1.0f) {
            p.y += _height * 4.0f * f * (1.0f - f);
        }
        _target->SetLocalPosition2D(p);
    }

  private:
    Handle<Object> _target;
    glm::vec2 _start{0.0f};
    glm::vec2 _end;
    float _height;
    int _jumps;
};

// Begin flattens the curves into points with the distance travelled up to each; Render looks a
// distance up in that table. Stepping the curve parameter itself would speed up and slow down with
// the spacing of the control points.
class PathTween final : public Tween {
  public:
    PathTween(Handle<Object> target, std::vector<PathSegment> path, float duration, bool world)
        : _target(target), _path(std::move(path)), _world(world) {
        _duration = duration;
    }

  protected:
    void Begin() override {
        glm::vec2 from = _world ? _target->WorldPosition() : _target->LocalPosition2D();
        // Both tables are rebuilt together and stay the same size, so one index serves both.
        _points.clear();
        _lengths.clear();
        _points.push_back(from);
        _lengths.push_back(0.0f);
        for (const auto& s : _path) {
            // Starts at 1 because u = 0 is the point already stored by the step before.
            for (int i = 1; i <= kPathSamplesPerSegment; ++i) {
                const float u = static_cast<float>(i) / kPathSamplesPerSegment;
                const float v = 1.0f - u;
                // The cubic Bezier sum; at u = 0.5 the four points weigh 1/8, 3/8, 3/8 and 1/8.
                const glm::vec2 p = v * v * v * from + 3.0f * v * v * u * s.control1 + 3.0f * v * u * u * s.control2 +
                                    u * u * u * s.end;
                // The length is added before the point is pushed, while _points.back() is still
                // the previous sample. The sums never fall, which the binary search in Render
                // needs.
                _lengths.push_back(_lengths.back() + glm::length(p - _points.back()));
                _points.push_back(p);
            }
            from = s.end;
        }
    }
    void Render(float t, bool) override {
        // An empty path leaves just the start point, so the object stays where it is.
        if (_points.size() < 2) {
            return;
        }
        const float distance = Eased(_duration > 0.0f ? t / _duration : 1.0f) * _lengths.back();
        auto it = std::lower_bound(_lengths.begin(), _lengths.end(), distance);
        // A distance of 0 finds index 0, and one past the total finds the end; the clamp keeps
        // both i - 1 and i valid. With lengths 0, 10, 30 and distance 15, i is 2, the span 20 and
        // u 0.25.
        std::size_t i = std::clamp<std::size_t>(static_cast<std::size_t>(it - _lengths.begin()), 1, _points.size() - 1);
        const float span = _lengths[i] - _lengths[i - 1];
        // Two samples on the same spot have no span to divide by. The clamp holds the object at
        // the ends of the path when the ease goes below 0 or above 1.
        const float u = span > 0.0f ? std::clamp((distance - _lengths[i - 1]) / span, 0.0f, 1.0f) : 1.0f;
        const glm::vec2 p = _points[i - 1] + (_points[i] - _points[i - 1]) * u;
        if (_world) {
            _target->SetWorldPosition(p);
        } else {
            _target->SetLocalPosition2D(p);
        }
    }

  private:
    Handle<Object> _target;
    std::vector<PathSegment> _path;
    std::vector<glm::vec2> _points;
    std::vector<float> _lengths;
    bool _world;
};

// Brings an angle into -180 up to, but not including, 180: 270 becomes -90, and 180 becomes -180.
float WrapDegrees(float d) {
    d = std::fmod(d + 180.0f, 360.0f);
    // fmod keeps the sign of its first argument: -270 gives -90 here, then 270, and returns 90.
    if (d < 0.0f) {
        d += 360.0f;
    }
    return d - 180.0f;
}

}  // namespace

TweenBuilder MoveTo(Handle<Object> target, glm::vec2 position, float duration) {
    return Value<glm::vec2>(target.Get(), LocalGetter(target), LocalSetter(target), position, duration);
}

TweenBuilder MoveWorldTo(Handle<Object> target, glm::vec2 position, float duration) {
    return Value<glm::vec2>(
        target.Get(), [target] { return target->WorldPosition(); },
        [target](const glm::vec2& v) { target->SetWorldPosition(v); }, position, duration);
}

TweenBuilder MoveAnchoredTo(Handle<Object> target, glm::vec2 position, float duration) {
    return Value<glm::vec2>(
        target.Get(), [target] { return target->AnchoredPosition(); },
        [target](const glm::vec2& v) { target->SetAnchoredPosition(v); }, position, duration);
}

TweenBuilder MoveXTo(Handle<Object> target, float x, float duration) {
    return Value<float>(
        target.Get(), [target] { return target->LocalPosition().x; },
        [target](const float& v) {
            glm::vec3 p = target->LocalPosition();
            target->SetLocalPosition({v, p.y, p.z});
        },
        x, duration);
}

TweenBuilder MoveYTo(Handle<Object> target, float y, float duration) {
    return Value<float>(
        target.Get(), [target] { return target->LocalPosition().y; },
        [target](const float& v) {
            glm::vec3 p = target->LocalPosition();
            target->SetLocalPosition({p.x, v, p.z});
        },
        y, duration);
}

TweenBuilder MoveBy(Handle<Object> target, glm::vec2 offset, float duration) {
    // The offset goes in where MoveTo takes a position; Relative makes it count from the start.
    return MoveTo(target, offset, duration).Relative();
}

TweenBuilder ScaleTo(Handle<Object> target, glm::vec2 scale, float duration) {
    return Value<glm::vec2>(
        target.Get(), [target] { return glm::vec2(target->LocalScale()); },
        [target](const glm::vec2& v) { target->SetLocalScale2D(v); }, scale, duration);
}

TweenBuilder ScaleTo(Handle<Object> target, float scale, float duration) {
    return ScaleTo(target, glm::vec2(scale), duration);
}

TweenBuilder RotateTo(Handle<Object> target, float degrees, float duration, RotateMode mode) {
    Object* o = target.Get();
    if (!o) {
        return {};
    }
    auto builder = Value<float>(
        o, [target] { return target->Rotation(); }, [target](const float& v) { target->SetRotation(v); }, degrees,
        duration);
    // The cast is unchecked and relies on Value<float> making a ValueTween<float>; the two types
    // must change together.
    if (auto* tween = static_cast<ValueTween<float>*>(builder.Get())) {
        if (mode == RotateMode::Shortest) {
            // Moves the end to the nearest equal angle: from 350 to 10 the difference of -340
            // wraps to 20, so the end becomes 370. This needs the start value, hence a prepare
            // step. Beyond360 takes neither branch and keeps the angle as given.
            tween->SetPrepare([](float& start, float& end) { end = start + WrapDegrees(end - start); });
        } else if (mode == RotateMode::Relative) {
            builder.Relative();
        }
    }
    return builder;
}

TweenBuilder FadeTo(Handle<Object> target, float alpha, float duration) {
    Object* o = target.Get();
    if (!o) {
        return {};
    }
    // The group is added at once, when the tween is made. The lambdas hold the group, but the
    // tween's owner is the object.
    Handle<OpacityGroup> group(&o->GetOrAdd<OpacityGroup>());
    return Value<float>(
        o, [group] { return group->Alpha(); }, [group](const float& v) { group->SetAlpha(v); }, alpha, duration);
}

TweenBuilder ColorTo(Handle<Graphic> target, glm::vec4 color, float duration) {
    if (!target) {
        return {};
    }
    // Calls To directly because Value accepts only an Object as owner, and here the graphic owns
    // the tween.
    return To<glm::vec4>(
        target.Get(), [target] { return target->Color(); }, [target](const glm::vec4& v) { target->SetColor(v); },
        color, duration);
}

TweenBuilder FillTo(Handle<SpriteImage> target, float amount, float duration) {
    if (!target) {
        return {};
    }
    return To<float>(
        target.Get(), [target] { return target->FillAmount(); }, [target](const float& v) { target->SetFillAmount(v); },
        amount, duration);
}

TweenBuilder SizeTo(Handle<Object> target, glm::vec2 size, float duration) {
    return Value<glm::vec2>(
        target.Get(), [target] { return target->Size(); }, [target](const glm::vec2& v) { target->SetSize(v); }, size,
        duration);
}

TweenBuilder JumpTo(Handle<Object> target, glm::vec2 position, float height, int jumps, float duration) {
    Object* o = target.Get();
    if (!o) {
        return {};
    }
    return TweenBuilder(detail::Adopt(&o->GetWorld().Tweens(),
                                      std::make_unique<JumpTween>(target, position, height, jumps, duration), o));
}

TweenBuilder PathTo(Handle<Object> target, std::vector<PathSegment> path, float duration, bool world) {
    Object* o = target.Get();
    if (!o) {
        return {};
    }
    return TweenBuilder(detail::Adopt(&o->GetWorld().Tweens(),
                                      std::make_unique<PathTween>(target, std::move(path), duration, world), o));
}

TweenBuilder FloatTo(const Tracked* owner, std::function<float()> get, std::function<void(const float&)> set, float end,
                     float duration) {
    return To<float>(owner, std::move(get), std::move(set), end, duration);
}

void KillTweens(const Tracked* owner, bool complete) {
    // Without a runner there is nothing to kill.
    if (TweenRunner* runner = detail::RunnerOf(owner)) {
        runner->Kill(owner, complete);
    }
}

}  // namespace lb
