/*
 * Tracks the live renderers, lights, cameras and particle systems of a world and turns them into a
 * draw list. Draw itself only counts the frame, sorts the enabled cameras, runs the gizmo painters
 * and marks the caches stale. The first drawList() or WorkOutVisibility() after it does the
 * culling through Sees, using the scene as it stands then. Both paths write the renderers'
 * visible_ flags, and building the list also settles visibility. Components are held by raw
 * pointer, so they have to be removed before they die.
 */
#include "engine/render/render_system.h"

#include "engine/core/described_asset.h"
#include "engine/core/detail/world_hooks.h"
#include "engine/core/stable_sort.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_label.h"

#include <algorithm>

namespace engine {

namespace {

// Larger depth is farther from the camera, so nearer items are painted over the ones behind them,
// as blending needs.
template <class Item> void SortBackToFront(std::vector<Item>& items) {
    StableSort(items, [](const Item& a, const Item& b) { return a.depth > b.depth; });
}

} // namespace

RenderSystem::RenderSystem(World& world)
    : world_(world), meshType_(TypeInfoOf<MeshRenderer>()),
      spriteType_(TypeInfoOf<SpriteRenderer>()), labelType_(TypeInfoOf<TextLabel>()) {
    world.assets.RegisterKind("Material", &Material::Read);
    world.assets.RegisterKind("Texture", &ReadDescribedAsset<Texture>);
    world.assets.RegisterKind("Sprite", &ReadDescribedAsset<Sprite>);
    world.assets.RegisterKind("Font", &ReadDescribedAsset<Font>);
    // Each scene brings its whole lighting; what it leaves out takes the defaults.
    world.RegisterSceneSetting("lighting",
                               [this](const nlohmann::json& value, FieldReader& references) {
                                   // Reads into a fresh value, so a key left out falls back to its
                                   // default and not to the previous scene's lighting. The
                                   // settings change only once the read has finished.
                                   SceneLighting read;
                                   FieldTraits<SceneLighting>::Read(read, value, references);
                                   settings = read;
                               });
}

RenderSystem& RenderSystem::Of(World& world) {
    // Looks for an existing system first, so that components going live one after another join the
    // same one.
    if (RenderSystem* system = world.GetSystem<RenderSystem>()) {
        return *system;
    }
    return world.AddSystem(std::make_unique<RenderSystem>(world));
}

void RenderSystem::Animate(float deltaSeconds) {
    // The returned idle() tells the list whether to set the system aside; Wake brings it back into
    // the stepping.
    particleSystems_.StepAwake([&](ParticleSystem& system) {
        system.Simulate(deltaSeconds, random_);
        return system.idle();
    });
}

void RenderSystem::Add(Renderer& renderer) {
    renderers_.push_back(&renderer);
    renderer.system_ = this;
    // Remembers the current count so that Sees can hold the renderer back until the next Draw.
    // Joining at count 3 means 3 >= 3 rejects it, and after the next Draw 3 >= 4 lets it through.
    renderer.joinedAtDraw_ = drawCount_;
}

void RenderSystem::Remove(Renderer& renderer) {
    std::erase(renderers_, &renderer);
    // From here visible() no longer asks the system and gives the last flag stored.
    renderer.system_ = nullptr;
}

// Only the cameras are noted here; what they see is worked out when someone asks.
void RenderSystem::Draw() {
    ++drawCount_;
    // Both flags drop together, since the list and the visibility depend on the cameras noted
    // below. The old views and lights stay in place until the next ask rebuilds them.
    listBuilt_ = false;
    visibilityKnown_ = false;
    activeCameras_.clear();
    for (const Camera* camera : cameras_) {
        if (camera->enabledInTree()) {
            activeCameras_.push_back(camera);
        }
    }
    // Lower depth comes first, so cameras with depths 1, 0 and -1 are listed as -1, 0, 1 and the
    // views keep that order.
    StableSort(activeCameras_,
               [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    // Gizmo painters are behaviours: they run in the frame, not whenever the list is read.
    drawList_.gizmos.clear();
    if (gizmosEnabled) {
        CollectGizmos();
    }
}

const DrawList& RenderSystem::drawList() const {
    // The returned reference is to the cache itself, so its contents change with later Draws.
    if (!listBuilt_) {
        BuildDrawList();
    }
    return drawList_;
}

void RenderSystem::WorkOutVisibility() const {
    if (visibilityKnown_) {
        return;
    }
    // The pass below only turns flags on, so they have to start off.
    for (Renderer* renderer : renderers_) {
        renderer->visible_ = false;
    }
    for (const Camera* camera : activeCameras_) {
        const Frustum frustum = camera->frustum();
        for (Renderer* renderer : renderers_) {
            Matrix4x4 world;
            Bounds bounds;
            // A renderer already seen by an earlier camera skips the test. The matrix and box are
            // needed only by Sees here and are dropped.
            if (!renderer->visible_ && Sees(*camera, frustum, *renderer, world, bounds)) {
                renderer->visible_ = true;
            }
        }
    }
    visibilityKnown_ = true;
}

bool RenderSystem::Sees(const Camera& camera, const Frustum& frustum, const Renderer& renderer,
                        Matrix4x4& world, Bounds& bounds) const {
    // One that joined after the latest Draw was not there to be drawn.
    if (renderer.joinedAtDraw_ >= drawCount_ || !renderer.enabledInTree() ||
        !camera.drawnLayers.Contains(renderer.object().layer())) {
        // Leaves world and bounds unfilled, so callers may use them only after a true result.
        return false;
    }
    // One read of the world matrix serves the culling box and the draw item.
    world = renderer.transform().worldMatrix();
    bounds = TransformBounds(renderer.localBounds(), world);
    return frustum.Overlaps(bounds);
}

void RenderSystem::BuildDrawList() const {
    // Visibility is judged afresh even if WorkOutVisibility has already run, because objects may
    // have moved since; list and flags then agree.
    for (Renderer* renderer : renderers_) {
        renderer->visible_ = false;
    }
    // Lists are emptied rather than replaced, so they keep their room from frame to frame.
    drawList_.views.resize(activeCameras_.size());
    for (std::size_t i = 0; i < activeCameras_.size(); ++i) {
        // View i belongs to active camera i, so the views follow the cameras' depth order.
        Collect(*activeCameras_[i], drawList_.views[i]);
    }
    // Collect has now tested the renderers against each active camera, so a later visible() need
    // not repeat the work.
    visibilityKnown_ = true;

    drawList_.lights.clear();
    // Lights are not culled by any camera: the views share one list of those enabled.
    for (const Light* light : lights_) {
        if (light->enabledInTree()) {
            drawList_.lights.push_back(
                {light->type, light->transform().position(), light->transform().forward(),
                 light->color, light->intensity, light->range, light->spotAngle, light->shadows});
        }
    }
    drawList_.ambientColor = settings.ambientColor;
    drawList_.ambientIntensity = settings.ambientIntensity;
    drawList_.skyMaterial = settings.skyMaterial.Get();
    listBuilt_ = true;
}

void RenderSystem::Collect(const Camera& camera, CameraView& view) const {
    view.worldToCamera = camera.viewMatrix();
    view.projection = camera.projectionMatrix();
    view.position = camera.transform().position();
    view.background = camera.background;
    // The view may hold the items of an earlier frame, so each list is emptied before filling.
    view.opaque.clear();
    view.transparent.clear();
    view.sprites.clear();
    view.labels.clear();
    view.particles.clear();
    const Vector3 forward = camera.transform().forward();
    const Frustum frustum = camera.frustum();

    for (Renderer* renderer : renderers_) {
        Matrix4x4 world;
        Bounds bounds;
        if (!Sees(camera, frustum, *renderer, world, bounds)) {
            continue;
        }
        renderer->visible_ = true;
        // Distance along the viewing direction, not in a straight line: from the origin with
        // forward (0, 0, 1), a box centred at (3, 0, 4) has depth 4, not 5.
        const float depth = Dot(bounds.center - view.position, forward);
        const Material* material = renderer->drawnMaterial();
        // Type descriptions rather than dynamic casts: this runs for every renderer every frame.
        const TypeInfo& type = renderer->type();
        // The IsA test is what makes the static_cast valid. A renderer matching none of the three
        // types still counts as visible but adds no item.
        if (type.IsA(meshType_)) {
            const auto* mesh = static_cast<const MeshRenderer*>(renderer);
            // A mesh without a material goes with the opaque ones, and its item carries a null
            // material.
            const bool transparent = material != nullptr && material->isTransparent();
            (transparent ? view.transparent : view.opaque)
                .push_back({mesh->mesh, world, material, depth});
        } else if (type.IsA(spriteType_)) {
            const auto* sprite = static_cast<const SpriteRenderer*>(renderer);
            view.sprites.push_back({sprite->sprite.Get(), world, sprite->color, sprite->size,
                                    sprite->flipX, sprite->flipY, material, depth});
        } else if (type.IsA(labelType_)) {
            const auto* label = static_cast<const TextLabel*>(renderer);
            view.labels.push_back({label->text, label->font.Get(), label->lineHeight(),
                                   label->color, label->anchor, label->alignment, world, depth,
                                   label->outline});
        }
    }
    // Systems set aside have no particles to draw.
    particleSystems_.ForEachAwake([&](const ParticleSystem& system) {
        // Particles are filtered by layer only, with no frustum test, and are not sorted by depth
        // below.
        if (system.enabledInTree() && camera.drawnLayers.Contains(system.object().layer())) {
            for (const Particle& particle : system.particles()) {
                view.particles.push_back({particle.position, particle.size, particle.color});
            }
        }
    });

    // Opaque meshes go nearest first, the reverse of the blended lists, so a depth test can reject
    // what lies behind them.
    StableSort(view.opaque, [](const MeshItem& a, const MeshItem& b) { return a.depth < b.depth; });
    SortBackToFront(view.transparent);
    SortBackToFront(view.sprites);
    SortBackToFront(view.labels);
}

void RenderSystem::CollectGizmos() {
    // Handles, so a painter that destroys something leaves nothing dangling.
    std::vector<Ref<Behaviour>> painters;
    // Painters are gathered first and run afterwards, so what they do to the scene cannot disturb
    // this walk over its objects.
    world_.ForEachObject([&](SceneObject& object) {
        if (!object.activeInTree()) {
            return;
        }
        for (const auto& component : object.components()) {
            auto* behaviour = dynamic_cast<Behaviour*>(component.get());
            // Skips behaviours that do not override OnGizmos, which would have nothing to paint.
            if (behaviour != nullptr && behaviour->type().Overrides(Callback::OnGizmos)) {
                painters.emplace_back(behaviour);
            }
        }
    });
    gizmos_.Clear();
    for (const Ref<Behaviour>& painter : painters) {
        // Null when a painter that ran earlier has destroyed this one.
        if (Behaviour* behaviour = painter.Get()) {
            // Color and matrix are reset for each painter, so one painter's settings do not carry
            // over to the next.
            gizmos_.color = Color::White();
            gizmos_.matrix = Matrix4x4::Identity();
            world_.Guard(*behaviour, "OnGizmos", [&] { behaviour->OnGizmos(gizmos_); });
        }
    }
    drawList_.gizmos = gizmos_.items();
}

void RegisterRenderTypes(TypeRegistry& types) {
    types.Register<Renderer>();
    types.Register<MeshRenderer>();
    types.Register<SpriteRenderer>();
    types.Register<TextLabel>();
    types.Register<Light>();
    types.Register<Camera>();
    types.Register<ParticleSystem>();
}

} // namespace engine
