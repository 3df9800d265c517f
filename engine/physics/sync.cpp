// Before every step Bullet follows the game: the colliders, then the bodies, that heard of a
// change take up the transforms, sizes and settings they have now, and the forces gathered
// since the last step.
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/shapes.h"
#include "engine/physics/simulation.h"

#include <algorithm>

namespace engine::physics_detail {

void Simulation::Sync(float dt) {
    newcomers_.clear();
    if (objectsChanged_) {
        objectsChanged_ = false;
        // A change of an object's layer or active-in-tree flag comes only as this flag, so
        // each collider is looked at for having joined or left the running scene, and every
        // record takes up its object's layer and state again.
        for (std::size_t i = 0; i < liveColliders_.size(); ++i) {
            Collider& collider = *liveColliders_[i];
            if (collider.enabledInTree() != (collider.record_ != nullptr)) {
                RefreshCollider(collider);
            }
        }
        for (auto& record : colliders_) {
            SyncSettings(*record);
        }
        for (auto& body : bodies_) {
            body->Follow();
        }
    }
    if (!SameBits(settings_.gravity, gravity_)) {
        gravity_ = settings_.gravity;
        for (auto& body : bodies_) {
            body->SettingsChanged();
        }
    }
    FollowChangedColliders();
    FollowChangedBodies(dt);
}

void Simulation::SyncNewcomers() {
    for (ColliderRecord* record : newcomers_) {
        if (record->collider != nullptr) {
            SyncCollider(*record);
            if (record->body != nullptr && record->body->shapeDirty) {
                RebuildBodyShape(*record->body);
            }
        }
    }
    newcomers_.clear();
}

// In id order, as the colliders joined, so Bullet's trees are updated in the same order on
// every run whatever order the game changed things in: first every setting, then every pose.
void Simulation::FollowChangedColliders() {
    std::sort(changedColliders_.begin(), changedColliders_.end(),
              [](const ColliderRecord* a, const ColliderRecord* b) { return a->id < b->id; });
    for (ColliderRecord* record : changedColliders_) {
        if (record->collider != nullptr) {
            SyncSettings(*record); // a new scale comes as a move, and resizes the shape
        }
    }
    stillMoving_.clear();
    for (ColliderRecord* record : changedColliders_) {
        record->onFollowList = false;
        if (record->collider == nullptr) {
            continue; // left since it changed
        }
        SyncPose(*record);
        // A chain placed by a screen layout reports nothing: it is followed every step.
        if (!record->collider->transform().reportsNextChange()) {
            stillMoving_.push_back(record);
            record->onFollowList = true;
        }
    }
    changedColliders_.swap(stillMoving_);
}

// In id order, as the bodies joined. A body changed while the list is worked through
// (it stays on it until synced) is taken up at the next step.
void Simulation::FollowChangedBodies(float dt) {
    syncingBodies_.swap(changedBodies_);
    std::sort(syncingBodies_.begin(), syncingBodies_.end(),
              [](const BodyRecord* a, const BodyRecord* b) { return a->id < b->id; });
    for (BodyRecord* record : syncingBodies_) {
        SyncBody(*record, dt);
        record->onFollowList = false;
        // A chain placed by a screen layout is read every step.
        if (record->poseMoved && record->body->object().activeInTree()) {
            record->Follow();
        }
    }
    syncingBodies_.clear();
}

void Simulation::SyncCollider(ColliderRecord& record) {
    SyncSettings(record);
    SyncPose(record);
}

void Simulation::SyncSettings(ColliderRecord& record) {
    Collider& collider = *record.collider;
    if (collider.object().layer() != record.layer) {
        record.layer = collider.object().layer();
        RulesChanged();
    }
    const Vector3 scale = collider.transform().worldScale();
    if (!record.settingsChanged && SameBits(scale, record.scale)) {
        return;
    }
    record.settingsChanged = false;
    record.scale = scale;
    if (!SameBits(collider.center(), record.center)) {
        record.center = collider.center();
        record.PlacementChanged(); // a new centre moves the shape as a new position would
    }
    if (collider.trigger() != record.trigger) {
        Unplace(record);
        Place(record);
        return;
    }
    const ShapeSize size = collider.ScaledShape();
    if (!(size == record.size)) {
        record.size = size;
        std::unique_ptr<btCollisionShape> old = std::move(record.shape);
        record.shape = MakeShape(size);
        if (record.object != nullptr) {
            bullet_->removeCollisionObject(record.object.get());
            record.object->setCollisionShape(record.shape.get());
            bullet_->addCollisionObject(record.object.get());
        } else {
            record.body->shapeDirty = true;
            RebuildBodyShape(*record.body);
        }
    }
}

void Simulation::SyncPose(ColliderRecord& record) {
    Collider& collider = *record.collider;
    if (AncestryChanged(record) && !record.isController && FindBody(collider) != record.body) {
        Unplace(record);
        Place(record);
        return;
    }
    if (record.object == nullptr) {
        if (UpdateLocalPose(record)) {
            record.body->shapeDirty = true;
            record.body->Follow();
        }
        return;
    }
    const Vector3 position = collider.WorldCenter();
    const Quaternion rotation = collider.WorldRotation();
    if (SameBits(position, record.syncedPosition) && SameBits(rotation, record.syncedRotation)) {
        return;
    }
    record.syncedPosition = position;
    record.syncedRotation = rotation;
    const btTransform pose = ToBt(position, rotation);
    record.object->setWorldTransform(pose);
    if (!record.object->isKinematicObject()) {
        record.object->setInterpolationWorldTransform(pose);
    }
    if (!record.object->isActive()) {
        bullet_->updateSingleAabb(record.object.get()); // the step renews active objects only
    }
}

void Simulation::SyncBody(BodyRecord& record, float dt) {
    record.layer = record.body->object().layer();
    if (!record.body->object().activeInTree()) {
        RemoveBodyFromWorld(record);
        record.body->pending_ = {};
        return;
    }
    if (record.shapeDirty) {
        RebuildBodyShape(record);
    }
    ApplySettings(record, dt);
    AddBodyToWorld(record);
    PushBodyPose(record);
    ApplyPending(record, dt);
}

void Simulation::PushBodyPose(BodyRecord& record) {
    RigidBody& body = *record.body;
    Transform& transform = body.transform();
    if (body.targetPosition_) {
        transform.SetPosition(*body.targetPosition_);
        body.targetPosition_.reset();
    }
    if (body.targetRotation_) {
        transform.SetRotation(*body.targetRotation_);
        body.targetRotation_.reset();
    }
    // Resting bodies are where Bullet has them: their transforms are not read at all.
    if (record.synced && !record.poseMoved) {
        return;
    }
    const Vector3 position = transform.position();
    const Quaternion rotation = transform.rotation();
    // A chain placed by a screen layout reports nothing: it is read every step.
    record.poseMoved = !transform.reportsNextChange();
    if (record.synced && SameBits(position, record.syncedPosition) &&
        SameBits(rotation, record.syncedRotation)) {
        return;
    }
    const btTransform pose = ToBt(position, rotation);
    record.rigid->setWorldTransform(pose);
    // A kinematic body keeps its last pose as the start of its motion, so Bullet knows its speed.
    if (!record.kinematic || !record.synced) {
        record.rigid->setInterpolationWorldTransform(pose);
        record.rigid->activate(true);
    }
    record.synced = true;
    record.syncedPosition = position;
    record.syncedRotation = rotation;
    record.stepPosition = record.previousPosition = position;
    record.stepRotation = record.previousRotation = rotation;
}

void Simulation::ApplyPending(BodyRecord& record, float dt) {
    RigidBody::Pending& pending = record.body->pending_;
    btRigidBody& rigid = *record.rigid;
    if (record.body->sleepRequested_) {
        record.body->sleepRequested_ = false;
        if (record.dynamic()) {
            rigid.setActivationState(ISLAND_SLEEPING);
        }
    }
    if (record.kinematic || !record.inWorld) {
        pending = {};
        return;
    }
    if (!pending.any) {
        return; // pushes of exactly nothing change nothing below either
    }
    const float inverseMass = rigid.getInvMass();
    const RigidBody::Pushes& move = pending.linear;
    const RigidBody::Pushes& turn = pending.angular;
    const btVector3 linear = ToBt((move.force * dt + move.impulse) * inverseMass +
                                  move.acceleration * dt + move.velocityChange);
    const btVector3 angular =
        rigid.getInvInertiaTensorWorld() * ToBt(turn.force * dt + turn.impulse) +
        ToBt(turn.acceleration * dt + turn.velocityChange);
    pending = {};
    if (!linear.isZero()) {
        rigid.setLinearVelocity(rigid.getLinearVelocity() + linear * rigid.getLinearFactor());
        rigid.activate(true);
    }
    if (!angular.isZero()) {
        rigid.setAngularVelocity(rigid.getAngularVelocity() + angular * rigid.getAngularFactor());
        rigid.activate(true);
    }
}

} // namespace engine::physics_detail
