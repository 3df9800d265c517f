#include "engine/physics/simulation.h"

#include "engine/core/world.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/ray_tests.h"
#include "engine/physics/receivers.h"
#include "engine/physics/sphere_box_algorithm.h"

#include <algorithm>
#include <cmath>

namespace engine::physics_detail {

namespace {

constexpr float kFriction = 0.6f;
constexpr float kBoundsLead = 0.5f;          // share of a moving body's bounds added ahead of it
constexpr float kSmallestSize = 1e-4f;       // world units; shapes are never thinner
constexpr float kBoxMargin = 0.04f;          // world units, Bullet's usual collision margin
constexpr float kMinimumMass = 1e-7f;        // kilograms
constexpr float kPenetrationRecovery = 0.8f; // share of an overlap undone per step
constexpr float kSplitPenetration =
    -0.001f; // world units; deeper overlaps are undone without speed

std::unique_ptr<btCollisionShape> MakeShape(const ShapeSize& size) {
    switch (size.kind) {
    case ShapeKind::Box: {
        const Vector3 half =
            Max(size.halfExtents, Vector3(kSmallestSize, kSmallestSize, kSmallestSize));
        auto box = std::make_unique<btBoxShape>(ToBt(half));
        box->setMargin(std::min(kBoxMargin, std::min({half.x, half.y, half.z}) * 0.5f));
        return box;
    }
    case ShapeKind::Sphere:
        return std::make_unique<btSphereShape>(std::max(size.radius, kSmallestSize));
    case ShapeKind::Capsule: {
        const float radius = std::max(size.radius, kSmallestSize);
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

// Bullet scales velocity by (1 - damping)^dt each step; drag should scale it by 1 / (1 + drag dt).
float DampingFor(float drag, float dt) {
    if (!(drag > 0.0f) || !(dt > 0.0f)) {
        return 0.0f;
    }
    return Clamp01(1.0f - std::pow(1.0f + drag * dt, -1.0f / dt));
}

btVector3 Unlocked(Locks locks, Locks x, Locks y, Locks z) {
    return {HasFlag(locks, x) ? 0.0f : 1.0f, HasFlag(locks, y) ? 0.0f : 1.0f,
            HasFlag(locks, z) ? 0.0f : 1.0f};
}

bool IsZero(Vector3 v) {
    return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f;
}

bool IsIdentity(Vector3 position, Quaternion rotation) {
    return IsZero(position) && rotation.x == 0.0f && rotation.y == 0.0f && rotation.z == 0.0f &&
           rotation.w == 1.0f;
}

} // namespace

void LayerMatrix::Set(int a, int b, bool ignore) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) {
        throw EngineError("layers run from 0 to 31, not " +
                          std::to_string(a < 0 || a >= 32 ? a : b));
    }
    const auto set = [ignore](std::uint32_t& row, int bit) {
        row = ignore ? row | (1u << bit) : row & ~(1u << bit);
    };
    set(ignored_[a], b);
    set(ignored_[b], a);
}

// ---- Bullet hooks ----

struct Simulation::Party {
    const BodyRecord* body = nullptr;
    bool trigger = false;
    bool controller = false;
    bool dynamic = false;
    bool empty = false;
    int layer = 0;
    bool hasBody() const { return body != nullptr || controller; }
};

class Simulation::Dispatcher : public btCollisionDispatcher {
public:
    Dispatcher(btCollisionConfiguration* configuration, const Simulation& simulation)
        : btCollisionDispatcher(configuration), simulation_(simulation) {
        setNearCallback(TestPair);
    }
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        return btCollisionDispatcher::needsCollision(a, b) && simulation_.MayTouch(*a, *b);
    }

private:
    // Bullet keeps a pair's points from step to step, dropping one only once it has drifted
    // apart along its own normal: right for solids, which their contacts hold apart. A
    // trigger's shapes pass through each other, and a point from the side they came in by only
    // grows deeper as they leave by the other, so such a pair starts each test afresh. A pair
    // that is not tested (all of it asleep) keeps its points.
    static void TestPair(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                         const btDispatcherInfo& info) {
        auto& self = static_cast<Dispatcher&>(dispatcher);
        const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
        const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
        if (pair.m_algorithm != nullptr && (!a->hasContactResponse() || !b->hasContactResponse()) &&
            self.needsCollision(a, b)) {
            self.manifolds_.resizeNoInitialize(0);
            pair.m_algorithm->getAllContactManifolds(self.manifolds_);
            for (int i = 0; i < self.manifolds_.size(); ++i) {
                self.manifolds_[i]->clearManifold();
            }
        }
        defaultNearCallback(pair, dispatcher, info);
    }

    const Simulation& simulation_;
    btManifoldArray manifolds_; // reused, so a pair costs no allocation
};

class Simulation::BroadphaseFilter : public btOverlapFilterCallback {
public:
    explicit BroadphaseFilter(const Simulation& simulation) : simulation_(simulation) {}
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        return simulation_.MayOverlap(*static_cast<const btCollisionObject*>(a->m_clientObject),
                                      *static_cast<const btCollisionObject*>(b->m_clientObject));
    }

private:
    const Simulation& simulation_;
};

Simulation::Party Simulation::Describe(const btCollisionObject& object) const {
    if (static_cast<ObjectRole>(object.getUserIndex()) == ObjectRole::Body) {
        const auto& body = *static_cast<const BodyRecord*>(object.getUserPointer());
        return {&body, false, false, body.dynamic(), !body.hasSolids(), body.layer};
    }
    const auto& record = *static_cast<const ColliderRecord*>(object.getUserPointer());
    return {record.body, record.trigger, record.isController, false, false, record.layer};
}

// Pairs that can never interact, whatever changes at run time, are kept out of the broad phase.
bool Simulation::MayOverlap(const btCollisionObject& a, const btCollisionObject& b) const {
    const Party first = Describe(a);
    const Party second = Describe(b);
    if (first.empty || second.empty || (first.body != nullptr && first.body == second.body)) {
        return false;
    }
    return first.hasBody() || second.hasBody();
}

bool Simulation::MayTouch(const btCollisionObject& a, const btCollisionObject& b) const {
    const Party first = Describe(a);
    const Party second = Describe(b);
    if (!MayOverlap(a, b) || layers.Ignored(first.layer, second.layer)) {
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

// ---- set-up ----

Simulation::Simulation(World& world, const PhysicsSystem& settings)
    : world_(world), settings_(settings),
      configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      sphereBox_(std::make_unique<SphereBoxAlgorithm::CreateFunc>(false)),
      boxSphere_(std::make_unique<SphereBoxAlgorithm::CreateFunc>(true)),
      dispatcher_(std::make_unique<Dispatcher>(configuration_.get(), *this)),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      filter_(std::make_unique<BroadphaseFilter>(*this)),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      bullet_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                        solver_.get(), configuration_.get())) {
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
    dispatcher_->registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE,
                                             sphereBox_.get());
    dispatcher_->registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE,
                                             boxSphere_.get());
    bullet_->setGravity(btVector3(0.0f, 0.0f, 0.0f)); // every body gets its own
    // Still colliders keep their bounds; the few that are moved renew theirs when synced.
    bullet_->setForceUpdateAllAabbs(false);
    // Moving bounds are kept a little wider along their motion, so a walking body does not
    // leave them (and search the trees for new neighbours) on nearly every step.
    broadphase_->setVelocityPrediction(kBoundsLead);
    // Bodies pushed into walls by their transforms are pushed out within a few steps.
    bullet_->getSolverInfo().m_erp2 = kPenetrationRecovery;
    bullet_->getSolverInfo().m_splitImpulsePenetrationThreshold = kSplitPenetration;
}

Simulation::~Simulation() {
    for (auto& record : colliders_) {
        if (record->object != nullptr) {
            bullet_->removeCollisionObject(record->object.get());
        }
        record->collider->record_ = nullptr;
    }
    for (auto& body : bodies_) {
        RemoveBodyFromWorld(*body);
        body->body->record_ = nullptr;
    }
}

// ---- colliders ----

void Simulation::AddCollider(Collider& collider) {
    liveColliders_.push_back(&collider);
    RefreshCollider(collider);
}

void Simulation::RemoveCollider(Collider& collider) {
    liveColliders_.erase(std::remove(liveColliders_.begin(), liveColliders_.end(), &collider),
                         liveColliders_.end());
    if (collider.record_ != nullptr) {
        Drop(*collider.record_);
    }
}

void Simulation::RefreshCollider(Collider& collider) {
    const bool wanted = collider.enabledInTree();
    if (wanted && collider.record_ == nullptr) {
        auto record = std::make_unique<ColliderRecord>();
        record->collider = &collider;
        record->id = nextId_++;
        collider.record_ = record.get();
        Place(*record);
        newcomers_.push_back(record.get());
        colliders_.push_back(std::move(record));
    } else if (!wanted && collider.record_ != nullptr) {
        Drop(*collider.record_);
    }
}

void Simulation::Drop(ColliderRecord& record) {
    Unplace(record);
    record.collider->record_ = nullptr;
    record.collider = nullptr;
    const auto owned =
        std::find_if(colliders_.begin(), colliders_.end(),
                     [&](const auto& candidate) { return candidate.get() == &record; });
    departed_.push_back(std::move(*owned));
    colliders_.erase(owned);
}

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

btTransform Simulation::LocalPose(const ColliderRecord& record) const {
    return ToBt(record.localPosition, record.localRotation);
}

void Simulation::Place(ColliderRecord& record) {
    Collider& collider = *record.collider;
    record.trigger = collider.trigger;
    record.isController = dynamic_cast<CharacterController*>(&collider) != nullptr;
    record.layer = collider.object().layer;
    record.size = collider.ScaledShape();
    record.shape = MakeShape(record.size);
    record.body = record.isController ? nullptr : FindBody(collider);
    AncestryChanged(record);

    if (record.body != nullptr && !record.trigger) {
        BodyRecord& body = *record.body;
        UpdateLocalPose(record);
        const auto at =
            std::find_if(body.solids.begin(), body.solids.end(),
                         [&](const ColliderRecord* other) { return other->id > record.id; });
        body.solids.insert(at, &record);
        RebuildBodyShape(body);
        return;
    }

    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(record.shape.get());
    object->setUserIndex(static_cast<int>(ObjectRole::Collider));
    object->setUserPointer(&record);
    object->setFriction(kFriction);
    const bool moves = record.body != nullptr || record.isController;
    int flags =
        moves ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (record.trigger) {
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
    if (record.object != nullptr) {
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
    if (&collider.transform() == &body) {
        position = Scale(collider.center, body.worldScale());
    } else {
        const Quaternion inverse = Inverse(body.rotation());
        position = inverse * (collider.WorldCenter() - body.position());
        rotation = Normalize(inverse * collider.WorldRotation());
    }
    if (SameBits(position, record.localPosition) && SameBits(rotation, record.localRotation)) {
        return false;
    }
    record.localPosition = position;
    record.localRotation = rotation;
    return true;
}

// ---- bodies ----

void Simulation::AddBody(RigidBody& body) {
    auto record = std::make_unique<BodyRecord>();
    record->body = &body;
    record->layer = body.object().layer;
    record->emptyShape = std::make_unique<btEmptyShape>();
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, record->emptyShape.get(),
                                                  btVector3(1.0f, 1.0f, 1.0f));
    info.m_friction = kFriction;
    record->rigid = std::make_unique<btRigidBody>(info);
    record->rigid->setUserIndex(static_cast<int>(ObjectRole::Body));
    record->rigid->setUserPointer(record.get());
    record->rigid->setFlags(record->rigid->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    record->rigid->setLinearVelocity(ToBt(body.velocity_));
    record->rigid->setAngularVelocity(ToBt(body.angularVelocity_));
    record->kinematic = !body.kinematic; // differs, so the first settings pass configures it
    body.record_ = record.get();
    BodyRecord& added = *record;
    bodies_.push_back(std::move(record));
    ApplySettings(added, Clock::kPhysicsStep);
    PushBodyPose(added);

    // Colliders on its object and below may belong to it now.
    for (auto& collider : colliders_) {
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
    if (record == nullptr) {
        return;
    }
    RemoveBodyFromWorld(*record);
    body.velocity_ = FromBt(record->rigid->getLinearVelocity());
    body.angularVelocity_ = FromBt(record->rigid->getAngularVelocity());
    body.record_ = nullptr;
    for (auto& collider : colliders_) {
        if (collider->body == record) {
            Unplace(*collider);
            Place(*collider);
        }
    }
    const auto owned = std::find_if(bodies_.begin(), bodies_.end(), [&](const auto& candidate) {
        return candidate.get() == record;
    });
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

void Simulation::RebuildBodyShape(BodyRecord& record) {
    const bool wasInWorld = record.inWorld;
    RemoveBodyFromWorld(record);
    record.rigid->setCollisionShape(record.emptyShape.get());
    record.compound.reset();
    btCollisionShape* shape = record.emptyShape.get();
    const auto& solids = record.solids;
    if (solids.size() == 1 && IsIdentity(solids[0]->localPosition, solids[0]->localRotation)) {
        shape = solids[0]->shape.get();
        solids[0]->childIndex = -1;
    } else if (!solids.empty()) {
        record.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(solids.size()));
        for (std::size_t i = 0; i < solids.size(); ++i) {
            record.compound->addChildShape(LocalPose(*solids[i]), solids[i]->shape.get());
            solids[i]->childIndex = static_cast<int>(i);
        }
        shape = record.compound.get();
    }
    record.rigid->setCollisionShape(shape);
    record.single = record.compound == nullptr && !solids.empty() ? solids.front() : nullptr;
    record.shapeDirty = false;
    ApplyMass(record);
    if (wasInWorld) {
        AddBodyToWorld(record);
    }
}

void Simulation::ApplyMass(BodyRecord& record) {
    const RigidBody& body = *record.body;
    record.mass = body.mass;
    btRigidBody& rigid = *record.rigid;
    if (record.kinematic) {
        rigid.setMassProps(0.0f, btVector3(0.0f, 0.0f, 0.0f));
        rigid.setCollisionFlags(rigid.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    } else {
        const float mass = std::max(body.mass, kMinimumMass);
        btVector3 inertia(0.4f * mass, 0.4f * mass, 0.4f * mass); // a unit ball's, without shape
        if (record.hasSolids()) {
            rigid.getCollisionShape()->calculateLocalInertia(mass, inertia);
        }
        rigid.setMassProps(mass, inertia);
        rigid.setCollisionFlags(rigid.getCollisionFlags() &
                                ~btCollisionObject::CF_KINEMATIC_OBJECT);
    }
    rigid.updateInertiaTensor();
}

void Simulation::ApplySettings(BodyRecord& record, float dt) {
    const RigidBody& body = *record.body;
    btRigidBody& rigid = *record.rigid;
    if (body.kinematic != record.kinematic) {
        const bool wasInWorld = record.inWorld;
        RemoveBodyFromWorld(record);
        record.kinematic = body.kinematic;
        ApplyMass(record);
        if (record.kinematic) {
            rigid.setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
            rigid.setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
            rigid.forceActivationState(DISABLE_DEACTIVATION);
        } else {
            rigid.forceActivationState(ACTIVE_TAG);
            rigid.setDeactivationTime(0.0f);
        }
        if (wasInWorld) {
            AddBodyToWorld(record);
        }
    }
    if (body.mass != record.mass) {
        ApplyMass(record);
    }
    if (body.drag != record.drag || body.angularDrag != record.angularDrag) {
        record.drag = body.drag;
        record.angularDrag = body.angularDrag;
        rigid.setDamping(DampingFor(body.drag, dt), DampingFor(body.angularDrag, dt));
    }
    rigid.setGravity(body.gravity ? ToBt(settings_.gravity) : btVector3(0.0f, 0.0f, 0.0f));
    if (body.locks != record.locks) {
        using C = Locks;
        record.locks = body.locks;
        rigid.setLinearFactor(Unlocked(body.locks, C::PositionX, C::PositionY, C::PositionZ));
        const btVector3 turns = Unlocked(body.locks, C::RotationX, C::RotationY, C::RotationZ);
        rigid.setAngularFactor(turns);
        // A body that cannot turn has no spin for the gyroscopic term to work on.
        const int gyroscopic = BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY;
        rigid.setFlags(turns.isZero() ? rigid.getFlags() & ~gyroscopic
                                      : rigid.getFlags() | gyroscopic);
    }
    if (body.detection != record.detection) {
        record.detection = body.detection;
        if (record.detection == Detection::Discrete || !record.hasSolids()) {
            rigid.setCcdMotionThreshold(0.0f);
        } else {
            btVector3 low, high;
            rigid.getCollisionShape()->getAabb(btTransform::getIdentity(), low, high);
            const btVector3 half = (high - low) * 0.5f;
            const float smallest = std::min({half.x(), half.y(), half.z()});
            rigid.setCcdMotionThreshold(smallest * 0.5f);
            rigid.setCcdSweptSphereRadius(smallest * 0.8f);
        }
    }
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
    const Vector3 position = transform.position();
    const Quaternion rotation = transform.rotation();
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
    const float inverseMass = rigid.getInvMass();
    const RigidBody::Pushes& move = pending.linear;
    const RigidBody::Pushes& turn = pending.angular;
    const Vector3 linear = (move.force * dt + move.impulse) * inverseMass + move.acceleration * dt +
                           move.velocityChange;
    const btVector3 angular =
        rigid.getInvInertiaTensorWorld() * ToBt(turn.force * dt + turn.impulse) +
        ToBt(turn.acceleration * dt + turn.velocityChange);
    pending = {};
    if (!IsZero(linear)) {
        rigid.setLinearVelocity(rigid.getLinearVelocity() + ToBt(linear) * rigid.getLinearFactor());
        rigid.activate(true);
    }
    if (!angular.isZero()) {
        rigid.setAngularVelocity(rigid.getAngularVelocity() + angular * rigid.getAngularFactor());
        rigid.activate(true);
    }
}

void Simulation::SyncBody(BodyRecord& record, float dt) {
    record.layer = record.body->object().layer;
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

// ---- keeping Bullet in step ----

void Simulation::SyncCollider(ColliderRecord& record) {
    Collider& collider = *record.collider;
    record.layer = collider.object().layer;
    const bool moved = AncestryChanged(record);
    if (collider.trigger != record.trigger ||
        ((moved || bodiesChanged_) && !record.isController && FindBody(collider) != record.body)) {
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
    if (record.object == nullptr) {
        if (UpdateLocalPose(record)) {
            record.body->shapeDirty = true;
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

void Simulation::Sync(float dt) {
    newcomers_.clear();
    for (Collider* collider : std::vector<Collider*>(liveColliders_)) {
        RefreshCollider(*collider);
    }
    for (std::size_t i = 0; i < colliders_.size(); ++i) {
        SyncCollider(*colliders_[i]);
    }
    bodiesChanged_ = false;
    for (auto& body : bodies_) {
        SyncBody(*body, dt);
    }
}

void Simulation::Step(float dt) {
    bullet_->stepSimulation(dt, 0, dt);
    for (auto& body : bodies_) {
        WriteBack(*body);
    }
}

void Simulation::WriteBack(BodyRecord& record) {
    record.previousPosition = record.stepPosition;
    record.previousRotation = record.stepRotation;
    if (!record.inWorld || record.kinematic || !record.rigid->isActive()) {
        return;
    }
    using C = Locks;
    const btTransform& pose = record.rigid->getWorldTransform();
    Transform& transform = record.body->transform();
    const Vector3 position = FromBt(pose.getOrigin());
    if (!HasFlag(record.locks, C::Position) && !SameBits(position, record.stepPosition)) {
        transform.SetPosition(position);
        record.stepPosition = position;
    }
    // With every turn locked, Bullet's renormalising must not creep into the transform.
    const Quaternion rotation = FromBt(pose.getRotation());
    if (!HasFlag(record.locks, C::Rotation) && !SameBits(rotation, record.stepRotation)) {
        transform.SetRotation(rotation);
        record.stepRotation = rotation;
    }
    record.syncedPosition = transform.position();
    record.syncedRotation = transform.rotation();
}

void Simulation::Interpolate(float alpha) {
    for (auto& record : bodies_) {
        const RigidBody& body = *record->body;
        if (body.interpolation == Interpolation::None || !record->inWorld || record->kinematic) {
            continue;
        }
        Transform& transform = record->body->transform();
        if (!SameBits(transform.position(), record->syncedPosition) ||
            !SameBits(transform.rotation(), record->syncedRotation)) {
            continue; // moved by the game since the step: its move wins
        }
        if (body.interpolation == Interpolation::Interpolate) {
            transform.SetPlacement(
                LerpUnclamped(record->previousPosition, record->stepPosition, alpha),
                Slerp(record->previousRotation, record->stepRotation, alpha));
        } else {
            const Vector3 velocity = FromBt(record->rigid->getLinearVelocity());
            transform.SetPosition(record->stepPosition + velocity * (alpha * Clock::kPhysicsStep));
        }
        record->syncedPosition = transform.position();
        record->syncedRotation = transform.rotation();
    }
}

void Simulation::DeliverContacts() {
    events_.Deliver(world_, *dispatcher_, *this);
    // Records that left before the previous pass are no longer in any pair list.
    retired_.clear();
    retired_.swap(departed_);
    departedBodies_.clear();
}

} // namespace engine::physics_detail
