#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <stdexcept>

namespace engine {

class Scene;
class World;

// A scene that cannot be written as a file: a reference leads out of it to something no file
// names (another scene's object, an asset made while running).
class SceneWriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The scene as a scene file the loader reads back to the same objects, components and fields;
// objects made while running are left out (references to them are written as null), as what
// made them makes them again at load. `settings` goes in as the file's settings. Throws
// SceneWriteError.
nlohmann::json WriteScene(const World& world, const Scene& scene, const nlohmann::json& settings);

// Writes the scene over its file, keeping that file's settings; the file is replaced whole or
// not at all. Throws SceneWriteError, SceneError (the old file cannot be read) or
// std::system_error (the disk refused).
void SaveSceneFile(const World& world, const Scene& scene, const std::filesystem::path& file);

} // namespace engine
