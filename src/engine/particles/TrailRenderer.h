#pragma once
// A ribbon left behind a moving node (a flying coin, a booster's path): the node's world positions of
// the last `Life()` seconds, drawn head to tail narrowing from the start width to the end width and
// fading from the graphic's colour to the end colour. With a sprite (a soft glow) the ribbon takes the
// sprite's profile across its width and the head gets a round glowing cap.

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/assets/SpriteFrame.h"
#include "engine/scene/Graphic.h"

namespace lb {

class TrailRenderer : public Graphic {
  public:
    // Seconds a point stays.
    float Life() const { return _life; }
    void SetLife(float seconds) { _life = seconds > 0.0f ? seconds : 0.0f; }
    // Widths in the node's local units, at the head and at the tail.
    float StartWidth() const { return _startWidth; }
    void SetStartWidth(float width) { _startWidth = width; }
    float EndWidth() const { return _endWidth; }
    void SetEndWidth(float width) { _endWidth = width; }
    glm::vec4 EndColor() const { return _endColor; }
    void SetEndColor(glm::vec4 color) { _endColor = color; }
    // Distance (world units) the node must move before a new point is kept.
    void SetMinDistance(float distance) { _minDistance = distance; }
    // The number of points kept; set before the trail starts.
    void SetMaxPoints(int points);
    const SpritePtr& Sprite() const { return _sprite; }
    void SetSprite(SpritePtr sprite) { _sprite = std::move(sprite); }

    // While not emitting no points are added; the ones out fade away.
    bool IsEmitting() const { return _emitting; }
    void SetEmitting(bool emitting) { _emitting = emitting; }
    // Forgets the points (after a pooled node jumps to a new start).
    void Clear() { _points.clear(); }
    int PointCount() const { return static_cast<int>(_points.size()); }

    void OnCreate() override;
    void OnEnable() override { Clear(); }
    void LateUpdate(float deltaSeconds) override;
    void Draw(const DrawContext& context, DrawList& list) const override;
    Rect LocalBounds() const override { return {}; }
    bool HitTest(glm::vec2) const override { return false; }

  private:
    struct Point {
        glm::vec2 world;
        float age;
    };

    std::vector<Point> _points;  // oldest first
    SpritePtr _sprite;
    glm::vec4 _endColor{1.0f, 1.0f, 1.0f, 0.0f};
    float _life = 0.5f;
    float _startWidth = 30.0f;
    float _endWidth = 0.0f;
    float _minDistance = 0.02f;
    int _maxPoints = 48;
    bool _emitting = true;
};

}  // namespace lb
