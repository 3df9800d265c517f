#pragma once

#include <CLI/CLI.hpp>

#include <string>

namespace game_app {

// Checks of one command-line value. Each refuses with a sentence that names the value and what
// is allowed, such as "-3 is not a whole number of 0 or more"; CLI11 puts the option in front.

// A whole number of at least `least`, up to the largest int.
CLI::Validator WholeNumberFrom(long long least);
// A whole number from `least` to `most`.
CLI::Validator WholeNumberIn(long long least, long long most);
// A number from `least` to `most`.
CLI::Validator NumberIn(double least, double most);
// A number above `least`.
CLI::Validator NumberAbove(double least);
// The name of a file that exists.
CLI::Validator AnExistingFile();
// The name of a folder that exists.
CLI::Validator AnExistingFolder();
// Any text but an empty one; `wanted` says what to give instead.
CLI::Validator NotEmpty(const std::string& wanted);

} // namespace game_app
