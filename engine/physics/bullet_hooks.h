#pragma once

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include "engine/physics/step_memos.h"

#include <vector>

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
// never swept, and the powers and turns that come out the same as in the step before.
class DynamicsWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

protected:
    void predictUnconstraintMotion(btScalar timeStep) override;
    void createPredictiveContacts(btScalar timeStep) override;
    void integrateTransforms(btScalar timeStep) override;

private:
    void Damp(btRigidBody& body, btScalar timeStep);
    static btTransform Predict(btRigidBody& body, TurnMemo& memo, btScalar timeStep);

    btAlignedObjectArray<btRigidBody*> swept_; // reused, so a step costs no allocation
    PowerMemo linearDamping_;
    PowerMemo angularDamping_;
    // By place among the moving bodies; the prediction before the solver and the integration
    // after it each keep their own, as the solver may have pushed the body in between.
    std::vector<TurnMemo> predictedTurns_;
    std::vector<TurnMemo> integratedTurns_;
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
