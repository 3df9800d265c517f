#pragma once

#include "triggerbox/component/parameter_type.h"
#include "triggerbox/component/quillon_component.h"
#include "triggerbox/component/target_resolution.h"

#include <string>

namespace Quillon::Component {

// Calls a method by name, with no argument or one, on the behaviours of an object.
class SendMessageResponse : public ResponseComponent {
public:
    static void Describe(engine::TypeBuilder<SendMessageResponse>& t);

    engine::Ref<engine::SceneObject> messageTarget;
    std::string messageTargetName;
    std::string messageFunctionName;
    ParameterType parameterType = ParameterType::Int;
    std::string parameterValue; // empty: the call has no argument
    ReferenceType referenceType = ReferenceType::Null;

    bool requiresCollisionObjectData() const override { return true; }
    bool ExecuteAction(engine::SceneObject* collidingObject) override;
    void Validation(engine::ValidationReport& report) const override;

private:
    // The argument the text makes, or false when it makes none.
    bool ArgumentOf(engine::MessageArg& argument) const;
};

} // namespace Quillon::Component
