#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// Thrown for misuse the engine can name: an empty handle, an unknown type, a bad value.
// Every callback the engine makes catches it, logs it and goes on.
class EngineError : public std::runtime_error {
public:
    explicit EngineError(const std::string& what) : std::runtime_error(what) {}
};

} // namespace engine
