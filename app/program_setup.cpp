/*
 * Finds the asset folder and assembles a world in a fixed order: game types first, then the engine
 * with its folders, then the game's systems.
 */
#include "app/program_setup.h"

#include "app/game_types.h"
#include "engine/core/world.h"
#include "engine/engine.h"
#include "engine/prefs/preferences.h"

namespace game_app {

namespace {

// The folder of the user's data is named after the game.
constexpr const char* kGameName = "arena_game";

} // namespace

std::filesystem::path AssetFolderOf(const ProgramPaths& paths) {
    if (!paths.assets.empty()) {
        return paths.assets;
    }
    // Shared by both lookups below, so a failed one gives false or an empty path instead of an
    // exception. If the executable's link can't be read, the result is the relative path "assets".
    std::error_code missing;
#ifdef GAME_SOURCE_ASSETS
    if (std::filesystem::is_directory(GAME_SOURCE_ASSETS, missing)) {
        return GAME_SOURCE_ASSETS;
    }
#endif
    const std::filesystem::path executable =
        std::filesystem::read_symlink("/proc/self/exe", missing);
    return executable.parent_path() / "assets";
}

std::unique_ptr<engine::World> MakeWorld(const ProgramPaths& paths, bool withPreferenceFile) {
    auto world = std::make_unique<engine::World>();
    engine::EngineSetup setup;
    setup.assets = AssetFolderOf(paths);
    // Without the file, `prefsFile` keeps the value EngineSetup gives it.
    if (withPreferenceFile) {
        setup.prefsFile = paths.prefs.empty() ? engine::DefaultPreferencesFile(kGameName)
                                              : std::filesystem::path(paths.prefs);
    }
    RegisterGameTypes(world->types);
    engine::InstallEngine(*world, setup);
    InstallGameSystems(*world);
    return world;
}

} // namespace game_app
