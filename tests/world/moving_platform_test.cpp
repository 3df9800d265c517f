// The shuttle's rests counted in physics steps, its spin, and the ambient motions.
#include "level_world.h"

#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "world/auto_destroy_particle_system.h"
#include "world/moving_platform.h"
#include "world/scroll_texture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using level_test::LevelWorld;

// The physics steps (1-based) on which the platform's position changed.
std::vector<int> MovingSteps(LevelWorld& level, MovingPlatform& platform, int steps) {
    // Samples the position once a frame, so the step numbers are right only in a world made with
    // Frames::PhysicsSteps.
    std::vector<int> moved;
    engine::Vector3 last = platform.transform().localPosition();
    for (int step = 1; step <= steps; ++step) {
        level.Step();
        const engine::Vector3 now = platform.transform().localPosition();
        // An exact comparison, without tolerance: the smallest shift counts as movement, and a
        // resting platform must keep its position to the last bit.
        if (!(now == last)) {
            moved.push_back(step);
        }
        last = now;
    }
    return moved;
}

// At the default speed a step covers 5 x 0.02 = 0.1 units, so the way of 0.2 takes two steps. The
// tests below count on this.
MovingPlatform& AddPlatform(LevelWorld& level, float wait, bool immediately, float speed = 5.0f) {
    auto& platform = level.Add("Platform").Add<MovingPlatform>();
    platform.movement.endPosition = {0.0f, 0.0f, 0.2f}; // two steps of travel at speed 5
    platform.movement.movementSpeed = speed;
    platform.movement.waitingTimeBeforeMoving = wait;
    platform.movement.startMovingImmediately = immediately;
    return platform;
}

TEST(MovingPlatform, RestsAreCountedInStepsOfTwoHundredths) {
    struct Case {
        float wait;
        bool immediately;
        std::vector<int> movingSteps; // within the first 110 steps
    };
    // In the last row the wait is as long as one step: the first addition already reaches it, and
    // the platform moves in that same step. It does so again after each arrival, so no step is
    // spent resting.
    const Case cases[] = {
        // Fifty additions of 0.02 in single precision stay below 1: the 51st step moves, and
        // after each arrival the platform again rests fifty steps.
        {1.0f, false, {51, 52, 103, 104}},
        {1.0f, true, {1, 2, 53, 54, 105, 106}},
        {0.02f, false, {1, 2, 3, 4, 5, 6}},
    };
    for (const Case& c : cases) {
        LevelWorld level{LevelWorld::Frames::PhysicsSteps};
        MovingPlatform& platform = AddPlatform(level, c.wait, c.immediately);
        std::vector<int> moved = MovingSteps(level, platform, 110);
        // Compares just the leading steps that the row lists; the last row's platform goes on
        // moving long after its sixth step. Taking the smaller size keeps resize from padding a
        // short result with zeros.
        moved.resize(std::min(moved.size(), c.movingSteps.size()));
        EXPECT_EQ(moved, c.movingSteps) << "wait " << c.wait << " immediately " << c.immediately;
    }
}

TEST(MovingPlatform, SpinsOnlyWhileTravellingWhenAsked) {
    LevelWorld level{LevelWorld::Frames::PhysicsSteps};
    // The wait lies between 0.08 and 0.10, well away from both sums, so rounding cannot decide
    // whether the fourth or the fifth step is the first to move.
    MovingPlatform& platform = AddPlatform(level, 0.09f, false);
    platform.rotation.rotationDirection = {0.0f, 10.0f, 0.0f};
    platform.rotation.onlyRotateWhenMoving = true;

    level.Step(4); // resting: 0.02 .. 0.08 below 0.09
    EXPECT_NEAR(platform.transform().localAngles().y, 0.0f, 1e-3f);
    level.Step(2); // two steps of travel, the second arriving
    // The rotation is applied per physics step and not per second: two steps at 10 degrees make
    // 20. The arriving step counts as travel and turns the platform as well.
    EXPECT_NEAR(platform.transform().localAngles().y, 20.0f, 1e-3f);
    EXPECT_NEAR(platform.transform().localPosition().z, 0.2f, 1e-6f);
    level.Step(1); // resting at the end
    EXPECT_NEAR(platform.transform().localAngles().y, 20.0f, 1e-3f);

    platform.rotation.onlyRotateWhenMoving = false;
    // The platform is still in its rest at the far end, so the 10 degrees added here come from the
    // cleared flag and not from movement.
    level.Step(1);
    EXPECT_NEAR(platform.transform().localAngles().y, 30.0f, 1e-3f);
}

TEST(MovingPlatform, ANegativeSpeedDrivesItAwayAndZeroKeepsItHome) {
    LevelWorld level{LevelWorld::Frames::PhysicsSteps};
    MovingPlatform& away = AddPlatform(level, 0.0f, true, -5.0f);
    MovingPlatform& still = AddPlatform(level, 0.0f, true, 0.0f);
    level.Step(3);
    // Three steps of -0.1 each. The platform heads away from its end position at z = 0.2, so it
    // does not arrive and has no rest that would interrupt the count.
    EXPECT_NEAR(away.transform().localPosition().z, -0.3f, 1e-5f);
    EXPECT_EQ(still.transform().localPosition(), (engine::Vector3{0.0f, 0.0f, 0.0f}));
}

TEST(ScrollTexture, ScrollsTheOwnMaterialOnTheChosenAxes) {
    struct Case {
        bool horizontally, vertically;
        engine::Vector2 after; // one second from (0.25, 0.5) at 0.1 a second
    };
    // Each chosen axis gains 0.1 in the one second, for example 0.25 to 0.35 in x; an axis left
    // out keeps its starting value.
    const Case cases[] = {{true, true, {0.35f, 0.6f}},
                          {true, false, {0.35f, 0.5f}},
                          {false, true, {0.25f, 0.6f}},
                          {false, false, {0.25f, 0.5f}}};
    for (const Case& c : cases) {
        LevelWorld level{LevelWorld::Frames::PhysicsSteps};
        engine::SceneObject& pool = level.Add("Pool");
        auto& renderer = pool.Add<engine::MeshRenderer>();
        auto& shared = level.world().assets.Add(std::make_unique<engine::Material>());
        // The offset starts away from zero and is set before the renderer and the scroller see the
        // material. The result then shows that scrolling adds to the offset already there instead
        // of replacing it.
        shared.SetTextureOffset("_MainTex", {0.25f, 0.5f});
        renderer.SetSharedMaterial(shared);
        auto& scroll = pool.Add<ScrollTexture>();
        scroll.scrollSpeed = 0.1f;
        scroll.scrollHorizontally = c.horizontally;
        scroll.scrollVertically = c.vertically;

        // Fifty frames of 0.02 seconds are the one second that the table assumes.
        level.Step(50);
        // material() gives the renderer's own instance, which is the one that scrolls. The shared
        // material is read separately below, since other renderers could be using it.
        const engine::Vector2 offset = renderer.material()->GetTextureOffset("_MainTex");
        EXPECT_NEAR(offset.x, c.after.x, 1e-4f) << c.horizontally << c.vertically;
        EXPECT_NEAR(offset.y, c.after.y, 1e-4f) << c.horizontally << c.vertically;
        EXPECT_EQ(shared.GetTextureOffset("_MainTex"), (engine::Vector2{0.25f, 0.5f}))
            << "the shared material stays as it was";
    }
}

TEST(AutoDestroyParticleSystem, RemovesAFinishedBurstAndKeepsALoop) {
    LevelWorld level{LevelWorld::Frames::PhysicsSteps};
    // A Ref compares equal to null once its object has been destroyed, so it can be tested after
    // the removal, when a plain pointer would dangle.
    engine::Ref<engine::SceneObject> burst = &level.Add("Burst");
    auto& once = burst->Add<engine::ParticleSystem>();
    once.loop = false;
    // Emission for 0.2 seconds and particles living another 0.2 make the burst last about 0.4
    // seconds, or 20 steps. The first check comes after 5 steps and the second after 65.
    once.duration = 0.2f;
    once.particleLifetime = 0.2f;
    burst->Add<AutoDestroyParticleSystem>();
    engine::Ref<engine::SceneObject> fountain = &level.Add("Fountain");
    fountain->Add<engine::ParticleSystem>();
    fountain->Add<AutoDestroyParticleSystem>();
    // An object with the component but no particle system has nothing that could finish, and must
    // stay.
    engine::Ref<engine::SceneObject> bare = &level.Add("Bare");
    bare->Add<AutoDestroyParticleSystem>();

    level.Step(5);
    EXPECT_NE(burst, nullptr) << "still emitting";
    level.Step(60);
    EXPECT_EQ(burst, nullptr);
    EXPECT_NE(fountain, nullptr);
    EXPECT_NE(bare, nullptr);
}

} // namespace
