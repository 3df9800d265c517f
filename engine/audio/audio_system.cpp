/*
 * Registers the reader for audio clip assets and steps the awake sources on real time, setting
 * aside those that report themselves silent. A sound played at a point gets an object of its own,
 * remembered in a list that the same per-frame step clears.
 */
#include "engine/audio/audio_system.h"

#include "engine/audio/audio_source.h"
#include "engine/core/described_asset.h"
#include "engine/core/world.h"

namespace engine {

AudioSystem::AudioSystem(World& world) : world_(world) {
    world.assets.RegisterKind("AudioClip", [](const nlohmann::json& data, FieldReader& references) {
        std::unique_ptr<Asset> clip = ReadDescribedAsset<AudioClip>(data, references);
        // A length of 0 passes; -0.5 is refused.
        if (static_cast<const AudioClip&>(*clip).length < 0.0f) {
            throw FieldError(PointerTo("length") + ": expected 0 or more seconds");
        }
        return clip;
    });
}

AudioSystem& AudioSystem::Of(World& world) {
    if (AudioSystem* system = world.GetSystem<AudioSystem>()) {
        return *system;
    }
    return world.AddSystem(std::make_unique<AudioSystem>(world));
}

AudioSource* AudioSystem::PlayAtPoint(Ref<AudioClip> clip, Vector3 position, float volume) {
    if (clip == nullptr) {
        return nullptr;
    }
    SceneObject& holder = world_.CreateObject("One-shot sound");
    holder.transform().SetPosition(position);
    auto& source = holder.Add<AudioSource>();
    source.playOnActivate = false;
    source.clip = clip;
    source.volume = volume;
    source.Play();
    atPoints_.emplace_back(source);
    return &source;
}

void AudioSystem::Animate(float) {
    const float realSeconds = world_.clock.realFrameTime();
    sources_.StepAwake([&](AudioSource& source) {
        source.Advance(realSeconds, output_.get());
        return source.silent();
    });
    // Runs after the step, so a clip that ended in this frame loses its object in this frame's
    // pass.
    std::erase_if(atPoints_, [&](const Ref<AudioSource>& source) {
        // The reference reads empty once the source is gone by other means; then only the entry is
        // dropped.
        if (source == nullptr) {
            return true;
        }
        if (source->playing()) {
            return false;
        }
        world_.Destroy(&source->object());
        return true;
    });
}

void RegisterAudioTypes(TypeRegistry& types) {
    types.Register<AudioSource>();
}

} // namespace engine
