/*
 * Enters the arena's component classes in the type registry, one call per class, so that data can
 * refer to them by name. The classes describe their own fields and methods in their Describe
 * functions; here they are only listed. ArenaInstances is absent because it is a world system and
 * not a component.
 */
#include "arena/arena_types.h"

#include "arena/libs/camera_facing_ctrl.h"
#include "arena/libs/fps_counter.h"
#include "arena/scene/camera_controller1.h"
#include "arena/scene/grass_item_ctrl.h"
#include "arena/scene/scene_controller.h"
#include "arena/scene/stage_item_ctrl.h"
#include "arena/ui/base/closable_window_ctrl.h"
#include "arena/ui/base/joystick_component_ctrl.h"
#include "arena/ui/base/joystick_ctrl.h"
#include "arena/ui/base/progress_panel_ctrl.h"
#include "arena/ui/ui_controller.h"
#include "arena/ui/windows/game_overlay_window_ctrl.h"
#include "arena/ui/windows/loading_window_ctrl.h"
#include "arena/unit/ai/unit_item_ai_helper_ctrl.h"
#include "arena/unit/bullets/bullet_ctrl.h"
#include "arena/unit/ui/unit_item_ui_ctrl.h"
#include "arena/unit/unit_item_base_ctrl.h"
#include "engine/core/type_registry.h"

void RegisterArenaTypes(engine::TypeRegistry& types) {
    // A new component needs its header included above and a line in this list; without the line,
    // scene files cannot name it.
    types.Register<SceneController>();
    types.Register<StageItemCtrl>();
    types.Register<GrassItemCtrl>();
    types.Register<CameraController1>();
    types.Register<UnitItemBaseCtrl>();
    types.Register<UnitItemAIHelperCtrl>();
    types.Register<BulletCtrl>();
    types.Register<UnitItemUICtrl>();
    types.Register<UIController>();
    types.Register<ClosableWindowCtrl>();
    types.Register<JoystickCtrl>();
    types.Register<JoystickComponentCtrl>();
    types.Register<ProgressPanelCtrl>();
    types.Register<GameOverlayWindowCtrl>();
    types.Register<LoadingWindowCtrl>();
    types.Register<CameraFacingCtrl>();
    types.Register<FPSCounter>();
}
