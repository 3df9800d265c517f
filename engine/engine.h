#pragma once

#include <filesystem>

namespace engine {

class World;

struct EngineSetup {
    std::filesystem::path assets;    // the asset folder: scenes, templates, assets
    std::filesystem::path prefsFile; // empty: preferences kept in memory only
};

// Adds every engine system to the world in frame order (input, physics, screen interface,
// animation, audio, drawing, scene manager), registers every engine component type and asset
// kind, and lets the world read templates and assets from the asset folder.
// Throws SceneError when the folder's build list is damaged.
void InstallEngine(World& world, const EngineSetup& setup);

} // namespace engine
