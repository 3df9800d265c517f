/*
 * Sends a player-tagged object that enters the pad to tl's position and plays the clip from the
 * pad.
 */
#include "world/teleport2.h"

#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "world/teleport.h"

void Teleport2::Describe(engine::TypeBuilder<Teleport2>& t) {
    t.Extends<engine::Behaviour>();
    t.Field("tl", &Teleport2::tl);
    t.Field("clip", &Teleport2::clip);
}

void Teleport2::OnOverlapEnter(engine::Collider& other) {
    // The tag constant is Teleport's, so changing it there affects this pad too.
    if (!other.object().HasTag(Teleport::kPlayerTag)) {
        return;
    }
    other.object().transform().SetPosition(tl->transform().position());
    engine::Ref<engine::AudioSource>(object().Get<engine::AudioSource>())->PlayOnce(clip);
}
