#pragma once

#include "engine/core/fields.h"
#include "engine/core/random.h"
#include "engine/core/type_registry.h"
#include "engine/core/world_system.h"
#include "engine/render/draw_list.h"
#include "engine/render/gizmos.h"
#include "engine/render/material.h"

#include <vector>

namespace engine {

class Camera;
class Light;
class ParticleSystem;
class Renderer;
class World;
namespace detail {
class RenderHooks;
}

// The scene's lighting (scene setting "lighting").
struct SceneLighting {
    static void Describe(RecordBuilder<SceneLighting>& r) {
        r.Field("ambientColor", &SceneLighting::ambientColor);
        r.Field("ambientIntensity", &SceneLighting::ambientIntensity);
        r.Field("skyMaterial", &SceneLighting::skyMaterial);
    }

    Color ambientColor{0.2f, 0.2f, 0.2f, 1.0f};
    float ambientIntensity = 1.0f;
    Ref<Material> skyMaterial;
};

// Keeps the drawing state of a world: steps particle systems with game time, and in Draw
// refreshes every renderer's visibility and builds the draw list, headless too. Reads the
// asset kinds "Material", "Texture", "Sprite" and "Font".
class RenderSystem : public WorldSystem {
public:
    explicit RenderSystem(World& world);

    // The world's render system, added on first use.
    static RenderSystem& Of(World& world);

    SceneLighting settings;
    bool gizmosEnabled = false; // call OnGizmos in Draw and collect the shapes

    void Animate(float deltaSeconds) override;
    void Draw() override;
    const DrawList& drawList() const { return drawList_; }

    // Live cameras in the order they joined, enabled or not.
    const std::vector<Camera*>& cameras() const { return cameras_; }

private:
    friend class detail::RenderHooks;
    void Add(Renderer& renderer) { renderers_.push_back(&renderer); }
    void Remove(Renderer& renderer) { std::erase(renderers_, &renderer); }
    void Add(Light& light) { lights_.push_back(&light); }
    void Remove(Light& light) { std::erase(lights_, &light); }
    void Add(Camera& camera) { cameras_.push_back(&camera); }
    void Remove(Camera& camera) { std::erase(cameras_, &camera); }
    void Add(ParticleSystem& system) { particleSystems_.push_back(&system); }
    void Remove(ParticleSystem& system) { std::erase(particleSystems_, &system); }

    void Collect(const Camera& camera, CameraView& view);
    void CollectGizmos();

    World& world_;
    const TypeInfo& meshType_;
    const TypeInfo& spriteType_;
    const TypeInfo& labelType_;
    Random random_; // the particles' own, so effects leave the game's sequence alone
    DrawList drawList_;
    Gizmos gizmos_;
    std::vector<Renderer*> renderers_;
    std::vector<Light*> lights_;
    std::vector<Camera*> cameras_;
    std::vector<ParticleSystem*> particleSystems_;
    std::vector<const Camera*> activeCameras_; // Draw's own, kept to save an allocation a frame
};

void RegisterRenderTypes(TypeRegistry& types);

} // namespace engine
