#pragma once

#include <filesystem>

namespace engine {

class World;

struct EngineSetup {
    std::filesystem::path assets;    // the asset folder: scenes, templates, assets
    std::filesystem::path prefsFile; // empty: preferences kept in memory only
};

// Makes a world a running engine: registers every engine component type and asset kind, lets
// the world read templates and assets from the asset folder, and adds the systems in the order
// the world gives them their turns: input, physics, screen interface, animation, audio,
// drawing, preferences, scenes. Throws SceneError when the folder's build list is damaged.
void InstallEngine(World& world, const EngineSetup& setup);

} // namespace engine
