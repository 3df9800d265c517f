#pragma once

namespace engine {
class TypeRegistry;
}

// Makes every menu component type known by name to scene files and the state dump.
void RegisterMenuTypes(engine::TypeRegistry& types);
