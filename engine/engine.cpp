/*
 * Sets up a bare world by registering component types, installing the file loaders and then adding
 * the systems one by one. The order of the AddSystem calls matters, because the world gives
 * systems their turns in that order. Types are registered before the system that goes with them is
 * constructed.
 */
#include "engine/engine.h"

#include "engine/animation/animation_system.h"
#include "engine/audio/audio_system.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/physics_types.h"
#include "engine/prefs/preferences.h"
#include "engine/render/render_system.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/ui_system.h"

namespace engine {

namespace {

// A system module: its component types, then its system.
template <class System> void InstallModule(World& world, void (*registerTypes)(TypeRegistry&)) {
    registerTypes(world.types);
    world.AddSystem(std::make_unique<System>(world));
}

// A build list that does not exist gives an empty list rather than an error. The error_code
// overload keeps the existence check from throwing, so a failed check also counts as a missing
// file.
BuildList ReadBuildList(const AssetFolder& folder) {
    std::error_code missing;
    if (!std::filesystem::exists(folder.BuildListFile(), missing)) {
        return {};
    }
    return BuildList::Read(folder.BuildListFile());
}

} // namespace

void InstallEngine(World& world, const EngineSetup& setup) {
    const AssetFolder folder(setup.assets);
    // Transform belongs to none of the modules below, so it is registered here by itself.
    world.types.Register<Transform>();
    InstallFileLoaders(world, folder);

    world.AddSystem(std::make_unique<InputSystem>(world));
    InstallModule<PhysicsSystem>(world, RegisterPhysicsTypes);
    InstallModule<UiSystem>(world, RegisterUiTypes);
    InstallModule<AnimationSystem>(world, RegisterAnimationTypes);
    InstallModule<AudioSystem>(world, RegisterAudioTypes);
    InstallModule<RenderSystem>(world, RegisterRenderTypes);
    world.AddSystem(std::make_unique<Preferences>(world, setup.prefsFile));
    world.AddSystem(std::make_unique<SceneManager>(world, folder, ReadBuildList(folder)));
}

} // namespace engine
