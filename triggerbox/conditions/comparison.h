#pragma once

#include <cstdint>

namespace Quillon::Component {

// The comparisons of the preference and transform conditions, with the same numbers.
enum class Comparison : std::int32_t {
    GreaterThan = 0,
    GreaterThanOrEqualTo = 1,
    EqualTo = 2,
    LessThanOrEqualTo = 3,
    LessThan = 4,
};

// `left` is the measured or stored value, `right` the given one; equality is exact.
template <class T> bool Compare(Comparison comparison, T left, T right) {
    switch (comparison) {
    case Comparison::GreaterThan:
        return left > right;
    case Comparison::GreaterThanOrEqualTo:
        return left >= right;
    case Comparison::EqualTo:
        return left == right;
    case Comparison::LessThanOrEqualTo:
        return left <= right;
    case Comparison::LessThan:
        return left < right;
    }
    return false;
}

} // namespace Quillon::Component

#include "engine/core/field_traits.h"

template <> struct engine::EnumNames<Quillon::Component::Comparison> {
    using E = Quillon::Component::Comparison;
    static constexpr std::array entries{
        EnumEntry<E>{E::GreaterThan, "GreaterThan"},
        EnumEntry<E>{E::GreaterThanOrEqualTo, "GreaterThanOrEqualTo"},
        EnumEntry<E>{E::EqualTo, "EqualTo"},
        EnumEntry<E>{E::LessThanOrEqualTo, "LessThanOrEqualTo"},
        EnumEntry<E>{E::LessThan, "LessThan"},
    };
};
