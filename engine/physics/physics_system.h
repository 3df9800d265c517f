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
class RigidBody;
class CharacterController;
namespace physics_detail {
class Simulation;
}
namespace detail {
class PhysicsHooks;
}

inline constexpr float kInfinity = std::numeric_limits<float>::infinity();
// Every layer but 2, the layer that ray casts leave out unless asked.
inline constexpr LayerMask kDefaultRayLayers{~(1 << 2)};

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
    bool raysHitTriggers = true;

    // Colliders on a pair of layers that do not collide neither touch nor report overlaps.
    void SetLayersCollide(int layerA, int layerB, bool collide);
    bool LayersCollide(int layerA, int layerB) const;

    // A ray that starts inside a collider does not report it.
    bool CastRay(const Ray& ray, RayHit& hit, float maxDistance = kInfinity,
                 LayerMask mask = kDefaultRayLayers) const;
    // Sorted by distance.
    std::vector<RayHit> CastRayAll(const Ray& ray, float maxDistance = kInfinity,
                                   LayerMask mask = kDefaultRayLayers) const;
    // The colliders a sphere touches or contains, in the order they joined.
    std::vector<Collider*> FindInSphere(Vector3 center, float radius,
                                        LayerMask mask = kDefaultRayLayers) const;

    // Brings the simulation up to the transforms now; every step starts with it.
    void FollowTransforms();
    // One step in two halves: simulate, then deliver the contact callbacks.
    void Simulate(float dt);
    void DeliverContacts();

    void FixedStep(float dt) override;
    void Animate(float dt) override;

    // Pairs of colliders touching or overlapping after the latest step.
    std::size_t touchingPairCount() const;

private:
    friend class detail::PhysicsHooks;
    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void Refresh(Collider& collider);
    void ObjectChanged();
    void Register(RigidBody& body);
    void Unregister(RigidBody& body);
    MoveSides MoveController(CharacterController& controller, Vector3 motion);

    World& world_;
    std::unique_ptr<physics_detail::Simulation> simulation_;
};

} // namespace engine
