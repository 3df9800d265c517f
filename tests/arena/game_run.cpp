#include "game_run.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <unistd.h>

namespace arena_test {

namespace {

std::string Quoted(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

// A file of the test data, else a scene file of the asset folder, else the name as given.
std::string SceneArgument(const std::string& scene) {
    const std::filesystem::path file = std::filesystem::path(ARENA_TEST_DATA) / scene;
    if (std::filesystem::exists(file)) {
        return file.string();
    }
    const std::filesystem::path asset =
        std::filesystem::path(ARENA_ASSETS) / "scenes" / (scene + ".scene.json");
    return std::filesystem::exists(asset) ? asset.string() : scene;
}

} // namespace

nlohmann::json RunGame(const std::string& scene, int frames, int seed, const std::string& input) {
    static std::atomic<int> counter{0};
    const std::filesystem::path dump =
        std::filesystem::temp_directory_path() /
        ("arena_test_" + std::to_string(getpid()) + "_" + std::to_string(counter++) + ".json");
    std::string command = Quoted(GAME_EXECUTABLE) + " run --headless --scene " +
                          Quoted(SceneArgument(scene)) + " --frames " + std::to_string(frames) +
                          " --seed " + std::to_string(seed) + " --dump " + Quoted(dump.string());
    if (!input.empty()) {
        command += " --input " + Quoted(SceneArgument(input));
    }
    command += " > /dev/null 2>&1";
    const int status = std::system(command.c_str());
    if (status != 0) {
        throw std::runtime_error("the game program failed (" + std::to_string(status) +
                                 "): " + command);
    }
    std::ifstream in(dump);
    nlohmann::json data = nlohmann::json::parse(in);
    in.close();
    std::filesystem::remove(dump);
    return data;
}

const nlohmann::json& ObjectAt(const nlohmann::json& dump, const std::string& path) {
    for (const nlohmann::json& object : dump.at("objects")) {
        if (object.at("path") == path) {
            return object;
        }
    }
    ADD_FAILURE() << "no object at " << path;
    static const nlohmann::json empty = nlohmann::json::object();
    return empty;
}

std::vector<const nlohmann::json*> ObjectsUnder(const nlohmann::json& dump,
                                                const std::string& prefix) {
    std::vector<const nlohmann::json*> found;
    for (const nlohmann::json& object : dump.at("objects")) {
        if (object.at("path").get<std::string>().starts_with(prefix)) {
            found.push_back(&object);
        }
    }
    return found;
}

const nlohmann::json& FieldsOf(const nlohmann::json& object, const std::string& type) {
    if (object.contains("components")) {
        for (const nlohmann::json& component : object.at("components")) {
            if (component.at("type") == type) {
                return component.at("fields");
            }
        }
    }
    ADD_FAILURE() << "no " << type << " on " << object.value("path", "?");
    static const nlohmann::json empty = nlohmann::json::object();
    return empty;
}

std::vector<std::string> LogLines(const nlohmann::json& dump, const std::string& fragment) {
    std::vector<std::string> lines;
    for (const nlohmann::json& line : dump.at("log")) {
        const std::string text = line.at("text");
        if (text.find(fragment) != std::string::npos) {
            lines.push_back(text);
        }
    }
    return lines;
}

} // namespace arena_test
