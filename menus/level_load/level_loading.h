#pragma once

#include <string>

// The tag of the player's objects: the only ones the exits answer.
inline constexpr const char* kExitPlayerTag = "Player";

namespace engine {
class Behaviour;
}

// Loads the level in place of the current scene when the build list has it. Otherwise the
// fallback is loaded, if there is one the build list has, with a warning; with neither, the
// level goes on and one error says so (`reported` keeps it to one).
void LoadLevel(engine::Behaviour& exit, const std::string& level, const std::string& fallback,
               bool& reported);
