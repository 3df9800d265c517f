#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/world.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Notes what the audio system asks of the device.
class RecordingOutput : public engine::AudioOutput {
public:
    explicit RecordingOutput(std::vector<std::string>& calls) : calls_(calls) {}
    // The unnamed float and the vector are left out of the recorded text, so the call lists say
    // nothing about them. A looping start reads "play 1 theme v1 loop at 0".
    void Play(int voice, const engine::AudioClip& clip, float volume, float, bool loop, float start,
              engine::Vector3) override {
        calls_.push_back("play " + std::to_string(voice) + " " + clip.name + " v" + Number(volume) +
                         (loop ? " loop" : "") + " at " + Number(start));
    }
    void Stop(int voice) override { calls_.push_back("stop " + std::to_string(voice)); }
    void Pause(int voice) override { calls_.push_back("pause " + std::to_string(voice)); }
    void Resume(int voice) override { calls_.push_back("resume " + std::to_string(voice)); }
    void SetVolume(int voice, float volume) override {
        calls_.push_back("volume " + std::to_string(voice) + " " + Number(volume));
    }

private:
    // Shortens the six decimals of std::to_string: 0.5 becomes "0.500000" and then "0.5", while 1
    // becomes "1." and then loses the point. The search for the last non-zero character stops at
    // the point at the latest, so 10 keeps its own zero.
    static std::string Number(float value) {
        std::string text = std::to_string(value);
        text.erase(text.find_last_not_of('0') + 1);
        return text.back() == '.' ? text.substr(0, text.size() - 1) : text;
    }
    std::vector<std::string>& calls_;
};

// Members are built from top to bottom, so the system is looked up in a finished world, and the
// recorder goes in last, before a test makes its first source.
struct AudioWorld {
    std::vector<std::string> calls; // outlives the world, whose end silences every source
    engine::World world;
    engine::AudioSystem& system = engine::AudioSystem::Of(world);

    AudioWorld() { system.SetOutput(std::make_unique<RecordingOutput>(calls)); }

    engine::AudioClip& Clip(const std::string& name, float length) {
        auto clip = std::make_unique<engine::AudioClip>();
        clip->name = name;
        clip->length = length;
        return world.assets.Add(std::move(clip));
    }
    // Clip and flag are set after the component is added but before the first frame, which is
    // early enough for playOnActivate to count. The clip may be null for a source that is used for
    // one-shots alone.
    engine::AudioSource& Source(const std::string& name, engine::AudioClip* clip,
                                bool playOnActivate = false) {
        auto& source = world.CreateObject(name).Add<engine::AudioSource>();
        source.clip = clip;
        source.playOnActivate = playOnActivate;
        return source;
    }
    void Seconds(float seconds) {
        // The small margin keeps rounding from adding a frame: 0.25 gives frames at t = 0 and
        // 0.125 and then stops. A time between two steps is rounded up to a whole frame.
        for (float t = 0.0f; t < seconds - 1e-4f; t += 0.125f) {
            world.Frame(0.125f);
        }
    }
};

TEST(AudioSource, AClipPlaysToItsEndAndStops) {
    AudioWorld scene;
    auto& source = scene.Source("Music", &scene.Clip("theme", 0.5f));
    source.Play();
    EXPECT_TRUE(source.playing());
    scene.Seconds(0.25f);
    EXPECT_FLOAT_EQ(source.time(), 0.25f);
    scene.Seconds(0.25f);
    EXPECT_FALSE(source.playing());
    EXPECT_EQ(source.time(), 0.0f);
    // The device gets a stop even though the clip ran out by itself, and the two quarter seconds
    // in between cause no calls.
    EXPECT_EQ(scene.calls, (std::vector<std::string>{"play 1 theme v1 at 0", "stop 1"}));
}

TEST(AudioSource, LoopsPausesAndRestarts) {
    AudioWorld scene;
    auto& source = scene.Source("Music", &scene.Clip("theme", 0.5f));
    source.loop = true;
    source.Play();
    scene.Seconds(0.75f);
    EXPECT_TRUE(source.playing());
    // 0.75 s into a clip of 0.5 s wraps round to 0.25. The wrap itself sends nothing to the
    // device, as the list below shows.
    EXPECT_FLOAT_EQ(source.time(), 0.25f);

    source.Pause();
    scene.Seconds(1.0f);
    EXPECT_FALSE(source.playing());
    EXPECT_FLOAT_EQ(source.time(), 0.25f);
    source.Resume();
    source.SetTime(0.0f); // a playing source goes on from the start
    EXPECT_TRUE(source.playing());
    // The jump has already replaced voice 1 by voice 2 at the old volume, so the change is sent to
    // voice 2 as a call of its own.
    source.volume = 0.5f;
    scene.Seconds(0.125f);
    EXPECT_FLOAT_EQ(source.time(), 0.125f);
    EXPECT_EQ(scene.calls,
              (std::vector<std::string>{"play 1 theme v1 loop at 0", "pause 1", "resume 1",
                                        "stop 1", "play 2 theme v1 loop at 0", "volume 2 0.5"}));

    source.Stop();
    source.SetTime(0.3f); // a stopped source stays stopped
    EXPECT_FALSE(source.playing());
}

TEST(AudioSource, PlayOnActivateStartsWhenTheSourceBecomesActive) {
    AudioWorld scene;
    auto& clip = scene.Clip("birds", 10.0f);
    auto& source = scene.Source("Forest", &clip, true);
    // Shares the clip but not the flag, so it shows that having a clip is not enough to start.
    auto& quiet = scene.Source("Quiet", &clip, false);
    scene.Seconds(0.25f);
    EXPECT_TRUE(source.playing());
    EXPECT_FLOAT_EQ(source.time(), 0.25f);
    EXPECT_FALSE(quiet.playing());

    source.object().SetActive(false);
    scene.Seconds(0.125f);
    EXPECT_FALSE(source.playing()) << "an inactive source falls silent";
    source.object().SetActive(true);
    scene.Seconds(0.125f);
    EXPECT_TRUE(source.playing());
    EXPECT_FLOAT_EQ(source.time(), 0.125f) << "it starts again from the beginning";

    source.SetEnabled(false);
    source.Play();
    EXPECT_TRUE(scene.world.log.Contains("Cannot play a disabled audio source on 'Forest'."));
}

// A source whose clip has ended is no longer stepped; each of these must still be heard at the
// next frame.
TEST(AudioSource, ASourceThatFellSilentPlaysAgainWhenAskedOrSwitchedBackOn) {
    struct Case {
        const char* name;
        // The lambdas below capture nothing, so they convert to this plain function pointer; the
        // world and the source come in as arguments.
        void (*restart)(AudioWorld&, engine::AudioSource&);
    };
    const Case cases[] = {
        {"played", [](AudioWorld&, engine::AudioSource& source) { source.Play(); }},
        {"re-enabled",
         [](AudioWorld& scene, engine::AudioSource& source) {
             source.SetEnabled(false);
             // A whole frame passes while the source is off, so the switch back on is a real
             // change of state. Play is not called here: the sound returns through playOnActivate.
             scene.Seconds(0.125f);
             source.SetEnabled(true);
         }},
        {"re-activated",
         [](AudioWorld& scene, engine::AudioSource& source) {
             source.object().SetActive(false);
             scene.Seconds(0.125f);
             source.object().SetActive(true);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AudioWorld scene;
        auto& source = scene.Source("Bell", &scene.Clip("ding", 0.25f), true);
        // Twice the clip's length, so the source has been silent for some frames before the
        // restart.
        scene.Seconds(0.5f);
        ASSERT_FALSE(source.playing());

        c.restart(scene, source);
        scene.Seconds(0.125f);
        EXPECT_TRUE(source.playing());
        // One frame's worth of time shows that the very first frame after the restart is counted.
        EXPECT_FLOAT_EQ(source.time(), 0.125f);
    }
    AudioWorld scene;
    auto& chime = scene.Clip("chime", 0.25f);
    auto& source = scene.Source("Bell", nullptr);
    source.PlayOnce(chime);
    scene.Seconds(0.5f);
    source.PlayOnce(chime);
    EXPECT_TRUE(source.playing());
    // Three frames for a clip of two: had the source not been stepped again, it would still report
    // that it plays.
    scene.Seconds(0.375f);
    EXPECT_FALSE(source.playing()) << "the second one-shot was stepped to its end";
}

TEST(AudioSource, ANewClipCutsOffTheOldOneWhileOneShotsOverlap) {
    AudioWorld scene;
    auto& hover = scene.Clip("hover", 1.0f);
    auto& click = scene.Clip("click", 0.25f);
    auto& source = scene.Source("Button", &hover);
    source.Play();
    source.clip = click;
    source.Play();
    source.PlayOnce(click, 0.5f);
    source.PlayOnce(click);
    // Play ends the voice the source had and takes a new one, while each PlayOnce adds a voice
    // with its own volume and stops nothing.
    EXPECT_EQ(scene.calls,
              (std::vector<std::string>{"play 1 hover v1 at 0", "stop 1", "play 2 click v1 at 0",
                                        "play 3 click v0.5 at 0", "play 4 click v1 at 0"}));
    source.Stop();
    EXPECT_TRUE(source.playing()) << "one-shots are still sounding";
    scene.Seconds(0.25f);
    EXPECT_FALSE(source.playing());
}

TEST(AudioSystem, ClipAtAPointHasItsOwnShortLivedSource) {
    AudioWorld scene;
    auto& boom = scene.Clip("boom", 0.5f);
    engine::AudioSource* source = scene.system.PlayAtPoint(boom, {1.0f, 2.0f, 3.0f}, 0.25f);
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->transform().position(), (engine::Vector3{1.0f, 2.0f, 3.0f}));
    EXPECT_TRUE(source->playing());
    EXPECT_EQ(scene.calls.front(), "play 1 boom v0.25 at 0");
    scene.Seconds(0.25f);
    // Halfway through the clip the object is still there; the frame that ends the clip also
    // removes it from the world.
    EXPECT_NE(scene.world.FindByName("One-shot sound"), nullptr);
    scene.Seconds(0.25f);
    EXPECT_EQ(scene.world.FindByName("One-shot sound"), nullptr);
    EXPECT_EQ(scene.system.PlayAtPoint(nullptr, {}), nullptr);
}

TEST(AudioSystem, SoundRunsOnRealTime) {
    AudioWorld scene;
    auto& source = scene.Source("Menu", &scene.Clip("hover", 0.5f));
    // On scaled time half a second would advance the clip by only 0.00005 s, so the sound could
    // end only if it follows real time.
    scene.world.clock.SetTimeScale(0.0001f);
    source.Play();
    scene.Seconds(0.5f);
    EXPECT_FALSE(source.playing()) << "a paused game still hears its menu sounds end";
}

TEST(AudioSystem, ReadsClipAssets) {
    AudioWorld scene;
    // The reader needs something to resolve references with. The fields read here hold none, so
    // null is a sufficient answer.
    struct NoRefs : engine::FieldReader {
        engine::Entity* ReadRef(const nlohmann::json&, const engine::RefTarget&) override {
            return nullptr;
        }
    } references;
    const auto& read = *scene.world.assets.FindKind("AudioClip");
    const auto asset =
        read({{"kind", "AudioClip"}, {"length", 1.5}, {"file", "sounds/boom.wav"}}, references);
    // Refers into the asset above, which must stay alive as long as this is used.
    const auto& clip = dynamic_cast<const engine::AudioClip&>(*asset);
    EXPECT_EQ(clip.length, 1.5f);
    EXPECT_EQ(clip.file, "sounds/boom.wav");
    // A negative length and a field the clip does not know are both refused with an error instead
    // of being ignored.
    EXPECT_THROW(read({{"kind", "AudioClip"}, {"length", -1}}, references), engine::FieldError);
    EXPECT_THROW(read({{"kind", "AudioClip"}, {"volume", 1}}, references), engine::FieldError);
}

} // namespace
