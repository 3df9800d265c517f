#include "world/world_types.h"

#include "engine/core/type_registry.h"
#include "world/auto_destroy_particle_system.h"
#include "world/item_rotation.h"
#include "world/moving_platform.h"
#include "world/moving_platform_controller_standalone.h"
#include "world/scroll_texture.h"
#include "world/teleport.h"
#include "world/teleport2.h"

void RegisterWorldTypes(engine::TypeRegistry& types) {
    types.Register<MovingPlatform>();
    types.Register<ItemRotation>();
    types.Register<ScrollTexture>();
    types.Register<AutoDestroyParticleSystem>();
    types.Register<MovingPlatformController_Standalone>();
    types.Register<Teleport>();
    types.Register<Teleport2>();
}
