/*
 * Converts numbers between C++ and JSON for the field kinds. Writing keeps a float short yet
 * exact; reading checks type and range before a narrowing cast and throws FieldError when the
 * value does not fit. JsonToFloats checks the shape of a list, then hands its entries to
 * JsonToFloat. The functions share no state.
 */
#include "engine/core/field_traits.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace engine {

// The shortest text that reads back as the same float, so 0.1f is written as 0.1.
nlohmann::json FloatToJson(float value) {
    if (!std::isfinite(value)) {
        return nullptr;
    }
    // A whole number up to 2^24 is its own shortest text, and a double holds it exactly.
    if (std::trunc(value) == value && std::fabs(value) <= 16777216.0f) {
        return static_cast<double>(value);
    }
    // Widened directly, 0.1f would give 0.10000000149011612; printed as a float it gives the text
    // 0.1, which parses to the double 0.1.
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    double shortest = 0.0;
    std::from_chars(text, result.ptr, shortest);
    return shortest;
}

float JsonToFloat(const nlohmann::json& value) {
    if (!value.is_number()) {
        throw FieldError("expected a number");
    }
    // Out of range, the conversion to float would be undefined.
    const double number = value.get<double>();
    // Negated so that a NaN, which fails the comparison, is refused too.
    if (!(std::fabs(number) <= std::numeric_limits<float>::max())) {
        throw FieldError("expected a number within the range of a float");
    }
    return static_cast<float>(number);
}

int JsonToInt(const nlohmann::json& value) {
    constexpr double kLowest = std::numeric_limits<int>::lowest();
    constexpr double kHighest = std::numeric_limits<int>::max();
    // Parsed integers that are not negative are stored as unsigned, so 3000000000 is compared here
    // before a cast could wrap it.
    if (value.is_number_unsigned()) {
        if (value.get<unsigned long long>() <= static_cast<unsigned long long>(kHighest)) {
            return static_cast<int>(value.get<unsigned long long>());
        }
    } else if (value.is_number_integer()) {
        const long long number = value.get<long long>();
        if (number >= kLowest && number <= kHighest) {
            return static_cast<int>(number);
        }
    } else if (value.is_number_float()) {
        const double number = value.get<double>();
        // 3.0 passes as 3, while 3.5 fails the floor test and reaches the throw at the end.
        if (std::floor(number) == number && number >= kLowest && number <= kHighest) {
            return static_cast<int>(number);
        }
    } else {
        throw FieldError("expected a whole number");
    }
    throw FieldError("expected a whole number within the range of an int");
}

std::vector<float> JsonToFloats(const nlohmann::json& value, std::size_t count, const char* kind) {
    const std::string expected =
        std::string("expected a ") + kind + " as a list of " + std::to_string(count) + " numbers";
    if (!value.is_array() || value.size() != count) {
        throw FieldError(expected);
    }
    std::vector<float> numbers;
    for (const nlohmann::json& item : value) {
        // A wrong type gets the message about the whole list; a number out of range keeps
        // JsonToFloat's own.
        if (!item.is_number()) {
            throw FieldError(expected);
        }
        numbers.push_back(JsonToFloat(item));
    }
    return numbers;
}

} // namespace engine
