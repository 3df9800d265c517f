#pragma once

#include "triggerbox/component/quillon_component.h"

namespace Quillon::Component {

// How a new trigger-box component is written: derived from the base directly, so neither menu
// offers it.
class NewComponentExample : public QuillonComponent {
public:
    static void Describe(engine::TypeBuilder<NewComponentExample>& t);

    engine::Ref<engine::SceneObject> exampleGameobject;
    bool exampleBool = false;
    std::int32_t exampleInt = 0;

    void Validation(engine::ValidationReport& report) const override;
};

} // namespace Quillon::Component
