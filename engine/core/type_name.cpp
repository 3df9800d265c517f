/*
 * Turns a C++ type into its display name: the ABI name is demangled, a leading engine namespace
 * and unnamed namespaces are dropped, and the remaining scope marks become dots.
 */
#include "engine/core/type_name.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace engine {

namespace {

bool StartsWithAt(const std::string& text, std::size_t at, const std::string& prefix) {
    return text.compare(at, prefix.size(), prefix) == 0;
}

} // namespace

std::string ReadableTypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    // If demangling fails, the raw type.name() goes through the same rewriting.
    const std::string full = status == 0 && demangled ? demangled.get() : type.name();

    // Engine types and types local to one file keep their plain names; other namespaces
    // are joined with dots.
    const std::string enginePrefix = "engine::";
    const std::string anonymous = "(anonymous namespace)::";
    std::string name;
    // The prefix is skipped only at the start: engine::ui::Panel is read from index 8 and becomes
    // ui.Panel.
    std::size_t at = StartsWithAt(full, 0, enginePrefix) ? enginePrefix.size() : 0;
    while (at < full.size()) {
        if (StartsWithAt(full, at, anonymous)) {
            at += anonymous.size();
        } else if (StartsWithAt(full, at, "::")) {
            name += '.';
            at += 2;
        } else {
            name += full[at++];
        }
    }
    return name;
}

} // namespace engine
