#pragma once

namespace engine {
class TypeRegistry;
}

// Makes every bear showcase component type known by name to scene files and the state dump.
void RegisterBearTypes(engine::TypeRegistry& types);
