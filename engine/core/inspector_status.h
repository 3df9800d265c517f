#pragma once

#include <string>

namespace engine {

// A component that tells the debug overlay's inspector how it is getting on, in a few lines
// of text shown above its fields.
class InspectorStatus {
public:
    virtual ~InspectorStatus() = default;
    virtual std::string InspectorSummary() const = 0;
};

} // namespace engine
