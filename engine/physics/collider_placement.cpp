// Colliders join and leave the simulation, each placed into Bullet as an object of its own
// or as a child of its body's shape.
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/shapes.h"
#include "engine/physics/simulation.h"

#include <algorithm>

namespace engine::physics_detail {

// Keeps one record for each collider that is live and enabled, and none for the rest. Adding or
// refreshing a collider creates its record and places it, or drops it, as its enabled state
// demands. Placing takes one of two routes: a solid collider with a body joins that body's solids
// and has the body's shape rebuilt, while triggers, character controllers and colliders without a
// body get their own collision object. Unplacing undoes whichever route was taken, so the two must
// stay in step.
void Simulation::AddCollider(Collider& collider) {
    liveColliders_.push_back(&collider);
    RefreshCollider(collider);
}

void Simulation::RemoveCollider(Collider& collider) {
    liveColliders_.erase(std::remove(liveColliders_.begin(), liveColliders_.end(), &collider),
                         liveColliders_.end());
    // A live collider that is disabled has no record, so null is ordinary here.
    if (collider.record_ != nullptr) {
        Drop(*collider.record_);
    }
}

// Acts only when the wanted state and the record disagree, so a repeated call neither makes a
// second record nor drops one twice.
void Simulation::RefreshCollider(Collider& collider) {
    const bool wanted = collider.enabledInTree();
    if (wanted && collider.record_ == nullptr) {
        auto record = std::make_unique<ColliderRecord>();
        record->collider = &collider;
        // A collider that is switched off and on again gets a new, higher id, and so sorts after
        // those already placed.
        record->id = nextId_++;
        collider.record_ = record.get();
        record->followList = &changedColliders_;
        collider.transform().AddWatch(*record);
        Place(*record);
        record->PlacementChanged(); // the next step follows it in full
        newcomers_.push_back(record.get());
        colliders_.push_back(std::move(record));
    } else if (!wanted && collider.record_ != nullptr) {
        Drop(*collider.record_);
    }
}

// The order matters: unplacing and removing the watch both reach through the record, so its
// collider pointer is cleared only afterwards. The record moves to departed_ instead of being
// freed at once, since contact pairs may still point to it and recognise a departed collider by
// the null pointer.
void Simulation::Drop(ColliderRecord& record) {
    Unplace(record);
    record.collider->transform().RemoveWatch(record);
    record.collider->record_ = nullptr;
    record.collider = nullptr;
    const auto owned =
        std::find_if(colliders_.begin(), colliders_.end(),
                     [&](const auto& candidate) { return candidate.get() == &record; });
    departed_.push_back(std::move(*owned));
    colliders_.erase(owned);
}

// Starts at the collider's own object and climbs. A RigidBody without a record is passed over, so
// an ancestor further up can still be found.
BodyRecord* Simulation::FindBody(const Collider& collider) const {
    for (const Transform* at = &collider.transform(); at != nullptr; at = at->parent()) {
        if (const RigidBody* body = at->object().Get<RigidBody>()) {
            if (body->record_ != nullptr) {
                return body->record_;
            }
        }
    }
    return nullptr;
}

bool Simulation::AncestryChanged(ColliderRecord& record) const {
    std::size_t depth = 0;
    bool changed = false;
    for (const Transform* at = record.collider->transform().parent(); at != nullptr;
         at = at->parent()) {
        if (depth >= record.ancestry.size() || record.ancestry[depth] != at) {
            changed = true;
            break;
        }
        ++depth;
    }
    // The depth test catches a chain that got shorter: with two parents stored and only the first
    // left, the loop finds no mismatch but ends at depth 1, not 2.
    if (!changed && depth == record.ancestry.size()) {
        return false;
    }
    record.ancestry.clear();
    for (const Transform* at = record.collider->transform().parent(); at != nullptr;
         at = at->parent()) {
        record.ancestry.push_back(at);
    }
    return true;
}

void Simulation::Place(ColliderRecord& record) {
    RulesChanged();
    Collider& collider = *record.collider;
    record.trigger = collider.trigger();
    record.isController = dynamic_cast<CharacterController*>(&collider) != nullptr;
    record.layer = collider.object().layer();
    record.size = collider.ScaledShape();
    record.shape = MakeShape(record.size);
    record.body = record.isController ? nullptr : FindBody(collider);
    // Called to store the current parents, so the result is not needed.
    AncestryChanged(record);

    if (record.body != nullptr && !record.trigger) {
        BodyRecord& body = *record.body;
        UpdateLocalPose(record);
        // Inserting before the first higher id keeps the solids in id order: 3 goes between 2 and
        // 5.
        const auto at =
            std::find_if(body.solids.begin(), body.solids.end(),
                         [&](const ColliderRecord* other) { return other->id > record.id; });
        body.solids.insert(at, &record);
        RebuildBodyShape(body);
        return;
    }

    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(record.shape.get());
    // The role tells readers such as the controller sweep that the user pointer is a
    // ColliderRecord before they cast it.
    object->setUserIndex(static_cast<int>(ObjectRole::Collider));
    object->setUserPointer(&record);
    object->setFriction(kFriction);
    const bool moves = record.body != nullptr || record.isController;
    int flags =
        moves ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (record.trigger) {
        // Overlaps are still detected, but nothing is pushed apart.
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    }
    object->setCollisionFlags(flags);
    object->forceActivationState(moves ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    record.syncedPosition = collider.WorldCenter();
    record.syncedRotation = collider.WorldRotation();
    const btTransform pose = ToBt(record.syncedPosition, record.syncedRotation);
    object->setWorldTransform(pose);
    object->setInterpolationWorldTransform(pose);
    bullet_->addCollisionObject(object.get());
    record.object = std::move(object);
}

void Simulation::Unplace(ColliderRecord& record) {
    RulesChanged();
    // Only the route with its own object sets this, so it tells which placement to undo.
    if (record.object != nullptr) {
        // Bullet holds a plain pointer, so the object must leave its world before it is freed.
        bullet_->removeCollisionObject(record.object.get());
        record.object.reset();
    } else if (record.body != nullptr) {
        auto& solids = record.body->solids;
        solids.erase(std::remove(solids.begin(), solids.end(), &record), solids.end());
        RebuildBodyShape(*record.body);
    }
    record.body = nullptr;
}

bool Simulation::UpdateLocalPose(ColliderRecord& record) const {
    const Collider& collider = *record.collider;
    const Transform& body = record.body->body->transform();
    Vector3 position;
    Quaternion rotation;
    // On the body's own object the offset depends only on centre and scale, so the body's movement
    // cannot alter it: centre (1, 0, 0) at scale 2 gives (2, 0, 0).
    if (&collider.transform() == &body) {
        position = Scale(collider.center(), body.worldScale());
    } else {
        const Quaternion inverse = Inverse(body.rotation());
        position = inverse * (collider.WorldCenter() - body.position());
        rotation = Normalize(inverse * collider.WorldRotation());
    }
    // Compared bit for bit without a tolerance, so even the smallest change is stored and
    // reported.
    if (SameBits(position, record.localPosition) && SameBits(rotation, record.localRotation)) {
        return false;
    }
    record.localPosition = position;
    record.localRotation = rotation;
    return true;
}

} // namespace engine::physics_detail
