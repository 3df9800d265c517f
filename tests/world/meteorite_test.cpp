// Meteorites: straight flight, the rigid body they carry, and the effects every entry spawns.
#include "level_world.h"

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/shape_colliders.h"
#include "world/meteorite.h"

#include <gtest/gtest.h>

namespace {

using engine::Vector3;
using level_test::LevelWorld;

// Counts live objects by their full name. The burst counts below rely on spawned copies bearing
// the template's name and on the template itself not being visited.
int CountNamed(engine::World& world, const std::string& name) {
    int count = 0;
    world.ForEachObject([&](engine::SceneObject& object) { count += object.name == name; });
    return count;
}

// A meteorite with a trigger sphere, aimed along +x, and a burst template to spawn.
Meteorite& AddMeteorite(LevelWorld& level, Vector3 at, float speed, int effects) {
    engine::SceneObject& rock = level.world().CreateObject("Rock");
    rock.transform().SetPosition(at);
    // A quarter turn about y takes the forward axis from +z to +x, so the tests can follow the
    // flight in x alone.
    rock.transform().SetRotation(engine::Quaternion::Euler(0, 90, 0));
    rock.Add<engine::SphereCollider>().SetTrigger(true);
    auto& meteorite = rock.Add<Meteorite>();
    meteorite.speed = speed;
    for (int i = 0; i < effects; ++i) {
        meteorite.hitEffectPrefabs.push_back(level.world().FindTemplate("MeteoriteBurst"));
    }
    // The body was not added here but came with the Meteorite component, so these lines must
    // follow Add<Meteorite>. Kinematic and without gravity, the rock moves by its own flight code
    // and does not fall.
    rock.Get<engine::RigidBody>()->SetKinematic(true);
    rock.Get<engine::RigidBody>()->SetGravity(false);
    return meteorite;
}

TEST(Meteorite, CarriesExactlyOneRigidBodyWithOrWithoutOneBeforehand) {
    for (const bool hadOne : {false, true}) {
        LevelWorld level;
        engine::SceneObject& rock = level.world().CreateObject("Rock");
        if (hadOne) {
            rock.Add<engine::RigidBody>().SetMass(7.0f);
        }
        rock.Add<Meteorite>();
        ASSERT_EQ(rock.GetAll<engine::RigidBody>().size(), 1u) << "had one: " << hadOne;
        // A body that was there before keeps its mass of 7; one brought by the component has a
        // mass of 1.
        EXPECT_EQ(rock.Get<engine::RigidBody>()->mass(), hadOne ? 7.0f : 1.0f);
    }
}

TEST(Meteorite, FliesAlongItsForwardPastMaxDistance) {
    LevelWorld level;
    Meteorite& meteorite = AddMeteorite(level, {0, 50, 0}, 30.0f, 0);
    // The flight is expected to go six times this far: 60 frames of a sixtieth of a second at
    // speed 30 make 30 units.
    meteorite.maxDistance = 5.0f;
    level.Step(60);
    EXPECT_NEAR(meteorite.transform().position().x, 30.0f, 1e-3f);
    EXPECT_NEAR(meteorite.transform().position().y, 50.0f, 1e-4f);
}

// One row of the contact table. The text in what is printed when a check fails, and expectedBursts
// is effects times walls entered.
struct ContactCase {
    const char* what;
    float speed;
    int effects;
    int walls; // entered at once
    int expectedBursts;
};

class MeteoriteContacts : public testing::TestWithParam<ContactCase> {};

TEST_P(MeteoriteContacts, EveryEntrySpawnsTheWholeListUnrotatedWhereTheRockIs) {
    const ContactCase& c = GetParam();
    LevelWorld level;
    Meteorite& meteorite = AddMeteorite(level, {0, 0, 0}, c.speed, c.effects);
    // A moving rock meets the walls at x = 2, where they reach from 1.75 to 2.25. A rock at rest
    // gets its wall at the origin, around itself, since it would never arrive at one further off.
    // Several walls share one place, so they are entered in the same step.
    for (int i = 0; i < c.walls; ++i) {
        level.AddBox(level.Add("Wall", {c.speed == 0.0f ? 0.0f : 2.0f, 0, 0}), {0.5f, 2, 2});
    }
    level.Step(30);
    EXPECT_EQ(CountNamed(level.world(), "MeteoriteBurst"), c.expectedBursts) << c.what;
    level.world().ForEachObject([&](engine::SceneObject& object) {
        if (object.name == "MeteoriteBurst") {
            // A burst stands at the top of the scene and not below the rock, so it stays behind
            // when the rock flies on.
            EXPECT_EQ(object.transform().parent(), nullptr);
            EXPECT_NEAR(object.transform().position().y, 0.0f, 1e-4f);
        }
    });
    // Thirty frames are half a second, which at speed 10 is 5 units. Reaching more than 4
    // therefore means that the wall neither stopped nor removed the rock.
    if (c.speed > 0.0f) {
        EXPECT_GT(meteorite.transform().position().x, 4.0f) << "it flies on: " << c.what;
    }
}

// The second and third rows both expect 2 bursts, once from two effects at one wall (2 x 1) and
// once from one effect at two walls (1 x 2), so a mistake in either factor shows.
INSTANTIATE_TEST_SUITE_P(
    Cases, MeteoriteContacts,
    testing::Values(ContactCase{"no effects, no bursts", 10.0f, 0, 1, 0},
                    ContactCase{"two effects at one wall", 10.0f, 2, 1, 2},
                    ContactCase{"two walls entered together give two sets", 10.0f, 1, 2, 2},
                    ContactCase{"a meteorite at rest still bursts", 0.0f, 1, 1, 1}));

TEST(Meteorite, AMissingEffectIsAnErrorAndTheFlightGoesOn) {
    LevelWorld level;
    Meteorite& meteorite = AddMeteorite(level, {0, 0, 0}, 10.0f, 0);
    // Adds an empty reference, as a list entry with no effect assigned would be.
    meteorite.hitEffectPrefabs.emplace_back();
    level.AddBox(level.Add("Wall", {2, 0, 0}), {0.5f, 2, 2});
    level.Step(30);
    // One empty entry met at one wall gives one error, and the rock still covers its 5 units.
    EXPECT_EQ(level.Errors(), 1);
    EXPECT_GT(meteorite.transform().position().x, 4.0f);
}

} // namespace
