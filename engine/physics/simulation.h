#pragma once

#include "common/ray.h"
#include "engine/core/event_list.h"
#include "engine/physics/contact_events.h"
#include "engine/physics/contacts.h"
#include "engine/physics/records.h"

#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {
class World;
class PhysicsSystem;
class CharacterController;
} // namespace engine

namespace engine::physics_detail {

// Which pairs of layers are kept apart.
class LayerMatrix {
public:
    void Set(int a, int b, bool ignore);
    bool Ignored(int a, int b) const {
        return a >= 0 && a < 32 && b >= 0 && b < 32 && (ignored_[a] >> b & 1u) != 0;
    }

private:
    std::array<std::uint32_t, 32> ignored_{};
};

// The Bullet side of a PhysicsSystem: the records of colliders and bodies, keeping Bullet in
// step with the transforms, the step itself, queries and character moves.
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
        bool nearestOnly;
    };
    std::vector<RayHit> CastRay(const RayQuery& query) const;
    std::vector<Collider*> FindInSphere(Vector3 center, float radius, LayerMask mask,
                                        bool hitTriggers) const;
    MoveSides Move(CharacterController& controller, Vector3 motion);

    // Object-level rules, for Bullet's broad and narrow phases.
    bool MayOverlap(const btCollisionObject& a, const btCollisionObject& b) const;
    bool MayTouch(const btCollisionObject& a, const btCollisionObject& b) const;
    // Collider-level rules, for the events.
    bool Qualifies(const ColliderRecord& a, const ColliderRecord& b) const;
    // Whether a collider stops a character controller.
    bool Blocks(const ColliderRecord& other, const ColliderRecord& controller) const;

    std::size_t touchingPairs() const { return events_.pairCount(); }

private:
    class Dispatcher;
    class BroadphaseFilter;
    struct Party;

    Party Describe(const btCollisionObject& object) const;
    void Place(ColliderRecord& record);
    void Unplace(ColliderRecord& record);
    void Drop(ColliderRecord& record);
    void SyncCollider(ColliderRecord& record);
    void SyncBody(BodyRecord& record, float dt);
    void RebuildBodyShape(BodyRecord& record);
    void ApplySettings(BodyRecord& record, float dt);
    void ApplyMass(BodyRecord& record);
    void ApplyPending(BodyRecord& record, float dt);
    void PushBodyPose(BodyRecord& record);
    void AddBodyToWorld(BodyRecord& record);
    void RemoveBodyFromWorld(BodyRecord& record);
    void WriteBack(BodyRecord& record);
    BodyRecord* FindBody(const Collider& collider) const;
    bool AncestryChanged(ColliderRecord& record) const;
    btTransform LocalPose(const ColliderRecord& record) const;
    bool UpdateLocalPose(ColliderRecord& record) const;
    void TestRay(const btCollisionObject& object, const RayQuery& query, float& limit,
                 std::vector<std::pair<std::uint64_t, RayHit>>& hits) const;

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
    std::uint64_t nextId_ = 1;
    bool bodiesChanged_ = false;
    ContactEvents events_;
};

} // namespace engine::physics_detail
