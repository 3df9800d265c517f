// Bullet's own world and ours, given the same bodies and the same pushes, stay equal to the bit.
#include "engine/physics/bullet_hooks.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <memory>
#include <vector>

namespace physics_test {
namespace {

using engine::physics_detail::DynamicsWorld;

// Steps two copies of one scene side by side, one in Bullet's btDiscreteDynamicsWorld and one in
// DynamicsWorld, and compares their bodies after each step. A Scene owns its whole Bullet setup,
// so the two copies share no state. Both tests make the same change to both scenes before stepping
// them, then require equal bits, so the first difference is reported at the step and body where it
// arises.
constexpr float kStep = 0.02f;

// A floor, a stack that falls asleep, a pair sliding side by side, and a swept ball.
struct Scene {
    explicit Scene(bool ours) {
        world = ours ? std::make_unique<DynamicsWorld>(&dispatcher, &broadphase, &solver,
                                                       &configuration)
                     : std::make_unique<btDiscreteDynamicsWorld>(&dispatcher, &broadphase, &solver,
                                                                 &configuration);
        // Mass 0 makes the floor static. Its half height is 0.5, so its top lies at y = 0.
        Add(floor, 0.0f, {0, -0.5f, 0});
        // Centres at 0.5, 1.55, 2.6 and 3.65 leave gaps of 0.05 between boxes one unit high, so
        // the stack has to drop and settle before it can sleep.
        for (int i = 0; i < 4; ++i) {
            Add(box, 1.0f, {0, 0.5f + 1.05f * static_cast<float>(i), 0});
        }
        for (const float x : {5.0f, 6.0f}) {
            Add(box, 1.0f, {x, 0.5f, 0}).setLinearVelocity({2, 0, 0});
        }
        btRigidBody& swept = Add(ball, 1.0f, {-8, 1.5f, 0});
        // The sweep applies only to steps that move the ball more than 0.05; at 80 units a second
        // it covers 1.6.
        swept.setCcdMotionThreshold(0.05f);
        swept.setCcdSweptSphereRadius(0.08f);
    }
    // The bodies are destroyed before the world, because they are declared after it. They are
    // taken out here so the world's destructor doesn't visit freed bodies.
    ~Scene() {
        for (auto& body : bodies) {
            world->removeRigidBody(body.get());
        }
    }
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The world stores a plain pointer and the scene keeps ownership. Each body has its own
    // allocation, so returned references stay valid while the vector grows.
    btRigidBody& Add(btCollisionShape& shape, float mass, btVector3 position) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0.0f) {
            shape.calculateLocalInertia(mass, inertia);
        }
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &shape, inertia);
        info.m_startWorldTransform.setOrigin(position);
        info.m_linearDamping = 0.3f;
        bodies.push_back(std::make_unique<btRigidBody>(info));
        world->addRigidBody(bodies.back().get());
        return *bodies.back();
    }
    // These indices follow the order of the constructor: floor 0, stack 1 to 4, sliders 5 and 6,
    // ball 7. A body added in between shifts them.
    btRigidBody& stackTop() { return *bodies[4]; }
    btRigidBody& slider() { return *bodies[5]; }
    btRigidBody& swept() { return *bodies[7]; }

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    // Declared after the four objects it points to, so it is destroyed before them.
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    btBoxShape floor{btVector3(20, 0.5f, 20)};
    btBoxShape box{btVector3(0.5f, 0.5f, 0.5f)};
    btSphereShape ball{0.1f};
    std::vector<std::unique_ptr<btRigidBody>> bodies;
};

bool SameBits(const btVector3& a, const btVector3& b) {
    for (int i = 0; i < 3; ++i) {
        // Comparing bits tells 0.0f from -0.0f, which == would take as equal.
        if (std::bit_cast<std::uint32_t>(a[i]) != std::bit_cast<std::uint32_t>(b[i])) {
            return false;
        }
    }
    return true;
}

bool SameBits(const btRigidBody& a, const btRigidBody& b) {
    const btTransform& first = a.getWorldTransform();
    const btTransform& second = b.getWorldTransform();
    for (int row = 0; row < 3; ++row) {
        if (!SameBits(first.getBasis()[row], second.getBasis()[row])) {
            return false;
        }
    }
    return SameBits(first.getOrigin(), second.getOrigin()) &&
           SameBits(a.getLinearVelocity(), b.getLinearVelocity()) &&
           SameBits(a.getAngularVelocity(), b.getAngularVelocity()) &&
           a.getActivationState() == b.getActivationState();
}

TEST(DynamicsWorld, MovesBodiesAsBulletsOwnWorldDoes) {
    Scene bullet(false);
    Scene ours(true);
    bool stackSlept = false;
    for (int step = 0; step < 400; ++step) {
        for (Scene* scene : {&bullet, &ours}) {
            if (step == 10) { // put to sleep while it slides, beside an awake neighbour
                scene->slider().setActivationState(ISLAND_SLEEPING);
            }
            // The ball has had 300 steps to come to rest, so it is activated as well as given a
            // speed: 80 * 0.02 = 1.6 a step against boxes 1 wide.
            if (step == 300) { // into the sleeping stack, faster than a box a step
                scene->swept().setLinearVelocity({80, 0, 0});
                scene->swept().activate(true);
            }
            // With zero substeps allowed, Bullet runs one step of exactly the time passed in, with
            // no remainder carried over.
            scene->world->stepSimulation(kStep, 0, kStep);
        }
        // Checking our scene is enough, since activation states are part of the comparison below.
        stackSlept = stackSlept || !ours.stackTop().isActive();
        for (std::size_t i = 0; i < ours.bodies.size(); ++i) {
            ASSERT_TRUE(SameBits(*bullet.bodies[i], *ours.bodies[i]))
                << "body " << i << " after step " << step;
        }
    }
    EXPECT_TRUE(stackSlept);
    EXPECT_TRUE(ours.stackTop().isActive()) << "the ball wakes the stack";
}

// The turns and damping powers kept from step to step are worked out afresh once their inputs
// change: a spin given to a body that kept its pose, a new drag, a pose set from outside, a
// body that cannot turn pushed along by its own speed.
TEST(DynamicsWorld, KeptTurnsAndPowersFollowTheirInputs) {
    Scene bullet(false);
    Scene ours(true);
    for (int step = 0; step < 200; ++step) {
        for (Scene* scene : {&bullet, &ours}) {
            btRigidBody& slider = scene->slider();
            btRigidBody& other = *scene->bodies[6];
            if (step == 5) {
                other.setAngularFactor(btVector3(0, 0, 0));
            }
            if (step == 40) {
                slider.setAngularVelocity({0, 3, 0});
            }
            if (step == 60) {
                slider.setDamping(0.6f, 0.2f);
                other.setDamping(0.6f, 0.2f);
            }
            if (step == 80) {
                // Turns the slider 0.7 radians about its own origin and stops its spin, so only
                // the pose differs from what the last step left.
                btTransform turned(btQuaternion(btVector3(0, 1, 0), 0.7f),
                                   slider.getWorldTransform().getOrigin());
                slider.setWorldTransform(turned);
                slider.setAngularVelocity({0, 0, 0});
            }
            if (step == 120) {
                slider.setDamping(0.3f, 0.0f);
                other.setLinearVelocity({-1, 0, 0.5f});
            }
            scene->world->stepSimulation(kStep, 0, kStep);
        }
        for (std::size_t i = 0; i < ours.bodies.size(); ++i) {
            ASSERT_TRUE(SameBits(*bullet.bodies[i], *ours.bodies[i]))
                << "body " << i << " after step " << step;
        }
    }
}

} // namespace
} // namespace physics_test
