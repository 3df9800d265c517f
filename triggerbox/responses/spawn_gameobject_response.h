#pragma once

#include "triggerbox/component/quillon_component.h"

#include <string>

namespace Quillon::Component {

// Makes a copy of a template, where the template stands or at a given transform.
class SpawnGameobjectResponse : public ResponseComponent {
public:
    static void Describe(engine::TypeBuilder<SpawnGameobjectResponse>& t);

    engine::Ref<engine::SceneObject> prefabToSpawn; // a template
    std::string newInstanceName;                    // empty keeps the template's name
    engine::Ref<engine::Transform> customPositionRotation;

    bool ExecuteAction() override;
};

} // namespace Quillon::Component
