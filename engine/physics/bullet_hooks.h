#pragma once

#include <btBulletCollisionCommon.h>

namespace engine::physics_detail {

class Simulation;

// Bullet's narrow phase, asking the simulation which pairs are tested at all.
class Dispatcher : public btCollisionDispatcher {
public:
    Dispatcher(btCollisionConfiguration* configuration, const Simulation& simulation);
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override;

private:
    static void TestPair(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                         const btDispatcherInfo& info);

    const Simulation& simulation_;
    btManifoldArray manifolds_; // reused, so a pair costs no allocation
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
