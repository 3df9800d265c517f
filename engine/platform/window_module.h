#pragma once

// The window platform is built as a module of its own that the program loads only when it
// opens a window, so a headless run starts without SDL, the sound libraries and OpenGL. The
// module carries the window's parts alone; the engine they run on is the program's, whose
// symbols the program exports. Its one entry runs RunWindowed (run_windowed.h).

namespace engine {

class World;
struct WindowOptions;

// The entry's name in the module and its type.
inline constexpr const char* kWindowModuleEntry = "engine_run_windowed";
using WindowModuleEntry = void (*)(World&, const WindowOptions&);

} // namespace engine
