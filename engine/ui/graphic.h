#pragma once

#include "common/color.h"
#include "engine/core/component.h"

namespace engine {

// Something a canvas draws in its rectangle. Graphics with takesPointer set are what
// pointers hit. The tint is set at run time by buttons and multiplies the colour when drawn.
class Graphic : public SwitchableComponent {
public:
    static void Describe(TypeBuilder<Graphic>& t);

    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    bool takesPointer = true;

    Color tint() const { return tint_; }
    void SetTint(Color tint) { tint_ = tint; }

protected:
    Graphic() = default;

private:
    Color tint_{1.0f, 1.0f, 1.0f, 1.0f};
};

} // namespace engine
