#pragma once

namespace engine {
class TypeRegistry;
}

// The trigger-box gallery's helpers: the door, the boards and the cube launcher.
void RegisterGalleryTypes(engine::TypeRegistry& types);
