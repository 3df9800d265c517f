/*
 * Reads numbers from text through one shared template that accepts a text only when all of it is
 * used: "12" gives 12, while "12a" and an empty text give nothing.
 */
#include "triggerbox/component/parameter_type.h"

#include <charconv>

namespace Quillon::Component {

namespace {

template <class T> std::optional<T> ParseWhole(const std::string& text) {
    T value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // A value out of range also arrives as an error, so "3000000000" gives no 32-bit integer.
    // from_chars takes no leading plus either.
    if (text.empty() || error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return value;
}

} // namespace

std::optional<std::int32_t> ParseInt(const std::string& text) {
    return ParseWhole<std::int32_t>(text);
}

std::optional<float> ParseFloat(const std::string& text) {
    return ParseWhole<float>(text);
}

} // namespace Quillon::Component
