#pragma once

#include "engine/animation/clip_mixer.h"
#include "engine/animation/motion_clip.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

#include <string>
#include <vector>

namespace engine {

// What happens to the other clips when one is played or faded in.
enum class ClipPlayMode { StopAll, KeepOthers };

// Plays named clips one at a time or blended by cross-fades, without a graph, on the object
// and its children. When no clip plays any more, the last pose stays.
class ClipPlayer : public SwitchableComponent {
public:
    static void Describe(TypeBuilder<ClipPlayer>& t);
    static nlohmann::json DescribeState(const ClipPlayer& player, FieldWriter& writer);
    static constexpr float kDefaultFade = 0.3f; // seconds

    std::vector<Ref<MotionClip>> clips;
    Ref<MotionClip> clip; // played when the object comes to life, with autoPlay
    bool autoPlay = true;

    // An unknown clip name is a warning; nothing changes.
    bool Play(const std::string& name, ClipPlayMode mode = ClipPlayMode::StopAll);
    bool CrossFade(const std::string& name, float fadeLength = kDefaultFade,
                   ClipPlayMode mode = ClipPlayMode::StopAll);
    void Stop();
    void Stop(const std::string& name);
    bool Playing(const std::string& name) const;
    bool playing() const;
    // 0 for clips that are not playing.
    float Weight(const std::string& name) const;
    float Time(const std::string& name) const;

private:
    friend class AnimationSystem;
    void OnLive() override;
    void OnRetire() override;
    // One step of game time; the animation system calls it.
    void Advance(float deltaSeconds);

    struct Channel {
        Ref<MotionClip> clip;
        float time = 0.0f;
        float weight = 0.0f;
        float targetWeight = 0.0f;
        float fadeSpeed = 0.0f; // weight per second; 0 jumps
        bool playing = false;
        int binding = -1; // in the mixer, once the clip has been bound
    };

    // The channel as it is when not playing; the clip stays bound.
    static Channel Stopped(const Channel& channel) {
        return {channel.clip, 0.0f, 0.0f, 0.0f, 0.0f, false, channel.binding};
    }

    Channel* Find(const std::string& name);
    const Channel* Find(const std::string& name) const;
    Channel* StartChannel(const std::string& name, ClipPlayMode mode, float fadeLength);

    std::vector<Channel> channels_;
    ClipMixer mixer_;
};

} // namespace engine
