/*
 * Registers the sample component's three fields on top of those of its base and warns at
 * validation when its object reference is empty.
 */
#include "triggerbox/component/new_component_example.h"

namespace Quillon::Component {

void NewComponentExample::Describe(engine::TypeBuilder<NewComponentExample>& t) {
    t.Extends<QuillonComponent>();
    // The name is given apart from the member pointer, so renaming the member does not change it.
    t.Field("exampleGameobject", &NewComponentExample::exampleGameobject);
    t.Field("exampleBool", &NewComponentExample::exampleBool);
    t.Field("exampleInt", &NewComponentExample::exampleInt);
}

void NewComponentExample::Validation(engine::ValidationReport& report) const {
    if (!exampleGameobject) {
        report.Warn("WARNING: You haven't assigned an object to exampleGameobject.");
    }
}

} // namespace Quillon::Component
