#pragma once

#include <string>
#include <typeinfo>

namespace engine {

// The readable name of a C++ type: "Transform" for engine::Transform,
// "Quillon.Component.AudioResponse" for Quillon::Component::AudioResponse.
std::string ReadableTypeName(const std::type_info& type);

template <class T> const std::string& TypeNameOf() {
    static const std::string name = ReadableTypeName(typeid(T));
    return name;
}

} // namespace engine
