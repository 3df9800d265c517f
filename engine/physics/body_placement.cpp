// Bodies join and leave the simulation, and enter and leave Bullet's world.
#include "engine/core/clock.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/shapes.h"
#include "engine/physics/simulation.h"

#include <algorithm>

namespace engine::physics_detail {

// The Bullet body starts with a unit mass and an empty shape; ApplySettings and the placing of its
// colliders then fill it in. It enters the world last, with pose, settings and shape in place.
void Simulation::AddBody(RigidBody& body) {
    RulesChanged();
    auto record = std::make_unique<BodyRecord>();
    record->body = &body;
    record->id = nextId_++;
    record->followList = &changedBodies_;
    record->Follow();
    record->layer = body.object().layer();
    record->emptyShape = std::make_unique<btEmptyShape>();
    // Without a motion state Bullet has no pose to fetch, so PushBodyPose hands it over below.
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, record->emptyShape.get(),
                                                  btVector3(1.0f, 1.0f, 1.0f));
    info.m_friction = kFriction;
    record->rigid = std::make_unique<btRigidBody>(info);
    record->rigid->setUserIndex(static_cast<int>(ObjectRole::Body));
    record->rigid->setUserPointer(record.get());
    // Without this flag addRigidBody would overwrite the gravity set by ApplySettings with the
    // world's own.
    record->rigid->setFlags(record->rigid->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    record->rigid->setLinearVelocity(ToBt(body.velocity_));
    record->rigid->setAngularVelocity(ToBt(body.angularVelocity_));
    record->kinematic = !body.kinematic(); // differs, so the first settings pass configures it
    body.record_ = record.get();
    body.transform().AddWatch(*record);
    // Taken before the move empties record. The vector holds pointers, so its growth does not move
    // the BodyRecord that Bullet and the body point to.
    BodyRecord& added = *record;
    bodies_.push_back(std::move(record));
    ApplySettings(added, Clock::kPhysicsStep);
    PushBodyPose(added);

    // Colliders on its object and below may belong to it now.
    for (auto& collider : colliders_) {
        // A collider is placed again only if its owner comes out different; controllers are left
        // as they are.
        if (collider->collider->transform().IsDescendantOf(body.transform()) &&
            FindBody(*collider->collider) != collider->body && !collider->isController) {
            Unplace(*collider);
            Place(*collider);
        }
    }
    if (body.object().activeInTree()) {
        AddBodyToWorld(added);
    }
}

void Simulation::RemoveBody(RigidBody& body) {
    BodyRecord* record = body.record_;
    // Without a record the body is not in the simulation, so a repeated call does nothing.
    if (record == nullptr) {
        return;
    }
    RulesChanged();
    RemoveBodyFromWorld(*record);
    body.transform().RemoveWatch(*record);
    // The component takes its speeds back here, and AddBody reads them again if the body rejoins.
    body.velocity_ = FromBt(record->rigid->getLinearVelocity());
    body.angularVelocity_ = FromBt(record->rigid->getAngularVelocity());
    body.record_ = nullptr;
    for (auto& collider : colliders_) {
        if (collider->body == record) {
            Unplace(*collider);
            Place(*collider);
        }
    }
    std::erase(changedBodies_, record); // after its colliders left its shape, which told it
    const auto owned = std::find_if(bodies_.begin(), bodies_.end(), [&](const auto& candidate) {
        return candidate.get() == record;
    });
    // The record changes lists instead of being destroyed, so this call leaves no dangling user
    // pointer in Bullet. The erase then drops the emptied slot.
    departedBodies_.push_back(std::move(*owned));
    bodies_.erase(owned);
}

void Simulation::AddBodyToWorld(BodyRecord& record) {
    if (!record.inWorld) {
        bullet_->addRigidBody(record.rigid.get());
        record.inWorld = true;
    }
}

void Simulation::RemoveBodyFromWorld(BodyRecord& record) {
    if (record.inWorld) {
        bullet_->removeRigidBody(record.rigid.get());
        record.inWorld = false;
    }
}

} // namespace engine::physics_detail
