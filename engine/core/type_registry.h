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
    // Whether any known type overrides the callback; cheap enough to ask every frame.
    bool AnyOverrides(Callback callback) const {
        return (overridden_ & CallbackBit(callback)) != 0;
    }

private:
    std::map<std::string, const TypeInfo*> byName_;
    std::uint32_t overridden_ = 0; // callbacks of the types in byName_
};

} // namespace engine
