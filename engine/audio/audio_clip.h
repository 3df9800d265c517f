#pragma once

#include "engine/core/asset.h"
#include "engine/core/fields.h"

#include <string>

namespace engine {

// A sound (asset kind "AudioClip"): its length drives the headless state, the file is what the
// window plays.
class AudioClip : public Asset {
public:
    static void Describe(RecordBuilder<AudioClip>& r) {
        r.Field("length", &AudioClip::length);
        r.Field(kFileKey, &AudioClip::file);
    }
    const std::string* namedFile() const override { return &file; }

    float length = 0.0f; // seconds
    std::string file;    // relative to the asset root; empty for a silent clip
};

} // namespace engine
