// The physics library on its own, doing the work of the resting-boxes step and the moving
// triggers step in physics_bench: the same shapes, friction, damping, solver settings and
// sleeping rules, with the contacts read back after each step as the event pass reads them.
// Our step's overhead is its time over this one's.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr float kStep = 0.02f;
constexpr float kFriction = 0.6f;
constexpr int kSide = 32;

float GridAt(int index) {
    return 1.5f * static_cast<float>(index - kSide / 2);
}

class RawScene {
public:
    RawScene() {
        world_.setGravity(btVector3(0.0f, -9.81f, 0.0f));
        world_.setForceUpdateAllAabbs(false);
        broadphase_.setVelocityPrediction(0.5f);
        world_.getSolverInfo().m_erp2 = 0.8f;
        world_.getSolverInfo().m_splitImpulsePenetrationThreshold = -0.001f;
    }
    ~RawScene() {
        for (auto& body : bodies_) {
            world_.removeRigidBody(body.get());
        }
        for (auto& object : statics_) {
            world_.removeCollisionObject(object.get());
        }
    }
    RawScene(const RawScene&) = delete;
    RawScene& operator=(const RawScene&) = delete;

    void Static(btVector3 position, btVector3 half, bool trigger) {
        auto& shape = shapes_.emplace_back(std::make_unique<btBoxShape>(half));
        auto& object = statics_.emplace_back(std::make_unique<btCollisionObject>());
        object->setCollisionShape(shape.get());
        object->setFriction(kFriction);
        object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                  (trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
        object->forceActivationState(ISLAND_SLEEPING);
        object->setWorldTransform(btTransform(btQuaternion::getIdentity(), position));
        world_.addCollisionObject(object.get());
    }

    void Box(btVector3 position) {
        auto& shape =
            shapes_.emplace_back(std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f)));
        btVector3 inertia;
        shape->calculateLocalInertia(1.0f, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, shape.get(), inertia);
        info.m_friction = kFriction;
        info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), position);
        // The wrapper's angular drag of 0.05 a second, as the damping it sets for a 0.02 s step.
        info.m_angularDamping = 1.0f - std::pow(1.0f + 0.05f * kStep, -1.0f / kStep);
        auto& body = bodies_.emplace_back(std::make_unique<btRigidBody>(info));
        world_.addRigidBody(body.get());
    }

    // A kinematic sphere that only reports overlaps, moved by its pose. Our wrapper gives it
    // an object of its own beside its body's, which has no solid shape; `asWrapped` builds
    // that pair of objects, else one body carries the sphere.
    void MovingTrigger(btVector3 position, float radius, bool asWrapped) {
        auto& sphere = shapes_.emplace_back(std::make_unique<btSphereShape>(radius));
        const btTransform pose(btQuaternion::getIdentity(), position);
        btCollisionShape* bodyShape = sphere.get();
        if (asWrapped) {
            bodyShape = shapes_.emplace_back(std::make_unique<btEmptyShape>()).get();
            auto& object = statics_.emplace_back(std::make_unique<btCollisionObject>());
            object->setCollisionShape(sphere.get());
            object->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                                      btCollisionObject::CF_NO_CONTACT_RESPONSE);
            object->forceActivationState(DISABLE_DEACTIVATION);
            object->setWorldTransform(pose);
            object->setInterpolationWorldTransform(pose);
            world_.addCollisionObject(object.get());
            movers_.push_back(object.get());
        }
        btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, bodyShape);
        info.m_startWorldTransform = pose;
        auto& body = bodies_.emplace_back(std::make_unique<btRigidBody>(info));
        body->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                                (asWrapped ? 0 : btCollisionObject::CF_NO_CONTACT_RESPONSE));
        body->forceActivationState(DISABLE_DEACTIVATION);
        world_.addRigidBody(body.get());
        movers_.push_back(body.get());
    }

    // Every moving trigger a step further along x, back to the start past the far end.
    void MoveTriggers(float speed, float from, float to) {
        for (btCollisionObject* mover : movers_) {
            btTransform pose = mover->getWorldTransform();
            float x = pose.getOrigin().x() + speed * kStep;
            pose.getOrigin().setX(x > to ? x - (to - from) : x);
            mover->setWorldTransform(pose);
        }
    }

    // One step, then every contact point read, as our event pass does.
    int Step() {
        world_.stepSimulation(kStep, 0, kStep);
        int points = 0;
        for (int m = 0; m < dispatcher_.getNumManifolds(); ++m) {
            const btPersistentManifold& manifold = *dispatcher_.getManifoldByIndexInternal(m);
            for (int p = 0; p < manifold.getNumContacts(); ++p) {
                points += manifold.getContactPoint(p).getDistance() <= 0.0f ? 1 : 0;
            }
        }
        return points;
    }

    std::vector<std::unique_ptr<btRigidBody>>& bodies() { return bodies_; }

private:
    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_{&configuration_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &configuration_};
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    std::vector<std::unique_ptr<btCollisionObject>> statics_;
    std::vector<std::unique_ptr<btRigidBody>> bodies_;
    std::vector<btCollisionObject*> movers_;
};

void StepRawRestingBoxes(benchmark::State& state, bool keepAwake) {
    RawScene scene;
    scene.Static({0.0f, -0.5f, 0.0f}, {100.0f, 0.5f, 100.0f}, false);
    for (int i = 0; i < 1000; ++i) {
        scene.Box({GridAt(i % kSide), 0.5f, GridAt(i / kSide)});
    }
    for (int i = 0; i < 200; ++i) {
        scene.Static({GridAt(i % kSide), 1.0f, GridAt(i / kSide)}, {0.25f, 0.25f, 0.25f}, true);
    }
    for (int i = 0; i < 250; ++i) {
        scene.Step();
    }
    int points = 0;
    for (auto _ : state) {
        if (keepAwake) {
            state.PauseTiming();
            for (auto& body : scene.bodies()) {
                body->activate(true);
            }
            state.ResumeTiming();
        }
        points = scene.Step();
    }
    state.counters["points"] = points;
}

void BM_RawStepThousandRestingBoxesAndTwoHundredTriggers(benchmark::State& state) {
    StepRawRestingBoxes(state, false);
}
BENCHMARK(BM_RawStepThousandRestingBoxesAndTwoHundredTriggers)->Unit(benchmark::kMillisecond);

void BM_RawStepThousandAwakeBoxesAndTwoHundredTriggers(benchmark::State& state) {
    StepRawRestingBoxes(state, true);
}
BENCHMARK(BM_RawStepThousandAwakeBoxesAndTwoHundredTriggers)->Unit(benchmark::kMillisecond);

// Level2's courtyard: a floor and 42 walls, with 200 trigger spheres flying level high above
// it at 11 units a second, as its meteorites do.
void StepRawMovingTriggers(benchmark::State& state, bool asWrapped) {
    RawScene scene;
    scene.Static({0.0f, -0.5f, 0.0f}, {20.0f, 0.5f, 20.0f}, false);
    for (int i = 0; i < 42; ++i) {
        scene.Static({6.0f * static_cast<float>(i % 7) - 18.0f, 1.5f,
                      6.0f * static_cast<float>(i / 7) - 15.0f},
                     {1.0f, 1.5f, 0.25f}, false);
    }
    for (int i = 0; i < 200; ++i) {
        scene.MovingTrigger(
            {1.5f * static_cast<float>(i % 20) - 15.0f, 60.0f, 3.0f * static_cast<float>(i / 20)},
            0.5f, asWrapped);
    }
    for (auto _ : state) {
        scene.MoveTriggers(11.0f, -30.0f, 30.0f);
        scene.Step();
    }
}

void BM_RawStepTwoHundredMovingTriggers(benchmark::State& state) {
    StepRawMovingTriggers(state, false);
}
BENCHMARK(BM_RawStepTwoHundredMovingTriggers)->Unit(benchmark::kMicrosecond);

// The same objects as our wrapper makes of them: a body without a solid shape and the trigger.
void BM_RawStepTwoHundredMovingTriggersAsWrapped(benchmark::State& state) {
    StepRawMovingTriggers(state, true);
}
BENCHMARK(BM_RawStepTwoHundredMovingTriggersAsWrapped)->Unit(benchmark::kMicrosecond);

} // namespace
