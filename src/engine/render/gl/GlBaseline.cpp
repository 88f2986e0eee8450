#include "engine/render/gl/GlBaseline.h"

#include <GLES3/gl3.h>

namespace lb {
namespace {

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

std::unique_ptr<GlBaseline> GlBaseline::Create(std::string* error) {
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
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), reinterpret_cast<void*>(2 * sizeof(float)));
    return baseline;
}

GlBaseline::~GlBaseline() {
    glDeleteProgram(_program);
    glDeleteBuffers(1, &_vbo);
    glDeleteVertexArrays(1, &_vao);
}

void GlBaseline::Draw(const DrawList& list, glm::ivec2 area) {
    _vertices.clear();
    TextureId texture = 0;
    for (const Quad& q : list.quads) {
        const int order[6] = {0, 1, 2, 2, 3, 0};
        for (int i : order) {
            _vertices.push_back(q.corners[i].x);
            _vertices.push_back(q.corners[i].y);
            _vertices.push_back(q.uvs[i].x);
            _vertices.push_back(q.uvs[i].y);
        }
        if (texture == 0) {
            texture = q.texture;
        }
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glViewport(0, 0, area.x, area.y);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(_program);
    glUniform2f(_viewportUniform, static_cast<float>(area.x), static_cast<float>(area.y));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertices.size() * sizeof(float)), _vertices.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(_vertices.size() / 4));
}

}  // namespace lb
