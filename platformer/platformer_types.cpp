/*
 * Hands the platformer's component classes to the engine's type registry in a single call. Each
 * class is named explicitly, so a new component needs both its include and its own line here.
 * MoveInput isn't listed, as it is a plain struct and not a behaviour.
 */
#include "platformer/platformer_types.h"

#include "engine/core/type_registry.h"
#include "platformer/camera/camera_zone.h"
#include "platformer/camera/player_camera.h"
#include "platformer/enemy/walker_enemy.h"
#include "platformer/input/touch_button.h"
#include "platformer/input/touch_look_pad.h"
#include "platformer/input/touch_stick.h"
#include "platformer/player/hearts_display.h"
#include "platformer/player/player_health.h"
#include "platformer/player/player_mover.h"
#include "platformer/world/checkpoint.h"
#include "platformer/world/hazard.h"

void RegisterPlatformerTypes(engine::TypeRegistry& types) {
    types.Register<PlayerMover>();
    types.Register<PlayerHealth>();
    types.Register<HeartsDisplay>();
    types.Register<PlayerCamera>();
    types.Register<CameraZone>();
    types.Register<WalkerEnemy>();
    types.Register<Checkpoint>();
    types.Register<Hazard>();
    types.Register<TouchStick>();
    types.Register<TouchButton>();
    types.Register<TouchLookPad>();
}
