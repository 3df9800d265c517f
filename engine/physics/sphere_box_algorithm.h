#pragma once

#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>

namespace engine::physics_detail {

// Exact contact between a sphere and a box: the closest point of the box to the sphere's centre,
// or, with the centre inside, the nearest face. Bullet's general convex test solves these pairs
// iteratively, and a sphere deep inside a box (a trigger volume around a unit) costs it most.
// Face contacts come out with the face's own normal, free of solver noise.
class SphereBoxAlgorithm : public btActivatingCollisionAlgorithm {
public:
    SphereBoxAlgorithm(const btCollisionAlgorithmConstructionInfo& info,
                       const btCollisionObjectWrapper* first,
                       const btCollisionObjectWrapper* second, bool boxFirst);
    ~SphereBoxAlgorithm() override;
    SphereBoxAlgorithm(const SphereBoxAlgorithm&) = delete;
    SphereBoxAlgorithm& operator=(const SphereBoxAlgorithm&) = delete;

    void processCollision(const btCollisionObjectWrapper* first,
                          const btCollisionObjectWrapper* second, const btDispatcherInfo& info,
                          btManifoldResult* result) override;
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1.0f; // the world sweeps fast bodies itself
    }
    void getAllContactManifolds(btManifoldArray& manifolds) override;

    // Makes the algorithm for a pair of the order it is registered for.
    struct CreateFunc : btCollisionAlgorithmCreateFunc {
        explicit CreateFunc(bool boxFirst) { m_swapped = boxFirst; }
        btCollisionAlgorithm*
        CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                 const btCollisionObjectWrapper* first,
                                 const btCollisionObjectWrapper* second) override;
    };

private:
    btPersistentManifold* manifold_;
    bool boxFirst_;
};

} // namespace engine::physics_detail
