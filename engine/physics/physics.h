#pragma once

// Everything the physics module offers: colliders, rigid bodies, the character controller,
// contact records and the system that runs them on Bullet.
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/contacts.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/shape_colliders.h"
