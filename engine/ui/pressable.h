#pragma once

#include "common/color.h"
#include "engine/core/behaviour.h"
#include "engine/core/field_traits.h"
#include "engine/ui/graphic.h"

#include <array>

namespace engine {

// The colours a pressable tints its target graphic with in each of its states.
struct PressColors {
    static void Describe(RecordBuilder<PressColors>& r);

    Color idleColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color hoverColor{0.9607843f, 0.9607843f, 0.9607843f, 1.0f};
    Color pressColor{0.7843137f, 0.7843137f, 0.7843137f, 1.0f};
    Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f};
};

enum class PressFeedback { None, Tint };

template <> struct EnumNames<PressFeedback> {
    static constexpr std::array entries{
        EnumEntry<PressFeedback>{PressFeedback::None, "None"},
        EnumEntry<PressFeedback>{PressFeedback::Tint, "Tint"},
    };
};

// A control that reacts to the pointer: hovered while a pointer is over it, pressed
// while one is held down on it, greyed out when not acceptsInput. The target graphic
// (the graphic on its own object when empty) shows the state as a tint.
class Pressable : public Behaviour {
public:
    static void Describe(TypeBuilder<Pressable>& t);

    bool acceptsInput = true;
    PressFeedback feedback = PressFeedback::Tint;
    PressColors colors;
    Ref<Graphic> tintTarget;

    bool hovered() const { return hovering_ > 0; }
    bool pressed() const { return pressing_ > 0; }

    void OnPointerEnter(const PointerEvent& event) override;
    void OnPointerLeave(const PointerEvent& event) override;
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    // Keeps the tint in step with `acceptsInput`, which the game may change at any time.
    void OnAfterAnimation() override { ApplyTint(); }
    void OnDeactivate() override;

protected:
    void ApplyTint();

private:
    Graphic* Target() const;
    mutable Ref<Graphic> ownGraphic_; // the first graphic on its own object, once found
    int hovering_ = 0; // pointers over it
    int pressing_ = 0; // pointers held down on it
};

} // namespace engine
