#pragma once

#include "engine/core/fields.h"

#include <nlohmann/json.hpp>

#include <string>

namespace engine {

class Component;
class World;

// Sets one field of a component from a value typed in by hand (the inspector). A value that does
// not fit, or a field that holds references (which cannot be typed), is one line in the log and
// the field keeps what it had. True when the value was taken.
bool EditField(World& world, Component& component, const FieldInfo<Component>& field,
               const nlohmann::json& value);

} // namespace engine
