/*
 * Computes the single contact point between a sphere and a box directly. The sphere's centre is
 * taken into box space, where the nearest surface point and normal are found, and the result goes
 * back to world space for Bullet's manifold. Each algorithm object serves one pair and holds one
 * manifold from construction to destruction. Sphere-box and box-sphere pairs share the code, told
 * apart by a flag that must match the order of the objects.
 */
#include "engine/physics/sphere_box_algorithm.h"

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <cmath>
#include <new>

namespace engine::physics_detail {

namespace {

struct BoxContact {
    btVector3 pointOnBox; // box space
    btVector3 normal;     // box space, from the box towards the centre
    btScalar distance;    // from the box's surface to the centre, negative inside
};

// Clamping the centre to the box gives the nearest point when the centre is outside. For half
// extents of 1 and centre (2, 0.5, 0), that is (1, 0.5, 0), with normal (1, 0, 0) and distance 1.
BoxContact NearestOnBox(const btVector3& centre, const btVector3& half) {
    const btVector3 clamped(btClamped(centre.x(), -half.x(), half.x()),
                            btClamped(centre.y(), -half.y(), half.y()),
                            btClamped(centre.z(), -half.z(), half.z()));
    const btVector3 offset = centre - clamped;
    const btScalar length2 = offset.length2();
    // A centre exactly on the surface has no offset to normalise, so it takes the face branch
    // below with depth 0.
    if (length2 > 0.0f) {
        const btScalar length = std::sqrt(length2);
        return {clamped, offset / length, length};
    }
    // Inside: out through the nearest face, the first axis on a tie.
    int axis = 0;
    // Finds the axis with the least way out. For half extents of 1 and centre (0.2, -0.9, 0) the
    // depths are 0.8, 0.1 and 1, so the normal is (0, -1, 0) and the distance -0.1.
    btScalar depth = half[0] - std::abs(centre[0]);
    for (int i = 1; i < 3; ++i) {
        const btScalar across = half[i] - std::abs(centre[i]);
        if (across < depth) {
            depth = across;
            axis = i;
        }
    }
    // A centre at 0 counts as positive, so the normal always has length 1.
    const btScalar side = centre[axis] < 0.0f ? -1.0f : 1.0f;
    btVector3 normal(0.0f, 0.0f, 0.0f);
    normal[axis] = side;
    btVector3 onFace = centre;
    onFace[axis] = side * half[axis];
    return {onFace, normal, -depth};
}

} // namespace

SphereBoxAlgorithm::SphereBoxAlgorithm(const btCollisionAlgorithmConstructionInfo& info,
                                       const btCollisionObjectWrapper* first,
                                       const btCollisionObjectWrapper* second, bool boxFirst)
    : btActivatingCollisionAlgorithm(info, first, second),
      manifold_(
          m_dispatcher->getNewManifold(first->getCollisionObject(), second->getCollisionObject())),
      boxFirst_(boxFirst) {}

SphereBoxAlgorithm::~SphereBoxAlgorithm() {
    m_dispatcher->releaseManifold(manifold_);
}

void SphereBoxAlgorithm::processCollision(const btCollisionObjectWrapper* first,
                                          const btCollisionObjectWrapper* second,
                                          const btDispatcherInfo&, btManifoldResult* result) {
    // The result must know its manifold before any point is added to it.
    result->setPersistentManifold(manifold_);
    // The casts below check nothing; they rely on the flag matching the pair order this algorithm
    // was registered for.
    const btCollisionObjectWrapper& sphereSide = boxFirst_ ? *second : *first;
    const btCollisionObjectWrapper& boxSide = boxFirst_ ? *first : *second;
    const btScalar radius =
        static_cast<const btSphereShape*>(sphereSide.getCollisionShape())->getRadius();
    // The margin is included because Bullet stores the box shrunk by it; the plain half extents
    // would put the surface too deep.
    const btVector3 half =
        static_cast<const btBoxShape*>(boxSide.getCollisionShape())->getHalfExtentsWithMargin();
    const btTransform& boxPose = boxSide.getWorldTransform();
    const btVector3& centre = sphereSide.getWorldTransform().getOrigin();

    const BoxContact contact = NearestOnBox(boxPose.invXform(centre), half);
    // Negative when they overlap: distance 1 and radius 1.25 give -0.25.
    const btScalar separation = contact.distance - radius;
    const btVector3 normal = boxPose.getBasis() * contact.normal; // box → sphere
    // The manifold keeps only points within its breaking distance.
    if (boxFirst_) {
        // The second object is the sphere: its point, and the normal towards the box.
        result->addContactPoint(-normal, centre - normal * radius, separation);
    } else {
        // Bullet expects the point on the second object, here the box, and the normal pointing
        // from it to the first.
        result->addContactPoint(normal, boxPose * contact.pointOnBox, separation);
    }
    // Updates the points kept from earlier steps to the current poses and drops those that have
    // moved apart.
    result->refreshContactPoints();
}

void SphereBoxAlgorithm::getAllContactManifolds(btManifoldArray& manifolds) {
    manifolds.push_back(manifold_);
}

btCollisionAlgorithm*
SphereBoxAlgorithm::CreateFunc::CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                         const btCollisionObjectWrapper* first,
                                                         const btCollisionObjectWrapper* second) {
    // The dispatcher also frees the algorithm, so the memory must come from it and the object is
    // built in place.
    void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(SphereBoxAlgorithm));
    return new (memory) SphereBoxAlgorithm(info, first, second, m_swapped);
}

} // namespace engine::physics_detail
