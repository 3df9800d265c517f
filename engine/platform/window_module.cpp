#include "engine/platform/window_module.h"

#include "engine/platform/run_windowed.h"

// Unmangled, so the program finds it by name; exceptions pass through to the program, which
// shares the C++ runtime with the module.
extern "C" void engine_run_windowed(engine::World& world, const engine::WindowOptions& options) {
    engine::RunWindowed(world, options);
}

// The entry keeps the type the program calls it by.
static_assert(std::is_same_v<decltype(&engine_run_windowed), engine::WindowModuleEntry>);
