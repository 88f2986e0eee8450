/*
 * Turns sprites and textures into quads on a draw list. SpriteImage and SpriteRenderer hand their
 * frame, rectangle, colour and blend mode to SpriteShape::Append, which settles brightness first,
 * then the aspect fit, and then takes the sliced, filled or plain path. UvMap alone deals with
 * flips and with the direction of v, so the paths work in plain fractions of the rectangle.
 * RawImage goes round all this and adds one quad with its own UV rectangle.
 */
#include "engine/ui/SpriteImage.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/ScreenSpace.h"

namespace lb {
namespace {

constexpr float kHalfPi = 1.57079632679f;

// Maps a point of the rectangle, as fractions from its lower-left corner, to the frame's texture.
struct UvMap {
    glm::vec4 uv;  // u0, v0 (top), u1, v1 (bottom)
    bool flipX;
    bool flipY;
    // Fractions grow upward, so v runs from uv.w at f.y = 0 to uv.y at f.y = 1. A flip mirrors the
    // fraction and leaves the quad's corners alone: with u from 0.2 to 0.6 and flipX, f.x = 0.25
    // becomes 0.75 and u is 0.5.
    glm::vec2 At(glm::vec2 f) const {
        if (flipX) {
            f.x = 1.0f - f.x;
        }
        if (flipY) {
            f.y = 1.0f - f.y;
        }
        return {uv.x + (uv.z - uv.x) * f.x, uv.w + (uv.y - uv.w) * f.y};
    }
};

void AppendPart(const DrawContext& c, DrawList& list, const Rect& rect, const UvMap& map, glm::vec2 f0, glm::vec2 f1,
                glm::vec2 p0, glm::vec2 p1, glm::vec4 color, TextureId texture, BlendMode blend) {
    (void)rect;
    // Both arrays run top left, top right, bottom right, bottom left; they must keep the same
    // order, or the picture is twisted across the quad.
    const glm::vec2 corners[4] = {{p0.x, p1.y}, {p1.x, p1.y}, {p1.x, p0.y}, {p0.x, p0.y}};
    const glm::vec2 uvs[4] = {map.At({f0.x, f1.y}), map.At({f1.x, f1.y}), map.At({f1.x, f0.y}), map.At({f0.x, f0.y})};
    c.AddQuad(list, corners, uvs, color, texture, blend);
}

// Draws one quad for each quarter turn the fill has begun, fanned from the centre to the
// rectangle's edge. With fillAmount 0.375, quarters is 1.5: the first quarter is whole, the second
// goes to half its angle, and the loop stops before the third.
void AppendRadial(const DrawContext& c, DrawList& list, const Rect& rect, const UvMap& map, const SpriteShape& s,
                  glm::vec4 color, TextureId texture, BlendMode blend) {
    const glm::vec2 centre = rect.Center();
    const glm::vec2 half = rect.Size() * 0.5f;
    // Directions to the middles of the edges, clockwise from the top.
    const glm::vec2 clockwise[4] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
    int first = 0;
    switch (s.fillOrigin) {
        case FillOrigin::Top:
            first = 0;
            break;
        case FillOrigin::Right:
            first = 1;
            break;
        case FillOrigin::Bottom:
            first = 2;
            break;
        case FillOrigin::Left:
            first = 3;
            break;
    }
    // Counts quarter turns from the origin in the direction of the sweep. The added 4 keeps the
    // index from going negative: counter-clockwise from the top, step 1 gives (0 + 4 - 1) % 4 = 3,
    // the left. Scaling by half makes the angles follow the rectangle's shape, so 45 degrees meets
    // the corner even when it is not square.
    auto direction = [&](int step) {
        glm::vec2 d = s.clockwise ? clockwise[(first + step) % 4] : clockwise[(first + 4 - step % 4) % 4];
        return d * half;
    };
    auto place = [&](glm::vec2 local) {
        // The lower bound on the size avoids a division by zero for an empty rectangle.
        const glm::vec2 f = (local - rect.min) / glm::max(rect.Size(), glm::vec2(1e-6f));
        return std::pair{local, map.At(f)};
    };
    const float quarters = std::clamp(s.fillAmount, 0.0f, 1.0f) * 4.0f;
    for (int q = 0; q < 4 && quarters > static_cast<float>(q); ++q) {
        const glm::vec2 start = direction(q);
        const glm::vec2 end = direction(q + 1);
        const float fraction = std::min(1.0f, quarters - static_cast<float>(q));
        const float angle = fraction * kHalfPi;
        glm::vec2 pts[4];
        pts[0] = centre;
        pts[1] = centre + start;
        // Up to 45 degrees the sweep ends on the edge it started from, so a triangle is enough and
        // the fourth point repeats the third. Past that the corner is a point of its own, and the
        // end slides along the next edge to its middle, where 1 / tan reaches zero.
        if (angle <= kHalfPi * 0.5f + 1e-6f) {
            pts[2] = centre + start + end * std::tan(angle);
            pts[3] = fraction >= 1.0f ? centre + end : pts[2];
        } else {
            pts[2] = centre + start + end;
            pts[3] = centre + end + start * (1.0f / std::tan(angle));
        }
        glm::vec2 corners[4];
        glm::vec2 uvs[4];
        for (int i = 0; i < 4; ++i) {
            auto [p, uv] = place(pts[i]);
            corners[i] = p;
            uvs[i] = uv;
        }
        c.AddQuad(list, corners, uvs, color, texture, blend);
    }
}

}  // namespace

void SpriteShape::Append(const DrawContext& c, DrawList& list, const SpriteFrame* frame, Rect rect, glm::vec4 color,
                         BlendMode blend) const {
    // AppendBrightened calls back with a copy whose brightness is 1, so this goes one level deep.
    // It comes before the aspect fit because each pass does its own from the untouched rectangle.
    if (brightness != 1.0f) {
        AppendBrightened(c, list, frame, rect, color, blend);
        return;
    }
    const TextureId texture = frame && frame->texture ? frame->texture->Id() : 0;
    const UvMap map{frame ? frame->uv : glm::vec4(0, 0, 1, 1), flipX, flipY};
    if (preserveAspect && frame && frame->Size().x > 0.0f && frame->Size().y > 0.0f && type != ImageType::Sliced) {
        const glm::vec2 size = rect.Size();
        const float aspect = frame->Size().x / frame->Size().y;
        glm::vec2 fitted = size;
        // The longer side gives way and the centre stays: a square sprite in a 200 by 100
        // rectangle is drawn 100 by 100 in its middle.
        if (size.x / std::max(size.y, 1e-6f) > aspect) {
            fitted.x = size.y * aspect;
        } else {
            fitted.y = size.x / aspect;
        }
        const glm::vec2 centre = rect.Center();
        rect = Rect{centre - fitted * 0.5f, centre + fitted * 0.5f};
    }
    if (type == ImageType::Sliced && frame && frame->border.Any()) {
        const glm::vec2 px = glm::max(frame->Size(), glm::vec2(1e-6f));
        const SpriteBorder& b = frame->border;
        glm::vec2 lo{b.left * borderScale, b.bottom * borderScale};
        glm::vec2 hi{b.right * borderScale, b.top * borderScale};
        const glm::vec2 size = rect.Size();
        // A rectangle smaller than its borders shrinks them alike.
        for (int axis = 0; axis < 2; ++axis) {
            const float sum = lo[axis] + hi[axis];
            if (sum > size[axis] && sum > 0.0f) {
                // Borders of 30 and 30 on a width of 40 give k = 2/3, so each becomes 20 and the
                // middle column has no width left.
                const float k = size[axis] / sum;
                lo[axis] *= k;
                hi[axis] *= k;
            }
        }
        const float xs[4] = {rect.min.x, rect.min.x + lo.x, rect.max.x - hi.x, rect.max.x};
        const float ys[4] = {rect.min.y, rect.min.y + lo.y, rect.max.y - hi.y, rect.max.y};
        // The texture cuts use the unshrunk border in sprite pixels, so a shrunk border still
        // shows its whole picture, only smaller.
        const float fx[4] = {0.0f, b.left / px.x, 1.0f - b.right / px.x, 1.0f};
        const float fy[4] = {0.0f, b.bottom / px.y, 1.0f - b.top / px.y, 1.0f};
        for (int j = 0; j < 3; ++j) {
            for (int i = 0; i < 3; ++i) {
                if (xs[i + 1] - xs[i] <= 0.0f || ys[j + 1] - ys[j] <= 0.0f) {
                    continue;
                }
                AppendPart(c, list, rect, map, {fx[i], fy[j]}, {fx[i + 1], fy[j + 1]}, {xs[i], ys[j]},
                           {xs[i + 1], ys[j + 1]}, color, texture, blend);
            }
        }
        return;
    }
    if (type == ImageType::Filled) {
        const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
        if (amount <= 0.0f) {
            return;
        }
        if (fillMethod == FillMethod::Radial360) {
            AppendRadial(c, list, rect, map, *this, color, texture, blend);
            return;
        }
        glm::vec2 f0{0.0f}, f1{1.0f};
        const int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
        // Only Right and Top count as the far end, so the default Left fills a vertical shape from
        // the bottom. The same fractions cut both rectangle and texture, so the picture is
        // revealed and not squeezed: 0.25 from the right covers 0.75 to 1 of each.
        const bool fromFar = fillOrigin == FillOrigin::Right || fillOrigin == FillOrigin::Top;
        if (fromFar) {
            f0[axis] = 1.0f - amount;
        } else {
            f1[axis] = amount;
        }
        const glm::vec2 size = rect.Size();
        AppendPart(c, list, rect, map, f0, f1, rect.min + size * f0, rect.min + size * f1, color, texture, blend);
        return;
    }
    AppendPart(c, list, rect, map, {0, 0}, {1, 1}, rect.min, rect.max, color, texture, blend);
}

void SpriteImage::SetNativeSize() {
    if (_sprite) {
        GetObject().SetSize(_sprite->Size());
    }
}

void SpriteImage::Draw(const DrawContext& context, DrawList& list) const {
    _shape.Append(context, list, _sprite.get(), GetObject().LocalRect(), Color(), Blend());
}

void RawImage::Draw(const DrawContext& context, DrawList& list) const {
    const Rect r = GetObject().LocalRect();
    context.AddQuad(list, r.min, r.max, _uv, Color(), _texture ? _texture->Id() : 0, Blend());
}

// Places the rectangle so that the pivot falls on the object's origin: size 2 by 1 with pivot
// (0.5, 0) spans (-1, 0) to (1, 1). If either side of the set size is zero or less, both come from
// the sprite.
Rect SpriteRenderer::LocalBounds() const {
    glm::vec2 size = _size;
    glm::vec2 pivot{0.5f};
    if (_sprite) {
        pivot = _sprite->pivot;
        if (size.x <= 0.0f || size.y <= 0.0f) {
            size = _sprite->Size() / kCanvasUnitsPerWorldUnit;
        }
    }
    return Rect{-pivot * size, (glm::vec2(1.0f) - pivot) * size};
}

void SpriteRenderer::Draw(const DrawContext& context, DrawList& list) const {
    if (!_sprite) {
        return;
    }
    // Works on a copy because borders here are measured in world units; a borderScale set through
    // Shape() has no effect on this class.
    SpriteShape shape = _shape;
    shape.borderScale = 1.0f / kCanvasUnitsPerWorldUnit;
    shape.Append(context, list, _sprite.get(), LocalBounds(), Color(), Blend());
}

}  // namespace lb
