#pragma once

#include "common/math.h"
#include "engine/audio/audio_output.h"
#include "engine/core/ref.h"
#include "engine/core/sleep_list.h"
#include "engine/core/type_registry.h"
#include "engine/core/world_system.h"

#include <memory>
#include <vector>

namespace engine {

class AudioClip;
class AudioSource;
class World;
namespace detail {
class AudioHooks;
}

// Steps every audio source once a frame and passes what they do to the output, if there is
// one. Sound runs on real time, so a game slowed by the time scale still hears its menus.
// Reads the asset kind "AudioClip".
class AudioSystem : public WorldSystem {
public:
    explicit AudioSystem(World& world);

    // The world's audio system, added on first use.
    static AudioSystem& Of(World& world);

    void SetOutput(std::unique_ptr<AudioOutput> output) { output_ = std::move(output); }
    AudioOutput* output() const { return output_.get(); }

    // Plays the clip once at a world position through a short-lived object of its own, which
    // goes at the end of the frame in which the clip ends. Null for no clip.
    AudioSource* PlayAtPoint(Ref<AudioClip> clip, Vector3 position, float volume = 1.0f);

    void Animate(float deltaSeconds) override;

private:
    friend class detail::AudioHooks;
    void Add(AudioSource& source) { sources_.Add(source); }
    void Remove(AudioSource& source) { sources_.Remove(source); }
    void Wake(AudioSource& source) { sources_.Wake(source); }
    int NewVoice() { return ++lastVoice_; }

    World& world_;
    std::unique_ptr<AudioOutput> output_;
    // Silent sources sit aside until they play, are switched, activated or deactivated.
    SleepList<AudioSource> sources_;
    std::vector<Ref<AudioSource>> atPoints_;
    int lastVoice_ = 0;
};

void RegisterAudioTypes(TypeRegistry& types);

} // namespace engine
