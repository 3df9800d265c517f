/*
 * Gathers the registration of the world component types into one function, which passes them one
 * by one to the registry it is given.
 */
#include "world/world_types.h"

#include "engine/core/type_registry.h"
#include "world/auto_destroy_particle_system.h"
#include "world/decal_shift.h"
#include "world/examplescene.h"
#include "world/fps_controller_shoot.h"
#include "world/item_rotation.h"
#include "world/meteorite.h"
#include "world/meteorite_shower.h"
#include "world/moveable_object.h"
#include "world/moving_platform.h"
#include "world/moving_platform_controller_standalone.h"
#include "world/remove_after.h"
#include "world/rotate_object.h"
#include "world/scroll_texture.h"
#include "world/teleport.h"
#include "world/teleport2.h"
#include "world/wall_selector.h"

// To add a component here, include its header above and give it its own Register line. A type left
// out still compiles, but this function will not make it known. Teleport and Teleport2 are
// separate classes, so each needs its own entry.
void RegisterWorldTypes(engine::TypeRegistry& types) {
    types.Register<MovingPlatform>();
    types.Register<ItemRotation>();
    types.Register<ScrollTexture>();
    types.Register<AutoDestroyParticleSystem>();
    types.Register<MovingPlatformController_Standalone>();
    types.Register<Teleport>();
    types.Register<Teleport2>();
    types.Register<Meteorite>();
    types.Register<MeteoriteShower>();
    types.Register<RotateObject>();
    types.Register<MoveableObject>();
    types.Register<examplescene>();
    types.Register<WallSelector>();
    types.Register<FPSControllerShoot>();
    types.Register<decal_shift>();
    types.Register<RemoveAfter>();
}
