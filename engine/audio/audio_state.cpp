/*
 * Builds a JSON snapshot of an audio source: references and numbers go through StateValue with the
 * writer, while one-shots appear only as their count.
 */
#include "engine/audio/audio_source.h"
#include "engine/core/state_value.h"

namespace engine {

nlohmann::json AudioSource::DescribeState(const AudioSource& source, FieldWriter& writer) {
    return {{"playing", source.playing()},
            {"paused", source.paused_},
            {"clip", StateValue(source.clip, writer)},
            {"time", StateValue(source.time_, writer)},
            {"volume", StateValue(source.volume, writer)},
            {"oneShots", source.oneShots_.size()}};
}

} // namespace engine
