#include "triggerbox/gallery/gallery_types.h"

#include "engine/core/type_registry.h"
#include "triggerbox/gallery/pref_counter_text.h"
#include "triggerbox/gallery/sliding_door.h"
#include "triggerbox/gallery/walker.h"

void RegisterGalleryTypes(engine::TypeRegistry& types) {
    types.Register<Quillon::Demo::Walker>();
    types.Register<Quillon::Demo::FollowCamera>();
    types.Register<Quillon::Demo::PlayerSlot>();
    types.Register<Quillon::Demo::SlidingDoor>();
    types.Register<Quillon::Demo::MessageBoard>();
    types.Register<Quillon::Demo::PrefCounterText>();
}
