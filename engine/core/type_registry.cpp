/*
 * Makes types and their bases findable by name; only pointers are stored, so each TypeInfo must
 * outlive the registry.
 */
#include "engine/core/type_registry.h"

namespace engine {

void TypeRegistry::Add(const TypeInfo& info) {
    for (const TypeInfo* type = &info; type != nullptr; type = type->base) {
        // emplace leaves an existing entry alone, so the first type under a name stays.
        byName_.emplace(type->name, type);
    }
}

const TypeInfo* TypeRegistry::Find(const std::string& name) const {
    const auto found = byName_.find(name);
    return found == byName_.end() ? nullptr : found->second;
}

std::vector<const TypeInfo*> TypeRegistry::All() const {
    std::vector<const TypeInfo*> all;
    for (const auto& [name, type] : byName_) {
        all.push_back(type);
    }
    return all;
}

} // namespace engine
