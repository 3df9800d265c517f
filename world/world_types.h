#pragma once

namespace engine {
class TypeRegistry;
}

// Makes every world prop component type known by name to scene files and the state dump.
void RegisterWorldTypes(engine::TypeRegistry& types);
