/*
 * Reshapes and recolours the quads of a laid-out text and fades its shadow or outline.
 * FontGradient and UITextBend change the quads in ModifyMesh; when a setting changes, their
 * Rebuild makes an empty style edit so that the label lays out afresh. Both expect fresh quads,
 * because a second pass over the same ones would cut or bend them again. ShadowExtend edits the
 * label's style and leaves the quads alone.
 */
#include "framework/text/TextEffects.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/Diagnostics.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "framework/random/VTRandom.h"

namespace lb {
namespace {

// Colours go through 8-bit channels, as the titles were tuned with (white on white gives 254).
glm::vec4 To8Bit(glm::vec4 c) {
    return glm::round(glm::clamp(c, 0.0f, 1.0f) * 255.0f);
}

// Multiplies whole channel values and shifts by 8, which divides by 256 and not 255: 255 * 255 =
// 65025 gives 254. Even a white key therefore darkens slightly.
glm::vec4 Multiply8(glm::vec4 a, glm::vec4 b) {
    const glm::vec4 x = To8Bit(a);
    const glm::vec4 y = To8Bit(b);
    glm::vec4 out;
    for (int i = 0; i < 4; ++i) {
        out[i] = static_cast<float>((static_cast<std::uint32_t>(x[i]) * static_cast<std::uint32_t>(y[i])) >> 8u);
    }
    return out / 255.0f;
}

struct Corner {
    glm::vec2 position;
    glm::vec2 uv;
    glm::vec4 color;
};

}  // namespace

// Relies on the keys being in time order. No keys give white, and times outside the keys take the
// nearest end colour. With keys at 0 and 0.5, time 0.25 lies halfway between their colours. Two
// keys at the same time make a hard edge: the first colour holds up to that time, the second
// starts just after it.
glm::vec4 ColorGradient::Evaluate(float time) const {
    if (keys.empty()) {
        return glm::vec4(1.0f);
    }
    if (time <= keys.front().time) {
        return keys.front().color;
    }
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (time <= keys[i].time) {
            const Key& a = keys[i - 1];
            const Key& b = keys[i];
            const float span = b.time - a.time;
            const float f = span > 0.0f ? (time - a.time) / span : 1.0f;
            return a.color + (b.color - a.color) * f;
        }
    }
    return keys.back().color;
}

void FontGradient::Rebuild() {
    if (auto* label = GetObject().Get<Label>()) {
        label->EditStyle([](TextStyle&) {});
    }
}

// Walks the keys across each Face quad. The first key only tints the start edge, each middle key
// closes a band at its cut, and the last tints the end edge and closes the final band, so three
// keys give two bands.
void FontGradient::ModifyMesh(TextLayout& layout) {
    const std::size_t n = gradientColor.keys.size();
    std::vector<GlyphQuad> out;
    out.reserve(layout.quads.size() * std::max<std::size_t>(1, n));
    const auto tint = [&](glm::vec4 vertex, glm::vec4 key) {
        // Replacing takes the key's alpha as well, so the text's own transparency is lost in that
        // mode.
        return isMultiplyTextColor ? Multiply8(vertex, key) : To8Bit(key) / 255.0f;
    };
    const auto towards = [&](const Corner& s, const Corner& e, float t) {
        t = std::clamp(t, 0.0f, 1.0f);
        Corner c{s.position + (e.position - s.position) * t, s.uv + (e.uv - s.uv) * t, {}};
        const glm::vec4 key = gradientColor.Evaluate(t);
        c.color = isMultiplyTextColor ? Multiply8(s.color + (e.color - s.color) * t, key) : To8Bit(key) / 255.0f;
        return c;
    };
    for (const GlyphQuad& q : layout.quads) {
        if (q.layer != GlyphLayer::Face) {
            out.push_back(q);  // shadows and outlines keep their own colour
            continue;
        }
        const auto corner = [&](int i) { return Corner{q.corners[i], q.uvs[i], q.colors[i]}; };
        // Quad corners: 0 upper left, 1 upper right, 2 lower right, 3 lower left. The bands run from the
        // start edge (a, b) to the end edge (c, d).
        Corner a = corner(0);
        Corner b = isVertical ? corner(1) : corner(3);
        Corner c = isVertical ? corner(3) : corner(1);
        Corner d = corner(2);
        const auto emit = [&](const Corner& a0, const Corner& b0, const Corner& b1, const Corner& a1) {
            // Copying the source quad keeps its layer and other fields; only corners, uvs and
            // colours are replaced.
            GlyphQuad band = q;
            // Back to upper left, upper right, lower right, lower left.
            const Corner* order[4] = {&a0, &b0, &b1, &a1};
            if (!isVertical) {
                order[0] = &a0, order[1] = &a1, order[2] = &b1, order[3] = &b0;
            }
            for (int i = 0; i < 4; ++i) {
                band.corners[i] = order[i]->position;
                band.uvs[i] = order[i]->uv;
                band.colors[i] = order[i]->color;
            }
            out.push_back(band);
        };
        for (std::size_t j = 0; j < n; ++j) {
            const ColorGradient::Key& key = gradientColor.keys[j];
            if (j == 0) {
                a.color = tint(a.color, key.color);
                b.color = tint(b.color, key.color);
            } else if (j + 1 < n) {
                // Each cut lies at the key's fraction of what remains of the character.
                const Corner b1 = towards(b, d, key.time);
                const Corner a1 = towards(a, c, key.time);
                emit(a, b, b1, a1);
                // The cut becomes the start edge of the next band, so the next key measures from
                // here. Middle keys at 0.25 and 0.5 cut at 25% and then at 25% + 0.5 * 75% = 62.5%
                // of the character.
                a = a1;
                b = b1;
            } else {
                c.color = tint(c.color, key.color);
                d.color = tint(d.color, key.color);
                emit(a, b, d, c);
            }
        }
    }
    layout.quads = std::move(out);
}

// Looks the label up on first use and again whenever the handle no longer yields one; null when
// the object has no Label.
Label* UITextBend::Text() {
    if (!_text.Get()) {
        _text = GetObject().Get<Label>();
    }
    return _text.Get();
}

void UITextBend::Rebuild() {
    // While inactive, a setter only stores its value; OnEnable comes back here to apply it.
    if (IsActiveAndEnabled()) {
        if (Label* text = Text()) {
            text->EditStyle([](TextStyle&) {});
        }
    }
}

// A radius near zero is ignored and the old one stays. One below the font size, or set while there
// is no label, is stored as 0. The size is read at the time of the call, so a later change of font
// size does not repeat the test.
void UITextBend::SetBendRadius(float radius) {
    if (VTMath::NearlyEqual(radius, 0.0f)) {
        return;
    }
    Label* text = Text();
    _bendRadius = !text || radius < text->Style().size ? 0.0f : radius;
    Rebuild();
}

void UITextBend::SetBendOffsetY(float offset) {
    if (VTMath::NearlyEqual(offset, _bendOffsetY)) {
        return;
    }
    _bendOffsetY = offset;
    Rebuild();
}

void UITextBend::ModifyMesh(TextLayout& layout) {
    const float r = BendRadius();
    // Keeps the division by r below sound. The initial values add up to -2, so a text stays
    // straight until a radius is set.
    if (layout.quads.empty() || r <= 1.0f) {
        return;
    }
    if (!Text()) {
        Diagnostics::Log(LogLevel::Warning, "UITextBend require TextEx");
        return;
    }
    for (GlyphQuad& q : layout.quads) {
        const float cx = (q.corners[0].x + q.corners[2].x) / 2.0f;
        // The distance along the straight line becomes the same length of arc. With r = 200, a
        // character at x = 100 turns by 0.5 radians and its centre goes to about (95.9, -24.5),
        // while one at x = 0 stays in place.
        const float theta = cx / r;
        const glm::vec2 centre(r * std::sin(theta), r * std::cos(theta) - r);
        // Turning by -theta: characters right of the origin lean right.
        const float cs = std::cos(-theta);
        const float sn = std::sin(-theta);
        for (glm::vec2& p : q.corners) {
            // Corners are taken relative to the character's middle and the offset height, so each
            // quad turns as a rigid piece and keeps its size.
            const glm::vec2 local(p.x - cx, p.y - _bendOffsetY);
            p = centre + glm::vec2(local.x * cs - local.y * sn, local.x * sn + local.y * cs);
        }
    }
}

float ShadowExtend::GetOpacity(const Label& text, ShadowKind kind) {
    const TextStyle& s = text.Style();
    return kind == ShadowKind::Shadow ? s.shadow.color.a : s.outline.color.a;
}

void ShadowExtend::SetOpacity(Label& text, ShadowKind kind, float alpha) {
    text.EditStyle([&](TextStyle& s) { (kind == ShadowKind::Shadow ? s.shadow : s.outline).color.a = alpha; });
}

// The callbacks hold a handle and not the reference, so if the label is gone the getter gives 0
// and the setter does nothing.
TweenBuilder ShadowExtend::DOShadowFade(Label& text, ShadowKind kind, float endValue, float duration) {
    Handle<Label> target = &text;
    return FloatTo(
        &text, [target, kind] { return target.Get() ? GetOpacity(*target.Get(), kind) : 0.0f; },
        [target, kind](const float& a) {
            if (Label* t = target.Get()) {
                SetOpacity(*t, kind, a);
            }
        },
        endValue, duration);
}

namespace {

// Fields go through the setters, so values read by name meet the same checks and trigger the same
// rebuild as calls from code.
const ComponentRegistrar<UITextBend> kUITextBend("UITextBend", [](ComponentFields<UITextBend>& f) {
    f.Field("offsetY", &UITextBend::SetBendOffsetY).Field("radius", &UITextBend::SetBendRadius);
});

}  // namespace

}  // namespace lb
