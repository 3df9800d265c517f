#pragma once

#include "engine/core/field_traits.h"

#include <array>
#include <cstdint>

// Shared definitions of the arena units.
class Common {
public:
    // Animation and behaviour state of a unit.
    enum class State : std::int32_t { IDLE = 0, RUN = 1, ATTACK = 2, DESTROYED = 3 };
};

template <> struct engine::EnumNames<Common::State> {
    static constexpr std::array entries{
        EnumEntry<Common::State>{Common::State::IDLE, "IDLE"},
        EnumEntry<Common::State>{Common::State::RUN, "RUN"},
        EnumEntry<Common::State>{Common::State::ATTACK, "ATTACK"},
        EnumEntry<Common::State>{Common::State::DESTROYED, "DESTROYED"},
    };
};
