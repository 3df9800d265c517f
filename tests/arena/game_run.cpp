/*
 * Writes the scene and input files that the tests feed to the game, starts the game program, and
 * picks objects and fields out of the JSON state it dumps. Edited scenes and touch scripts become
 * temporary files that stay until the test program ends, so a path can be used by more than one
 * run. The lookups return references or pointers into the dump passed in, so the dump has to
 * outlive them. ObjectAt and FieldsOf record a test failure on a miss and return an almost empty
 * value, on which a later at() with an absent key throws.
 */
#include "game_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>

namespace arena_test {

namespace {

// Removes the temporary files when the test program ends.
struct TempFiles {
    std::vector<std::filesystem::path> paths;
    ~TempFiles() {
        for (const auto& path : paths) {
            // With an error code remove() does not throw when a file cannot be deleted; an
            // exception leaving a destructor would end the program.
            std::error_code ignored;
            std::filesystem::remove(path, ignored);
        }
    }
};

TempFiles& Temporaries() {
    // Created on first use and destroyed at normal program exit, which is when the files go.
    static TempFiles files;
    return files;
}

// Searches depth first and returns the first match, or null. The pointer leads into the given
// tree, so writing through it edits the scene itself.
nlohmann::json* FindById(nlohmann::json& objects, const std::string& id) {
    for (nlohmann::json& object : objects) {
        if (object.value("id", "") == id) {
            return &object;
        }
        if (object.contains("children")) {
            if (nlohmann::json* found = FindById(object["children"], id)) {
                return found;
            }
        }
    }
    return nullptr;
}

} // namespace

// Test data comes before the game's own scenes. "duel.scene.json" is found by its full name, while
// "Arena" has no such file and becomes scenes/Arena.scene.json. That second path is not checked
// for existence.
std::filesystem::path DataFile(const std::string& name) {
    const std::filesystem::path file = std::filesystem::path(ARENA_TEST_DATA) / name;
    if (std::filesystem::exists(file)) {
        return file;
    }
    return std::filesystem::path(ARENA_ASSETS) / "scenes" / (name + ".scene.json");
}

std::filesystem::path TempJson(const nlohmann::json& data, const std::string& stem) {
    const std::filesystem::path path = test_support::TempPath(stem, ".json");
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before its path is handed out.
    std::ofstream(path) << data.dump();
    Temporaries().paths.push_back(path);
    return path;
}

// Moves objects by id in a parsed copy, so the base file stays as it is.
std::filesystem::path SceneVariant(const std::string& base, const Moves& moves) {
    nlohmann::json scene = nlohmann::json::parse(std::ifstream(DataFile(base)));
    for (const auto& [id, position] : moves) {
        nlohmann::json* object = FindById(scene.at("objects"), id);
        if (object == nullptr) {
            // An unknown id must not be skipped, or the test would run on an unchanged scene.
            throw std::invalid_argument("no object with id " + id + " in " + base);
        }
        (*object)["transform"]["position"] = position;
    }
    return TempJson(scene, "scene");
}

std::filesystem::path TouchScript(const std::vector<Stroke>& strokes) {
    nlohmann::json events = nlohmann::json::array();
    for (const Stroke& stroke : strokes) {
        const auto event = [&](float time, const char* stage, const std::vector<float>& at) {
            events.push_back(
                {{"time", time}, {"touch", stroke.touch}, {"stage", stage}, {"position", at}});
        };
        event(stroke.start, "down", stroke.press);
        for (const auto& [time, at] : stroke.moves) {
            event(time, "move", at);
        }
        // The finger lifts where it last was: at the final move, or at the press if it never
        // moved.
        event(stroke.end, "up", stroke.moves.empty() ? stroke.press : stroke.moves.back().second);
    }
    // Strokes are written one after another but may overlap in time, so the events are merged by
    // time. The stable sort keeps a down before a move that has the same time.
    std::stable_sort(events.begin(), events.end(), [](const auto& a, const auto& b) {
        return a.at("time").template get<float>() < b.at("time").template get<float>();
    });
    return TempJson({{"events", events}}, "input");
}

Stroke Tap(int touch, float start, const std::vector<float>& at) {
    // Held for 0.05 s, three frames, without moving.
    return {touch, start, at, {}, start + 0.05f};
}

GameResult RunGame(const GameRun& run) {
    GameRun resolved = run;
    if (!run.scene.is_absolute()) {
        resolved.scene = DataFile(run.scene.string());
    }
    return test_support::RunGame(GAME_EXECUTABLE, resolved);
}

const nlohmann::json& ObjectAt(const nlohmann::json& dump, const std::string& path) {
    for (const nlohmann::json& object : dump.at("objects")) {
        if (object.at("path") == path) {
            return object;
        }
    }
    ADD_FAILURE() << "no object at " << path << " at frame " << dump.value("frame", -1);
    // Static, so that the returned reference stays valid.
    static const nlohmann::json empty = {{"path", "?"}, {"components", nlohmann::json::array()}};
    return empty;
}

bool HasObject(const nlohmann::json& dump, const std::string& path) {
    for (const nlohmann::json& object : dump.at("objects")) {
        if (object.at("path") == path) {
            return true;
        }
    }
    return false;
}

// Compares plain text, so "UI" also matches an object named "UIRoot"; a prefix ending in "/"
// limits it to what lies below one object.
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
    for (const nlohmann::json& component : object.at("components")) {
        if (component.at("type") == type) {
            return component.at("fields");
        }
    }
    ADD_FAILURE() << "no " << type << " on " << object.value("path", "?");
    static const nlohmann::json empty = nlohmann::json::object();
    return empty;
}

const nlohmann::json& PlayerOf(const nlohmann::json& dump) {
    const nlohmann::json& controller =
        FieldsOf(ObjectAt(dump, "SceneController"), "SceneController");
    const nlohmann::json& player = controller.at("player");
    // A player field that is not a string becomes a path that matches no object, so ObjectAt
    // reports the failure.
    return ObjectAt(dump, player.is_string() ? player.get<std::string>() : "no player");
}

// The name is a prefix too: "Bullet" also finds "Bullet2". Deeper objects are dropped by looking
// for another slash after the parent's: below "UnitsContainer/" the search starts at character 15,
// so "UnitsContainer/A" stays and "UnitsContainer/A/B" goes.
std::vector<const nlohmann::json*>
ChildrenNamed(const nlohmann::json& dump, const std::string& parent, const std::string& name) {
    const std::string below = parent + "/";
    std::vector<const nlohmann::json*> children;
    for (const nlohmann::json* object : ObjectsUnder(dump, below + name)) {
        if (object->at("path").get<std::string>().find('/', below.size()) == std::string::npos) {
            children.push_back(object);
        }
    }
    return children;
}

std::vector<const nlohmann::json*> UnitsOf(const nlohmann::json& dump) {
    // An empty name matches every direct child.
    return ChildrenNamed(dump, "UnitsContainer", "");
}

std::vector<std::string> LogLines(const nlohmann::json& dump, const std::string& level) {
    std::vector<std::string> lines;
    for (const nlohmann::json& line : dump.at("log")) {
        if (line.at("level") == level) {
            lines.push_back(line.at("text"));
        }
    }
    return lines;
}

std::vector<float> Vec(const nlohmann::json& value) {
    return value.get<std::vector<float>>();
}

} // namespace arena_test
