/*
 * Drives particle systems through fixed frames and checks when they emit, how long they count as
 * alive and what starts them again. Burst builds a one-shot system and RunFor steps the world. The
 * expected counts follow from Burst's values: at 20 particles a second a 0.125 s frame yields 2.5,
 * emission lasts 0.5 s and a particle lives 1 s, so a burst is finished after 1.5 s.
 */
#include "engine/render/particle_system.h"
#include "render_fixture.h"

#include <gtest/gtest.h>

using render_test::RenderWorld;

namespace {

engine::ParticleSystem& Burst(engine::World& world, const std::string& name,
                              engine::Transform* parent = nullptr) {
    auto& system = world.CreateObject(name, parent).Add<engine::ParticleSystem>();
    system.loop = false;
    system.duration = 0.5f;
    system.particleLifetime = 1.0f;
    system.particlesPerSecond = 20.0f;
    return system;
}

// 0.125 is a power of two, so t adds up without rounding error. The small margin keeps a whole
// number of steps from gaining an extra frame: 0.25 gives two frames, at t = 0 and t = 0.125.
void RunFor(engine::World& world, float seconds) {
    for (float t = 0.0f; t < seconds - 1e-4f; t += 0.125f) {
        world.Frame(0.125f);
    }
}

TEST(ParticleSystem, AOneShotIsAliveUntilItsLastParticleDies) {
    RenderWorld scene;
    auto& system = Burst(scene.world, "Explosion");
    RunFor(scene.world, 0.25f);
    EXPECT_TRUE(system.playing());
    // Two frames of 2.5 make 5, so the half particle left from the first frame is carried into the
    // second.
    EXPECT_EQ(system.particles().size(), 5u);

    RunFor(scene.world, 0.25f);
    EXPECT_FALSE(system.playing()) << "emission ends after the duration";
    EXPECT_TRUE(system.IsAlive());
    RunFor(scene.world, 1.0f);
    EXPECT_FALSE(system.IsAlive());
    EXPECT_TRUE(system.particles().empty());
}

TEST(ParticleSystem, ChildSystemsKeepTheParentAlive) {
    RenderWorld scene;
    auto& parent = Burst(scene.world, "Explosion");
    auto& smoke = Burst(scene.world, "Smoke", &parent.transform());
    smoke.particleLifetime = 3.0f;
    RunFor(scene.world, 2.0f);
    // After 2 s the parent's own particles are gone, the last at 1.5 s, while the smoke lasts
    // until 3.5 s. IsAlive(false) looks at the parent alone; the default includes the children.
    EXPECT_FALSE(parent.IsAlive(false));
    EXPECT_TRUE(parent.IsAlive());
    // Clear reaches the smoke too, which has stopped emitting by now, so nothing is left to keep
    // the parent alive.
    parent.Clear();
    EXPECT_FALSE(parent.IsAlive());

    parent.Play();
    EXPECT_TRUE(smoke.playing()) << "Play reaches the children";
    parent.Stop(false);
    EXPECT_FALSE(parent.playing());
    EXPECT_TRUE(smoke.playing());
}

TEST(ParticleSystem, ALoopingSystemNeverFinishesUntilStopped) {
    RenderWorld scene;
    auto& system = Burst(scene.world, "Fountain");
    system.loop = true;
    RunFor(scene.world, 3.0f);
    EXPECT_TRUE(system.IsAlive());
    EXPECT_TRUE(system.playing());
    system.Stop();
    RunFor(scene.world, 1.0f);
    EXPECT_FALSE(system.IsAlive());
}

TEST(ParticleSystem, PlaysOnActivateOnlyWhenAskedAndWhenActive) {
    RenderWorld scene;
    auto& manual = Burst(scene.world, "Manual");
    manual.playOnActivate = false;
    auto& holder = scene.world.CreateObject("Holder");
    holder.SetActive(false);
    auto& later = Burst(scene.world, "Later", &holder.transform());
    RunFor(scene.world, 0.25f);
    EXPECT_FALSE(manual.IsAlive());
    EXPECT_FALSE(later.playing());
    holder.SetActive(true);
    RunFor(scene.world, 0.125f);
    EXPECT_TRUE(later.playing());
}

// A finished system with no particles is no longer stepped; each of these must still start it
// again at the next frame.
TEST(ParticleSystem, AFinishedSystemStartsAgainWhenPlayedOrSwitchedBackOn) {
    // Lambdas without captures convert to this plain function pointer. The world, system and
    // holder come in as arguments because the loop below builds a new scene for each case.
    struct Case {
        const char* name;
        void (*restart)(engine::World&, engine::ParticleSystem&, engine::SceneObject& holder);
    };
    const Case cases[] = {
        {"played", [](engine::World&, engine::ParticleSystem& system,
                      engine::SceneObject&) { system.Play(); }},
        {"re-enabled",
         [](engine::World& world, engine::ParticleSystem& system, engine::SceneObject&) {
             system.SetEnabled(false);
             // A whole frame passes with the system off, so the case covers a real off period and
             // not two flips within one frame.
             world.Frame(0.125f);
             system.SetEnabled(true);
         }},
        {"its parent re-activated",
         [](engine::World& world, engine::ParticleSystem&, engine::SceneObject& holder) {
             holder.SetActive(false);
             world.Frame(0.125f);
             holder.SetActive(true);
         }},
        {"moved out of an inactive parent and back",
         [](engine::World& world, engine::ParticleSystem& system, engine::SceneObject& holder) {
             auto& hidden = world.CreateObject("Hidden");
             hidden.SetActive(false);
             system.transform().SetParent(&hidden.transform());
             world.Frame(0.125f);
             system.transform().SetParent(&holder.transform());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RenderWorld scene;
        auto& holder = scene.world.CreateObject("Holder");
        auto& system = Burst(scene.world, "Explosion", &holder.transform());
        // 2 s is beyond the 1.5 s a burst needs, so the restart acts on a finished system.
        RunFor(scene.world, 2.0f);
        ASSERT_FALSE(system.IsAlive());

        c.restart(scene.world, system, holder);
        RunFor(scene.world, 0.125f);
        EXPECT_TRUE(system.playing());
        EXPECT_EQ(system.particles().size(), 2u) << "20 a second for one frame";
    }
}

} // namespace

TEST(ParticleSystem, ParticlesFadeAndShrinkEvenlyOverTheirLife) {
    RenderWorld scene;
    auto& system = Burst(scene.world, "Spark");
    system.particleColor = {1.0f, 0.5f, 0.0f, 0.8f};
    system.particleSize = 2.0f;
    system.endAlpha = 0.0f;
    system.endSize = 0.5f;
    RunFor(scene.world, 0.125f); // emitted this frame: not aged yet
    ASSERT_FALSE(system.particles().empty());
    RunFor(scene.world, 0.5f);
    const engine::Particle& oldest = system.particles().front();
    ASSERT_FLOAT_EQ(oldest.age, 0.5f);
    // endAlpha and endSize are factors of the starting values: at half its life the particle has
    // alpha 0.8 * 0.5 = 0.4 and size 2 * 0.75 = 1.5.
    EXPECT_FLOAT_EQ(oldest.color.a, 0.4f) << "half way from 0.8 to none";
    EXPECT_FLOAT_EQ(oldest.color.r, 1.0f);
    EXPECT_FLOAT_EQ(oldest.size, 1.5f) << "half way from 2 to 1";
}
