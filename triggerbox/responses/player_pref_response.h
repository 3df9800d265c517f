#pragma once

#include "triggerbox/component/parameter_type.h"
#include "triggerbox/component/quillon_component.h"

#include <string>

namespace Quillon::Component {

// Writes a value into the preference store; "++" and "--" add or take one from a number.
class PlayerPrefResponse : public ResponseComponent {
public:
    static void Describe(engine::TypeBuilder<PlayerPrefResponse>& t);

    std::string setPlayerPrefKey;
    ParameterType setPlayerPrefType = ParameterType::Int;
    std::string setPlayerPrefVal;

    bool ExecuteAction() override;
    void Validation(engine::ValidationReport& report) const override;
};

} // namespace Quillon::Component
