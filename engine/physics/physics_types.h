#pragma once

#include "engine/core/type_registry.h"

namespace engine {

// Makes the physics component types known by name to scene files.
void RegisterPhysicsTypes(TypeRegistry& types);

} // namespace engine
