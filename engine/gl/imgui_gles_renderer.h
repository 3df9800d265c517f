#pragma once

#include "engine/gl/gl_program.h"

struct ImDrawData;

namespace engine {

// Draws Dear ImGui's draw data with OpenGL ES 3 (the packaged drawing back end targets desktop
// OpenGL). Needs a current ImGui context; uploads its font atlas on construction.
class ImGuiGlesRenderer {
public:
    ImGuiGlesRenderer();
    ~ImGuiGlesRenderer();
    ImGuiGlesRenderer(const ImGuiGlesRenderer&) = delete;
    ImGuiGlesRenderer& operator=(const ImGuiGlesRenderer&) = delete;

    void Render(const ImDrawData& data);

private:
    GlProgram program_;
    GLint projectionLocation_;
    GLuint fontTexture_ = 0;
    GLuint vertexArray_ = 0;
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
};

} // namespace engine
