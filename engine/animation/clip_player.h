#pragma once

#include "engine/core/asset.h"
#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/ref.h"

#include <string>
#include <vector>

namespace engine {

// A named clip of a given length, for the clip player (asset kind "MotionClip").
class MotionClip : public Asset {
public:
    static void Describe(RecordBuilder<MotionClip>& r) {
        r.Field("length", &MotionClip::length);
        r.Field("loop", &MotionClip::loop);
    }

    float length = 1.0f; // seconds
    bool loop = false;
};

// What happens to the other clips when one is played or faded in.
enum class ClipPlayMode { StopAll, KeepOthers };

// Plays named clips one at a time or blended by cross-fades, without a graph.
class ClipPlayer : public SwitchableComponent {
public:
    static void Describe(TypeBuilder<ClipPlayer>& t);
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
    };

    Channel* Find(const std::string& name);
    const Channel* Find(const std::string& name) const;
    Channel* StartChannel(const std::string& name, ClipPlayMode mode, float fadeLength);

    std::vector<Channel> channels_;
};

} // namespace engine
