// engine-only: how audio sources join and leave the audio system, are woken when set aside,
// and get the voices they play on.
#pragma once

#include "engine/audio/audio_system.h"

namespace engine::detail {

class AudioHooks {
public:
    static void Add(AudioSystem& audio, AudioSource& source) { audio.Add(source); }
    static void Remove(AudioSystem& audio, AudioSource& source) { audio.Remove(source); }
    static void Wake(AudioSystem& audio, AudioSource& source) { audio.Wake(source); }
    static int NewVoice(AudioSystem& audio) { return audio.NewVoice(); }
};

} // namespace engine::detail
