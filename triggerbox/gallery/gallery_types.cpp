/*
 * Puts the door, the two text displays and the two cube behaviours into the registry the caller
 * passes in, one Register call per class.
 */
#include "triggerbox/gallery/gallery_types.h"

#include "engine/core/type_registry.h"
#include "triggerbox/gallery/cube_shoot.h"
#include "triggerbox/gallery/pref_counter_text.h"
#include "triggerbox/gallery/sliding_door.h"

void RegisterGalleryTypes(engine::TypeRegistry& types) {
    types.Register<Quillon::Demo::SlidingDoor>();
    types.Register<Quillon::Demo::MessageBoard>();
    types.Register<Quillon::Demo::PrefCounterText>();
    types.Register<Quillon::Demo::CubeShoot>();
    types.Register<Quillon::Demo::CubeShootController>();
}
