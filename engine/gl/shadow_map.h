#pragma once

#include "common/bounds.h"
#include "common/math.h"
#include "engine/gl/gl_program.h"

namespace engine {

// The depth of the scene as one directional light sees it, fitted around a box of casters.
// The scene renderer draws its casters into it first and then samples it to shade what the
// light cannot reach.
class ShadowMap {
public:
    explicit ShadowMap(int size);
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    // Binds the map as the target and clears it; `direction` is where the light shines.
    void Begin(const Vector3& direction, const Bounds& casters);
    void DrawCaster(GLuint vertexArray, GLsizei indexCount, const Matrix4x4& world);
    // Puts back the framebuffer that was bound before Begin.
    void End();

    // World to the map's texture space: x, y in 0..1 across the map, z the depth to compare.
    const Matrix4x4& worldToMap() const { return worldToMap_; }
    GLuint texture() const { return texture_; }

private:
    int size_;
    GLuint texture_ = 0;
    GLuint framebuffer_ = 0;
    GLint previousFramebuffer_ = 0;
    GlProgram program_;
    GLint modelUniform_;
    GLint lightUniform_;
    Matrix4x4 lightViewProjection_;
    Matrix4x4 worldToMap_;
};

} // namespace engine
