/*
 * Plays a one-off sound at a point or acts on an audio source, depending on responseType. For a
 * source, audioSourceAction chooses between playing, stopping, rewinding and changing the volume,
 * and a volume change with a duration becomes a timed fade. musicVolume serves all of these: the
 * one-off sound, the played source and the fade's end value.
 */
#include "triggerbox/responses/audio_response.h"

#include "engine/audio/audio_system.h"
#include "engine/core/world.h"

#include <optional>

namespace Quillon::Component {

void AudioResponse::Describe(engine::TypeBuilder<AudioResponse>& t) {
    t.Extends<ResponseComponent>();
    t.Field("audioSource", &AudioResponse::audioSource);
    t.Field("playMusic", &AudioResponse::playMusic);
    t.Field("loopMusic", &AudioResponse::loopMusic);
    t.Field("musicVolume", &AudioResponse::musicVolume);
    t.Field("playSoundEffect", &AudioResponse::playSoundEffect);
    t.Field("soundEffectPosition", &AudioResponse::soundEffectPosition);
    t.Field("responseType", &AudioResponse::responseType);
    t.Field("audioSourceAction", &AudioResponse::audioSourceAction);
}

bool AudioResponse::ExecuteAction() {
    if (responseType != ResponseType::AudioSource) {
        if (playSoundEffect && soundEffectPosition) {
            engine::AudioSystem::Of(world()).PlayAtPoint(
                playSoundEffect, soundEffectPosition->position(), musicVolume);
        }
        // Every path returns false; the trigger box ignores what a response returns, so this does
        // not stop the others.
        return false;
    }
    if (audioSource) {
        ActOnSource(*audioSource);
    }
    return false;
}

void AudioResponse::ActOnSource(engine::AudioSource& source) {
    switch (audioSourceAction) {
    case AudioSourceAction::Play:
        // Loop, volume and clip are set before Play so that playback starts with them. Without a
        // playMusic clip the source keeps the one it has.
        source.loop = loopMusic;
        source.volume = musicVolume;
        if (playMusic) {
            source.clip = playMusic;
        }
        source.Play();
        break;
    case AudioSourceAction::Stop:
        source.Stop();
        break;
    case AudioSourceAction::Restart:
        source.SetTime(0.0f);
        break;
    case AudioSourceAction::ChangeVolume:
        // A duration of 0 means an immediate change, so no timed change is started for it.
        if (duration != 0.0f) {
            ChangeVolumeOverTime();
        } else {
            source.volume = musicVolume;
        }
        break;
    }
}

void AudioResponse::ChangeVolumeOverTime() {
    StartTimedChange(duration, [this, startVolume = std::optional<float>()](float p) mutable {
        // Fetched anew on each step, as the source may be destroyed during the fade; the remaining
        // steps then do nothing.
        engine::AudioSource* source = audioSource.Get();
        if (source == nullptr) {
            return;
        }
        if (!startVolume) {
            // Read once, on the first step that finds the source, and kept in the mutable lambda.
            // Reading it on each step would blend from an already changed volume and bend the
            // fade.
            startVolume = source->volume;
        }
        // From 0.2 to a musicVolume of 1.0, p = 0.5 gives 0.2 + 0.8 × 0.5 = 0.6.
        source->volume = *startVolume + (musicVolume - *startVolume) * p;
    });
}

void AudioResponse::Validation(engine::ValidationReport& report) const {
    if (responseType != ResponseType::AudioSource) {
        if (!soundEffectPosition) {
            report.Warn("You have chosen to play a sound effect but haven't set a position for it "
                        "to play at!");
        }
        return;
    }
    // Checked apart from the source, so a Play action lacking both clip and source gives two
    // warnings.
    if (audioSourceAction == AudioSourceAction::Play && !playMusic) {
        report.Warn("You have chosen to play an audio source but haven't specified an Audio Clip.");
    }
    if (audioSource) {
        return;
    }
    switch (audioSourceAction) {
    case AudioSourceAction::Play:
        report.Warn("You have chosen to play an audio source but haven't specified an Audio "
                    "Source.");
        break;
    case AudioSourceAction::Stop:
        report.Warn("You have chosen to stop an audio source but haven't specified an Audio "
                    "Source.");
        break;
    case AudioSourceAction::Restart:
        report.Warn("You have chosen to restart an audio source but haven't specified an Audio "
                    "Source.");
        break;
    case AudioSourceAction::ChangeVolume:
        report.Warn("You have chosen to change the volume on an audio source but haven't "
                    "specified an Audio Source.");
        break;
    }
}

} // namespace Quillon::Component
