#pragma once

#include "engine/core/field_io.h"

#include <string>
#include <utility>

namespace engine {

// Readers that walk a file's data themselves put the place of an error first in the text of
// the FieldError, as a JSON pointer: "/states/1/length: expected a number of seconds above 0".

// The step to a key or index: "/" and the key, "~" and "/" escaped as a pointer needs.
inline std::string PointerTo(const std::string& key) {
    std::string step = "/";
    for (const char c : key) {
        step += c == '~' ? "~0" : c == '/' ? "~1" : std::string(1, c);
    }
    return step;
}

// Runs read; a FieldError it throws gets `pointer`, a place such as "/keys/2", put in front of
// its own place.
template <class F> decltype(auto) ReadAt(const std::string& pointer, F&& read) {
    try {
        return read();
    } catch (const FieldError& error) {
        const std::string what = error.what();
        throw FieldError(pointer + (what.starts_with('/') ? what : ": " + what));
    }
}

// Runs read; a FieldError it throws gets the step to the key put in front of its place.
template <class F> decltype(auto) ReadWithin(const std::string& key, F&& read) {
    return ReadAt(PointerTo(key), std::forward<F>(read));
}

} // namespace engine
