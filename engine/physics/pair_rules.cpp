// Which pairs meet: the rules Bullet's broad and narrow phases ask of two objects, and the one
// the events ask of two colliders.
#include "engine/physics/simulation.h"

namespace engine::physics_detail {

// What the pair rules need to know of one side of a pair.
struct Simulation::Party {
    const BodyRecord* body = nullptr;
    bool trigger = false;
    bool controller = false;
    bool dynamic = false;
    bool empty = false;
    bool hasBody() const { return body != nullptr || controller; }
};

Simulation::Party Simulation::Describe(const btCollisionObject& object) const {
    if (static_cast<ObjectRole>(object.getUserIndex()) == ObjectRole::Body) {
        const auto& body = *static_cast<const BodyRecord*>(object.getUserPointer());
        return {&body, false, false, body.dynamic(), !body.hasSolids()};
    }
    const auto& record = *static_cast<const ColliderRecord*>(object.getUserPointer());
    return {record.body, record.trigger, record.isController, false, false};
}

int Simulation::LayerOf(const btCollisionObject& object) {
    if (static_cast<ObjectRole>(object.getUserIndex()) == ObjectRole::Body) {
        return static_cast<const BodyRecord*>(object.getUserPointer())->layer;
    }
    return static_cast<const ColliderRecord*>(object.getUserPointer())->layer;
}

// Pairs that can never interact, whatever changes at run time, are kept out of the broad phase.
bool Simulation::MayOverlap(const btCollisionObject& a, const btCollisionObject& b) const {
    return MayOverlap(Describe(a), Describe(b));
}

bool Simulation::MayOverlap(const Party& first, const Party& second) {
    if (first.empty || second.empty || (first.body != nullptr && first.body == second.body)) {
        return false;
    }
    return first.hasBody() || second.hasBody();
}

// The layers are asked first, on their own: most pairs the broad phase keeps are on layers
// that never meet.
bool Simulation::MayTouch(const btCollisionObject& a, const btCollisionObject& b) const {
    if (layers.Ignored(LayerOf(a), LayerOf(b))) {
        return false;
    }
    const Party first = Describe(a);
    const Party second = Describe(b);
    if (!MayOverlap(first, second)) {
        return false;
    }
    return first.trigger || second.trigger || first.dynamic || second.dynamic;
}

bool Simulation::Qualifies(const ColliderRecord& a, const ColliderRecord& b) const {
    if (a.collider == nullptr || b.collider == nullptr || layers.Ignored(a.layer, b.layer) ||
        (a.body != nullptr && a.body == b.body)) {
        return false;
    }
    if (a.trigger || b.trigger) {
        return a.body != nullptr || a.isController || b.body != nullptr || b.isController;
    }
    const auto dynamic = [](const ColliderRecord& r) {
        return r.body != nullptr && r.body->dynamic();
    };
    return dynamic(a) || dynamic(b);
}

} // namespace engine::physics_detail
