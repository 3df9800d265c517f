#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/scene_object.h"
#include "pickups/item_list.h"

#include <vector>

// On the player: counts the collectibles it touches, one kind per list entry matched by tag,
// removes them, and shows one counter per kind (icon and number) under the scene's "Canvas".
class ItemManager : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<ItemManager>& t);

    std::vector<ItemList> itemList{ItemList{}};

    void OnBegin() override;
    void OnPhysicsStep() override;
    void OnAfterAnimation() override;
    void OnControllerHit(const engine::ControllerHit& hit) override;
    void OnContactStay(const engine::Contact& contact) override;
    void OnOverlapStay(engine::Collider& other) override;

    // Turns entry i's counter offsets into anchors, then shifts its lower anchor by uIPosition.
    void AutoAnchor(int i);

private:
    void Pickup(engine::SceneObject& other);
    // False, with one warning, while the scene has no canvas to show the counters on.
    bool FindCanvas();
    void ShowCounter(int i);
    void MakeIcon(ItemList& entry);
    void MakeNumber(ItemList& entry);
    engine::SceneObject& MakeDisplayObject(const std::string& name, engine::Transform& holder);

    engine::Ref<engine::SceneObject> canvas;
    // Counted objects whose removal at the end of the frame is still to come: a collectible met
    // in several ways before then counts once.
    std::vector<engine::Ref<engine::SceneObject>> _collected;
    bool _warnedNoCanvas = false;
};
