#pragma once

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

namespace engine::physics_detail {

class Simulation;

// Bullet's narrow phase, asking the simulation which pairs are tested at all.
class Dispatcher final : public btCollisionDispatcher {
public:
    Dispatcher(btCollisionConfiguration* configuration, const Simulation& simulation);
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override;

    // Whether Bullet may have changed the object's contact points since the last event pass.
    // A pair is tested only while one of its objects is active, so a manifold whose two
    // objects were never active in that time holds the points it held at that pass.
    bool MayHaveChanged(const btCollisionObject& object) const;
    void EndEventPass() { ++pass_; }

private:
    static void TestPair(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                         const btDispatcherInfo& info);

    const Simulation& simulation_;
    btManifoldArray manifolds_; // reused, so a pair costs no allocation
    int pass_ = 0;              // event passes so far; objects of tested pairs keep it as a mark
};

// Bullet's world, sparing the motion it predicts for bodies at rest and for bodies that are
// never swept.
class DynamicsWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

protected:
    void predictUnconstraintMotion(btScalar timeStep) override;
    void createPredictiveContacts(btScalar timeStep) override;

private:
    btAlignedObjectArray<btRigidBody*> swept_; // reused, so a step costs no allocation
};

// Bullet's broad phase, asking the simulation which pairs are kept at all.
class BroadphaseFilter : public btOverlapFilterCallback {
public:
    explicit BroadphaseFilter(const Simulation& simulation) : simulation_(simulation) {}
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;

private:
    const Simulation& simulation_;
};

} // namespace engine::physics_detail
