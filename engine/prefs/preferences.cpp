/*
 * Holds the preferences in one map in memory and moves them to and from a JSON file. The
 * constructor loads the file; a damaged one is set aside and the map stays empty. Reads look only
 * at the map, and changes raise revision_ and set changed_, which Save checks and clears once the
 * file is written. Loading touches neither, so a store just read has nothing to save.
 */
#include "engine/prefs/preferences.h"

#include "engine/core/engine_error.h"
#include "engine/core/field_traits.h"
#include "engine/core/file_text.h"
#include "engine/core/world.h"
#include "engine/prefs/atomic_file.h"

#include <algorithm>
#include <cstdlib>

namespace engine {

namespace {

constexpr const char* kSections[] = {"ints", "floats", "strings"};

// The type must match exactly: a key holding the int 3 read as a float gives the fallback, not
// 3.0, because get_if returns null for another kind.
template <class T>
T Read(const std::map<std::string, std::variant<int, float, std::string>>& values,
       const std::string& key, const T& fallback) {
    const auto found = values.find(key);
    if (found == values.end()) {
        return fallback;
    }
    const T* value = std::get_if<T>(&found->second);
    return value != nullptr ? *value : fallback;
}

} // namespace

Preferences::Preferences(World& world, std::filesystem::path file)
    : log_(world.log), file_(std::move(file)) {
    Load();
}

Preferences& Preferences::Of(World& world) {
    Preferences* store = world.GetSystem<Preferences>();
    if (store == nullptr) {
        throw EngineError("this world has no preference store");
    }
    return *store;
}

int Preferences::ReadInt(const std::string& key, int fallback) const {
    return Read<int>(values_, key, fallback);
}

float Preferences::ReadFloat(const std::string& key, float fallback) const {
    return Read<float>(values_, key, fallback);
}

std::string Preferences::ReadString(const std::string& key, const std::string& fallback) const {
    return Read<std::string>(values_, key, fallback);
}

// Replaces the old value whatever its kind, so a key never holds two kinds. Values are not
// compared: writing the same one again still counts as a change.
void Preferences::Write(const std::string& key, Value value) {
    values_[key] = std::move(value);
    changed_ = true;
    ++revision_;
}

void Preferences::Erase(const std::string& key) {
    if (values_.erase(key) != 0) {
        changed_ = true;
        ++revision_;
    }
}

void Preferences::EraseAll() {
    if (!values_.empty()) {
        values_.clear();
        changed_ = true;
        ++revision_;
    }
}

nlohmann::json Preferences::ToJson() const {
    nlohmann::json json = {{"ints", nlohmann::json::object()},
                           {"floats", nlohmann::json::object()},
                           {"strings", nlohmann::json::object()}};
    for (const auto& [key, value] : values_) {
        if (const int* number = std::get_if<int>(&value)) {
            json["ints"][key] = *number;
        } else if (const float* real = std::get_if<float>(&value)) {
            json["floats"][key] = FloatToJson(*real);
        } else {
            json["strings"][key] = std::get<std::string>(value);
        }
    }
    return json;
}

bool Preferences::Save() {
    if (file_.empty() || !changed_) {
        return true;
    }
    try {
        if (file_.has_parent_path()) {
            std::filesystem::create_directories(file_.parent_path());
        }
        // The text is built in full before any file is opened. A string that is not valid UTF-8
        // makes dump throw, which is caught below and leaves the old file alone.
        WriteFileAtomically(file_, ToJson().dump(2) + "\n");
    } catch (const std::exception& error) {
        log_.Error("could not save the preferences: " + std::string(error.what()));
        return false;
    }
    // Reached only after a successful write; after a failure changed_ stays set, so the next Save
    // tries again.
    changed_ = false;
    return true;
}

void Preferences::Load() {
    // With an error code, exists returns false instead of throwing, so a path that cannot be
    // checked counts as missing.
    std::error_code missing;
    if (file_.empty() || !std::filesystem::exists(file_, missing)) {
        return;
    }
    std::string text;
    try {
        text = ReadFileText(file_);
    } catch (const FileTextError& error) {
        // A folder or device in the file's place is no damaged file: it stays as it is.
        if (error.cause() == FileTextError::Cause::NotAPlainFile) {
            log_.Error("the preferences file " + file_.string() + " is refused (" + error.what() +
                       "); left it as it is and started with no preferences");
            return;
        }
        MoveAside(error.what());
        return;
    }
    // The false argument turns parse exceptions off; bad text gives a discarded value instead.
    const nlohmann::json data = nlohmann::json::parse(text, nullptr, false);
    if (data.is_discarded()) {
        MoveAside("it is not valid JSON");
        return;
    }
    try {
        ReadValues(data);
    } catch (const FieldError& error) {
        // ReadValues fills the map as it goes, so entries read before the bad one are dropped: a
        // file is taken whole or not at all.
        values_.clear();
        MoveAside(error.what());
    }
}

void Preferences::ReadValues(const nlohmann::json& data) {
    if (!data.is_object()) {
        throw FieldError("expected an object with ints, floats and strings");
    }
    for (const auto& [section, entries] : data.items()) {
        if (std::find(std::begin(kSections), std::end(kSections), section) == std::end(kSections)) {
            throw FieldError("unknown section '" + section + "'");
        }
        if (!entries.is_object()) {
            throw FieldError("section '" + section + "' is not an object");
        }
        for (const auto& [key, value] : entries.items()) {
            // The parser keeps one entry per key within a section, so a hit here means the key was
            // already read from another section.
            if (values_.count(key) != 0) {
                throw FieldError("key '" + key + "' has two kinds");
            }
            // A whole number is accepted under floats, so 3 reads as 3.0, while 3.0 under ints is
            // refused and fails the whole file.
            if (section == "ints" && value.is_number_integer()) {
                values_[key] = JsonToInt(value);
            } else if (section == "floats" && value.is_number()) {
                values_[key] = JsonToFloat(value);
            } else if (section == "strings" && value.is_string()) {
                values_[key] = value.get<std::string>();
            } else {
                throw FieldError("key '" + key + "' does not hold a value of " + section);
            }
        }
    }
}

// The damaged file is kept for the player to recover; the store starts empty.
void Preferences::MoveAside(const std::string& why) {
    std::filesystem::path aside;
    // Takes the first free number so that earlier damaged copies are kept: with
    // prefs.json.damaged-1 present, this one becomes prefs.json.damaged-2.
    for (int n = 1;; ++n) {
        aside = file_;
        aside += ".damaged-" + std::to_string(n);
        std::error_code ignored;
        if (!std::filesystem::exists(aside, ignored)) {
            break;
        }
    }
    std::error_code failed;
    std::filesystem::rename(file_, aside, failed);
    if (failed) {
        log_.Warning("the preferences file " + file_.string() + " is damaged (" + why +
                     ") and could not be moved aside: " + failed.message() +
                     "; starting with no preferences");
        return;
    }
    log_.Warning("the preferences file " + file_.string() + " is damaged (" + why +
                 "); moved it to " + aside.string() + " and started with no preferences");
}

std::filesystem::path DefaultPreferencesFile(const std::string& gameName) {
    std::filesystem::path folder;
    // Only an absolute XDG_DATA_HOME counts; a relative or empty one falls through to HOME. For a
    // game named pong, /data gives /data/pong/prefs.json, and a HOME of /home/me gives
    // /home/me/.local/share/pong/prefs.json.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data != nullptr && *data == '/') {
        folder = data;
    } else if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        folder = std::filesystem::path(home) / ".local" / "share";
    } else {
        return {};
    }
    return folder / gameName / "prefs.json";
}

} // namespace engine
