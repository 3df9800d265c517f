/*
 * Plays one main clip and any number of overlapping one-shots, each on a voice number of its own.
 * The source counts the playing time itself, so its state runs the same with or without an audio
 * output; the output is only told what to do. Advance starts and silences the source when it is
 * switched on or off, moves the times and ends what has run out. Whatever may need a step calls
 * Wake first.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio_system.h"
#include "engine/audio/detail/audio_hooks.h"
#include "engine/core/world.h"

#include <algorithm>
#include <cmath>

namespace engine {

void AudioSource::Describe(TypeBuilder<AudioSource>& t) {
    t.Extends<SwitchableComponent>();
    t.Field("clip", &AudioSource::clip);
    t.Field("volume", &AudioSource::volume);
    t.Field("pitch", &AudioSource::pitch);
    t.Field("loop", &AudioSource::loop);
    t.Field("playOnActivate", &AudioSource::playOnActivate);
    t.State(&AudioSource::DescribeState);
}

void AudioSource::OnLive() {
    detail::AudioHooks::Add(AudioSystem::Of(world()), *this);
}

void AudioSource::OnRetire() {
    // Once the source has left the system no step will end its voices, so they are ended here.
    Silence();
    if (AudioSystem* found = system()) {
        detail::AudioHooks::Remove(*found, *this);
    }
}

void AudioSource::OnObjectChanged() {
    Wake();
}

void AudioSource::OnSwitched() {
    Wake();
}

// The running state is seen at the next step, as when it was never set aside.
void AudioSource::Wake() {
    if (AudioSystem* found = system()) {
        detail::AudioHooks::Wake(*found, *this);
    }
}

AudioSystem* AudioSource::system() const {
    return world().GetSystem<AudioSystem>();
}

void AudioSource::StartVoice(float startSeconds) {
    AudioSystem& audio = AudioSystem::Of(world());
    voice_ = detail::AudioHooks::NewVoice(audio);
    // The output gets the volume with the start, so Advance need not send it again until it
    // changes.
    sentVolume_ = volume;
    if (AudioOutput* output = audio.output()) {
        output->Play(voice_, *clip, volume, pitch, loop, startSeconds, transform().position());
    }
}

void AudioSource::Play() {
    if (!enabledInTree()) {
        world().log.Warning("Cannot play a disabled audio source on '" + object().Path() + "'.");
        return;
    }
    if (clip == nullptr) {
        return;
    }
    // The old voice has to end before StartVoice overwrites its number, after which it could no
    // longer be reached. Refused calls return earlier and leave the current sound alone.
    Stop();
    playing_ = true;
    Wake();
    StartVoice(0.0f);
}

void AudioSource::Stop() {
    // A paused clip still counts as playing here, so its voice is stopped as well. One-shots are
    // not touched.
    if (playing_) {
        if (AudioSystem* found = system(); found != nullptr && found->output() != nullptr) {
            found->output()->Stop(voice_);
        }
    }
    playing_ = false;
    paused_ = false;
    time_ = 0.0f;
}

void AudioSource::Pause() {
    if (playing_ && !paused_) {
        // The playing flag stays set, so a pause exists only within a playing clip and Resume
        // needs to check nothing else.
        paused_ = true;
        if (AudioOutput* output = AudioSystem::Of(world()).output()) {
            output->Pause(voice_);
        }
    }
}

void AudioSource::Resume() {
    if (paused_) {
        paused_ = false;
        if (AudioOutput* output = AudioSystem::Of(world()).output()) {
            output->Resume(voice_);
        }
    }
}

void AudioSource::SetTime(float seconds) {
    const float length = clip != nullptr ? clip->length : 0.0f;
    // Without a clip the range is empty and the time becomes 0; with a 2 s clip, 5 becomes 2.
    time_ = std::clamp(seconds, 0.0f, length);
    if (playing_ && !paused_) {
        if (AudioOutput* output = AudioSystem::Of(world()).output()) {
            // The output has no call to move a voice within its clip, so the sound is ended and
            // begun again at the new time on a new voice.
            output->Stop(voice_);
        }
        StartVoice(time_);
    }
}

void AudioSource::PlayOnce(Ref<AudioClip> oneShot, float volumeScale) {
    if (!enabledInTree()) {
        world().log.Warning("Cannot play a disabled audio source on '" + object().Path() + "'.");
        return;
    }
    if (oneShot == nullptr) {
        return;
    }
    AudioSystem& audio = AudioSystem::Of(world());
    const int voice = detail::AudioHooks::NewVoice(audio);
    if (AudioOutput* output = audio.output()) {
        // A one-shot's volume is fixed at its start: a source at 0.5 with a scale of 0.5 plays at
        // 0.25, and later volume changes reach only the main clip.
        output->Play(voice, *oneShot, volume * volumeScale, pitch, false, 0.0f,
                     transform().position());
    }
    oneShots_.push_back({oneShot, 0.0f, voice});
    Wake();
}

bool AudioSource::playing() const {
    return (playing_ && !paused_) || !oneShots_.empty();
}

void AudioSource::Silence() {
    Stop();
    AudioSystem* found = system();
    AudioOutput* output = found != nullptr ? found->output() : nullptr;
    for (const OneShot& shot : oneShots_) {
        if (output != nullptr) {
            output->Stop(shot.voice);
        }
    }
    oneShots_.clear();
}

void AudioSource::Advance(float deltaSeconds, AudioOutput* output) {
    const bool running = enabledInTree();
    // Comparing with the last step makes this happen once per activation. The clip started here
    // already moves on by this step's time below.
    if (running && !wasRunning_ && playOnActivate) {
        Play();
    } else if (!running && wasRunning_) {
        Silence();
    }
    wasRunning_ = running;
    if (!running) {
        return;
    }

    // A pause holds the clip; one-shots play on.
    if (playing_ && !paused_) {
        const AudioClip* played = clip.Get();
        // Pitch is also speed: at pitch 2 a step of 0.1 s moves 0.2 s through the clip.
        time_ += deltaSeconds * pitch;
        if (played == nullptr || (!loop && time_ >= played->length)) {
            Stop();
        } else if (loop && played->length > 0.0f) {
            // A 2 s clip at 2.1 s goes on from 0.1 s. A looping clip of length 0 is left out, as
            // the remainder would not be a number.
            time_ = std::fmod(time_, played->length);
        }
        // Stop may have run just above, so the playing flag is checked again before its voice is
        // addressed.
        if (playing_ && output != nullptr && volume != sentVolume_) {
            output->SetVolume(voice_, volume);
        }
        sentVolume_ = volume;
    }

    // One pass both ages the one-shots and drops those that have ended or lost their clip.
    std::erase_if(oneShots_, [&](OneShot& shot) {
        shot.time += deltaSeconds * pitch;
        const bool ended = shot.clip == nullptr || shot.time >= shot.clip->length;
        if (ended && output != nullptr) {
            output->Stop(shot.voice);
        }
        return ended;
    });
}

} // namespace engine
