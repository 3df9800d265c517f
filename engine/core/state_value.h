#pragma once

#include "engine/core/field_traits.h"

namespace engine {

// A run-time value written as a field of its kind is, so the state and the fields of a component
// read alike (floats as the dump's numbers, references as paths or asset names).
template <class V> nlohmann::json StateValue(const V& value, FieldWriter& writer) {
    return FieldTraits<V>::Write(value, writer);
}

} // namespace engine
