#pragma once

#include "common/math.h"
#include "engine/gl/gl_program.h"

#include <array>
#include <vector>

namespace engine {

// How a batch samples its texture: colours as they are, or a one-channel glyph atlas as the
// coverage of the vertex colour.
enum class TextureMode { Colour, Coverage };

// Texture coordinates of a quad: lower-left (u0, v0) to upper-right (u1, v1).
struct UvRect {
    float u0 = 0.0f;
    float v0 = 0.0f;
    float u1 = 1.0f;
    float v1 = 1.0f;
};

// Collects coloured, textured quads and lines and draws them in as few calls as it can:
// everything with one texture, mode and matrix goes out together. Blending is the caller's.
class QuadBatch {
public:
    QuadBatch();
    ~QuadBatch();
    QuadBatch(const QuadBatch&) = delete;
    QuadBatch& operator=(const QuadBatch&) = delete;

    // Points are transformed by this matrix (e.g. view-projection, or a pixel projection).
    void SetMatrix(const Matrix4x4& matrix);
    // Corners: lower-left, lower-right, upper-right, upper-left.
    void Quad(GLuint texture, TextureMode mode, const std::array<Vector3, 4>& corners,
              const UvRect& uv, Color color);
    // A screen-aligned rectangle in the plane z = 0.
    void Rect(GLuint texture, TextureMode mode, float x0, float y0, float x1, float y1,
              const UvRect& uv, Color color);
    void Line(GLuint whiteTexture, Vector3 from, Vector3 to, Color color);
    void Flush();

private:
    struct Vertex {
        float x, y, z;
        float u, v;
        float r, g, b, a;
    };

    void Switch(GLuint texture, TextureMode mode, GLenum primitive);
    void Push(Vector3 point, float u, float v, Color color);

    GlProgram program_;
    GLint matrixLocation_;
    GLint coverageLocation_;
    GLuint vertexArray_ = 0;
    GLuint buffer_ = 0;
    std::vector<Vertex> vertices_;
    Matrix4x4 matrix_ = Matrix4x4::Identity();
    GLuint texture_ = 0;
    TextureMode mode_ = TextureMode::Colour;
    GLenum primitive_ = GL_TRIANGLES;
};

} // namespace engine
