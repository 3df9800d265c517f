// The Playground's touch controls: the left stick walks, the round button jumps.
#include "engine/input/input_system.h"
#include "platformer/player/player_mover.h"
#include "play_world.h"

#include <gtest/gtest.h>

using engine::TouchStage;
using platformer_test::PlayWorld;

namespace {

TEST(Touch, TheStickWalksAndTheButtonJumps) {
    PlayWorld play(std::string(PLATFORMER_ASSETS) + "/scenes/Playground.scene.json");
    engine::InputSystem& input = engine::InputSystem::Of(play.world());
    play.Step(10);
    // Measured after ten frames, so movement while the scene starts up does not count as walking.
    const engine::Vector3 start = play.position();

    input.QueueTouch(1, TouchStage::Down, {150, 150});
    play.Step();
    // The finger goes from y 150 to y 260 with x unchanged, a push straight up that should leave
    // the player's x alone. The touch went down in a frame of its own first.
    input.QueueTouch(1, TouchStage::Move, {150, 260});
    play.Step(40);
    EXPECT_GT(play.position().z - start.z, 1.5f) << "pushed forward, it walks forward";
    EXPECT_NEAR(play.position().x, start.x, 0.01f);
    input.QueueTouch(1, TouchStage::Up, {150, 260});
    play.Step(30);
    EXPECT_NEAR(play.mover().velocity().z, 0.0f, 1e-3f) << "let go, it stops";

    input.QueueTouch(2, TouchStage::Down, {1280 - 120, 120});
    play.Step();
    EXPECT_GT(play.mover().velocity().y, 0.0f);
    input.QueueTouch(2, TouchStage::Up, {1280 - 120, 120});
    // One second is enough for the jump to rise and land again.
    play.Step(60);
    EXPECT_TRUE(play.mover().grounded());
}

} // namespace
