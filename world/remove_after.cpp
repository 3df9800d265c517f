/*
 * Schedules the destruction once, on creation, with seconds as the delay; nothing is polled.
 */
#include "world/remove_after.h"

#include "engine/core/world.h"

void RemoveAfter::Describe(engine::TypeBuilder<RemoveAfter>& t) {
    t.Extends<engine::Behaviour>();
    t.Field("seconds", &RemoveAfter::seconds);
}

void RemoveAfter::OnCreate() {
    world().Destroy(&object(), seconds);
}
