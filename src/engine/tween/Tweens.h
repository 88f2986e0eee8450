#pragma once
// Tweens of an object's placement, opacity and looks. Each ends with the object; positions are in the parent's
// space unless the name says world or anchored.

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"

namespace lb {

class Graphic;
class Object;
class SpriteImage;

enum class RotateMode : std::uint8_t {
    Shortest,   // the short way round to the angle
    Beyond360,  // to the angle as given, turning more than once if it says so
    Relative,   // by the angle
};

// One cubic Bezier segment of a path, from the previous point.
struct PathSegment {
    glm::vec2 end{0.0f};
    glm::vec2 control1{0.0f};
    glm::vec2 control2{0.0f};
};

TweenBuilder MoveTo(Handle<Object> target, glm::vec2 position, float duration);
TweenBuilder MoveWorldTo(Handle<Object> target, glm::vec2 position, float duration);
TweenBuilder MoveAnchoredTo(Handle<Object> target, glm::vec2 position, float duration);
TweenBuilder MoveXTo(Handle<Object> target, float x, float duration);
TweenBuilder MoveYTo(Handle<Object> target, float y, float duration);
TweenBuilder MoveBy(Handle<Object> target, glm::vec2 offset, float duration);
TweenBuilder ScaleTo(Handle<Object> target, float scale, float duration);
TweenBuilder ScaleTo(Handle<Object> target, glm::vec2 scale, float duration);
TweenBuilder RotateTo(Handle<Object> target, float degrees, float duration, RotateMode mode = RotateMode::Shortest);
// Fades the object's opacity group (added when missing).
TweenBuilder FadeTo(Handle<Object> target, float alpha, float duration);
// Tweens a graphic's colour (tint and alpha); owned by the graphic.
TweenBuilder ColorTo(Handle<Graphic> target, glm::vec4 color, float duration);
// Tweens a filled image's fill amount (0 to 1); owned by the image.
TweenBuilder FillTo(Handle<SpriteImage> target, float amount, float duration);
// Tweens the layout rectangle's size.
TweenBuilder SizeTo(Handle<Object> target, glm::vec2 size, float duration);
// Hops to a local position: `jumps` arcs `height` high; the ease shapes the way across.
TweenBuilder JumpTo(Handle<Object> target, glm::vec2 position, float height, int jumps, float duration);
// Follows cubic Bezier segments from the current local (or world) position at an even speed.
TweenBuilder PathTo(Handle<Object> target, std::vector<PathSegment> path, float duration, bool world = false);
TweenBuilder FloatTo(const Tracked* owner, std::function<float()> get, std::function<void(const float&)> set, float end,
                     float duration);

// Kills (or completes) every tween owned by the object or one of its components.
void KillTweens(const Tracked* owner, bool complete = false);

}  // namespace lb
