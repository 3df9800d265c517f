// The simulation's set-up, and the step itself: Bullet moves the bodies, their poses go back
// to the transforms, and the contacts of the step become callbacks.
#include "engine/physics/simulation.h"

#include "engine/core/transform.h"
#include "engine/physics/bullet_hooks.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/sphere_box_algorithm.h"

namespace engine::physics_detail {

namespace {

constexpr float kBoundsLead = 0.5f;          // share of a moving body's bounds added ahead of it
constexpr float kPenetrationRecovery = 0.8f; // share of an overlap undone per step
constexpr float kSplitPenetration =
    -0.001f; // world units; deeper overlaps are undone without speed

// Touching pairs given room up front; more come from the heap when a scene needs them. The
// library's own default, 4,096, fills in 4 MB before a first frame that uses a few dozen: a
// thousand still fit a floor of a thousand resting boxes.
constexpr int kPooledPairs = 1024;

btDefaultCollisionConstructionInfo PoolSizes() {
    btDefaultCollisionConstructionInfo sizes;
    sizes.m_defaultMaxPersistentManifoldPoolSize = kPooledPairs;
    sizes.m_defaultMaxCollisionAlgorithmPoolSize = kPooledPairs;
    return sizes;
}

} // namespace

Simulation::Simulation(World& world, const PhysicsSystem& settings)
    : world_(world), settings_(settings),
      configuration_(std::make_unique<btDefaultCollisionConfiguration>(PoolSizes())),
      sphereBox_(std::make_unique<SphereBoxAlgorithm::CreateFunc>(false)),
      boxSphere_(std::make_unique<SphereBoxAlgorithm::CreateFunc>(true)),
      dispatcher_(std::make_unique<Dispatcher>(configuration_.get(), *this)),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      filter_(std::make_unique<BroadphaseFilter>(*this)),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      bullet_(std::make_unique<DynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                              configuration_.get())) {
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
        record->collider->transform().RemoveWatch(*record);
        record->collider->record_ = nullptr;
    }
    for (auto& body : bodies_) {
        RemoveBodyFromWorld(*body);
        body->body->transform().RemoveWatch(*body);
        body->body->record_ = nullptr;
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
    // With every turn locked, Bullet's renormalising must not creep into the transform, and
    // its basis is not turned back into a quaternion at all.
    if (!HasFlag(record.locks, C::Rotation)) {
        const Quaternion rotation = FromBt(pose.getRotation());
        if (!SameBits(rotation, record.stepRotation)) {
            transform.SetRotation(rotation);
            record.stepRotation = rotation;
        }
    }
    record.syncedPosition = transform.position();
    record.syncedRotation = transform.rotation();
}

void Simulation::DeliverContacts() {
    events_.Deliver(world_, *dispatcher_, *this);
    // Records that left before the previous pass are in no pair any more: the first pass
    // after a collider leaves ends its pairs.
    retired_.clear();
    retired_.swap(departed_);
    departedBodies_.clear();
}

} // namespace engine::physics_detail
