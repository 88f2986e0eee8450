/*
 * Turns each visible glyph quad of a layout into one draw list quad, keeping the layout's order so
 * that shadows and outlines stay behind the faces. It appends to the list and leaves the layout
 * unchanged, so the same layout can be drawn again with other parameters.
 */
#include "engine/text/TextDraw.h"

namespace lb {

void AppendText(const TextLayout& layout, const TextDrawParams& params, DrawList& list) {
    for (const GlyphQuad& glyph : layout.quads) {
        float fade = glyph.layer == GlyphLayer::Shadow    ? params.shadowAlpha
                     : glyph.layer == GlyphLayer::Outline ? params.outlineAlpha
                                                          : params.faceAlpha;
        // Fully faded layers add no quads at all.
        if (fade <= 0.0f || params.tint.a <= 0.0f) {
            continue;
        }
        Quad& q = list.quads.emplace_back();
        for (int i = 0; i < 4; ++i) {
            glm::vec3 p = params.toScreen * glm::vec3(glyph.corners[i], 1.0f);
            q.corners[i] = {p.x, p.y};
            q.uvs[i] = glyph.uvs[i];
            // Glyph colours go per corner (gradients); the node's tint and the layer's fade go on the quad.
            q.cornerTint[i] = PackRgba(glyph.colors[i]);
        }
        q.color = params.tint * glm::vec4(1.0f, 1.0f, 1.0f, fade);
        q.texture = glyph.texture;
        q.clip = params.clip;
        q.stencil = params.stencil;
    }
}

}  // namespace lb
