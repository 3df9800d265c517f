#pragma once

#include "common/math.h"
#include "common/ray.h"
#include "engine/core/event_list.h"
#include "engine/core/world_system.h"
#include "engine/physics/contacts.h"

#include <limits>
#include <memory>
#include <vector>

namespace engine {

class World;
class Collider;
class Rigidbody;
class CharacterController;
namespace physics_detail {
class Simulation;
}

inline constexpr float kInfinity = std::numeric_limits<float>::infinity();
// Every layer but 2, the layer that ray casts leave out unless asked.
inline constexpr LayerMask kDefaultRaycastLayers{~(1 << 2)};

// The physics of one world, on Bullet: it follows the transforms of static and kinematic
// objects before every step, writes dynamic poses back after it, then delivers trigger and
// collision callbacks. Queries see the poses of the latest step (colliders added since then
// as they are now).
class PhysicsSystem : public WorldSystem {
public:
    explicit PhysicsSystem(World& world);
    ~PhysicsSystem() override;

    // Throws EngineError when the world has no physics.
    static PhysicsSystem& Of(World& world);

    Vector3 gravity{0.0f, -9.81f, 0.0f};
    bool queriesHitTriggers = true;

    // Colliders on an ignored pair of layers neither touch nor report triggers.
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;

    // A ray that starts inside a collider does not report it.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                 LayerMask mask = kDefaultRaycastLayers) const;
    // Sorted by distance.
    std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity,
                                       LayerMask mask = kDefaultRaycastLayers) const;
    // The colliders a sphere touches or contains, in the order they joined.
    std::vector<Collider*> OverlapSphere(Vector3 center, float radius,
                                         LayerMask mask = kDefaultRaycastLayers) const;

    // Brings the simulation up to the transforms now; every step starts with it.
    void SyncTransforms();
    // One step in two halves: simulate, then deliver the contact callbacks.
    void Simulate(float dt);
    void DeliverContacts();

    void FixedStep(float dt) override;
    void Animate(float dt) override;

    // Called by the physics components.
    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void Refresh(Collider& collider);
    void Register(Rigidbody& body);
    void Unregister(Rigidbody& body);
    CollisionFlags MoveController(CharacterController& controller, Vector3 motion);
    // Pairs of colliders touching or overlapping after the latest step.
    std::size_t touchingPairCount() const;

private:
    World& world_;
    std::unique_ptr<physics_detail::Simulation> simulation_;
};

} // namespace engine
