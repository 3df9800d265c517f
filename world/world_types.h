#pragma once

namespace engine {
class TypeRegistry;
}

// Makes the world props, hazards and level-building aids known by name to scene files and the
// state dump.
void RegisterWorldTypes(engine::TypeRegistry& types);
