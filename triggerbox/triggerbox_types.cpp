/*
 * Keeps the trigger-box types in a single fixed list and feeds a type registry from it. Code that
 * needs the types themselves reads the list, while code that needs lookup passes its registry to
 * the register function, which walks the same list. A new component type therefore has to be
 * entered only once to reach both. The gallery types take a separate route, through their own
 * register function.
 */
#include "triggerbox/triggerbox_types.h"

#include "engine/core/type_registry.h"
#include "triggerbox/component/new_component_example.h"
#include "triggerbox/conditions/camera_condition.h"
#include "triggerbox/conditions/input_condition.h"
#include "triggerbox/conditions/player_pref_condition.h"
#include "triggerbox/conditions/transform_condition.h"
#include "triggerbox/gallery/gallery_types.h"
#include "triggerbox/quillon.h"
#include "triggerbox/responses/animation_response.h"
#include "triggerbox/responses/audio_response.h"
#include "triggerbox/responses/lighting_response.h"
#include "triggerbox/responses/load_level_response.h"
#include "triggerbox/responses/modify_gameobject_response.h"
#include "triggerbox/responses/modify_material_response.h"
#include "triggerbox/responses/modify_rigidbody_response.h"
#include "triggerbox/responses/modify_transform_response.h"
#include "triggerbox/responses/player_pref_response.h"
#include "triggerbox/responses/send_message_response.h"
#include "triggerbox/responses/set_material_property.h"
#include "triggerbox/responses/spawn_gameobject_response.h"
#include "triggerbox/responses/teleport_response.h"

const std::vector<const engine::TypeInfo*>& TriggerBoxTypes() {
    using namespace Quillon::Component;
    // Built on the first call and shared by later ones, since a function-local static is
    // initialised once, even when threads race to it. Position matters: an entry put in the middle
    // moves the ones after it down the component menus, so add new types where they should appear.
    static const std::vector<const engine::TypeInfo*> types{
        &engine::TypeInfoOf<Quillon::Quillon>(),
        &engine::TypeInfoOf<QuillonComponent>(),
        &engine::TypeInfoOf<ConditionComponent>(),
        &engine::TypeInfoOf<ResponseComponent>(),
        &engine::TypeInfoOf<CameraCondition>(),
        &engine::TypeInfoOf<InputCondition>(),
        &engine::TypeInfoOf<PlayerPrefCondition>(),
        &engine::TypeInfoOf<TransformCondition>(),
        &engine::TypeInfoOf<AnimationResponse>(),
        &engine::TypeInfoOf<AudioResponse>(),
        &engine::TypeInfoOf<LightingResponse>(),
        &engine::TypeInfoOf<LoadLevelResponse>(),
        &engine::TypeInfoOf<ModifyGameobjectResponse>(),
        &engine::TypeInfoOf<ModifyMaterialResponse>(),
        &engine::TypeInfoOf<ModifyRigidbodyResponse>(),
        &engine::TypeInfoOf<ModifyTransformResponse>(),
        &engine::TypeInfoOf<PlayerPrefResponse>(),
        &engine::TypeInfoOf<SendMessageResponse>(),
        &engine::TypeInfoOf<SetMaterialProperty>(),
        &engine::TypeInfoOf<SpawnGameobjectResponse>(),
        &engine::TypeInfoOf<TeleportResponse>(),
        &engine::TypeInfoOf<NewComponentExample>(),
    };
    return types;
}

// Adds the types in list order, with the gallery types last. The registry belongs to the caller
// and is only filled here.
void RegisterTriggerBoxTypes(engine::TypeRegistry& types) {
    for (const engine::TypeInfo* type : TriggerBoxTypes()) {
        types.Add(*type);
    }
    RegisterGalleryTypes(types);
}
