#include "world/teleport2.h"

#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"

namespace {

constexpr const char* kPlayerTag = "Player";

} // namespace

void Teleport2::Describe(engine::TypeBuilder<Teleport2>& t) {
    t.Extends<engine::Behaviour>();
    t.Field("tl", &Teleport2::tl);
    t.Field("clip", &Teleport2::clip);
}

void Teleport2::OnOverlapEnter(engine::Collider& other) {
    if (!other.object().HasTag(kPlayerTag)) {
        return;
    }
    other.object().transform().SetPosition(tl->transform().position());
    engine::Ref<engine::AudioSource>(object().Get<engine::AudioSource>())->PlayOnce(clip);
}
