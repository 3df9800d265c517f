// The scene renderer, in the order a frame uses it:
//   shaders, uniforms, helpers  the lit mesh program and what feeds it
//   Draw, DrawShadowMap         the shadowing light's depth of the opaque meshes
//   DrawView                    every camera's view over its sky; opaque meshes first
//   DrawMesh, DrawSurface       one mesh with a material's or a plain surface
//   DrawBackToFront             transparent meshes, sprites and labels, farthest first
//   DrawParticles, DrawGizmos   billboards; lines, boxes and spheres

#include "engine/gl/scene_renderer.h"

#include "engine/core/world.h"
#include "engine/gl/font_cache.h"
#include "engine/gl/primitive_meshes.h"
#include "engine/gl/quad_batch.h"
#include "engine/gl/texture_cache.h"
#include "engine/render/draw_list.h"
#include "engine/render/render_system.h"
#include "engine/text/text_anchor.h"
#include "engine/text/text_layout.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace engine {

namespace {

// Has to equal kMaxLights in the fragment shader, since it sizes the arrays uploaded there. Lights
// after the fourth in the list are ignored.
constexpr int kMaxLights = 4;
// Lies below every possible cosine, so the shader's test against -1.5 skips the cone for lights
// that have none.
constexpr float kNoCone = -2.0f;
// Labels are rasterised at least this tall, so they stay sharp when the camera comes close.
constexpr int kLabelPixels = 32;
constexpr float kOutlineShare = 0.06f; // of a line, each side
constexpr float kDegreesToRadians = 0.017453292f;
constexpr int kShadowMapSize = 1024; // texels a side

// The normal leaves here unnormalised, because the normal matrix and the interpolation both change
// its length; the fragment shader normalises it.
constexpr const char* kVertexShader = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv;
    gl_Position = uViewProjection * world;
}
)";

// Positional light fades with the square of the remaining share of its range: at half the range
// 0.5 * 0.5 = 0.25 arrives, and nothing from the range onward. A spot of 60 degrees has w = cos 30
// = 0.866 and reaches full strength at 0.866 + 0.1 * 0.134 = 0.879, a soft rim of under two
// degrees. Points beside or beyond the shadow map count as fully lit. Back faces are recognised by
// the normal, not by winding.
constexpr const char* kFragmentShader = R"(#version 300 es
precision highp float;
const int kMaxLights = 4;
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform vec4 uUvTransform; // scale, then offset
uniform bool uLit;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform bool uCullBack; // a closed mesh shows only the faces turned to the camera
uniform int uLightCount;
uniform vec4 uLightVector[kMaxLights]; // w 0: the direction it shines along; w 1: a position
uniform vec4 uLightColor[kMaxLights];  // rgb times intensity; a: range
uniform vec4 uLightCone[kMaxLights];   // xyz: spot direction; w: cosine of half the angle
uniform int uShadowLight;              // the light whose shadow map is bound, or -1
uniform highp sampler2DShadow uShadowMap;
uniform mat4 uWorldToShadow;
out vec4 fragColor;
// Share of the shadowing light that reaches this point; the map's filtered comparison
// softens the edge over a texel.
float Lightness() {
    vec4 p = uWorldToShadow * vec4(vWorld, 1.0);
    if (p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0 || p.z > 1.0) {
        return 1.0;
    }
    return texture(uShadowMap, p.xyz);
}
void main() {
    vec4 albedo = uColor * texture(uTexture, vUv * uUvTransform.xy + uUvTransform.zw);
    if (!uLit) {
        fragColor = albedo;
        return;
    }
    vec3 n = normalize(vNormal);
    if (dot(n, uCameraPosition - vWorld) < 0.0) {
        if (uCullBack) {
            discard;
        }
        n = -n; // the back of a plane or quad is lit like its front
    }
    // More from the sky above than from the ground below; a wall gets the ambient colour.
    vec3 light = uAmbient * (1.0 + 0.25 * n.y);
    for (int i = 0; i < kMaxLights; ++i) {
        if (i >= uLightCount) {
            break;
        }
        vec3 toLight = -uLightVector[i].xyz;
        float reach = 1.0;
        if (uLightVector[i].w > 0.5) {
            vec3 offset = uLightVector[i].xyz - vWorld;
            float distance = length(offset);
            toLight = offset / max(distance, 0.0001);
            float share = clamp(1.0 - distance / max(uLightColor[i].a, 0.0001), 0.0, 1.0);
            reach = share * share;
            if (uLightCone[i].w > -1.5) {
                float along = dot(-toLight, uLightCone[i].xyz);
                reach *= smoothstep(uLightCone[i].w, mix(uLightCone[i].w, 1.0, 0.1), along);
            }
        }
        if (i == uShadowLight) {
            reach *= Lightness();
        }
        light += uLightColor[i].rgb * max(dot(n, toLight), 0.0) * reach;
    }
    fragColor = vec4(albedo.rgb * light, albedo.a);
}
)";

} // namespace

// Locations looked up once; the program is the renderer's own and never changes.
SceneRenderer::Uniforms SceneRenderer::Locate(const GlProgram& program) {
    // The values are given by position, so this order has to follow the order of the fields in
    // Uniforms. A swapped pair of the same type would compile and feed the wrong uniform.
    return {program.Uniform("uModel"),          program.Uniform("uViewProjection"),
            program.Uniform("uNormalMatrix"),   program.Uniform("uColor"),
            program.Uniform("uUvTransform"),    program.Uniform("uLit"),
            program.Uniform("uCullBack"),       program.Uniform("uAmbient"),
            program.Uniform("uCameraPosition"), program.Uniform("uLightCount"),
            program.Uniform("uLightVector"),    program.Uniform("uLightColor"),
            program.Uniform("uLightCone"),      program.Uniform("uShadowLight"),
            program.Uniform("uShadowMap"),      program.Uniform("uWorldToShadow"),
            program.Uniform("uTexture")};
}

namespace {

// A mesh without a material is lit; of the shader kinds, Standard and Transparent are lit and the
// rest show their flat colour.
bool IsLit(const Material* material) {
    if (material == nullptr) {
        return true;
    }
    return material->shader() == ShaderKind::Standard ||
           material->shader() == ShaderKind::Transparent;
}

// White is the neutral factor: a missing material or colour property leaves the texture or sprite
// colour it multiplies unchanged.
Color ColourOf(const Material* material) {
    return material != nullptr && material->HasProperty(Material::kColor) ? material->color()
                                                                          : Color::White();
}

Color SkyColour(const DrawList& list, const CameraView& view) {
    const Material* sky = list.skyMaterial;
    if (sky == nullptr) {
        return view.background;
    }
    // A sky's own tint when it has one, else its colour.
    return sky->HasProperty("_Tint") ? sky->GetColor("_Tint") : ColourOf(sky);
}

// The order is lower-left, lower-right, upper-right, upper-left, as QuadBatch::Quad expects;
// another order would twist the quad or its texture.
std::array<Vector3, 4> Corners(const Matrix4x4& world, float x0, float y0, float x1, float y1) {
    return {world.MapPointAffine({x0, y0, 0.0f}), world.MapPointAffine({x1, y0, 0.0f}),
            world.MapPointAffine({x1, y1, 0.0f}), world.MapPointAffine({x0, y1, 0.0f})};
}

// The share of the spare width put before a line: 0 for left, 0.5 for centred, 1 for right. Any
// other alignment counts as left.
float LineAlign(TextAlignment alignment) {
    return alignment == TextAlignment::Center ? 0.5f
                                              : (alignment == TextAlignment::Right ? 1.0f : 0.0f);
}

// An unlit, untextured colour, for gizmos.
SceneRenderer::Surface Plain(Color colour) {
    // In order: colour, unlit, no texture, texture scale 1, offset 0, and back faces kept.
    return {colour, false, nullptr, {1.0f, 1.0f}, {0.0f, 0.0f}, false};
}

// Planes and quads are seen from both sides; the closed meshes have an inside nobody sees.
bool IsClosed(PrimitiveMesh mesh) {
    return mesh != PrimitiveMesh::Plane && mesh != PrimitiveMesh::Quad;
}

// The first enabled directional light that asks for shadows, by its place in the list.
int ShadowingLight(const DrawList& list) {
    // The search stops where the upload in SetViewUniforms stops. The index is compared with the
    // shader's loop counter, so a light past the limit could never match.
    const int count = std::min(static_cast<int>(list.lights.size()), kMaxLights);
    for (int i = 0; i < count; ++i) {
        const LightItem& light = list.lights[static_cast<std::size_t>(i)];
        if (light.shadows && light.type == LightType::Directional) {
            return i;
        }
    }
    return -1;
}

Bounds BoundsOf(const MeshData& data) {
    // Starts from a real vertex, not from the origin, which might lie outside the mesh. The mesh
    // must therefore have at least one vertex.
    Bounds bounds(data.vertices.front().position, {});
    for (const MeshVertex& vertex : data.vertices) {
        bounds.Encapsulate(vertex.position);
    }
    return bounds;
}

// A box around a box under a transform, from its eight corners.
Bounds WorldBounds(const Bounds& local, const Matrix4x4& world) {
    // The transformed centre lies inside the result, so starting there never makes the box too
    // large.
    Bounds bounds(world.MapPointAffine(local.center), {});
    // Each bit of i picks the sign on one axis: i = 5 is binary 101 and gives +x, -y, +z. All
    // eight corners are needed because a rotation can make any of them the outermost.
    for (int i = 0; i < 8; ++i) {
        const Vector3 e = local.extents;
        bounds.Encapsulate(
            world.MapPointAffine(local.center + Vector3{(i & 1) ? e.x : -e.x, (i & 2) ? e.y : -e.y,
                                                        (i & 4) ? e.z : -e.z}));
    }
    return bounds;
}

// The upper 3 × 3 of the inverse transpose: normals stay perpendicular under uneven scales.
std::array<float, 9> NormalMatrix(const Matrix4x4& world) {
    const Matrix4x4 inverse = Inverse(world);
    std::array<float, 9> normal{};
    for (int col = 0; col < 3; ++col) {
        for (int row = 0; row < 3; ++row) {
            // Storage is column by column, as OpenGL reads it, while At takes row then column;
            // passing them swapped does the transpose. A scale of 2 along x thus multiplies the
            // normal's x by 0.5.
            normal[static_cast<std::size_t>(col * 3 + row)] = inverse.At(col, row);
        }
    }
    return normal;
}

} // namespace

// Locate reads program_, so the class has to declare program_ before uniforms_. The batch is
// borrowed, as it cannot be copied, and has to outlive the renderer.
SceneRenderer::SceneRenderer(TextureCache& textures, FontCache& fonts, QuadBatch& batch)
    : textures_(textures), fonts_(fonts), batch_(batch), program_(kVertexShader, kFragmentShader),
      uniforms_(Locate(program_)), shadowMap_(kShadowMapSize) {
    // The slot in meshes_ is the numeric value of PrimitiveMesh, which the draw methods use again
    // as the index. A new mesh kind needs kMeshCount to cover it.
    for (int kind = 0; kind < kMeshCount; ++kind) {
        const MeshData data = BuildPrimitive(static_cast<PrimitiveMesh>(kind));
        GpuMesh& mesh = meshes_[static_cast<std::size_t>(kind)];
        mesh.bounds = BoundsOf(data);
        glGenVertexArrays(1, &mesh.vertexArray);
        glGenBuffers(1, &mesh.vertexBuffer);
        glGenBuffers(1, &mesh.indexBuffer);
        glBindVertexArray(mesh.vertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, mesh.vertexBuffer);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                     data.vertices.data(), GL_STATIC_DRAW);
        // The index buffer binding is stored in the vertex array, so it has to happen while that
        // array is bound. Drawing then needs no more than the vertex array.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indexBuffer);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint16_t)),
                     data.indices.data(), GL_STATIC_DRAW);
        const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(MeshVertex, uv)));
        // Unbinding keeps later buffer binds from changing this mesh's recorded index buffer.
        glBindVertexArray(0);
        // The indices are 16 bits wide, matching GL_UNSIGNED_SHORT in DrawSurface, so one mesh can
        // address at most 65536 vertices.
        mesh.indexCount = static_cast<GLsizei>(data.indices.size());
    }
}

SceneRenderer::~SceneRenderer() {
    // Deleting these objects needs the OpenGL context that made them to be current.
    for (const GpuMesh& mesh : meshes_) {
        glDeleteBuffers(1, &mesh.vertexBuffer);
        glDeleteBuffers(1, &mesh.indexBuffer);
        glDeleteVertexArrays(1, &mesh.vertexArray);
    }
}

void SceneRenderer::Draw(World& world, int width, int height) {
    glViewport(0, 0, width, height);
    // The depth mask also governs glClear: with it off, the depth buffer would keep the last
    // frame's values.
    glDepthMask(GL_TRUE);
    const RenderSystem* render = world.GetSystem<RenderSystem>();
    if (render == nullptr || render->drawList().views.empty()) {
        // No camera sees anything: an empty screen, as a phone shows it.
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    const DrawList& list = render->drawList();
    // Chosen once for the frame and read by every view. DrawShadowMap may set it back to -1.
    shadowLight_ = ShadowingLight(list);
    if (shadowLight_ >= 0) {
        // The casters come from the first view alone, and later views sample the same map. An
        // opaque mesh missing from the first view's list casts no shadow in any view.
        DrawShadowMap(list.lights[static_cast<std::size_t>(shadowLight_)], list.views.front());
        // The shadow pass renders at the map's own size, so the screen's viewport is set again.
        glViewport(0, 0, width, height);
    }
    // The first view clears the colour; each later one is drawn over the picture so far.
    bool first = true;
    for (const CameraView& view : list.views) {
        DrawView(list, view, first);
        first = false;
    }
}

// Opaque meshes cast shadows; faded ones and sprites do not.
void SceneRenderer::DrawShadowMap(const LightItem& light, const CameraView& view) {
    // With no casters there is no box to fit the light to. Index -1 matches no light in the
    // shader, so the map's old content is not used either.
    if (view.opaque.empty()) {
        shadowLight_ = -1;
        return;
    }
    const auto boundsOf = [&](const MeshItem& item) {
        return WorldBounds(meshes_[static_cast<std::size_t>(item.mesh)].bounds, item.world);
    };
    // The first caster seeds the box, so the origin is not pulled in; meeting it again in the loop
    // changes nothing.
    Bounds casters = boundsOf(view.opaque.front());
    for (const MeshItem& item : view.opaque) {
        const Bounds bounds = boundsOf(item);
        // For boxes along the axes, the two opposite corners are enough to enclose the whole box.
        casters.Encapsulate(bounds.min());
        casters.Encapsulate(bounds.max());
    }
    shadowMap_.Begin(light.direction, casters);
    // Casters have to be drawn between Begin and End, after the box around all of them is known.
    for (const MeshItem& item : view.opaque) {
        const GpuMesh& gpu = meshes_[static_cast<std::size_t>(item.mesh)];
        shadowMap_.DrawCaster(gpu.vertexArray, gpu.indexCount, item.world);
    }
    shadowMap_.End();
}

void SceneRenderer::DrawView(const DrawList& list, const CameraView& view, bool clearColour) {
    if (clearColour) {
        const Color sky = SkyColour(list, view);
        glClearColor(sky.r, sky.g, sky.b, 1.0f);
    }
    // Depth is cleared for every view, so an earlier camera's geometry cannot hide a later
    // camera's.
    glClear(GL_DEPTH_BUFFER_BIT | (clearColour ? GL_COLOR_BUFFER_BIT : 0));
    // Points go to camera space first and are then projected, so the projection stands on the
    // left. SetViewUniforms and the batch both read this member, so it is set before them.
    viewProjection_ = view.projection * view.worldToCamera;
    glEnable(GL_DEPTH_TEST);
    // Fragments at equal depth pass, so of two coinciding surfaces the one drawn later shows.
    glDepthFunc(GL_LEQUAL);
    // Planes and quads need both faces. Faded closed meshes drop their back faces in the shader
    // instead.
    glDisable(GL_CULL_FACE);

    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    // Has to come before the first mesh of the view: DrawSurface sets only what differs per mesh
    // and relies on these values staying in the program.
    SetViewUniforms(list, view);
    for (const MeshItem& item : view.opaque) {
        DrawMesh(static_cast<int>(item.mesh), item.world, item.material);
    }

    glEnable(GL_BLEND);
    // Alpha has its own factors so that the target stays opaque: alpha 0.5 over 1 gives 0.5 + 1 *
    // 0.5 = 1. With the colour factors it would fall to 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Blended surfaces are still hidden by opaque ones but write no depth, so they cannot cut
    // holes in one another; the drawing order decides how they overlap.
    glDepthMask(GL_FALSE);
    batch_.SetMatrix(viewProjection_);
    DrawBackToFront(view);
    DrawParticles(view);
    DrawGizmos(list);
    // The last quads and lines have to go out while blending is on and depth writes are off, so
    // this comes before the state is restored.
    batch_.Flush();
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
}

void SceneRenderer::SetViewUniforms(const DrawList& list, const CameraView& view) {
    const Uniforms& u = uniforms_;
    // glUniform calls write to the program in use, so it has to be selected first.
    program_.Use();
    glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, viewProjection_.m);
    glUniform3f(u.cameraPosition, view.position.x, view.position.y, view.position.z);
    const Color ambient = list.ambientColor * list.ambientIntensity;
    glUniform3f(u.ambient, ambient.r, ambient.g, ambient.b);
    std::array<float, kMaxLights * 4> vectors{};
    std::array<float, kMaxLights * 4> colours{};
    std::array<float, kMaxLights * 4> cones{};
    int count = 0;
    for (const LightItem& light : list.lights) {
        if (count == kMaxLights) {
            break;
        }
        const auto at = static_cast<std::size_t>(count * 4);
        const bool directional = light.type == LightType::Directional;
        // One vector serves both kinds of light; the fourth component, 0 or 1, tells the shader
        // whether it is a direction or a position.
        const Vector3 where = directional ? light.direction : light.position;
        vectors[at] = where.x;
        vectors[at + 1] = where.y;
        vectors[at + 2] = where.z;
        vectors[at + 3] = directional ? 0.0f : 1.0f;
        const Color colour = light.color * light.intensity;
        colours[at] = colour.r;
        colours[at + 1] = colour.g;
        colours[at + 2] = colour.b;
        // The light colour's alpha is not needed for shading, so its slot carries the range.
        colours[at + 3] = light.range;
        cones[at] = light.direction.x;
        cones[at + 1] = light.direction.y;
        cones[at + 2] = light.direction.z;
        // The spot angle spans the whole cone, while the shader measures from the axis, hence the
        // half: 60 degrees become cos 30 = 0.866.
        cones[at + 3] = light.type == LightType::Spot
                            ? std::cos(light.spotAngle * 0.5f * kDegreesToRadians)
                            : kNoCone;
        ++count;
    }
    glUniform1i(u.lightCount, count);
    // The surface texture uses unit 0 and the shadow map unit 1. They must differ even when there
    // is no shadow, because OpenGL ES refuses to draw when two sampler types share a unit.
    glUniform1i(u.texture, 0);
    glUniform1i(u.shadowMap, 1);
    glUniform1i(u.shadowLight, shadowLight_);
    glUniformMatrix4fv(u.worldToShadow, 1, GL_FALSE, shadowMap_.worldToMap().m);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowMap_.texture());
    // Leaving unit 0 active keeps later texture binds from replacing the shadow map on unit 1.
    glActiveTexture(GL_TEXTURE0);
    // Whole arrays are uploaded; unused entries stay zero, and the shader stops at the light
    // count.
    glUniform4fv(u.lightVector, kMaxLights, vectors.data());
    glUniform4fv(u.lightColor, kMaxLights, colours.data());
    glUniform4fv(u.lightCone, kMaxLights, cones.data());
}

void SceneRenderer::DrawMesh(int mesh, const Matrix4x4& world, const Material* material) {
    // A faded closed mesh would show its far side through its near one, so its back faces are
    // dropped. An opaque mesh needs no such step, as the depth test hides them.
    const bool faded = material != nullptr && material->isTransparent();
    Surface surface{
        ColourOf(material), IsLit(material), nullptr,
        {1.0f, 1.0f},       {0.0f, 0.0f},    faded && IsClosed(static_cast<PrimitiveMesh>(mesh))};
    // Without a material the surface keeps a null texture, scale 1 and offset 0.
    if (material != nullptr) {
        surface.texture = material->GetTexture(Material::kMainTexture);
        surface.scale = material->GetTextureScale(Material::kMainTexture);
        surface.offset = material->GetTextureOffset(Material::kMainTexture);
    }
    DrawSurface(mesh, world, surface);
}

// Draws at once, not through the batch, so callers flush the batch first where quads may be
// waiting. The program is selected again because a batch flush switches to its own.
void SceneRenderer::DrawSurface(int mesh, const Matrix4x4& world, const Surface& surface) {
    const Uniforms& u = uniforms_;
    program_.Use();
    glUniformMatrix4fv(u.model, 1, GL_FALSE, world.m);
    glUniformMatrix3fv(u.normalMatrix, 1, GL_FALSE, NormalMatrix(world).data());
    glUniform4f(u.color, surface.colour.r, surface.colour.g, surface.colour.b, surface.colour.a);
    glUniform1i(u.lit, surface.lit ? 1 : 0);
    glUniform1i(u.cullBack, surface.cullBack ? 1 : 0);
    glUniform4f(u.uvTransform, surface.scale.x, surface.scale.y, surface.offset.x,
                surface.offset.y);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, textures_.Of(surface.texture).id);
    const GpuMesh& gpu = meshes_[static_cast<std::size_t>(mesh)];
    glBindVertexArray(gpu.vertexArray);
    glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_SHORT, nullptr);
    glBindVertexArray(0);
}

// Transparent meshes, sprites and labels interleaved by distance, farthest first.
void SceneRenderer::DrawBackToFront(const CameraView& view) {
    // kind names the list that index points into: 0 for transparent meshes, 1 for sprites, 2 for
    // labels.
    struct Entry {
        float depth;
        int kind;
        std::size_t index;
    };
    std::vector<Entry> entries;
    entries.reserve(view.transparent.size() + view.sprites.size() + view.labels.size());
    for (std::size_t i = 0; i < view.transparent.size(); ++i) {
        entries.push_back({view.transparent[i].depth, 0, i});
    }
    for (std::size_t i = 0; i < view.sprites.size(); ++i) {
        entries.push_back({view.sprites[i].depth, 1, i});
    }
    for (std::size_t i = 0; i < view.labels.size(); ++i) {
        entries.push_back({view.labels[i].depth, 2, i});
    }
    // The sort is stable, so equal depths keep the order of insertion: meshes, then sprites, then
    // labels, each in list order. A mesh at 5, a sprite at 5 and a label at 8 are drawn as label,
    // mesh, sprite.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.depth > b.depth; });
    for (const Entry& entry : entries) {
        if (entry.kind == 0) {
            // Quads still waiting in the batch come earlier in the order, so they have to be drawn
            // before this mesh.
            batch_.Flush();
            const MeshItem& item = view.transparent[entry.index];
            DrawMesh(static_cast<int>(item.mesh), item.world, item.material);
        } else if (entry.kind == 1) {
            DrawSprite(view.sprites[entry.index]);
        } else {
            DrawLabel(view.labels[entry.index]);
        }
    }
}

void SceneRenderer::DrawSprite(const SpriteItem& sprite) {
    const SpriteImage image = textures_.OfSprite(sprite.sprite);
    const Vector2 pivot = sprite.sprite != nullptr ? sprite.sprite->pivot : Vector2{0.5f, 0.5f};
    // The pivot is a share of the size and lands on the local origin. A sprite 2 wide with pivot
    // 0.25 runs from -0.5 to 1.5.
    const float x0 = -pivot.x * sprite.size.x;
    const float y0 = -pivot.y * sprite.size.y;
    UvRect uv = image.uv;
    // Flipping swaps texture coordinates and leaves the corners alone, so the image mirrors within
    // its rectangle even when the pivot is off centre.
    if (sprite.flipX) {
        std::swap(uv.u0, uv.u1);
    }
    if (sprite.flipY) {
        std::swap(uv.v0, uv.v1);
    }
    batch_.Quad(image.texture->id, TextureMode::Colour,
                Corners(sprite.world, x0, y0, x0 + sprite.size.x, y0 + sprite.size.y), uv,
                sprite.color * ColourOf(sprite.material));
}

void SceneRenderer::DrawLabel(const LabelItem& label) {
    // A line height of zero or less gives no usable scale, so the label is skipped before any font
    // is fetched.
    if (label.text.empty() || label.lineHeight <= 0.0f) {
        return;
    }
    // A font size above the minimum is kept: 48 stays 48, while 20 or a missing font becomes 32.
    const int pixels = std::max(kLabelPixels, label.font != nullptr ? label.font->size : 0);
    const GpuFont& font = fonts_.Of(label.font != nullptr ? label.font->file : "", pixels);
    TextBox box;
    box.alignX = AnchorShareX(label.anchor);
    box.alignY = AnchorShareY(label.anchor);
    box.lineAlign = LineAlign(label.alignment);
    const TextLayout layout = LayOutText(*font.face, label.text, box);
    // Font pixels to world units: one line of the face is one line of the label.
    const float scale = label.lineHeight / font.face->lineHeight();
    // The scale applies to the glyphs before the label's own transform. With a line height of 0.5
    // and a face line of 40 pixels it is 0.0125, so a finer raster changes the sharpness and not
    // the size in the world.
    const Matrix4x4 world = label.world * Matrix4x4::Scaling({scale, scale, scale});
    // The shift is in font pixels, like the glyph boxes, and is scaled to world units together
    // with them.
    const auto drawGlyphs = [&](float dx, float dy, Color colour) {
        for (const PlacedGlyph& g : layout.glyphs) {
            batch_.Quad(font.texture, TextureMode::Coverage,
                        Corners(world, g.x0 + dx, g.y0 + dy, g.x1 + dx, g.y1 + dy),
                        {g.u0, g.v0, g.u1, g.v1}, colour);
        }
    };
    if (label.outline.a > 0.0f) {
        // Eight shifted copies under the text make an outline around it.
        const float width = font.face->lineHeight() * kOutlineShare;
        // On a face line of 50 pixels the width is 3, so copies sit 3 pixels away along each axis
        // and at the diagonals.
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                if (dx != 0 || dy != 0) {
                    drawGlyphs(static_cast<float>(dx) * width, static_cast<float>(dy) * width,
                               label.outline);
                }
            }
        }
    }
    // Drawn last so that the text covers the inner part of the outline; the batch keeps the order
    // in which quads are queued.
    drawGlyphs(0.0f, 0.0f, label.color);
}

void SceneRenderer::DrawParticles(const CameraView& view) {
    // The camera's right and up axes in world space: the first rows of the world-to-camera
    // rotation.
    const Vector3 right = Normalize(
        {view.worldToCamera.At(0, 0), view.worldToCamera.At(0, 1), view.worldToCamera.At(0, 2)});
    const Vector3 up = Normalize(
        {view.worldToCamera.At(1, 0), view.worldToCamera.At(1, 1), view.worldToCamera.At(1, 2)});
    const GLuint spot = textures_.spot().id;
    // Particles are drawn in list order after everything DrawBackToFront sorted, with no depth
    // sorting of their own. Sharing one texture lets them go out in a single batch.
    for (const ParticleItem& particle : view.particles) {
        // Half the size each way along the camera's axes gives a square that faces the camera,
        // whatever its rotation.
        const Vector3 r = right * (particle.size * 0.5f);
        const Vector3 u = up * (particle.size * 0.5f);
        const Vector3 p = particle.position;
        batch_.Quad(spot, TextureMode::Colour, {p - r - u, p + r - u, p + r + u, p - r + u}, {},
                    particle.color);
    }
}

void SceneRenderer::DrawGizmos(const DrawList& list) {
    const GLuint white = textures_.white().id;
    constexpr int kCircleSteps = 32;
    // Positions and sizes are in the space of the item's matrix, so a rotated or stretched matrix
    // also rotates or stretches the shape.
    for (const GizmoItem& item : list.gizmos) {
        const Matrix4x4& m = item.matrix;
        switch (item.shape) {
        case GizmoShape::Line:
            batch_.Line(white, m.MapPointAffine(item.from), m.MapPointAffine(item.to), item.color);
            break;
        case GizmoShape::WireBox: {
            const Vector3 h = item.size * 0.5f;
            const auto corner = [&](int i) {
                return m.MapPointAffine(item.from + Vector3{(i & 1) ? h.x : -h.x,
                                                            (i & 2) ? h.y : -h.y,
                                                            (i & 4) ? h.z : -h.z});
            };
            // Corners that differ in one bit share an edge. Starting only where the bit is clear
            // draws each of the 12 edges once: corner 1 joins 3 and 5, and its edge to 0 is drawn
            // from 0.
            for (int i = 0; i < 8; ++i) {
                for (const int bit : {1, 2, 4}) {
                    if ((i & bit) == 0) {
                        batch_.Line(white, corner(i), corner(i | bit), item.color);
                    }
                }
            }
            break;
        }
        case GizmoShape::WireSphere:
            // Three circles stand for the sphere, one in each plane of two axes: yz, xz and xy.
            for (int axis = 0; axis < 3; ++axis) {
                for (int step = 0; step < kCircleSteps; ++step) {
                    const auto point = [&](int k) {
                        // Step 8 of 32 is a quarter turn. The last segment runs to step 32, a full
                        // turn, which closes the circle.
                        const float angle = static_cast<float>(k) / kCircleSteps * 6.2831853f;
                        const float a = std::cos(angle) * item.radius;
                        const float b = std::sin(angle) * item.radius;
                        const Vector3 offset = axis == 0   ? Vector3{0.0f, a, b}
                                               : axis == 1 ? Vector3{a, 0.0f, b}
                                                           : Vector3{a, b, 0.0f};
                        return m.MapPointAffine(item.from + offset);
                    };
                    batch_.Line(white, point(step), point(step + 1), item.color);
                }
            }
            break;
        case GizmoShape::Box:
            // DrawSurface draws immediately, so lines queued before this box go out first to keep
            // the list's order.
            batch_.Flush();
            // The cube mesh has sides of 1, so the item's size serves directly as the scale.
            DrawSurface(static_cast<int>(PrimitiveMesh::Cube),
                        m * Matrix4x4::TRS(item.from, Quaternion::Identity(), item.size),
                        Plain(item.color));
            break;
        case GizmoShape::Sphere:
            batch_.Flush();
            // The sphere mesh has a diameter of 1, so the scale is twice the radius: radius 0.5
            // gives scale 1.
            DrawSurface(static_cast<int>(PrimitiveMesh::Sphere),
                        m * Matrix4x4::TRS(item.from, Quaternion::Identity(),
                                           Vector3{1.0f, 1.0f, 1.0f} * (item.radius * 2.0f)),
                        Plain(item.color));
            break;
        }
    }
}

} // namespace engine
