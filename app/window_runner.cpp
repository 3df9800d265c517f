#include "app/window_runner.h"

#include "engine/core/world.h"
#include "engine/input/input_script.h"
#include "engine/input/input_system.h"
#include "engine/platform/run_windowed.h"

namespace game_app {

void WindowRunner::Run(engine::World& world, const RunPlan& plan) {
    engine::WindowOptions options;
    options.assets = assets_;
    options.defaultFrameRate = static_cast<int>(plan.fps);
    options.frameLimit = plan.frameLimit;
    if (plan.fixedSteps) {
        options.fixedFrameSeconds = 1.0 / plan.fps;
    }
    options.screenshotFile = plan.screenshotFile;
    options.screenshotFrame = plan.screenshotFrame;
    if (plan.script != nullptr) {
        options.beforeFrame = [&plan](engine::World& running, double realTime) {
            plan.script->QueueDue(engine::InputSystem::Of(running), running.clock.frameCount() + 1,
                                  realTime);
        };
    }
    options.afterFrame = plan.afterFrame;
    options.saveScene = plan.saveScene;
    engine::RunWindowed(world, options);
}

} // namespace game_app
