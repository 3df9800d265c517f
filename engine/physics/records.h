#pragma once

#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace engine::physics_detail {

struct BodyRecord;

// What a Bullet collision object stands for; kept in its user index.
enum class ObjectRole : int { Collider = 1, Body = 2 };

// A collider that takes part in the simulation. Solid colliders of a body are children of
// the body's shape; every other collider (static, trigger, controller) has its own object.
// It watches its collider's transform, and goes on the list of records to follow when told
// of a move or a change of its collider's settings.
struct ColliderRecord final : PlacementWatch {
    void PlacementChanged() override { Follow(); }
    // Puts the record on the simulation's list of those brought up to date at the next step.
    void Follow();
    // A setting of the collider changed: followed, with its settings read again.
    void SettingsChanged();

    Collider* collider = nullptr; // empty once the collider has left
    std::uint64_t id = 0;         // creation order, never reused; orders pairs and events
    BodyRecord* body = nullptr;   // the body it moves with
    bool trigger = false;
    bool isController = false;
    int layer = 0;  // its object's, as of the last sync
    Vector3 center; // the collider's, as of the last sync
    ShapeSize size;
    // Besides the setters, only the transform's world scale changes the size: a move reads the
    // settings again only under a new scale.
    bool settingsChanged = true;
    Vector3 scale; // the transform's world scale, as of the last sync of the settings
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object; // when it is not a child of a body's shape
    Vector3 localPosition;                     // pose within the body's shape
    Quaternion localRotation;
    int childIndex = -1;
    std::vector<const Transform*> ancestry; // to notice re-parenting
    Vector3 syncedPosition;                 // the pose last pushed into Bullet
    Quaternion syncedRotation;
    bool synced = false;
    std::vector<ColliderRecord*>* followList = nullptr; // the simulation's
    bool onFollowList = false;

    bool standalone() const { return object != nullptr; }
    // The Bullet object this collider belongs to.
    const btCollisionObject* bulletObject() const;
    SceneObject& reportedObject() const; // the body's object if there is a body, else its own
    RigidBody* rigidBody() const;
    btTransform WorldPose() const;
};

// A body that takes part in the simulation. It watches its body's transform and hears of
// changes to its settings and pushes, so a body that nothing changed is not read before a step.
struct BodyRecord final : PlacementWatch {
    void PlacementChanged() override {
        poseMoved = true;
        Follow();
    }
    // Puts the record on the simulation's list of those brought up to date at the next step.
    void Follow();
    // A setting or push of the body, or the world's gravity, changed: followed, with its
    // settings read again. A move alone leaves them as they are.
    void SettingsChanged();

    RigidBody* body = nullptr;
    std::uint64_t id = 0; // creation order, shared with the colliders' ids
    std::vector<BodyRecord*>* followList = nullptr; // the simulation's
    bool onFollowList = false;
    std::unique_ptr<btRigidBody> rigid;
    std::unique_ptr<btCollisionShape> emptyShape; // for a body without solid colliders
    std::unique_ptr<btCompoundShape> compound;    // for more than one or an offset collider
    std::vector<ColliderRecord*> solids;          // in id order: child i of the compound
    bool inWorld = false;
    bool shapeDirty = true;
    bool settingsChanged = true;
    int layer = 0; // its object's, as of the last sync
    bool kinematic = false;
    float mass = 0.0f;
    Locks locks = Locks::None;
    Detection detection = Detection::Discrete;
    Vector3 syncedPosition;
    Quaternion syncedRotation;
    bool synced = false;
    bool poseMoved = true; // the transform may have changed since it was last read
    Vector3 stepPosition;  // the poses of the last two steps, for interpolation
    Quaternion stepRotation;
    Vector3 previousPosition;
    Quaternion previousRotation;
    float drag = 0.0f; // Bullet's damping was last set for these
    float angularDrag = 0.0f;
    btVector3 gravity{0.0f, 0.0f, 0.0f}; // as last given to Bullet, kept here to spare a read
    bool gravityDue = true;              // the mass changed since gravity was last set

    bool dynamic() const { return !kinematic; }
    bool hasSolids() const { return !solids.empty(); }
    // The collider a contact or hit on this body's shape belongs to.
    ColliderRecord* ColliderAt(int childIndex) const;
};

// The collider a point on a Bullet object belongs to (child index from compound shapes).
ColliderRecord* ResolveCollider(const btCollisionObject& object, int childIndex);
// The one collider every point on the object belongs to; null for a body of several.
ColliderRecord* SoleCollider(const btCollisionObject& object);

} // namespace engine::physics_detail
