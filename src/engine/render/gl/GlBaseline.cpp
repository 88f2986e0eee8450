/*
 * Draws a list's quads in the plainest way: one picture, one shader and a single draw call. Create
 * builds the GL objects and uploads the picture premultiplied; Draw then rebuilds the vertex array
 * from the list each time. Only corners and texture coordinates are read from a quad, so its
 * colour, tints, texture, blend mode, clip and mask have no effect. Creation, drawing and
 * destruction all need the GL context to be current.
 */
#include "engine/render/gl/GlBaseline.h"

#include <GLES3/gl3.h>

namespace lb {
namespace {

// Maps pixels with y down to clip space with y up: in an 800 by 600 viewport, (200, 150) becomes
// (-0.5, 0.5).
constexpr const char* kVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
uniform highp vec2 uViewport;
out vec2 vUv;
void main() {
    vUv = aUv;
    gl_Position = vec4(aPosition.x / uViewport.x * 2.0 - 1.0, 1.0 - aPosition.y / uViewport.y * 2.0, 0.0, 1.0);
}
)";

constexpr const char* kFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D uTex;
in vec2 vUv;
out vec4 outColor;
void main() { outColor = texture(uTex, vUv); }
)";

// Returns 0 when compiling fails, which GL never uses as the name of a real shader.
GLuint Shader(GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

// Returns null on failure, with the reason in error unless that is null.
std::unique_ptr<GlBaseline> GlBaseline::Create(const Image& picture, std::string* error) {
    if (picture.Empty() || picture.rgba.size() < static_cast<std::size_t>(picture.width) * picture.height * 4) {
        if (error != nullptr) {
            *error = "the baseline has no picture to draw";
        }
        return nullptr;
    }
    std::unique_ptr<GlBaseline> baseline(new GlBaseline());
    GLuint vs = Shader(GL_VERTEX_SHADER, kVertex);
    GLuint fs = Shader(GL_FRAGMENT_SHADER, kFragment);
    if (vs == 0 || fs == 0) {
        if (error != nullptr) {
            *error = "the graphics driver rejected the baseline shader";
        }
        return nullptr;
    }
    baseline->_program = glCreateProgram();
    glAttachShader(baseline->_program, vs);
    glAttachShader(baseline->_program, fs);
    glLinkProgram(baseline->_program);
    // A shader still attached is only marked for deletion, and goes when the program does.
    glDeleteShader(vs);
    glDeleteShader(fs);
    baseline->_viewportUniform = glGetUniformLocation(baseline->_program, "uViewport");
    glUseProgram(baseline->_program);
    glUniform1i(glGetUniformLocation(baseline->_program, "uTex"), 0);
    glGenVertexArrays(1, &baseline->_vao);
    glBindVertexArray(baseline->_vao);
    glGenBuffers(1, &baseline->_vbo);
    glBindBuffer(GL_ARRAY_BUFFER, baseline->_vbo);
    glEnableVertexAttribArray(0);
    // Each vertex is four floats, position then texture coordinates, in the order Draw pushes
    // them. The vertex array remembers the buffer bound at this call, so Draw can refill that same
    // buffer without describing the layout again.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), reinterpret_cast<void*>(2 * sizeof(float)));

    // Premultiplied, as the renderer keeps its textures, so both blend the same pixels.
    std::vector<std::uint8_t> pixels(picture.rgba.begin(), picture.rgba.begin() + picture.width * picture.height * 4);
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        unsigned a = pixels[i + 3];
        for (std::size_t c = 0; c < 3; ++c) {
            // Adding 127 rounds to nearest: 201 at alpha 128 gives 25855 / 255, so 101, where
            // plain division would give 100. Alpha itself stays as it is.
            pixels[i + c] = static_cast<std::uint8_t>((pixels[i + c] * a + 127) / 255);
        }
    }
    glGenTextures(1, &baseline->_texture);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, baseline->_texture);
    // The default minifying filter expects mipmaps; with just one level uploaded the texture would
    // be incomplete and sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, picture.width, picture.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels.data());
    if (glGetError() != GL_NO_ERROR) {
        if (error != nullptr) {
            *error = "the graphics driver refused the baseline's picture";
        }
        return nullptr;
    }
    return baseline;
}

GlBaseline::~GlBaseline() {
    glDeleteTextures(1, &_texture);
    glDeleteProgram(_program);
    glDeleteBuffers(1, &_vbo);
    glDeleteVertexArrays(1, &_vao);
}

void GlBaseline::Draw(const DrawList& list, glm::ivec2 area) {
    _vertices.clear();
    for (const Quad& q : list.quads) {
        // Two triangles share the diagonal from top left to bottom right, so each quad becomes 6
        // vertices, or 24 floats. List order is kept, which lets later quads blend over earlier
        // ones.
        const int order[6] = {0, 1, 2, 2, 3, 0};
        for (int i : order) {
            _vertices.push_back(q.corners[i].x);
            _vertices.push_back(q.corners[i].y);
            _vertices.push_back(q.uvs[i].x);
            _vertices.push_back(q.uvs[i].y);
        }
    }
    // The scissor also limits glClear, so it has to be off before the clear for the whole target
    // to be wiped.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glViewport(0, 0, area.x, area.y);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_BLEND);
    // The source factor is one because the texels already carry their alpha; multiplying again
    // would darken soft edges.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(_program);
    glUniform2f(_viewportUniform, static_cast<float>(area.x), static_cast<float>(area.y));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _texture);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    // New storage on every call lets the driver keep the previous contents for drawing still under
    // way.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertices.size() * sizeof(float)), _vertices.data(),
                 GL_STREAM_DRAW);
    // Four floats make a vertex, hence the division; an empty list draws nothing and leaves the
    // cleared black.
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(_vertices.size() / 4));
}

}  // namespace lb
