/*
 * Advances the world in fixed steps of 1/fps seconds, adding no wait between frames, until the
 * application asks to quit or the frame limit is reached.
 */
#include "app/runner.h"

#include "engine/core/world.h"
#include "engine/input/input_script.h"
#include "engine/input/input_system.h"

namespace game_app {

void HeadlessRunner::Step(engine::World& world, const RunPlan& plan) {
    const float delta = 1.0f / plan.fps;
    realTime_ += delta;
    if (plan.script != nullptr) {
        if (auto* input = world.GetSystem<engine::InputSystem>()) {
            // Queued before the frame runs and under the coming frame's number, so events that are
            // due are waiting when it starts.
            plan.script->QueueDue(*input, world.clock.frameCount() + 1, realTime_);
        }
    }
    world.Frame(delta);
    if (plan.afterFrame) {
        plan.afterFrame(world);
    }
}

void HeadlessRunner::Run(engine::World& world, const RunPlan& plan) {
    // The limit is compared with the world's own frame count, so frames it ran earlier count too.
    while (!world.application.quitRequested() &&
           (!plan.frameLimit || world.clock.frameCount() < *plan.frameLimit)) {
        Step(world, plan);
    }
}

} // namespace game_app
