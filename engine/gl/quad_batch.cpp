/*
 * Gathers quads and lines as vertices in memory and sends each run that shares texture, mode,
 * primitive and matrix to the GPU in one draw call. Quads, rectangles and lines first pass through
 * Switch, which draws what is pending when the state differs, and then append their vertices with
 * Push. SetMatrix also draws first, so queued points keep the matrix they were queued under.
 * Nothing reaches the screen before a flush, so a caller has to call Flush before it draws by
 * other means or changes blend or depth state.
 */
#include "engine/gl/quad_batch.h"

#include <cstddef>

namespace engine {

namespace {

// Attribute locations 0, 1 and 2 have to match the pointers set up in the constructor.
constexpr const char* kVertexShader = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uMatrix;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uMatrix * vec4(aPosition, 1.0);
}
)";

// In coverage mode the red channel scales alpha alone: red 0.5 under a vertex alpha of 0.8 gives
// 0.4, with the vertex rgb untouched.
constexpr const char* kFragmentShader = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform bool uCoverage;
out vec4 fragColor;
void main() {
    vec4 texel = texture(uTexture, vUv);
    fragColor = uCoverage ? vec4(vColor.rgb, vColor.a * texel.r) : vColor * texel;
}
)";

} // namespace

// The locations are read from program_, which works because the class declares program_ ahead of
// them.
QuadBatch::QuadBatch()
    : program_(kVertexShader, kFragmentShader), matrixLocation_(program_.Uniform("uMatrix")),
      coverageLocation_(program_.Uniform("uCoverage")) {
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &buffer_);
    // The vertex array remembers the attribute layout and its source buffer, so Flush need not
    // describe them again.
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, r)));
    glBindVertexArray(0);
}

QuadBatch::~QuadBatch() {
    glDeleteBuffers(1, &buffer_);
    glDeleteVertexArrays(1, &vertexArray_);
}

void QuadBatch::SetMatrix(const Matrix4x4& matrix) {
    Flush();
    matrix_ = matrix;
}

void QuadBatch::Quad(GLuint texture, TextureMode mode, const std::array<Vector3, 4>& corners,
                     const UvRect& uv, Color color) {
    // Corners 0-1-2 and 0-2-3 form the two triangles; there is no index buffer, so 0 and 2 are
    // pushed twice.
    Switch(texture, mode, GL_TRIANGLES);
    Push(corners[0], uv.u0, uv.v0, color);
    Push(corners[1], uv.u1, uv.v0, color);
    Push(corners[2], uv.u1, uv.v1, color);
    Push(corners[0], uv.u0, uv.v0, color);
    Push(corners[2], uv.u1, uv.v1, color);
    Push(corners[3], uv.u0, uv.v1, color);
}

void QuadBatch::Rect(GLuint texture, TextureMode mode, float x0, float y0, float x1, float y1,
                     const UvRect& uv, Color color) {
    Quad(texture, mode,
         {Vector3{x0, y0, 0}, Vector3{x1, y0, 0}, Vector3{x1, y1, 0}, Vector3{x0, y1, 0}}, uv,
         color);
}

void QuadBatch::Line(GLuint whiteTexture, Vector3 from, Vector3 to, Color color) {
    Switch(whiteTexture, TextureMode::Colour, GL_LINES);
    // Both ends sample the middle of the texture; if it is white, the line shows the plain vertex
    // colour.
    Push(from, 0.5f, 0.5f, color);
    Push(to, 0.5f, 0.5f, color);
}

void QuadBatch::Switch(GLuint texture, TextureMode mode, GLenum primitive) {
    if (texture != texture_ || mode != mode_ || primitive != primitive_) {
        Flush();
        texture_ = texture;
        mode_ = mode;
        primitive_ = primitive;
    }
}

void QuadBatch::Push(Vector3 point, float u, float v, Color color) {
    vertices_.push_back({point.x, point.y, point.z, u, v, color.r, color.g, color.b, color.a});
}

void QuadBatch::Flush() {
    // An empty batch costs nothing, so SetMatrix and Switch can flush without checking.
    if (vertices_.empty()) {
        return;
    }
    program_.Use();
    glUniformMatrix4fv(matrixLocation_, 1, GL_FALSE, matrix_.m);
    glUniform1i(coverageLocation_, mode_ == TextureMode::Coverage ? 1 : 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glBindVertexArray(vertexArray_);
    // The array buffer binding is not part of the vertex array state, so the upload needs its own
    // bind.
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    glDrawArrays(primitive_, 0, static_cast<GLsizei>(vertices_.size()));
    glBindVertexArray(0);
    // Clearing keeps the vector's capacity for the next batch.
    vertices_.clear();
}

} // namespace engine
