#include "engine/core/field_traits.h"

#include <charconv>
#include <cmath>

namespace engine {

// The shortest text that reads back as the same float, so 0.1f is written as 0.1.
nlohmann::json FloatToJson(float value) {
    if (!std::isfinite(value)) {
        return nullptr;
    }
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
    return value.get<float>();
}

int JsonToInt(const nlohmann::json& value) {
    if (value.is_number_integer()) {
        return value.get<int>();
    }
    if (value.is_number_float()) {
        const double number = value.get<double>();
        if (std::floor(number) == number) {
            return static_cast<int>(number);
        }
    }
    throw FieldError("expected a whole number");
}

std::vector<float> JsonToFloats(const nlohmann::json& value, std::size_t count, const char* kind) {
    const std::string expected =
        std::string("expected a ") + kind + " as a list of " + std::to_string(count) + " numbers";
    if (!value.is_array() || value.size() != count) {
        throw FieldError(expected);
    }
    std::vector<float> numbers;
    for (const nlohmann::json& item : value) {
        if (!item.is_number()) {
            throw FieldError(expected);
        }
        numbers.push_back(item.get<float>());
    }
    return numbers;
}

} // namespace engine
