#pragma once

#include "common/color.h"
#include "engine/core/component.h"

namespace engine {

// Something a canvas draws in its rectangle. Graphics that take pointers are what pointers
// hit. The tint is set at run time by buttons and multiplies the colour when drawn.
class Graphic : public SwitchableComponent {
public:
    static void Describe(TypeBuilder<Graphic>& t);

    Color color{1.0f, 1.0f, 1.0f, 1.0f};

    bool takesPointer() const { return takesPointer_; }
    void SetTakesPointer(bool takes);
    Color tint() const { return tint_; }
    void SetTint(Color tint) { tint_ = tint; }

protected:
    Graphic() = default;

private:
    bool takesPointer_ = true;
    Color tint_{1.0f, 1.0f, 1.0f, 1.0f};
};

} // namespace engine
