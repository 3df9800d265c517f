#pragma once

#include "engine/core/behaviour.h"

namespace Quillon::Demo {

// Shows a stored int preference in the screen text on its object, every frame, so a change
// made by a trigger box shows at once.
class PrefCounterText : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<PrefCounterText>& t);

    std::string key;
    std::string label; // before the number

    void OnFrame() override;
};

} // namespace Quillon::Demo
