#pragma once

#include "engine/core/fields.h"
#include "engine/core/random.h"
#include "engine/core/sleep_list.h"
#include "engine/core/type_registry.h"
#include "engine/core/world_system.h"
#include "engine/render/draw_list.h"
#include "engine/render/frustum.h"
#include "engine/render/gizmos.h"
#include "engine/render/material.h"

#include <cstdint>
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
// takes note of the cameras drawing. The draw list and the renderers' visibility are worked
// out from them when first asked for after a Draw, so a headless frame, which asks for
// neither, builds nothing. Reads the asset kinds "Material", "Texture", "Sprite" and "Font".
class RenderSystem : public WorldSystem {
public:
    explicit RenderSystem(World& world);

    // The world's render system, added on first use.
    static RenderSystem& Of(World& world);

    SceneLighting settings;
    bool gizmosEnabled = false; // call OnGizmos in Draw and collect the shapes

    void Animate(float deltaSeconds) override;
    void Draw() override;
    // As of the latest Draw, built on the first ask after it.
    const DrawList& drawList() const;
    // Sets every renderer's visibility for the latest Draw, once per Draw.
    void WorkOutVisibility() const;

    // Live cameras in the order they joined, enabled or not.
    const std::vector<Camera*>& cameras() const { return cameras_; }

private:
    friend class detail::RenderHooks;
    void Add(Renderer& renderer);
    void Remove(Renderer& renderer);
    void Add(Light& light) { lights_.push_back(&light); }
    void Remove(Light& light) { std::erase(lights_, &light); }
    void Add(Camera& camera) { cameras_.push_back(&camera); }
    void Remove(Camera& camera) {
        std::erase(cameras_, &camera);
        std::erase(activeCameras_, &camera);
    }
    void Add(ParticleSystem& system) { particleSystems_.Add(system); }
    void Remove(ParticleSystem& system) { particleSystems_.Remove(system); }
    void Wake(ParticleSystem& system) { particleSystems_.Wake(system); }

    // Whether a renderer there at the latest Draw is seen through the frustum; fills in
    // its world matrix and box for the caller.
    bool Sees(const Camera& camera, const Frustum& frustum, const Renderer& renderer,
              Matrix4x4& world, Bounds& bounds) const;
    void BuildDrawList() const;
    void Collect(const Camera& camera, CameraView& view) const;
    void CollectGizmos();

    World& world_;
    const TypeInfo& meshType_;
    const TypeInfo& spriteType_;
    const TypeInfo& labelType_;
    Random random_; // the particles' own, so effects leave the game's sequence alone
    std::uint64_t drawCount_ = 0;
    // Caches of the latest Draw, filled on first ask: mutable, as asking changes nothing seen.
    mutable DrawList drawList_;
    mutable bool listBuilt_ = false;
    mutable bool visibilityKnown_ = false;
    Gizmos gizmos_;
    std::vector<Renderer*> renderers_;
    std::vector<Light*> lights_;
    std::vector<Camera*> cameras_;
    // Finished effects with no particles left sit aside until played, switched, activated or
    // deactivated.
    SleepList<ParticleSystem> particleSystems_;
    std::vector<const Camera*> activeCameras_; // those drawing at the latest Draw, by depth
};

void RegisterRenderTypes(TypeRegistry& types);

} // namespace engine
