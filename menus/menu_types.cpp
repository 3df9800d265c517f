/*
 * Registers the component types of the main menu, the pause menu, the options, keyboard navigation
 * and the level exits in one place. A new menu component needs its include and its own line here
 * before scene files can name it.
 */
#include "menus/menu_types.h"

#include "engine/core/type_registry.h"
#include "menus/keyboard/menu_keyboard_navigation.h"
#include "menus/level_load/loadlevel1.h"
#include "menus/level_load/on_trigger_load_level_v2.h"
#include "menus/main/button_controller.h"
#include "menus/main/canvas_controller.h"
#include "menus/main/menu_controller.h"
#include "menus/main/scene_button_list.h"
#include "menus/options/menu_sound_option.h"
#include "menus/paused/button_controller_paused.h"
#include "menus/paused/canvas_controller_paused.h"
#include "menus/paused/menu_controller_paused.h"
#include "menus/paused/pause_button_canvas.h"
#include "menus/paused/pause_menu_slot.h"

// The list holds component types. SceneChoice is absent because it is a plain record that
// SceneButtonList carries in its `scenes` field, not a component that sits on an object.
void RegisterMenuTypes(engine::TypeRegistry& types) {
    types.Register<MenuController>();
    types.Register<CanvasController>();
    types.Register<ButtonController>();
    types.Register<SceneButtonList>();
    types.Register<MenuController_Paused>();
    types.Register<CanvasController_Paused>();
    types.Register<ButtonController_Paused>();
    types.Register<PauseMenuSlot>();
    types.Register<PauseButtonCanvas>();
    types.Register<MenuKeyboardNavigation>();
    types.Register<MenuSoundOption>();
    types.Register<Loadlevel1>();
    types.Register<OnTriggerLoadLevelV2>();
}
