#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// The scenes a game is built of, by name, and the one it starts with:
//   {"scenes": ["MainMenu", "Arena"], "default": "Arena"}
struct BuildList {
    std::vector<std::string> scenes;
    std::string defaultScene;

    bool Contains(const std::string& name) const;
    // Throws SceneError for a damaged file.
    static BuildList Read(const std::filesystem::path& file);
};

} // namespace engine
