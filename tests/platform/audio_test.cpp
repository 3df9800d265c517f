/*
 * Plays a generated silent WAV file through MixerOutput and asks SDL_mixer itself what its
 * channels are doing. The fixture writes the file to a temporary folder, opens the output on that
 * folder and describes the clip. The tests address sounds by voice number, while the checks look
 * at channels across the whole mixer. Where no audio device can be opened, the tests are skipped.
 */
#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"
#include "engine/platform/mixer_output.h"

#include "window_fixture.h"

#include <SDL_mixer.h>

#include <cstdint>

namespace {

// A mono 16-bit WAV file of silence.
std::string SilentWave(int samples) {
    // Writes the lowest byte first, as WAV requires: 22050 is 0x5622 and becomes 22 56 00 00.
    const auto le = [](std::uint32_t value, int bytes) {
        std::string out;
        for (int i = 0; i < bytes; ++i) {
            out.push_back(static_cast<char>((value >> (8 * i)) & 0xFFu));
        }
        return out;
    };
    // Each sample takes two bytes. The header is 44 bytes long and the RIFF size leaves out the
    // first 8, hence 36 + data. The byte rate follows in the same way: 22050 samples of 2 bytes
    // are 44100 bytes a second.
    const std::uint32_t data = static_cast<std::uint32_t>(samples) * 2;
    return "RIFF" + le(36 + data, 4) + "WAVEfmt " + le(16, 4) + le(1, 2) + le(1, 2) + le(22050, 4) +
           le(44100, 4) + le(2, 2) + le(16, 2) + "data" + le(data, 4) + std::string(data, '\0');
}

// Long enough that no voice ends by itself while a test runs on a loaded machine.
constexpr int kShotSeconds = 30;

class Mixer : public ::testing::Test {
protected:
    void SetUp() override {
        files.Write("sounds/shot.wav", SilentWave(22050 * kShotSeconds));
        output = engine::MixerOutput::Open(files.root(), log);
        if (output == nullptr) {
            GTEST_SKIP() << "no audio device: " << log.lines().back().text;
        }
        shot.name = "sounds/Shot";
        shot.file = "sounds/shot.wav";
        shot.length = static_cast<float>(kShotSeconds);
    }

    // Members are destroyed in reverse order, so the output closes before the log and the folder
    // it was opened with go away.
    platform_test::TempFolder files;
    engine::Log log;
    std::unique_ptr<engine::MixerOutput> output;
    engine::AudioClip shot;
};

TEST_F(Mixer, VoicesOverlapAndStopOneByOne) {
    output->Play(1, shot, 1.0f, 1.0f, true, 0.0f, {});
    output->Play(2, shot, 0.5f, 1.0f, false, 0.0f, {});
    output->Play(3, shot, 0.5f, 1.0f, false, 0.0f, {});
    EXPECT_EQ(Mix_Playing(-1), 3);
    output->Stop(2);
    EXPECT_EQ(Mix_Playing(-1), 2);
    // Playing a voice again replaces its sound instead of adding one.
    output->Play(1, shot, 1.0f, 1.0f, true, 0.0f, {});
    EXPECT_EQ(Mix_Playing(-1), 2);
    output->Pause(1);
    // SDL_mixer counts a paused channel as playing too, so pausing is checked with Mix_Paused.
    EXPECT_EQ(Mix_Paused(-1), 1);
    output->Resume(1);
    EXPECT_EQ(Mix_Paused(-1), 0);
    output->Stop(1);
    output->Stop(3);
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(Mixer, ManyOneShotsGetChannelsOfTheirOwn) {
    // SDL_mixer starts with 8 channels, so 40 voices sound together only if the output asks for
    // more.
    for (int voice = 1; voice <= 40; ++voice) {
        output->Play(voice, shot, 1.0f, 1.0f, false, 0.0f, {});
    }
    EXPECT_EQ(Mix_Playing(-1), 40);
}

TEST_F(Mixer, VolumeMapsOntoTheMixerScale) {
    output->Play(1, shot, 0.5f, 1.0f, false, 0.0f, {});
    output->SetVolume(1, 0.25f);
    int loudest = 0;
    // Passing -1 only asks for the number of channels, and a volume of -1 likewise reads without
    // setting. One voice is playing, so the loop finds its channel.
    for (int channel = 0; channel < Mix_AllocateChannels(-1); ++channel) {
        if (Mix_Playing(channel) != 0) {
            loudest = Mix_Volume(channel, -1);
        }
    }
    // MIX_MAX_VOLUME is 128, so 0.25 gives 32. Multiplying it with the 0.5 given to Play would
    // give 16.
    EXPECT_EQ(loudest, MIX_MAX_VOLUME / 4);
}

TEST_F(Mixer, UnreadableFileWarnsOnceAndStaysSilent) {
    engine::AudioClip missing;
    missing.name = "sounds/Missing";
    missing.file = "sounds/missing.wav";
    output->Play(1, missing, 1.0f, 1.0f, false, 0.0f, {});
    // The same clip under another voice number: the failure is remembered for the clip, so no
    // second warning follows.
    output->Play(2, missing, 1.0f, 1.0f, false, 0.0f, {});
    EXPECT_EQ(Mix_Playing(-1), 0);
    EXPECT_EQ(log.CountOf(engine::LogLevel::Warning), 1);

    engine::AudioClip silent; // no file at all: nothing to play, nothing to report
    output->Play(3, silent, 1.0f, 1.0f, false, 0.0f, {});
    EXPECT_EQ(log.CountOf(engine::LogLevel::Warning), 1);
}

} // namespace
