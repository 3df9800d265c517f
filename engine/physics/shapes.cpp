// The shapes Bullet tests: a collider's own, and a body's, built from its solid colliders.
#include "engine/physics/shapes.h"

#include "engine/physics/bullet_math.h"
#include "engine/physics/simulation.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

namespace engine::physics_detail {

namespace {

constexpr float kSmallestSize = 1e-4f; // world units; shapes are never thinner
constexpr float kBoxMargin = 0.04f;    // world units, Bullet's usual collision margin

bool IsZero(Vector3 v) {
    return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f;
}

// Compares exactly. The quaternion (0, 0, 0, -1) is the same turn but fails the test, which only
// costs the body a compound shape.
bool IsIdentity(Vector3 position, Quaternion rotation) {
    return IsZero(position) && rotation.x == 0.0f && rotation.y == 0.0f && rotation.z == 0.0f &&
           rotation.w == 1.0f;
}

btTransform LocalPose(const ColliderRecord& record) {
    return ToBt(record.localPosition, record.localRotation);
}

} // namespace

std::unique_ptr<btCollisionShape> MakeShape(const ShapeSize& size) {
    switch (size.kind) {
    case ShapeKind::Box: {
        const Vector3 half =
            Max(size.halfExtents, Vector3(kSmallestSize, kSmallestSize, kSmallestSize));
        auto box = std::make_unique<btBoxShape>(ToBt(half));
        // Capped at half the thinnest half extent, so the margin cannot use up a thin box: a half
        // extent of 0.05 gives 0.025, while 0.5 keeps the usual 0.04.
        box->setMargin(std::min(kBoxMargin, std::min({half.x, half.y, half.z}) * 0.5f));
        return box;
    }
    case ShapeKind::Sphere:
        return std::make_unique<btSphereShape>(std::max(size.radius, kSmallestSize));
    case ShapeKind::Capsule: {
        const float radius = std::max(size.radius, kSmallestSize);
        // Bullet measures a capsule between the centres of its caps, so the radius is not part of
        // this height.
        const float height = 2.0f * size.halfHeight;
        if (size.axis == 0) {
            return std::make_unique<btCapsuleShapeX>(radius, height);
        }
        if (size.axis == 2) {
            return std::make_unique<btCapsuleShapeZ>(radius, height);
        }
        return std::make_unique<btCapsuleShape>(radius, height);
    }
    }
    return nullptr;
}

// Swaps the body's shape while the body is out of Bullet's world, and puts it back only if it was
// there before.
void Simulation::RebuildBodyShape(BodyRecord& record) {
    RulesChanged(); // a body of one collider may become one of several
    const bool wasInWorld = record.inWorld;
    RemoveBodyFromWorld(record);
    // The body must let go of the old compound before the next line frees it.
    record.rigid->setCollisionShape(record.emptyShape.get());
    record.compound.reset();
    btCollisionShape* shape = record.emptyShape.get();
    const auto& solids = record.solids;
    // A lone collider sitting exactly at the body's pose is used directly, without a compound;
    // childIndex -1 marks that case.
    if (solids.size() == 1 && IsIdentity(solids[0]->localPosition, solids[0]->localRotation)) {
        shape = solids[0]->shape.get();
        solids[0]->childIndex = -1;
    } else if (!solids.empty()) {
        record.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(solids.size()));
        for (std::size_t i = 0; i < solids.size(); ++i) {
            // The compound stores only a pointer, so the collider's record must keep its shape
            // alive while the compound uses it.
            record.compound->addChildShape(LocalPose(*solids[i]), solids[i]->shape.get());
            // Matches the order of adding, so a child index in the compound leads back to its
            // collider.
            solids[i]->childIndex = static_cast<int>(i);
        }
        shape = record.compound.get();
    }
    record.rigid->setCollisionShape(shape);
    record.shapeDirty = false;
    // Inertia depends on the shape, so this comes after the new shape is set.
    ApplyMass(record);
    if (wasInWorld) {
        AddBodyToWorld(record);
    }
}

} // namespace engine::physics_detail
