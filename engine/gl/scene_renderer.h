#pragma once

#include "common/math.h"
#include "engine/gl/gl_program.h"
#include "engine/gl/shadow_map.h"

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
struct LightItem;
struct SpriteItem;

// Draws the world's drawing state (the render system's draw list): every camera's meshes lit
// by the scene's lights (one directional light with a shadow map) and a sky-and-ground ambient,
// transparent meshes, sprites and labels back to front, particle billboards and gizmos, over
// the sky.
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
        bool cullBack; // a faded closed mesh: one layer, as transparent as its colour says
    };

private:
    struct Uniforms {
        GLint model, viewProjection, normalMatrix, color, uvTransform, lit, cullBack, ambient,
            cameraPosition, lightCount, lightVector, lightColor, lightCone, shadowLight, shadowMap,
            worldToShadow, texture;
    };
    static Uniforms Locate(const GlProgram& program);

    struct GpuMesh {
        GLuint vertexArray = 0;
        GLuint vertexBuffer = 0;
        GLuint indexBuffer = 0;
        GLsizei indexCount = 0;
        Bounds bounds; // of the vertices
    };
    static constexpr int kMeshCount = 6;

    void DrawShadowMap(const LightItem& light, const CameraView& view);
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
    Uniforms uniforms_;
    std::array<GpuMesh, kMeshCount> meshes_{};
    ShadowMap shadowMap_;
    int shadowLight_ = -1; // index in the draw list's lights
    Matrix4x4 viewProjection_;
};

} // namespace engine
