#pragma once

#include "common/math.h"
#include "engine/gl/gl_program.h"

#include <array>

namespace engine {

class FontCache;
class Material;
class QuadBatch;
class Texture;
class TextureCache;
class World;
struct CameraView;
struct DrawList;
struct LabelItem;
struct SpriteItem;

// Draws the world's drawing state (the render system's draw list): every camera's meshes lit
// by the scene's lights and ambient colour, transparent meshes, sprites and labels back to
// front, particle billboards and gizmos, over the sky.
class SceneRenderer {
public:
    SceneRenderer(TextureCache& textures, FontCache& fonts, QuadBatch& batch);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    void Draw(World& world, int width, int height);

    // How a mesh looks: what a material says, or a gizmo's plain colour.
    struct Surface {
        Color colour;
        bool lit;
        const Texture* texture;
        Vector2 scale;
        Vector2 offset;
    };

private:
    struct GpuMesh {
        GLuint vertexArray = 0;
        GLuint vertexBuffer = 0;
        GLuint indexBuffer = 0;
        GLsizei indexCount = 0;
    };
    static constexpr int kMeshCount = 6;

    void DrawView(const DrawList& list, const CameraView& view, bool clearColour);
    void SetViewUniforms(const DrawList& list, const CameraView& view);
    void DrawMesh(int mesh, const Matrix4x4& world, const Material* material);
    void DrawSurface(int mesh, const Matrix4x4& world, const Surface& surface);
    void DrawBackToFront(const CameraView& view);
    void DrawSprite(const SpriteItem& sprite);
    void DrawLabel(const LabelItem& label);
    void DrawParticles(const CameraView& view);
    void DrawGizmos(const DrawList& list);

    TextureCache& textures_;
    FontCache& fonts_;
    QuadBatch& batch_;
    GlProgram program_;
    std::array<GpuMesh, kMeshCount> meshes_{};
    Matrix4x4 viewProjection_;
};

} // namespace engine
