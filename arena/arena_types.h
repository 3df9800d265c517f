#pragma once

namespace engine {
class TypeRegistry;
}

// Makes every arena component type known by name to scene files and the state dump.
void RegisterArenaTypes(engine::TypeRegistry& types);
