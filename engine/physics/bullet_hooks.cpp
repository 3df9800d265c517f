#include "engine/physics/bullet_hooks.h"

#include "engine/physics/simulation.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>

namespace engine::physics_detail {

Dispatcher::Dispatcher(btCollisionConfiguration* configuration, const Simulation& simulation)
    : btCollisionDispatcher(configuration), simulation_(simulation) {
    setNearCallback(TestPair);
}

// Bullet's own rule (one of the two awake, neither excluding the other), then ours. Bullet
// asks it of every pair in the broad phase every step, most of them on layers that never meet.
bool Dispatcher::needsCollision(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->isActive() || b->isActive()) && a->checkCollideWith(b) && b->checkCollideWith(a) &&
           simulation_.MayTouch(*a, *b);
}

// Bullet keeps a pair's points from step to step, dropping one only once it has drifted
// apart along its own normal: right for solids, which their contacts hold apart. A
// trigger's shapes pass through each other, and a point from the side they came in by only
// grows deeper as they leave by the other, so such a pair starts each test afresh. A pair
// that is not tested (all of it asleep) keeps its points.
// The test itself is Bullet's own near callback, which would ask needsCollision a second time.
void Dispatcher::TestPair(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                          const btDispatcherInfo& info) {
    auto& self = static_cast<Dispatcher&>(dispatcher);
    auto* a = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto* b = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    if (a->isActive() || b->isActive()) {
        a->setUserIndex2(self.pass_);
        b->setUserIndex2(self.pass_);
    }
    if (!self.needsCollision(a, b)) {
        return;
    }
    if (pair.m_algorithm != nullptr && (!a->hasContactResponse() || !b->hasContactResponse())) {
        self.manifolds_.resizeNoInitialize(0);
        pair.m_algorithm->getAllContactManifolds(self.manifolds_);
        for (int i = 0; i < self.manifolds_.size(); ++i) {
            self.manifolds_[i]->clearManifold();
        }
    }
    if (info.m_dispatchFunc != btDispatcherInfo::DISPATCH_DISCRETE) {
        defaultNearCallback(pair, dispatcher, info); // a time-of-impact query
        return;
    }
    const btCollisionObjectWrapper first(nullptr, a->getCollisionShape(), a, a->getWorldTransform(),
                                         -1, -1);
    const btCollisionObjectWrapper second(nullptr, b->getCollisionShape(), b,
                                          b->getWorldTransform(), -1, -1);
    if (pair.m_algorithm == nullptr) {
        pair.m_algorithm =
            self.findAlgorithm(&first, &second, nullptr, BT_CONTACT_POINT_ALGORITHMS);
        if (pair.m_algorithm == nullptr) {
            return;
        }
    }
    btManifoldResult result(&first, &second);
    pair.m_algorithm->processCollision(&first, &second, info, &result);
}

// Continuous detection adds predicted points to an active body's manifolds without a pair
// test, so such a body always counts as changed.
bool Dispatcher::MayHaveChanged(const btCollisionObject& object) const {
    return object.getUserIndex2() == pass_ || object.isActive() ||
           object.getCcdMotionThreshold() != 0.0f;
}

// Bullet damps every body and predicts its next pose, asleep or not. Damping leaves a body
// without speed as it is, and a sleeping body's predicted pose is not read before it wakes
// and is predicted or moved, which sets it anew; so sleeping bodies without speed (all of
// them, unless put to sleep by hand mid-flight) are passed over.
void DynamicsWorld::predictUnconstraintMotion(btScalar timeStep) {
    predictedTurns_.resize(static_cast<std::size_t>(m_nonStaticRigidBodies.size()));
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        const bool resting = !body->isActive() && body->getLinearVelocity().isZero() &&
                             body->getAngularVelocity().isZero();
        if (body->isStaticOrKinematicObject() || resting) {
            continue;
        }
        Damp(*body, timeStep);
        body->setInterpolationWorldTransform(
            Predict(*body, predictedTurns_[static_cast<std::size_t>(i)], timeStep));
    }
}

// Bullet's applyDamping, with its two powers kept from body to body. Our bodies are made
// without Bullet's additional damping, the only other thing it does.
void DynamicsWorld::Damp(btRigidBody& body, btScalar timeStep) {
    body.setLinearVelocity(body.getLinearVelocity() *
                           linearDamping_.Of(1.0f - body.getLinearDamping(), timeStep));
    body.setAngularVelocity(body.getAngularVelocity() *
                            angularDamping_.Of(1.0f - body.getAngularDamping(), timeStep));
}

// Bullet's predictIntegratedTransform, taking the turn from the memo when it holds: the
// position moves along the velocity as Bullet moves it.
btTransform DynamicsWorld::Predict(btRigidBody& body, TurnMemo& memo, btScalar timeStep) {
    const btTransform& pose = body.getWorldTransform();
    if (const btMatrix3x3* turned =
            memo.Find(pose.getBasis(), body.getAngularVelocity(), timeStep)) {
        return btTransform(*turned, pose.getOrigin() + body.getLinearVelocity() * timeStep);
    }
    btTransform predicted;
    body.predictIntegratedTransform(timeStep, predicted);
    memo.Keep(pose.getBasis(), body.getAngularVelocity(), timeStep, predicted.getBasis());
    return predicted;
}

// Bullet's integration, body by body in its order. A body with a sweep threshold is left to
// Bullet, which sweeps it when it moves far enough; every other one is moved to its predicted
// pose, as Bullet would. Bullet's experimental restitution, when turned on, runs in its own.
void DynamicsWorld::integrateTransforms(btScalar timeStep) {
    if (m_applySpeculativeContactRestitution) {
        btDiscreteDynamicsWorld::integrateTransforms(timeStep);
        return;
    }
    integratedTurns_.resize(static_cast<std::size_t>(m_nonStaticRigidBodies.size()));
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (body->getCcdSquareMotionThreshold() != 0.0f) {
            integrateTransformsInternal(&m_nonStaticRigidBodies[i], 1, timeStep);
            continue;
        }
        body->setHitFraction(1.0f);
        if (body->isActive() && !body->isStaticOrKinematicObject()) {
            body->proceedToTransform(
                Predict(*body, integratedTurns_[static_cast<std::size_t>(i)], timeStep));
        }
    }
}

// Bullet works out every awake body's next pose here only to compare how far it moves with
// the body's sweep threshold; a body without one is never swept, so only its hit fraction is
// reset. The swept ones are handed on in their own order, so their contacts come out the same.
void DynamicsWorld::createPredictiveContacts(btScalar timeStep) {
    releasePredictiveContacts();
    swept_.resizeNoInitialize(0);
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        if (body->getCcdSquareMotionThreshold() != 0.0f) {
            swept_.push_back(body);
        } else {
            body->setHitFraction(1.0f);
        }
    }
    if (swept_.size() > 0) {
        createPredictiveContactsInternal(&swept_[0], swept_.size(), timeStep);
    }
}

bool BroadphaseFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    return simulation_.MayOverlap(*static_cast<const btCollisionObject*>(a->m_clientObject),
                                  *static_cast<const btCollisionObject*>(b->m_clientObject));
}

} // namespace engine::physics_detail
