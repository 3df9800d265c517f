#pragma once

#include <vector>

namespace engine {
class TypeRegistry;
struct TypeInfo;
} // namespace engine

// The trigger boxes' component types in the order they are known, which is the order of the
// component menus.
const std::vector<const engine::TypeInfo*>& TriggerBoxTypes();

// Makes every trigger-box component type known by name to scene files and the state dump.
void RegisterTriggerBoxTypes(engine::TypeRegistry& types);
