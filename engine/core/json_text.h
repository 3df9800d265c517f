#pragma once

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

// A text is not valid JSON. The place is "line 2, column 15", or "/" when the parser names
// none; the text is "expected valid JSON (<the parser's explanation>)".
class JsonSyntaxError : public std::runtime_error {
public:
    JsonSyntaxError(std::string place, const std::string& what)
        : std::runtime_error(what), place_(std::move(place)) {}
    const std::string& place() const { return place_; }

private:
    std::string place_;
};

// Parses JSON text in place, without a copy of it. The callback, when given, sees each value
// as it is parsed and may drop it from the result (nlohmann's parser callback).
nlohmann::json ParseJson(std::string_view text,
                         const nlohmann::json::parser_callback_t& callback = nullptr);

} // namespace engine
