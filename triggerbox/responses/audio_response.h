/*
 * Declares a response that acts on sound, together with the name tables for its two enums. The
 * public fields hold the settings, ExecuteAction overrides the base's entry point, and Validation
 * is const, so it can report on the settings but not change them.
 */
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "triggerbox/component/quillon_component.h"

namespace Quillon::Component {

// Plays, stops, rewinds or re-levels an audio source, or plays a one-shot sound at a point.
class AudioResponse : public ResponseComponent {
public:
    enum class ResponseType : std::int32_t { AudioSource = 0, SoundEffect = 1 };
    enum class AudioSourceAction : std::int32_t {
        Play = 0,
        Stop = 1,
        Restart = 2,
        ChangeVolume = 3
    };

    static void Describe(engine::TypeBuilder<AudioResponse>& t);

    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<engine::AudioClip> playMusic; // given to the source before playing, when set
    bool loopMusic = false;
    float musicVolume = 1.0f; // for Play, ChangeVolume and the one-shot
    engine::Ref<engine::AudioClip> playSoundEffect;
    engine::Ref<engine::Transform> soundEffectPosition;
    // A fresh response is set to play its audio source, at volume 1.0 and without looping, until
    // these defaults are changed.
    ResponseType responseType = ResponseType::AudioSource;
    AudioSourceAction audioSourceAction = AudioSourceAction::Play;

    bool ExecuteAction() override;
    void Validation(engine::ValidationReport& report) const override;

private:
    // Takes a reference, so audioSource must be checked for null before this is called.
    void ActOnSource(engine::AudioSource& source);
    void ChangeVolumeOverTime();
};

} // namespace Quillon::Component

// The table is written by hand: a new ResponseType value needs its own entry here.
template <> struct engine::EnumNames<Quillon::Component::AudioResponse::ResponseType> {
    using E = Quillon::Component::AudioResponse::ResponseType;
    static constexpr std::array entries{EnumEntry<E>{E::AudioSource, "AudioSource"},
                                        EnumEntry<E>{E::SoundEffect, "SoundEffect"}};
};

template <> struct engine::EnumNames<Quillon::Component::AudioResponse::AudioSourceAction> {
    using E = Quillon::Component::AudioResponse::AudioSourceAction;
    static constexpr std::array entries{
        EnumEntry<E>{E::Play, "Play"}, EnumEntry<E>{E::Stop, "Stop"},
        EnumEntry<E>{E::Restart, "Restart"}, EnumEntry<E>{E::ChangeVolume, "ChangeVolume"}};
};
