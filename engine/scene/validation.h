#pragma once

#include "engine/scene/validatable.h"

#include <filesystem>

namespace engine {

class World;

// Reads a scene or template file without bringing it to life and runs the designer-time
// checks of every component in it. A refused file throws SceneError.
ValidationReport ValidateFile(World& world, const std::filesystem::path& file);

} // namespace engine
