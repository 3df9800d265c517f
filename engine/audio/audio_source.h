#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

#include <vector>

namespace engine {

class AudioOutput;
class AudioSystem;

// Plays a clip at its object, and any number of one-shots over it. Without a window the same
// state advances silently: a clip that is not looping stops at its end.
class AudioSource : public SwitchableComponent {
public:
    static void Describe(TypeBuilder<AudioSource>& t);
    static nlohmann::json DescribeState(const AudioSource& source, FieldWriter& writer);

    Ref<AudioClip> clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool playOnActivate = true; // play `clip` whenever the source becomes active and enabled

    // From the start of the clip, cutting off what this source was playing (one-shots stay).
    void Play();
    void Stop();
    // Holds the clip where it is; one-shots play on.
    void Pause();
    void Resume();
    // Plays a clip once over whatever the source plays, at volume × volumeScale.
    void PlayOnce(Ref<AudioClip> oneShot, float volumeScale = 1.0f);

    // The clip or a one-shot is sounding.
    bool playing() const;
    bool isPaused() const { return paused_; }
    // Seconds into the clip; setting it moves a playing source and leaves a stopped one stopped.
    float time() const { return time_; }
    void SetTime(float seconds);

private:
    friend class AudioSystem;
    void OnLive() override;
    void OnRetire() override;
    void OnObjectChanged() override;
    void OnSwitched() override;

    struct OneShot {
        Ref<AudioClip> clip;
        float time = 0.0f;
        int voice = 0;
    };

    // The system passes its output, so a step of every source looks up nothing.
    void Advance(float deltaSeconds, AudioOutput* output);
    // Neither the clip nor a one-shot is under way: steps change nothing until it plays again
    // or its switches change.
    bool silent() const { return !playing_ && oneShots_.empty(); }
    void Wake();
    void Silence();
    AudioSystem* system() const;

    void StartVoice(float startSeconds);

    bool playing_ = false;
    bool paused_ = false;
    float time_ = 0.0f;
    int voice_ = 0;
    float sentVolume_ = 1.0f; // the volume the output last heard
    std::vector<OneShot> oneShots_;
    bool wasRunning_ = false; // active and enabled at the latest step
};

} // namespace engine
