#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// A file was refused. The text is one line: "<file>: <place>: <what was expected>", the
// place a path into the file's data such as /objects/3/components/1/speed.
class SceneError : public std::runtime_error {
public:
    SceneError(const std::string& file, const std::string& place, const std::string& expected)
        : std::runtime_error(file + ": " + (place.empty() ? "/" : place) + ": " + expected) {}
};

} // namespace engine
