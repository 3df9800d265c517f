#pragma once

#include "engine/core/ref.h"

#include <string>
#include <variant>

namespace engine {

class SceneObject;

// The one argument a named message or a bound listener may carry.
using MessageArg = std::variant<std::monostate, int, float, bool, std::string, Ref<SceneObject>>;

// Whether a message that nobody takes is an error in the log.
enum class MessageReceiver { Optional, Required };

} // namespace engine
