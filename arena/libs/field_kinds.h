#pragma once

#include "engine/core/field_traits.h"
#include "engine/core/routine.h"

#include <map>
#include <string>

// Field kinds the arena's data model needs beyond the engine's own.

// A map keyed by a 32-bit id, written as an object whose keys are the ids in decimal.
template <class V> struct engine::FieldTraits<std::map<int, V>> {
    static std::string Kind() { return "map from int to " + std::string(FieldTraits<V>::Kind()); }
    static nlohmann::json Write(const std::map<int, V>& values, FieldWriter& writer) {
        nlohmann::json json = nlohmann::json::object();
        for (const auto& [key, value] : values) {
            json[std::to_string(key)] = FieldTraits<V>::Write(value, writer);
        }
        return json;
    }
    static void Read(std::map<int, V>& values, const nlohmann::json& json, FieldReader& reader) {
        if (!json.is_object()) {
            throw FieldError("expected an object keyed by integer ids");
        }
        std::map<int, V> read;
        for (const auto& [key, item] : json.items()) {
            std::size_t used = 0;
            int id = 0;
            try {
                id = std::stoi(key, &used);
            } catch (const std::exception&) {
                used = 0;
            }
            if (used == 0 || used != key.size()) {
                throw FieldError("the key '" + key + "' is not an integer id");
            }
            FieldTraits<V>::Read(read[id], item, reader);
        }
        values = std::move(read);
    }
    static void Copy(std::map<int, V>& destination, const std::map<int, V>& source,
                     const CloneMap& clones) {
        destination.clear();
        for (const auto& [key, value] : source) {
            FieldTraits<V>::Copy(destination[key], value, clones);
        }
    }
};

// A running routine: shown as its id, or null when there is none. A copy runs nothing, and
// scene data cannot name a routine.
template <> struct engine::FieldTraits<engine::RoutineHandle> {
    static const char* Kind() { return "routine handle"; }
    static nlohmann::json Write(RoutineHandle value, FieldWriter&) {
        return value ? nlohmann::json(value.id) : nlohmann::json(nullptr);
    }
    static void Read(RoutineHandle& value, const nlohmann::json& json, FieldReader&) {
        if (!json.is_null()) {
            throw FieldError("a routine handle can only be null in scene data");
        }
        value = {};
    }
    static void Copy(RoutineHandle& destination, const RoutineHandle&, const CloneMap&) {
        destination = {};
    }
};
