#pragma once

#include "engine/core/field_traits.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Quillon::Component {

// The kind of a value that preferences and messages carry as text.
enum class ParameterType : std::int32_t { Int = 0, Float = 1, String = 2 };

// The whole text as a number, or nothing when it is not one (blanks around it count as not).
std::optional<std::int32_t> ParseInt(const std::string& text);
std::optional<float> ParseFloat(const std::string& text);

} // namespace Quillon::Component

template <> struct engine::EnumNames<Quillon::Component::ParameterType> {
    using E = Quillon::Component::ParameterType;
    static constexpr std::array entries{EnumEntry<E>{E::Int, "Int"},
                                        EnumEntry<E>{E::Float, "Float"},
                                        EnumEntry<E>{E::String, "String"}};
};
