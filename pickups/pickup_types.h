#pragma once

namespace engine {
class TypeRegistry;
}

// Makes every pickup component type known by name to scene files and the state dump.
void RegisterPickupTypes(engine::TypeRegistry& types);
