/*
 * Answers an overlap with a tagged object by sending a message up the hierarchy, then destroying
 * its own object.
 */
#include "bear/weapons/weapon1.h"

#include "bear/weapons/manager_weapons.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"

namespace {

constexpr const char* kPlayerTag = "Player";
constexpr int kFirstWeapon = 0;

} // namespace

void Weapon1::Describe(engine::TypeBuilder<Weapon1>& t) {
    t.Extends<engine::Behaviour>();
    t.Field("Player", &Weapon1::Player);
}

void Weapon1::OnOverlapEnter(engine::Collider& other) {
    if (!other.object().HasTag(kPlayerTag)) {
        return;
    }
    // Starts from the Player reference, not from the collider that entered.
    Player->CallUpwards(ManagerWeapons::kWeaponsTypeMessage, kFirstWeapon);
    world().Destroy(&object());
}
