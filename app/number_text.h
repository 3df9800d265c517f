#pragma once

#include <charconv>
#include <string>

namespace game_app {

// A number as a person writes it, in the shortest form that reads back the same: 0.1, 3, 1000.
inline std::string NumberText(double value) {
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, value);
    return std::string(text, written.ptr);
}

} // namespace game_app
