#pragma once

#include "engine/core/type_of.h"

#include <map>
#include <string>
#include <vector>

namespace engine {

// The component types a world knows by name: what scene files may name and `game list` shows.
class TypeRegistry {
public:
    template <class T> const TypeInfo& Register() {
        const TypeInfo& info = TypeInfoOf<T>();
        Add(info);
        return info;
    }
    void Add(const TypeInfo& info);

    const TypeInfo* Find(const std::string& name) const;
    std::vector<const TypeInfo*> All() const;

private:
    std::map<std::string, const TypeInfo*> byName_;
};

} // namespace engine
