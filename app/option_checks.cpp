/*
 * Builds CLI11 validators, each a function that takes an option's text and returns a refusal
 * sentence, or an empty string to accept it. The number checks word their range once and pass it
 * to a shared builder, which parses the text, tests the value and uses that wording in both
 * refusal and help. Limits and wording are captured by value, so a validator stays usable after
 * the function that made it returns.
 */
#include "app/option_checks.h"

#include "app/number_text.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <filesystem>
#include <functional>
#include <optional>

namespace game_app {

namespace {

// The whole text as a number of this type, or nothing.
template <class Number> std::optional<Number> Parse(const std::string& text) {
    // Parsing must use up the whole text: "12x" stops at the x and is refused, as are an empty
    // text, a leading space or a leading "+". A number too large for the type also gives nothing.
    Number value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc{} || stop != end) {
        return std::nullopt;
    }
    return value;
}

// A whole number from `least` to `most`; `allowed` says so in the refusal, `shown` in the help.
CLI::Validator WholeNumberChecked(long long least, long long most, const std::string& allowed,
                                  const std::string& shown) {
    return CLI::Validator(
        [least, most, allowed](std::string& text) -> std::string {
            const std::optional<long long> value = Parse<long long>(text);
            if (!value || *value < least) {
                return text + " is not " + allowed;
            }
            // With `most` at 2147483647, "2147483648" gets this message, while a number too long
            // for a long long has already failed in Parse and is refused as not allowed.
            if (*value > most) {
                return text + " is more than the largest allowed, " + std::to_string(most);
            }
            return "";
        },
        shown);
}

// A finite number for which `fits` holds; `allowed` says which in the refusal, `shown` in the
// help.
CLI::Validator NumberChecked(std::function<bool(double)> fits, const std::string& allowed,
                             const std::string& shown) {
    return CLI::Validator(
        [fits = std::move(fits), allowed](std::string& text) -> std::string {
            const std::optional<double> value = Parse<double>(text);
            // from_chars reads "inf" and "nan" as numbers, so finiteness is tested before `fits`;
            // otherwise infinity would pass a check such as "above 0".
            if (!value || !std::isfinite(*value) || !fits(*value)) {
                return text + " is not " + allowed;
            }
            return "";
        },
        shown);
}

// A path that exists and is a folder or not, as `folder` says.
CLI::Validator ExistingPath(bool folder) {
    return CLI::Validator(
        [folder](std::string& text) -> std::string {
            // With the error code, a failed lookup shows in the status instead of throwing. Links
            // are followed, so a link to a folder counts as a folder.
            std::error_code error;
            const std::filesystem::file_status status = std::filesystem::status(text, error);
            if (!std::filesystem::exists(status)) {
                return "'" + text + "' does not exist";
            }
            // Only folders are told apart here, so a device or pipe passes as a file.
            if (std::filesystem::is_directory(status) != folder) {
                return "'" + text +
                       (folder ? "' is a file, not a folder" : "' is a folder, not a file");
            }
            return "";
        },
        folder ? "FOLDER" : "FILE");
}

} // namespace

CLI::Validator AnExistingFile() {
    return ExistingPath(false);
}

CLI::Validator AnExistingFolder() {
    return ExistingPath(true);
}

CLI::Validator WholeNumberFrom(long long least) {
    const std::string range = std::to_string(least) + " or more";
    return WholeNumberChecked(least, INT_MAX, "a whole number of " + range, range);
}

CLI::Validator WholeNumberIn(long long least, long long most) {
    const std::string range = std::to_string(least) + " to " + std::to_string(most);
    return WholeNumberChecked(least, most, "a whole number from " + range, range);
}

CLI::Validator NumberIn(double least, double most) {
    const std::string range = NumberText(least) + " to " + NumberText(most);
    // Both ends are allowed.
    return NumberChecked([least, most](double value) { return value >= least && value <= most; },
                         "a number from " + range, range);
}

CLI::Validator NumberAbove(double least) {
    const std::string range = "above " + NumberText(least);
    // The bound itself is refused: with `least` 0, "0" fails and "0.1" passes.
    return NumberChecked([least](double value) { return value > least; }, "a number " + range,
                         range);
}

CLI::Validator NotEmpty(const std::string& wanted) {
    return CLI::Validator(
        [wanted](std::string& text) -> std::string {
            // Only a text of length zero is refused; a single space passes.
            return text.empty() ? "give " + wanted + ", not an empty text" : "";
        },
        "");
}

} // namespace game_app
