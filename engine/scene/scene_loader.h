#pragma once

#include "engine/scene/asset_folder.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

namespace engine {

class Asset;
class Scene;
class SceneObject;
class World;
struct RefTarget;

// Reads a scene file into a new scene of the world whose objects are not alive yet, and
// applies its settings. A refused file throws SceneError and leaves nothing of itself behind.
Scene& ReadScene(World& world, const std::filesystem::path& file);
Scene& ReadSceneData(World& world, const nlohmann::json& data, const std::string& fileName,
                     const std::string& fallbackName);
// Brings the roots of a scene made by ReadScene to life, in order.
void StartScene(World& world, Scene& scene);

// Reads a template file into the world's template store, under the given name.
SceneObject& ReadTemplate(World& world, const std::filesystem::path& file, const std::string& name);
// Reads the asset file of a name with the reader of its kind and adds it to the world's
// assets. An asset whose own file lies outside the folder is refused.
Asset& ReadAsset(World& world, const AssetFolder& folder, const std::string& name);

// Lets the world find templates and assets it is asked for in the asset folder.
void InstallFileLoaders(World& world, const AssetFolder& folder);

} // namespace engine
