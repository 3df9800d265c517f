#pragma once

#include "engine/core/world_system.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <variant>

namespace engine {

class Log;
class World;

// The game's persistent key-value store. Each key holds one kind of value (int, float or
// string); reading a key that is missing or holds another kind gives the default.
// Kept in one file, read at start and replaced atomically on Save.
class Preferences : public WorldSystem {
public:
    // An empty file path keeps the values in memory only.
    Preferences(World& world, std::filesystem::path file);

    static Preferences& Of(World& world);

    int ReadInt(const std::string& key, int fallback = 0) const;
    float ReadFloat(const std::string& key, float fallback = 0.0f) const;
    std::string ReadString(const std::string& key, const std::string& fallback = "") const;
    void WriteInt(const std::string& key, int value) { Write(key, value); }
    void WriteFloat(const std::string& key, float value) { Write(key, value); }
    void WriteString(const std::string& key, const std::string& value) { Write(key, value); }
    bool Has(const std::string& key) const { return values_.count(key) != 0; }
    void Erase(const std::string& key);
    void EraseAll();

    // Writes the file when something changed since it was read or last written. False, with
    // an error in the log, when it could not be written; the values stay in memory.
    bool Save();

    // Rises with every change of a value, so a reader may keep what it read until it moves.
    std::uint64_t revision() const { return revision_; }

    const std::filesystem::path& file() const { return file_; }
    // {"ints": {...}, "floats": {...}, "strings": {...}}: the file's text and the dump's.
    nlohmann::json ToJson() const;

private:
    using Value = std::variant<int, float, std::string>;

    void Write(const std::string& key, Value value);
    void Load();
    void ReadValues(const nlohmann::json& data);
    void MoveAside(const std::string& why);

    Log& log_;
    std::filesystem::path file_;
    std::map<std::string, Value> values_;
    bool changed_ = false;
    std::uint64_t revision_ = 0;
};

// Where a game keeps its preferences without a --prefs file: the user's data folder
// ($XDG_DATA_HOME, else ~/.local/share) / game / prefs.json. Empty when neither is known.
std::filesystem::path DefaultPreferencesFile(const std::string& gameName);

} // namespace engine
