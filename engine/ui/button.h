#pragma once

#include "engine/core/event_list.h"
#include "engine/ui/pressable.h"

namespace engine {

// A pressable that runs its click listeners when a press that began on it ends on it.
class Button : public Pressable {
public:
    static void Describe(TypeBuilder<Button>& t);

    EventList onClick;

    void OnPointerClick(const PointerEvent& event) override;
};

} // namespace engine
