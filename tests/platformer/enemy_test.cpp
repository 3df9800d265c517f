// Walkers: they see the player only within their sight and not through walls, hurt it on touch
// and fall to a stomp from above.
#include "engine/physics/character_controller.h"
#include "platformer/enemy/walker_enemy.h"
#include "platformer/player/player_health.h"
#include "platformer/player/player_mover.h"
#include "play_world.h"

#include <gtest/gtest.h>

using engine::Key;
using engine::Vector3;
using platformer_test::PlayWorld;

namespace {

// Builds a walker that patrols 4 units along +X from where it is put. Callers pass y 0.7, a little
// over half the 1.2 height, to start the body just clear of the floor. The world owns the object,
// so the returned reference is good only until the walker is removed.
WalkerEnemy& AddWalker(PlayWorld& play, Vector3 at) {
    engine::SceneObject& walker = play.world().CreateObject("Walker");
    walker.tag = "Enemy";
    walker.transform().SetPosition(at);
    auto& body = walker.Add<engine::CharacterController>();
    body.SetRadius(0.45f);
    body.SetHeight(1.2f);
    auto& enemy = walker.Add<WalkerEnemy>();
    enemy.pointA = at;
    enemy.pointB = at + Vector3(4, 0, 0);
    return enemy;
}

TEST(Walker, ChasesOnlyAPlayerItSeesWithinItsSightRadius) {
    struct Case {
        const char* what;
        float distance; // along +Z from the player
        bool wall;      // between them
        bool chases;
    };
    for (const Case c : {Case{"near and in the open", 5, false, true},
                         Case{"beyond the sight radius", 8, false, false},
                         Case{"near but behind a wall", 5, true, false}}) {
        SCOPED_TRACE(c.what);
        PlayWorld play;
        if (c.wall) {
            // Spans z 2.3 to 2.7, about halfway to a walker at z 5.
            play.AddBox("Wall", {-3, 0, 2.3f}, {3, 3, 2.7f});
        }
        WalkerEnemy& walker = AddWalker(play, {0, 0.7f, c.distance});
        play.Step(30);
        EXPECT_EQ(walker.SeesPlayer(), c.chases);
        const Vector3 at = walker.transform().position();
        if (c.chases) {
            // Chasing and patrolling show on different axes: a chase closes in along z by over a
            // unit in half a second, while a patrol leaves z alone and moves along +X.
            EXPECT_LT(at.z, c.distance - 1.0f) << "closing in";
        } else {
            EXPECT_NEAR(at.z, c.distance, 0.01f);
            EXPECT_GT(at.x, 0.5f) << "patrolling towards its other point";
        }
    }
}

TEST(Walker, FallsToAStompFromAboveAndHurtsOnAnyOtherTouch) {
    for (const bool fromAbove : {true, false}) {
        SCOPED_TRACE(fromAbove ? "stomp" : "walk into it");
        PlayWorld play;
        WalkerEnemy& walker = AddWalker(play, {0, 0.7f, 3});
        // With both speeds at zero the walker stays at z 3, so the player's own path alone decides
        // whether the touch comes from above or from the front.
        walker.patrolSpeed = 0.0f;
        walker.chaseSpeed = 0.0f;
        if (fromAbove) {
            play.player().transform().SetPosition({0, 4, 3});
        } else {
            play.Press(Key::W);
        }
        ASSERT_TRUE(
            play.StepUntil([&] { return walker.defeated || play.health().hearts < 3; }, 120));
        EXPECT_EQ(walker.defeated, fromAbove);
        EXPECT_EQ(play.health().hearts, fromAbove ? 3 : 2);
        EXPECT_GT(play.mover().velocity().y, 0.0f) << "bounced or knocked up";
        if (fromAbove) {
            play.Step(60);
            // Looked up by name because the reference to the walker must not be used once it is
            // gone.
            EXPECT_EQ(play.world().FindByName("Walker"), nullptr) << "removed soon after";
        }
    }
}

} // namespace
