/*
 * Turns the object by direction after each frame's animation, without scaling by frame time.
 */
#include "world/item_rotation.h"

#include "engine/core/transform.h"

void ItemRotation::Describe(engine::TypeBuilder<ItemRotation>& t) {
    t.Extends<engine::Behaviour>();
    t.Field("direction", &ItemRotation::direction);
}

void ItemRotation::OnAfterAnimation() {
    transform().Rotate(direction);
}
