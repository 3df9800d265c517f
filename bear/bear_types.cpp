/*
 * Registers the showcase's five component types in one place; each Register call names a complete
 * class, hence the include of every component header.
 */
#include "bear/bear_types.h"

#include "bear/anim_test/attach_stuff.h"
#include "bear/anim_test/camera_bear.h"
#include "bear/anim_test/worn_on_bone.h"
#include "bear/weapons/manager_weapons.h"
#include "bear/weapons/weapon1.h"
#include "engine/core/type_registry.h"

void RegisterBearTypes(engine::TypeRegistry& types) {
    types.Register<camera_bear>();
    types.Register<attach_stuff>();
    types.Register<WornOnBone>();
    types.Register<Weapon1>();
    types.Register<ManagerWeapons>();
}
