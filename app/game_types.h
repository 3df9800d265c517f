#pragma once

#include <string>
#include <vector>

namespace engine {
class TypeRegistry;
class World;
} // namespace engine

namespace game_app {

// Registers the component types of every game library this program is built with. Each program
// links its own definition: game_types.cpp for the game.
void RegisterGameTypes(engine::TypeRegistry& types);

// Adds the systems of the game libraries (the advertising network) and their types, once the
// engine is installed.
void InstallGameSystems(engine::World& world);

// A designer tool's menu of component types: a title and its entries, in menu order.
struct TypeMenu {
    std::string title;
    std::vector<std::string> entries;
};

// The menus of the game libraries' designer tools, which `game list` prints.
std::vector<TypeMenu> GameTypeMenus();

} // namespace game_app
