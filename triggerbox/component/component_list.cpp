/*
 * Fills the two component menus from the list of known types, so a new type derived from the
 * condition or response base appears without a change here. Both menus are built by the same
 * helper when the single instance is first asked for.
 */
#include "triggerbox/component/component_list.h"

#include "triggerbox/quillon.h"
#include "triggerbox/triggerbox_types.h"

namespace Quillon {

namespace {

// The names of the types derived from `base`, in the order the types are known.
std::vector<std::string> MenuOf(const engine::TypeInfo& base, const std::string& placeholder) {
    std::vector<std::string> names{placeholder};
    for (const engine::TypeInfo* type : TriggerBoxTypes()) {
        if (type != &base && type->IsA(base)) {
            // Keeps the part after the last dot. With no dot, rfind gives npos, and adding 1 wraps
            // to 0, so the whole name stays.
            const std::string className = type->name.substr(type->name.rfind('.') + 1);
            names.push_back(Quillon::AddSpacesToSentence(className, true));
        }
    }
    return names;
}

} // namespace

const ComponentList& ComponentList::Instance() {
    static const ComponentList instance;
    return instance;
}

ComponentList::ComponentList()
    : conditionNames(
          MenuOf(engine::TypeInfoOf<Component::ConditionComponent>(), "Select A Condition")),
      responseNames(
          MenuOf(engine::TypeInfoOf<Component::ResponseComponent>(), "Select A Response")) {}

} // namespace Quillon
