#pragma once

#include <string>
#include <vector>

namespace Quillon {

// The display names of the condition and response types, for the menus that add one to a
// trigger box; each menu starts with a placeholder entry. Built once, on first use.
class ComponentList {
public:
    static const ComponentList& Instance();

    std::vector<std::string> conditionNames;
    std::vector<std::string> responseNames;

private:
    ComponentList();
};

} // namespace Quillon
