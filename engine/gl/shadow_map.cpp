/*
 * Draws casters as one directional light sees them into a square depth texture, through a
 * framebuffer of its own. Begin fits the light's view and sets the depth-only state that
 * DrawCaster relies on, and End hands the earlier framebuffer back. The matrix built in Begin
 * places the casters and, remapped to texture space, gives the lookup coordinates for shading.
 */
#include "engine/gl/shadow_map.h"

#include <algorithm>

namespace engine {

namespace {

constexpr const char* kVertexShader = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uLight;
void main() {
    gl_Position = uLight * uModel * vec4(aPosition, 1.0);
}
)";

// Depth is written without any fragment output, so the body stays empty.
constexpr const char* kFragmentShader = R"(#version 300 es
void main() {}
)";

// Depth slopes and texel steps that keep lit surfaces from shadowing themselves.
constexpr float kSlopeBias = 2.0f;
constexpr float kConstantBias = 4.0f;

// Clip space -1..1 to texture space 0..1 on all three axes.
Matrix4x4 ClipToTexture() {
    // Scaling applies first, then the shift: -1 becomes -0.5 and then 0, while 1 becomes 0.5 and
    // then 1.
    return Matrix4x4::Translation({0.5f, 0.5f, 0.5f}) * Matrix4x4::Scaling({0.5f, 0.5f, 0.5f});
}

} // namespace

ShadowMap::ShadowMap(int size)
    : size_(size), program_(kVertexShader, kFragmentShader),
      modelUniform_(program_.Uniform("uModel")), lightUniform_(program_.Uniform("uLight")) {
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size_, size_, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    // Linear filtering of the comparison gives smooth edges at no extra taps.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &framebuffer_);
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFramebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
    // The framebuffer has no colour attachment, so drawing and reading colour are switched off.
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFramebuffer_));
}

ShadowMap::~ShadowMap() {
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteTextures(1, &texture_);
}

void ShadowMap::Begin(const Vector3& direction, const Bounds& casters) {
    // An orthographic box around the casters' bounding sphere, looking along the light.
    const float radius = std::max(Magnitude(casters.extents), 0.01f);
    // Two radii back, the bounding sphere lies between depths of 1 and 3 radii, inside the planes
    // at 0.5 and 3.5. With a radius of 10 it spans 10 to 30 and the planes stand at 5 and 35.
    const Vector3 eye = casters.center - Normalize(direction) * (radius * 2.0f);
    const Matrix4x4 view =
        Inverse(Matrix4x4::TRS(eye, Quaternion::LookRotation(direction), {1.0f, 1.0f, 1.0f}));
    lightViewProjection_ =
        Matrix4x4::Ortho(-radius, radius, -radius, radius, radius * 0.5f, radius * 3.5f) * view;
    worldToMap_ = ClipToTexture() * lightViewProjection_;

    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFramebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, size_, size_);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // The clear obeys the depth mask, so writing must be on before it.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(kSlopeBias, kConstantBias);
    program_.Use();
    glUniformMatrix4fv(lightUniform_, 1, GL_FALSE, lightViewProjection_.m);
}

void ShadowMap::DrawCaster(GLuint vertexArray, GLsizei indexCount, const Matrix4x4& world) {
    glUniformMatrix4fv(modelUniform_, 1, GL_FALSE, world.m);
    glBindVertexArray(vertexArray);
    glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_SHORT, nullptr);
    glBindVertexArray(0);
}

// The viewport, depth settings and program stay as Begin set them; the next pass has to choose its
// own.
void ShadowMap::End() {
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFramebuffer_));
}

} // namespace engine
