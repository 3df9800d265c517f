#pragma once

namespace engine {
class TypeRegistry;
}

// Makes every component type of the platformer kit known by name to scene files and the
// state dump.
void RegisterPlatformerTypes(engine::TypeRegistry& types);
