/*
 * Keeps one channel per clip that was ever started and blends the playing ones in each step. Play
 * and CrossFade only set times, target weights and fade speeds through StartChannel; Advance later
 * moves the weights, samples the clips into the mixer and writes the result. Channels are found by
 * clip name and stay in the list after they stop, so a clip that is started again reuses its mixer
 * binding.
 */
#include "engine/animation/clip_player.h"

#include "engine/animation/animation_system.h"
#include "engine/animation/detail/animation_hooks.h"
#include "engine/core/world.h"

#include <algorithm>
#include <cmath>

namespace engine {

void ClipPlayer::Describe(TypeBuilder<ClipPlayer>& t) {
    t.Extends<SwitchableComponent>();
    t.Field("clips", &ClipPlayer::clips);
    t.Field("clip", &ClipPlayer::clip);
    t.Field("autoPlay", &ClipPlayer::autoPlay);
    t.State(&ClipPlayer::DescribeState);
}

void ClipPlayer::OnLive() {
    detail::AnimationHooks::Add(AnimationSystem::Of(world()), *this);
    if (autoPlay && clip != nullptr) {
        Play(clip->name);
    }
}

void ClipPlayer::OnRetire() {
    if (AnimationSystem* system = world().GetSystem<AnimationSystem>()) {
        detail::AnimationHooks::Remove(*system, *this);
    }
}

ClipPlayer::Channel* ClipPlayer::Find(const std::string& name) {
    // The const overload does the search; this object is not const here, so its channels may be
    // handed out as changeable.
    return const_cast<Channel*>(static_cast<const ClipPlayer&>(*this).Find(name));
}

const ClipPlayer::Channel* ClipPlayer::Find(const std::string& name) const {
    for (const Channel& channel : channels_) {
        if (channel.clip != nullptr && channel.clip->name == name) {
            return &channel;
        }
    }
    return nullptr;
}

ClipPlayer::Channel* ClipPlayer::StartChannel(const std::string& name, ClipPlayMode mode,
                                              float fadeLength) {
    Channel* channel = Find(name);
    if (channel == nullptr) {
        // Only a clip without a channel is looked up here. When the default clip and a listed one
        // share the name, the default one is taken.
        const auto listed = std::find_if(clips.begin(), clips.end(), [&](const auto& candidate) {
            return candidate != nullptr && candidate->name == name;
        });
        const bool isDefault = clip != nullptr && clip->name == name;
        if (listed == clips.end() && !isDefault) {
            world().log.Warning("Clip '" + name + "' is not in the clip player of '" +
                                object().Path() + "'.");
            return nullptr;
        }
        channels_.push_back({isDefault ? clip : *listed});
        // Taken after the push, which may move the whole list; a channel pointer from before it
        // would dangle.
        channel = &channels_.back();
    }
    // A fade of 0.5 s gives a speed of 2 weight per second. A length of zero or less gives 0,
    // which stands for a jump.
    const float fadeSpeed = fadeLength > 0.0f ? 1.0f / fadeLength : 0.0f;
    if (mode == ClipPlayMode::StopAll) {
        for (Channel& other : channels_) {
            if (&other != channel && other.playing) {
                // With a fade the others keep playing towards weight 0, and Advance stops them
                // once they get there.
                other.targetWeight = 0.0f;
                other.fadeSpeed = fadeSpeed;
                if (fadeSpeed == 0.0f) {
                    other.playing = false;
                    other.weight = 0.0f;
                }
            }
        }
    }
    // A clip that is still playing keeps its time and weight, so one caught at 0.4 while fading
    // out climbs back from 0.4 without a jump.
    if (!channel->playing) {
        channel->time = 0.0f;
        channel->weight = fadeSpeed == 0.0f ? 1.0f : 0.0f;
    }
    channel->playing = true;
    channel->targetWeight = 1.0f;
    channel->fadeSpeed = fadeSpeed;
    if (fadeSpeed == 0.0f) {
        channel->weight = 1.0f;
    }
    return channel;
}

bool ClipPlayer::Play(const std::string& name, ClipPlayMode mode) {
    Channel* channel = StartChannel(name, mode, 0.0f);
    if (channel != nullptr) {
        // Play restarts a clip that is already running, whereas CrossFade lets it run on.
        channel->time = 0.0f;
    }
    return channel != nullptr;
}

bool ClipPlayer::CrossFade(const std::string& name, float fadeLength, ClipPlayMode mode) {
    return StartChannel(name, mode, fadeLength) != nullptr;
}

void ClipPlayer::Stop() {
    for (Channel& channel : channels_) {
        channel = Stopped(channel);
    }
}

void ClipPlayer::Stop(const std::string& name) {
    if (Channel* channel = Find(name)) {
        *channel = Stopped(*channel);
    }
}

bool ClipPlayer::Playing(const std::string& name) const {
    const Channel* channel = Find(name);
    return channel != nullptr && channel->playing;
}

bool ClipPlayer::playing() const {
    return std::any_of(channels_.begin(), channels_.end(),
                       [](const Channel& channel) { return channel.playing; });
}

float ClipPlayer::Weight(const std::string& name) const {
    const Channel* channel = Find(name);
    return channel != nullptr && channel->playing ? channel->weight : 0.0f;
}

float ClipPlayer::Time(const std::string& name) const {
    const Channel* channel = Find(name);
    return channel != nullptr && channel->playing ? channel->time : 0.0f;
}

void ClipPlayer::Advance(float deltaSeconds) {
    mixer_.Begin();
    bool posed = false;
    for (Channel& channel : channels_) {
        MotionClip* played = channel.clip.Get();
        if (!channel.playing || played == nullptr) {
            // A clip that has gone away must not leave its channel counted by playing().
            channel.playing = false;
            continue;
        }
        // The weight moves before the sample is taken, so a clip fading in over 0.5 s already
        // counts 0.2 after a first step of 0.1 s.
        channel.weight = channel.fadeSpeed == 0.0f
                             ? channel.targetWeight
                             : MoveTowards(channel.weight, channel.targetWeight,
                                           channel.fadeSpeed * deltaSeconds);
        channel.time += deltaSeconds;
        if (channel.binding < 0) {
            channel.binding = mixer_.Bind(object(), *played);
        }
        // A clip that ends this frame still shows its last pose.
        mixer_.Add(channel.binding, played->TimeAt(channel.time), channel.weight);
        posed = posed || channel.weight > 0.0f;

        const bool faded = channel.targetWeight == 0.0f && channel.weight == 0.0f;
        const bool ended = !played->loop && channel.time >= played->length;
        if (faded || ended) {
            channel = Stopped(channel);
        } else if (played->loop) {
            channel.time = played->TimeAt(channel.time);
        }
    }
    // Writing with no weight at all would put every track back to its rest value; skipping it
    // leaves the last pose in place.
    if (posed) {
        mixer_.Write();
    }
}

} // namespace engine
