#pragma once

namespace engine {
class TypeRegistry;
}

// The trigger-box gallery's helpers: the walking player, its camera, the door and boards.
void RegisterGalleryTypes(engine::TypeRegistry& types);
