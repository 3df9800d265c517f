#pragma once

#include "common/math.h"

namespace engine {

class AudioClip;

// Where sounds become audible; the window installs one, headless runs have none. A voice is
// one playing sound: a source's clip or one of its one-shots.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;

    virtual void Play(int voice, const AudioClip& clip, float volume, float pitch, bool loop,
                      float startSeconds, Vector3 position) = 0;
    virtual void Stop(int voice) = 0;
    virtual void Pause(int voice) = 0;
    virtual void Resume(int voice) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
};

} // namespace engine
