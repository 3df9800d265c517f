#include "engine/core/type_name.h"

#include <cxxabi.h>
#include <cstdlib>
#include <memory>

namespace engine {

std::string ReadableTypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();

    const std::string enginePrefix = "engine::";
    if (name.rfind(enginePrefix, 0) == 0) {
        name.erase(0, enginePrefix.size());
    }
    for (std::size_t at = name.find("::"); at != std::string::npos; at = name.find("::", at)) {
        name.replace(at, 2, ".");
    }
    return name;
}

} // namespace engine
