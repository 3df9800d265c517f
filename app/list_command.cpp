/*
 * Prints what the program is made of: scenes from the build list, registered component types, and
 * trigger-box menus. It builds a world first, because the scenes and types are read from it, while
 * the menus come from a separate call. If the world cannot be built, one line goes to stderr and
 * the exit code is 1.
 */
#include "app/commands.h"
#include "app/game_types.h"

#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"

#include <iostream>

namespace game_app {

int ListCommand(const ProgramPaths& paths) {
    // Declared outside the try block because the listing below still needs it, and the build list
    // is held by reference.
    std::unique_ptr<engine::World> world;
    try {
        world = MakeWorld(paths, false);
    } catch (const std::exception& error) {
        std::cerr << "game list: " << error.what() << "\n";
        return 1;
    }
    const engine::BuildList& build = engine::SceneManager::Of(*world).buildList();
    std::cout << "scenes:\n";
    for (const std::string& scene : build.scenes) {
        std::cout << "  " << scene << (scene == build.defaultScene ? " (default)" : "") << "\n";
    }
    std::cout << "component types:\n";
    for (const engine::TypeInfo* type : world->types.All()) {
        // A type whose create member is empty is marked as abstract.
        std::cout << "  " << type->name << (type->create ? "" : " (abstract)") << "\n";
    }
    std::cout << "trigger-box menus:\n";
    const std::vector<TypeMenu> menus = GameTypeMenus();
    if (menus.empty()) {
        // Fills the section when there are no menus, so its heading does not stand alone.
        std::cout << "  (none: this build has no trigger boxes)\n";
    }
    for (const TypeMenu& menu : menus) {
        std::cout << "  " << menu.title << ":\n";
        for (const std::string& entry : menu.entries) {
            std::cout << "    " << entry << "\n";
        }
    }
    return 0;
}

} // namespace game_app
