#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace engine {
class World;
}

namespace game_app {

// The folder and file names the program was given; empty means the default.
struct ProgramPaths {
    std::string assets;
    std::string prefs;
};

// The asset folder: --assets, else the source tree's assets folder this program was built
// from, else assets/ next to the executable.
std::filesystem::path AssetFolderOf(const ProgramPaths& paths);

// A world with the engine installed and every game type registered. Throws on a damaged
// build list.
// Without the preference file, preferences live in memory only (validate, list).
std::unique_ptr<engine::World> MakeWorld(const ProgramPaths& paths, bool withPreferenceFile);

} // namespace game_app
