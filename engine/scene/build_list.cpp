/*
 * Turns a JSON file into the ordered list of a game's scenes plus the one it starts with. Read
 * checks the whole file before it returns, so the default of a returned list is one of its scenes,
 * or empty when the list is empty and no default is given.
 */
#include "engine/scene/build_list.h"

#include "engine/scene/json_file.h"
#include "engine/scene/scene_error.h"

#include <algorithm>

namespace engine {

bool BuildList::Contains(const std::string& name) const {
    return std::find(scenes.begin(), scenes.end(), name) != scenes.end();
}

BuildList BuildList::Read(const std::filesystem::path& file) {
    const nlohmann::json data = ReadJsonFile(file);
    const std::string fileName = file.string();
    // The order of these tests matters: operator[] on a const json needs the key to exist, so
    // contains comes first.
    if (!data.is_object() || !data.contains("scenes") || !data["scenes"].is_array()) {
        throw SceneError(fileName, "/scenes", "expected a list of scene names");
    }
    BuildList list;
    for (const auto& [key, value] : data.items()) {
        if (key != "scenes" && key != "default") {
            throw SceneError(fileName, "/" + key, "expected only the keys scenes and default");
        }
    }
    const nlohmann::json& scenes = data["scenes"];
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        if (!scenes[i].is_string()) {
            throw SceneError(fileName, "/scenes/" + std::to_string(i),
                             "expected a scene name as a string");
        }
        list.scenes.push_back(scenes[i].get<std::string>());
    }
    if (data.contains("default")) {
        // Has to follow the loop above, because Contains looks in the list just filled. With
        // {"scenes": []} any default is refused.
        if (!data["default"].is_string() || !list.Contains(data["default"].get<std::string>())) {
            throw SceneError(fileName, "/default", "expected the name of a scene of the list");
        }
        list.defaultScene = data["default"].get<std::string>();
    } else if (!list.scenes.empty()) {
        list.defaultScene = list.scenes.front();
    }
    return list;
}

} // namespace engine
