#pragma once

#include <string>
#include <vector>

namespace engine {

class Component;

// Warnings of designer-time checks, each with the component that raised it.
class ValidationReport {
public:
    struct Warning {
        std::string objectPath;
        std::string typeName;
        std::string text;
    };

    void Warn(const std::string& text);
    const std::vector<Warning>& warnings() const { return warnings_; }

    // The component whose checks run now; warnings are filed under it.
    void SetSubject(const Component* component) { subject_ = component; }

private:
    std::vector<Warning> warnings_;
    const Component* subject_ = nullptr;
};

// A component with designer-time checks: `game validate` calls them on every component of
// a file; the game itself never does.
class Validatable {
public:
    virtual ~Validatable() = default;
    virtual void Validate(ValidationReport& report) const = 0;
};

} // namespace engine
