/*
 * Puts one world's physics behind a small interface: nearly all the work is forwarded to the
 * Simulation it owns, and this layer adds the settings and the order of calls. Construction
 * registers the component types and a handler for the scene's "physics" settings. A fixed step
 * syncs the simulation with the transforms, steps it, and only then delivers contacts, so
 * callbacks run after the step is done. Queries bring in newly added colliders before they look.
 */
#include "engine/physics/physics_system.h"

#include "engine/core/detail/world_hooks.h"
#include "engine/core/world.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/simulation.h"

namespace engine {

namespace {

void ReadSeparatedPairs(PhysicsSystem& physics, const nlohmann::json& pairs) {
    if (!pairs.is_array()) {
        throw FieldError("separateLayers: expected a list of [layer, layer] pairs");
    }
    for (const nlohmann::json& pair : pairs) {
        if (!pair.is_array() || pair.size() != 2) {
            throw FieldError("separateLayers: expected a pair of layers, got " + pair.dump());
        }
        try {
            // Passing false means the list can only set pairs apart: [[8, 9]] separates layers 8
            // and 9, and pairs it leaves out keep whatever setting they had.
            physics.SetLayersCollide(JsonToInt(pair[0]), JsonToInt(pair[1]), false);
        } catch (const EngineError& error) {
            // Thrown again as a FieldError so that a layer out of range is reported under the name
            // of its setting.
            throw FieldError(std::string("separateLayers: ") + error.what());
        }
    }
}

} // namespace

PhysicsSystem::PhysicsSystem(World& world)
    : world_(world), simulation_(std::make_unique<physics_detail::Simulation>(world, *this)) {
    RegisterPhysicsTypes(world.types);
    // The handler captures this, so it must not run once the system is destroyed.
    world.RegisterSceneSetting("physics", [this](const nlohmann::json& value, FieldReader& reader) {
        if (!value.is_object()) {
            throw FieldError("physics settings: expected an object");
        }
        // Settings are applied one by one, so when a key throws, those read before it have already
        // taken effect.
        for (const auto& [key, item] : value.items()) {
            if (key == "separateLayers") {
                ReadSeparatedPairs(*this, item);
            } else if (key == "raysHitTriggers") {
                FieldTraits<bool>::Read(raysHitTriggers, item, reader);
            } else if (key == "gravity") {
                FieldTraits<Vector3>::Read(gravity, item, reader);
            } else {
                throw FieldError("unknown physics setting '" + key + "'");
            }
        }
    });
}

// Defined here because the unique_ptr needs the complete Simulation type to delete it.
PhysicsSystem::~PhysicsSystem() = default;

PhysicsSystem& PhysicsSystem::Of(World& world) {
    PhysicsSystem* physics = world.GetSystem<PhysicsSystem>();
    if (physics == nullptr) {
        throw EngineError("no physics in this world");
    }
    return *physics;
}

void PhysicsSystem::SetLayersCollide(int layerA, int layerB, bool collide) {
    simulation_->layers.Set(layerA, layerB, !collide);
}

bool PhysicsSystem::LayersCollide(int layerA, int layerB) const {
    // A layer outside 0 to 31 is never marked as ignored, so asking about layer 40 returns true,
    // whereas SetLayersCollide throws for it.
    return !simulation_->layers.Ignored(layerA, layerB);
}

bool PhysicsSystem::CastRay(const Ray& ray, RayHit& hit, float maxDistance, LayerMask mask) const {
    simulation_->SyncNewcomers();
    return simulation_->CastNearest({ray, maxDistance, mask, raysHitTriggers}, hit);
}

std::vector<RayHit> PhysicsSystem::CastRayAll(const Ray& ray, float maxDistance,
                                              LayerMask mask) const {
    simulation_->SyncNewcomers();
    return simulation_->CastRayAll({ray, maxDistance, mask, raysHitTriggers});
}

std::vector<Collider*> PhysicsSystem::FindInSphere(Vector3 center, float radius,
                                                   LayerMask mask) const {
    simulation_->SyncNewcomers();
    return simulation_->FindInSphere(center, radius, mask, raysHitTriggers);
}

void PhysicsSystem::FollowTransforms() {
    simulation_->Sync(Clock::kPhysicsStep);
}

void PhysicsSystem::Simulate(float dt) {
    simulation_->Sync(dt);
    simulation_->Step(dt);
}

std::size_t PhysicsSystem::touchingPairCount() const {
    return simulation_->touchingPairs();
}

void PhysicsSystem::DeliverContacts() {
    simulation_->DeliverContacts();
}

void PhysicsSystem::FixedStep(float dt) {
    Simulate(dt);
    DeliverContacts();
}

void PhysicsSystem::Animate(float) {
    // How far game time has run past the last physics step, as a fraction of one step: half a step
    // behind gives 0.5, and a longer lag is held at 1.
    const float behind = world_.clock.gameTime() - world_.clock.physicsTime();
    simulation_->Interpolate(Clamp01(behind / Clock::kPhysicsStep));
}

void PhysicsSystem::Register(Collider& collider) {
    simulation_->AddCollider(collider);
}
void PhysicsSystem::Unregister(Collider& collider) {
    simulation_->RemoveCollider(collider);
}
void PhysicsSystem::Refresh(Collider& collider) {
    simulation_->RefreshCollider(collider);
}
void PhysicsSystem::ObjectChanged() {
    simulation_->ObjectChanged();
}
void PhysicsSystem::Register(RigidBody& body) {
    simulation_->AddBody(body);
}
void PhysicsSystem::Unregister(RigidBody& body) {
    simulation_->RemoveBody(body);
}

MoveSides PhysicsSystem::MoveController(CharacterController& controller, Vector3 motion) {
    return simulation_->Move(controller, motion);
}

} // namespace engine
