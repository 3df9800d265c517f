#include "engine/core/json_text.h"

namespace engine {

namespace {

std::string LineAndColumn(std::string_view text, std::size_t byte) {
    int line = 1;
    int column = 1;
    for (std::size_t i = 0; i + 1 < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

std::string Expected(const std::string& explanation) {
    return "expected valid JSON (" + explanation + ")";
}

} // namespace

nlohmann::json ParseJson(std::string_view text, const nlohmann::json::parser_callback_t& callback) {
    try {
        return nlohmann::json::parse(text.begin(), text.end(), callback);
    } catch (const nlohmann::json::parse_error& error) {
        std::string what = error.what();
        // Keep the parser's own explanation, without its error-number preamble.
        const std::size_t detail = what.find("syntax error");
        if (detail != std::string::npos) {
            what = what.substr(detail);
        }
        throw JsonSyntaxError(LineAndColumn(text, error.byte), Expected(what));
    } catch (const nlohmann::json::out_of_range& error) {
        // Numbers too large for any number type end the parse without a position.
        throw JsonSyntaxError("/", Expected(error.what()));
    }
}

} // namespace engine
