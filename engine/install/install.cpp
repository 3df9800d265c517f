/*
 * Sets up a world by registering the transform type and file loaders, then adding the systems,
 * with the scene manager last, when the types and systems before it are in place.
 */
#include "engine/install/install.h"

#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/prefs/preferences.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_manager.h"

#include "engine/install/system_installs.h"

namespace engine {

namespace {

BuildList ReadBuildList(const AssetFolder& folder) {
    std::error_code missing;
    // The error_code overload does not throw on a file system error; it returns false, so that
    // case also gives an empty build list.
    if (!std::filesystem::exists(folder.BuildListFile(), missing)) {
        return {};
    }
    return BuildList::Read(folder.BuildListFile());
}

} // namespace

void InstallEngine(World& world, const EngineSetup& setup) {
    const AssetFolder folder(setup.assets);
    world.types.Register<Transform>();
    InstallFileLoaders(world, folder);

    world.AddSystem(std::make_unique<InputSystem>(world));
    InstallPhysics(world);
    InstallUi(world);
    InstallAnimation(world);
    InstallAudio(world);
    InstallRender(world);
    world.AddSystem(std::make_unique<Preferences>(world, setup.prefsFile));
    world.AddSystem(std::make_unique<SceneManager>(world, folder, ReadBuildList(folder)));
}

} // namespace engine
