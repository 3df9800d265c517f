#pragma once

#include "engine/audio/audio_output.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>

struct Mix_Chunk;

namespace engine {

class Log;

// Sound through SDL2_mixer: each voice plays on a mixer channel of its own, so one-shots
// overlap. Clip files (WAV, OGG, …) are relative to the asset folder and loaded once; a file
// that cannot be read is one warning and stays silent. Pitch and position are not applied.
class MixerOutput final : public AudioOutput {
public:
    // Opens the audio device; nullptr (and a warning) when there is none.
    static std::unique_ptr<MixerOutput> Open(std::filesystem::path assets, Log& log);
    ~MixerOutput() override;

    void Play(int voice, const AudioClip& clip, float volume, float pitch, bool loop,
              float startSeconds, Vector3 position) override;
    void Stop(int voice) override;
    void Pause(int voice) override;
    void Resume(int voice) override;
    void SetVolume(int voice, float volume) override;

private:
    MixerOutput(std::filesystem::path assets, Log& log);
    Mix_Chunk* Chunk(const AudioClip& clip);
    // The voice's channel while it still owns it, else -1.
    int ChannelOf(int voice) const;
    int FreeChannel();

    std::filesystem::path assets_;
    Log& log_;
    std::map<std::string, Mix_Chunk*> chunks_; // null: unreadable
    std::map<int, int> channels_;              // voice → channel
    std::map<int, int> owners_;                // channel → voice
};

} // namespace engine
