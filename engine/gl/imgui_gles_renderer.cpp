/*
 * Draws ImGui's triangle lists through one shader program, one vertex array and a pair of buffers
 * that are refilled for each list. The constructor uploads the font atlas and hands its texture
 * name to ImGui, which gives it back in the draw commands that use it. Render sets the GL state,
 * maps ImGui's coordinates to clip space, then issues one scissored draw per visible command. A GL
 * context must be current for construction, drawing and destruction.
 */
#include "engine/gl/imgui_gles_renderer.h"

#include <imgui.h>

#include <cstddef>
#include <cstdint>

namespace engine {

namespace {

// The attribute locations 0, 1 and 2 must match the glVertexAttribPointer calls in the constructor
// and in Render.
constexpr const char* kVertexShader = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

// The vertex colour multiplies the texel, so a white texel gives the plain vertex colour.
constexpr const char* kFragmentShader = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = vColor * texture(uTexture, vUv);
}
)";

} // namespace

ImGuiGlesRenderer::ImGuiGlesRenderer()
    : program_(kVertexShader, kFragmentShader),
      projectionLocation_(program_.Uniform("uProjection")) {
    ImGuiIO& io = ImGui::GetIO();
    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    glGenTextures(1, &fontTexture_);
    glBindTexture(GL_TEXTURE_2D, fontTexture_);
    // The atlas has no mipmaps. GL's default minifying filter expects them and would leave the
    // texture incomplete, so a filter without mipmaps is set.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    // The GL name travels inside ImTextureID as an integer. Render reverses the same casts when it
    // binds a command's texture.
    io.Fonts->SetTexID(reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(fontTexture_)));

    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // The vertex array records the index buffer binding, so it has to be bound first.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    const auto stride = static_cast<GLsizei>(sizeof(ImDrawVert));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(ImDrawVert, pos)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(ImDrawVert, uv)));
    glEnableVertexAttribArray(2);
    // Colours are four bytes, normalised on the way to the shader: 255 arrives as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(ImDrawVert, col)));
    glBindVertexArray(0);
}

ImGuiGlesRenderer::~ImGuiGlesRenderer() {
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
    glDeleteVertexArrays(1, &vertexArray_);
    glDeleteTextures(1, &fontTexture_);
}

void ImGuiGlesRenderer::Render(const ImDrawData& data) {
    // Display size is in ImGui units; the framebuffer scale turns it into pixels. An area of zero,
    // as with a minimised window, draws nothing and also avoids dividing by zero in the
    // projection.
    const float width = data.DisplaySize.x * data.FramebufferScale.x;
    const float height = data.DisplaySize.y * data.FramebufferScale.y;
    if (width <= 0.0f || height <= 0.0f) {
        return;
    }
    glEnable(GL_BLEND);
    // Alpha has its own factors so that drawing over an opaque target keeps it opaque: source
    // alpha 0.5 over 1.0 gives 0.5 + 1.0 * 0.5 = 1.0.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Blending stays on, and depth testing and culling stay off, after Render returns. Later
    // drawing has to set what it needs.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_SCISSOR_TEST);
    glViewport(0, 0, static_cast<GLsizei>(width), static_cast<GLsizei>(height));

    // ImGui measures from the top left, y down.
    const float left = data.DisplayPos.x;
    const float right = data.DisplayPos.x + data.DisplaySize.x;
    const float top = data.DisplayPos.y;
    const float bottom = data.DisplayPos.y + data.DisplaySize.y;
    // Column by column, as GL expects. For an 800 by 600 display at the origin, x 0 maps to -1 and
    // 800 to 1, while y 0 maps to 1 and 600 to -1, which turns ImGui's y upwards.
    const float projection[16] = {2.0f / (right - left),
                                  0.0f,
                                  0.0f,
                                  0.0f,
                                  0.0f,
                                  2.0f / (top - bottom),
                                  0.0f,
                                  0.0f,
                                  0.0f,
                                  0.0f,
                                  -1.0f,
                                  0.0f,
                                  (right + left) / (left - right),
                                  (top + bottom) / (bottom - top),
                                  0.0f,
                                  1.0f};
    program_.Use();
    glUniformMatrix4fv(projectionLocation_, 1, GL_FALSE, projection);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);

    const ImVec2 scale = data.FramebufferScale;
    for (int n = 0; n < data.CmdListsCount; ++n) {
        const ImDrawList& list = *data.CmdLists[n];
        // Each list replaces the whole contents of both buffers, so its commands must be drawn
        // before the next list is uploaded.
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(list.VtxBuffer.Size) *
                         static_cast<GLsizeiptr>(sizeof(ImDrawVert)),
                     list.VtxBuffer.Data, GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(list.IdxBuffer.Size) *
                         static_cast<GLsizeiptr>(sizeof(ImDrawIdx)),
                     list.IdxBuffer.Data, GL_STREAM_DRAW);
        for (const ImDrawCmd& command : list.CmdBuffer) {
            // Commands that carry a user callback are passed over; the callback is not called.
            if (command.UserCallback != nullptr || command.ElemCount == 0) {
                continue;
            }
            // Clip rectangles hold two corners in ImGui units, moved to the display's origin and
            // scaled to pixels. At scale 2 and origin 0, x from 10 to 60 becomes 20 to 120.
            const float x0 = (command.ClipRect.x - data.DisplayPos.x) * scale.x;
            const float y0 = (command.ClipRect.y - data.DisplayPos.y) * scale.y;
            const float x1 = (command.ClipRect.z - data.DisplayPos.x) * scale.x;
            const float y1 = (command.ClipRect.w - data.DisplayPos.y) * scale.y;
            // An empty or inverted rectangle shows nothing, and a negative size would be a GL
            // error.
            if (x1 <= x0 || y1 <= y0) {
                continue;
            }
            // GL measures the scissor box from the bottom left. In a height of 600, a clip from y
            // 100 to 250 starts at 600 - 250 = 350 and is 150 high.
            glScissor(static_cast<GLint>(x0), static_cast<GLint>(height - y1),
                      static_cast<GLsizei>(x1 - x0), static_cast<GLsizei>(y1 - y0));
            glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(
                                             reinterpret_cast<std::uintptr_t>(command.GetTexID())));
            // No base-vertex draws in ES 3.0: the vertex offset moves the attribute start.
            const auto stride = static_cast<GLsizei>(sizeof(ImDrawVert));
            // VtxOffset counts vertices, so it is scaled to bytes: with 20-byte vertices, offset
            // 100 starts at byte 2000. The vertex array remembers these pointers, so they are set
            // again for each draw.
            const std::size_t base = command.VtxOffset * sizeof(ImDrawVert);
            glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<const void*>(base + offsetof(ImDrawVert, pos)));
            glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<const void*>(base + offsetof(ImDrawVert, uv)));
            glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                                  reinterpret_cast<const void*>(base + offsetof(ImDrawVert, col)));
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(command.ElemCount),
                           sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                           reinterpret_cast<const void*>(command.IdxOffset * sizeof(ImDrawIdx)));
        }
    }
    // A scissor test left on would also clip later draws and clears.
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
}

} // namespace engine
