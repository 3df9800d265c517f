#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <unordered_map>

namespace engine {

class Entity;
class World;

// What a reference field may point to: the name of the type shown in messages and a
// test that a candidate is of that type.
struct RefTarget {
    std::string typeName;
    bool (*accepts)(const Entity*);
};

// Thrown by a field reader when a value has the wrong shape; the loader adds the file
// and the place.
class FieldError : public std::runtime_error {
public:
    explicit FieldError(const std::string& what) : std::runtime_error(what) {}
};

// Writes references for the dump and for saved files: the path of the object, or null.
class FieldWriter {
public:
    virtual ~FieldWriter() = default;
    virtual nlohmann::json WriteRef(const Entity* target) = 0;
};

// Reads references from scene data; throws FieldError when the value cannot be resolved.
class FieldReader {
public:
    virtual ~FieldReader() = default;
    virtual Entity* ReadRef(const nlohmann::json& value, const RefTarget& target) = 0;
};

// Old entity → its copy, while a template is instantiated.
using CloneMap = std::unordered_map<const Entity*, Entity*>;

} // namespace engine
