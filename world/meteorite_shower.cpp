/*
 * Counts down in frame time and places one copy of the template each time the countdown runs out.
 * The countdown starts at zero, so the first drop comes on the first frame.
 */
#include "world/meteorite_shower.h"

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

void MeteoriteShower::Describe(engine::TypeBuilder<MeteoriteShower>& t) {
    t.Extends<engine::Behaviour>();
    t.Field("meteorite", &MeteoriteShower::meteorite);
    t.Field("interval", &MeteoriteShower::interval);
    t.Field("halfWidth", &MeteoriteShower::halfWidth);
    t.Field("tilt", &MeteoriteShower::tilt);
    t.Private("untilNext", &MeteoriteShower::untilNext_);
}

void MeteoriteShower::OnFrame() {
    untilNext_ -= world().clock.frameTime();
    if (untilNext_ > 0.0f) {
        return;
    }
    // Added rather than assigned, so lateness carries over: at -0.1 the next wait is 0.7 instead
    // of 0.8.
    untilNext_ += interval;
    engine::Random& random = world().random;
    const engine::Vector3 at = transform().PointToWorld(
        {random.Range(-halfWidth, halfWidth), 0.0f, random.Range(-halfWidth, halfWidth)});
    // With a tilt of 20 the pitch lies between 70 and 110 degrees.
    const engine::Quaternion down = engine::Quaternion::Euler(90.0f + random.Range(-tilt, tilt),
                                                              random.Range(0.0f, 360.0f), 0.0f);
    world().Instantiate(*meteorite, at, down);
}
