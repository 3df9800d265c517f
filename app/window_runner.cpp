#include "app/window_runner.h"

#include "engine/core/world.h"
#include "engine/input/input_script.h"
#include "engine/input/input_system.h"
#include "engine/platform/run_windowed.h"
#include "engine/platform/window_module.h"

#include <dlfcn.h>

#include <stdexcept>
#include <string>

namespace game_app {

namespace {

// The window module's entry; the module stays loaded to the end of the program, since the
// world may still hold what it made (sounds, an address opener) when the run returns.
engine::WindowModuleEntry LoadWindowModule() {
    void* module = dlopen(GAME_WINDOW_MODULE, RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
        throw std::runtime_error(std::string("the window module does not load: ") + dlerror());
    }
    void* entry = dlsym(module, engine::kWindowModuleEntry);
    if (entry == nullptr) {
        throw std::runtime_error(std::string("the window module has no entry: ") + dlerror());
    }
    return reinterpret_cast<engine::WindowModuleEntry>(entry);
}

} // namespace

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
    LoadWindowModule()(world, options);
}

} // namespace game_app
