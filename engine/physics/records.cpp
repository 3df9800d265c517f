/*
 * Queues changed records for the next step and maps between Bullet objects and the colliders they
 * stand for. A change calls Follow, which puts the record on its follow list once. In the other
 * direction, ResolveCollider reads the role and record pointer stored on a Bullet object and, for
 * a body, picks the collider by child index.
 */
#include "engine/physics/records.h"

#include "engine/core/scene_object.h"
#include "engine/physics/bullet_math.h"

namespace engine::physics_detail {

namespace {

// The flag keeps a record from being listed twice, so whoever takes it off the list must clear the
// flag or later changes go unqueued. followList must be set before the first call.
template <class Record> void FollowOnce(Record& record) {
    if (!record.onFollowList) {
        record.onFollowList = true;
        record.followList->push_back(&record);
    }
}

} // namespace

void ColliderRecord::Follow() {
    FollowOnce(*this);
}

void ColliderRecord::SettingsChanged() {
    settingsChanged = true;
    Follow();
}

void BodyRecord::Follow() {
    FollowOnce(*this);
}

void BodyRecord::SettingsChanged() {
    settingsChanged = true;
    Follow();
}

const btCollisionObject* ColliderRecord::bulletObject() const {
    if (object != nullptr) {
        return object.get();
    }
    return body != nullptr ? body->rigid.get() : nullptr;
}

SceneObject& ColliderRecord::reportedObject() const {
    return body != nullptr ? body->body->object() : collider->object();
}

RigidBody* ColliderRecord::rigidBody() const {
    return body != nullptr ? body->body : nullptr;
}

btTransform ColliderRecord::WorldPose() const {
    if (object != nullptr) {
        return object->getWorldTransform();
    }
    // A collider without its own object must have a body here; its pose is the body's pose
    // combined with its local one.
    return body->rigid->getWorldTransform() * ToBt(localPosition, localRotation);
}

ColliderRecord* BodyRecord::ColliderAt(int childIndex) const {
    if (solids.empty()) {
        return nullptr;
    }
    // Without a compound the single solid is the whole shape, so the index is ignored, even -1.
    // With one, indices outside the list give null.
    if (compound == nullptr) {
        return solids.front();
    }
    if (childIndex < 0 || childIndex >= static_cast<int>(solids.size())) {
        return nullptr;
    }
    return solids[static_cast<std::size_t>(childIndex)];
}

ColliderRecord* ResolveCollider(const btCollisionObject& object, int childIndex) {
    // The role decides which type the user pointer is cast to, so the two must be set together. An
    // unknown role returns null without touching the pointer.
    switch (static_cast<ObjectRole>(object.getUserIndex())) {
    case ObjectRole::Collider:
        return static_cast<ColliderRecord*>(object.getUserPointer());
    case ObjectRole::Body:
        return static_cast<BodyRecord*>(object.getUserPointer())->ColliderAt(childIndex);
    }
    return nullptr;
}

ColliderRecord* SoleCollider(const btCollisionObject& object) {
    if (static_cast<ObjectRole>(object.getUserIndex()) == ObjectRole::Body) {
        const auto& body = *static_cast<const BodyRecord*>(object.getUserPointer());
        return body.compound == nullptr ? body.ColliderAt(0) : nullptr;
    }
    // The index is not used for an object with the Collider role, so -1 will do.
    return ResolveCollider(object, -1);
}

} // namespace engine::physics_detail
