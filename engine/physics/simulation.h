#pragma once

#include "common/ray.h"
#include "engine/core/event_list.h"
#include "engine/physics/contact_events.h"
#include "engine/physics/contacts.h"
#include "engine/physics/layer_matrix.h"
#include "engine/physics/records.h"

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {
class World;
class PhysicsSystem;
class CharacterController;
} // namespace engine

namespace engine::physics_detail {

class Dispatcher;
class BroadphaseFilter;

// The Bullet side of a PhysicsSystem: the records of colliders and bodies, keeping Bullet in
// step with the transforms, the step itself, queries and character moves. Its files, in the
// order a step runs them:
//   collider_placement.cpp  colliders join and leave, placed on their own or in a body's shape
//   body_placement.cpp      bodies join and leave, and enter and leave Bullet's world
//   shapes.cpp              the Bullet shapes of colliders and bodies
//   sync.cpp                before a step, Bullet follows the transforms, sizes and forces
//   body_settings.cpp       mass, drag, gravity, locks and detection carried over
//   simulation.cpp          set-up, the step, poses written back, the contact events
//   pair_rules.cpp          which pairs Bullet tests and which give events
//   interpolation.cpp       between steps, poses blended for drawing
//   queries.cpp             rays, spheres and character moves, at any time
class Simulation {
public:
    Simulation(World& world, const PhysicsSystem& settings);
    ~Simulation();
    Simulation(const Simulation&) = delete;
    Simulation& operator=(const Simulation&) = delete;

    LayerMatrix layers;

    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void RefreshCollider(Collider& collider);
    // An object with a collider or body changed its layer or active-in-tree flag.
    void ObjectChanged() { objectsChanged_ = true; }
    void AddBody(RigidBody& body);
    void RemoveBody(RigidBody& body);

    void Sync(float dt);
    // Brings colliders added since the last step up to their settings, for queries.
    void SyncNewcomers();
    void Step(float dt);
    void DeliverContacts();
    void Interpolate(float alpha);

    struct RayQuery {
        Ray ray;
        float maxDistance;
        LayerMask mask;
        bool hitTriggers;
    };
    bool CastNearest(const RayQuery& query, RayHit& hit) const;
    // Sorted by distance, then by the order the colliders joined.
    std::vector<RayHit> CastRayAll(const RayQuery& query) const;
    std::vector<Collider*> FindInSphere(Vector3 center, float radius, LayerMask mask,
                                        bool hitTriggers) const;
    MoveSides Move(CharacterController& controller, Vector3 motion);

    // Object-level rules, for Bullet's broad and narrow phases.
    bool MayOverlap(const btCollisionObject& a, const btCollisionObject& b) const;
    bool MayTouch(const btCollisionObject& a, const btCollisionObject& b) const;
    // Collider-level rules, for the events.
    bool Qualifies(const ColliderRecord& a, const ColliderRecord& b) const;
    // Changes whenever anything Qualifies reads may have changed, or the collider an object
    // stands for: records placed or dropped, bodies reshaped, layers, kinematic flags.
    std::uint64_t rulesVersion() const { return recordChanges_ + layers.changes(); }
    // Whether a collider stops a character controller.
    bool Blocks(const ColliderRecord& other, const ColliderRecord& controller) const;

    std::size_t touchingPairs() const { return events_.pairCount(); }

private:
    struct Party;

    // collider_placement.cpp
    void Place(ColliderRecord& record);
    void Unplace(ColliderRecord& record);
    void Drop(ColliderRecord& record);
    BodyRecord* FindBody(const Collider& collider) const;
    bool AncestryChanged(ColliderRecord& record) const;
    bool UpdateLocalPose(ColliderRecord& record) const;
    // body_placement.cpp
    void AddBodyToWorld(BodyRecord& record);
    void RemoveBodyFromWorld(BodyRecord& record);
    // shapes.cpp
    void RebuildBodyShape(BodyRecord& record);
    // sync.cpp
    // Settings, then the pose: for a collider needed before the next step.
    void SyncCollider(ColliderRecord& record);
    void SyncSettings(ColliderRecord& record);
    void SyncPose(ColliderRecord& record);
    void FollowChangedColliders();
    void FollowChangedBodies(float dt);
    void SyncBody(BodyRecord& record, float dt);
    void PushBodyPose(BodyRecord& record);
    void ApplyPending(BodyRecord& record, float dt);
    // body_settings.cpp
    void ApplySettings(BodyRecord& record, float dt);
    void ApplyMass(BodyRecord& record);
    // simulation.cpp
    void WriteBack(BodyRecord& record);
    // pair_rules.cpp
    Party Describe(const btCollisionObject& object) const;
    static bool MayOverlap(const Party& first, const Party& second);
    static int LayerOf(const btCollisionObject& object);
    void RulesChanged() { ++recordChanges_; }
    // queries.cpp
    struct RayBranch {
        const btDbvtNode* node = nullptr;
        float entry = 0.0f; // where the ray enters its bounds
    };
    template <class F> void WalkRay(const Ray& ray, const float& limit, F&& visit) const;

    World& world_;
    const PhysicsSystem& settings_;
    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionAlgorithmCreateFunc> sphereBox_;
    std::unique_ptr<btCollisionAlgorithmCreateFunc> boxSphere_;
    std::unique_ptr<Dispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<BroadphaseFilter> filter_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> bullet_;

    std::vector<Collider*> liveColliders_; // in the order they joined
    std::vector<std::unique_ptr<ColliderRecord>> colliders_;
    std::vector<std::unique_ptr<ColliderRecord>> departed_; // freed two event passes later
    std::vector<std::unique_ptr<ColliderRecord>> retired_;
    std::vector<std::unique_ptr<BodyRecord>> bodies_;
    std::vector<std::unique_ptr<BodyRecord>> departedBodies_;
    std::vector<ColliderRecord*> newcomers_; // placed since the last step
    // Records whose transforms or settings changed since the last step, filled by the
    // records' watches and the components' setters; Bullet follows only these. The other
    // lists are kept to save an allocation a step.
    std::vector<ColliderRecord*> changedColliders_;
    std::vector<ColliderRecord*> stillMoving_;
    std::vector<BodyRecord*> changedBodies_;
    std::vector<BodyRecord*> syncingBodies_;
    // Activating an object or moving it under another, and a new layer, reach the simulation
    // only as this flag: then every collider and body is looked at again.
    bool objectsChanged_ = false;
    Vector3 gravity_; // the world's, as the bodies last took it up
    std::uint64_t nextId_ = 1;
    std::uint64_t recordChanges_ = 0; // see rulesVersion
    ContactEvents events_;
    mutable std::vector<RayBranch> rayStack_; // WalkRay's, kept between casts
};

} // namespace engine::physics_detail
