/*
 * Plays clips through SDL_mixer. Play fetches the clip's chunk from a cache, takes an idle channel
 * and records the pair in two maps, voice to channel and channel to voice. The other calls find
 * their channel through ChannelOf and do nothing to the mixer when the voice has none. A sound
 * that runs out is not noted here, so its entries stay until the voice is stopped or the channel
 * is used again.
 */
#include "engine/platform/mixer_output.h"

#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"
#include "engine/platform/platform.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr int kFrequency = 44100;
constexpr int kChunkSize = 1024;
// Only the starting number: FreeChannel doubles it when all are busy.
constexpr int kFirstChannels = 16;

int MixerVolume(float volume) {
    // MIX_MAX_VOLUME is 128, so 0.5 gives 64. Clamping first turns 1.5 into 128 and -1 into 0.
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

} // namespace

std::unique_ptr<MixerOutput> MixerOutput::Open(std::filesystem::path assets, Log& log) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log.Warning(std::string("no sound: ") + SDL_GetError());
        return nullptr;
    }
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, kChunkSize) != 0) {
        log.Warning(std::string("no sound: ") + Mix_GetError());
        // No MixerOutput exists yet whose destructor would close the subsystem, so the failed path
        // does it.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    Mix_AllocateChannels(kFirstChannels);
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<MixerOutput>(new MixerOutput(std::move(assets), log));
}

std::unique_ptr<AudioOutput> OpenSoundDevice(std::filesystem::path assets, Log& log) {
    return MixerOutput::Open(std::move(assets), log);
}

MixerOutput::MixerOutput(std::filesystem::path assets, Log& log)
    : assets_(std::move(assets)), log_(log) {}

MixerOutput::~MixerOutput() {
    // Halts every channel, so that no chunk is still playing when it is freed below.
    Mix_HaltChannel(-1);
    for (const auto& [file, chunk] : chunks_) {
        if (chunk != nullptr) {
            Mix_FreeChunk(chunk);
        }
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerOutput::Chunk(const AudioClip& clip) {
    const auto found = chunks_.find(clip.file);
    if (found != chunks_.end()) {
        return found->second;
    }
    Mix_Chunk* chunk = Mix_LoadWAV((assets_ / clip.file).c_str());
    if (chunk == nullptr) {
        log_.Warning("audio clip '" + clip.name + "': cannot read " + clip.file + " (" +
                     Mix_GetError() + ")");
    }
    // A failed load is stored as null too, so the file is neither read nor warned about a second
    // time.
    chunks_[clip.file] = chunk;
    return chunk;
}

int MixerOutput::ChannelOf(int voice) const {
    const auto found = channels_.find(voice);
    if (found == channels_.end()) {
        return -1;
    }
    const auto owner = owners_.find(found->second);
    // Both maps must name each other; a voice whose channel has passed to another gets -1 and
    // cannot stop or pause the other's sound.
    return owner != owners_.end() && owner->second == voice ? found->second : -1;
}

int MixerOutput::FreeChannel() {
    const int count = Mix_AllocateChannels(-1);
    for (int channel = 0; channel < count; ++channel) {
        // A paused channel is not free, as Resume has to find its sound still there.
        if (Mix_Playing(channel) == 0 && Mix_Paused(channel) == 0) {
            return channel;
        }
    }
    // With channels 0 to 15 all busy the pool grows to 32, and 16, the first new channel, is
    // returned.
    Mix_AllocateChannels(count * 2);
    return count;
}

void MixerOutput::Play(int voice, const AudioClip& clip, float volume, float, bool loop,
                       float startSeconds, Vector3) {
    // The voice's earlier sound ends even when the new clip turns out to be silent or unreadable.
    Stop(voice);
    if (clip.file.empty()) {
        return;
    }
    Mix_Chunk* chunk = Chunk(clip);
    // A chunk cannot start part-way; a late start of a one-time clip that is over is silence.
    if (chunk == nullptr || (!loop && clip.length > 0.0f && startSeconds >= clip.length)) {
        return;
    }
    const int channel = FreeChannel();
    // A loop count of -1 repeats without end, and 0 plays the chunk once.
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        log_.Warning("audio clip '" + clip.name + "' does not play: " + Mix_GetError());
        return;
    }
    // A channel keeps the volume of its last sound, so each new one sets its own.
    Mix_Volume(channel, MixerVolume(volume));
    // A voice whose sound ran out may still be listed for this channel; dropping it keeps one
    // voice per channel.
    std::erase_if(channels_, [channel](const auto& entry) { return entry.second == channel; });
    channels_[voice] = channel;
    owners_[channel] = voice;
}

void MixerOutput::Stop(int voice) {
    const int channel = ChannelOf(voice);
    if (channel >= 0) {
        Mix_HaltChannel(channel);
        owners_.erase(channel);
    }
    channels_.erase(voice);
}

void MixerOutput::Pause(int voice) {
    const int channel = ChannelOf(voice);
    if (channel >= 0) {
        Mix_Pause(channel);
    }
}

void MixerOutput::Resume(int voice) {
    const int channel = ChannelOf(voice);
    if (channel >= 0) {
        Mix_Resume(channel);
    }
}

void MixerOutput::SetVolume(int voice, float volume) {
    const int channel = ChannelOf(voice);
    if (channel >= 0) {
        Mix_Volume(channel, MixerVolume(volume));
    }
}

} // namespace engine
