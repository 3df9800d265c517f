#include "bear/weapons/manager_weapons.h"

#include "engine/core/world.h"

namespace {

// Sets the own active flag of the object and of every descendant.
void ActivateAll(engine::SceneObject& root) {
    for (engine::SceneObject* object : root.Subtree()) {
        object->SetActive(true);
    }
}

} // namespace

void ManagerWeapons::Describe(engine::TypeBuilder<ManagerWeapons>& t) {
    t.Extends<engine::Behaviour>();
    t.Method(kWeaponsTypeMessage, &ManagerWeapons::WeaponsType);
}

void ManagerWeapons::WeaponsType(int type) {
    if (type == 0) {
        ActivateAll(transform().Child(0)->object());
    }
    world().log.Info("Weapon");
}
