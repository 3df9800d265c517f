/*
 * Counts collectibles on touch and keeps their on-screen counters up to date. The three contact
 * callbacks feed Pickup, which raises currentValue; the next physics step caps that value, turns
 * it into text and draws it. After animation the counters are drawn again from the same text.
 * Display objects are made on demand in ShowCounter, and drawing waits until FindCanvas succeeds,
 * while counting goes on without a canvas.
 */
#include "pickups/item_manager.h"

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/contacts.h"
#include "engine/ui/image.h"
#include "engine/ui/outline.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"

#include <algorithm>
#include <string>

namespace {

// The canvas is looked up by this exact name, and the warning in FindCanvas spells it out
// separately, so change both together.
constexpr const char* kCanvasName = "Canvas";
constexpr int kInterfaceLayer = 5;

// Interface objects carry a UiRect as their transform; for anything else this throws with the
// object's path, so callers can use the result unchecked.
engine::UiRect& RectOf(const engine::SceneObject& object) {
    auto* rect = dynamic_cast<engine::UiRect*>(&object.transform());
    if (rect == nullptr) {
        throw std::runtime_error("'" + object.Path() + "' is not a screen-interface object");
    }
    return *rect;
}

} // namespace

void ItemManager::Describe(engine::TypeBuilder<ItemManager>& t) {
    t.Extends<engine::Behaviour>();
    t.Field("itemList", &ItemManager::itemList);
    t.Private("canvas", &ItemManager::canvas);
    t.Private("_collected", &ItemManager::_collected);
    t.Private("_warnedNoCanvas", &ItemManager::_warnedNoCanvas);
}

// Entries that cannot work as meant are told once; the others count on.
void ItemManager::OnBegin() {
    const std::string where = "ItemManager on '" + object().Path() + "': ";
    for (std::size_t i = 0; i < itemList.size(); ++i) {
        if (itemList[i].itemTag.empty()) {
            world().log.Warning(where + "entry " + std::to_string(i) +
                                " has an empty itemTag and counts nothing");
        } else if (itemList[i].itemUI == nullptr) {
            world().log.Warning(where + "entry '" + itemList[i].itemTag +
                                "' has no itemUI sprite; its counter shows the number alone");
        }
    }
}

void ItemManager::OnControllerHit(const engine::ControllerHit& hit) {
    Pickup(hit.collider->object());
}

void ItemManager::OnContactStay(const engine::Contact& contact) {
    Pickup(contact.collider->object());
}

void ItemManager::OnOverlapStay(engine::Collider& other) {
    Pickup(other.object());
}

void ItemManager::Pickup(engine::SceneObject& other) {
    if (!enabled()) {
        return;
    }
    // Handles whose object has since been removed compare equal to null and are dropped, so the
    // list holds just the objects still awaiting removal.
    std::erase_if(_collected, [](const auto& taken) { return taken == nullptr; });
    // Stay callbacks repeat while the touch lasts, and one object can arrive through more than one
    // callback; without this test it would be counted again each time until it is gone.
    if (std::find(_collected.begin(), _collected.end(), &other) != _collected.end()) {
        return;
    }
    bool counted = false;
    // The loop does not stop at the first match, so two entries with the same tag both count the
    // object.
    for (ItemList& entry : itemList) {
        if (other.tag == entry.itemTag) {
            ++entry.currentValue;
            world().Destroy(&other);
            counted = true;
        }
    }
    if (counted) {
        _collected.emplace_back(other);
    }
}

void ItemManager::OnPhysicsStep() {
    if (!FindCanvas()) {
        return;
    }
    for (int i = 0; i < static_cast<int>(itemList.size()); ++i) {
        // The count comes first so that the counter shows this step's pickups, already capped.
        itemList[i].UpdateCount();
        ShowCounter(i);
    }
}

// Draws again without UpdateCount, so style and position changes made since the physics step show
// up, while a new pickup's number waits for the next step.
void ItemManager::OnAfterAnimation() {
    if (!FindCanvas()) {
        return;
    }
    for (int i = 0; i < static_cast<int>(itemList.size()); ++i) {
        ShowCounter(i);
    }
}

bool ItemManager::FindCanvas() {
    // The handle is kept between calls; if the canvas is removed, it reads as null and the search
    // by name starts again.
    if (canvas == nullptr) {
        canvas = world().FindByName(kCanvasName);
    }
    if (canvas == nullptr && !_warnedNoCanvas) {
        _warnedNoCanvas = true;
        world().log.Warning("ItemManager on '" + object().Path() +
                            "': the scene has no object named \"Canvas\" to show the counters on");
    }
    return canvas != nullptr;
}

// Builds what entry i still lacks and refreshes what it already has. A new icon or number gets its
// full refresh on the following call, since each branch either makes the object or updates it.
void ItemManager::ShowCounter(int i) {
    ItemList& entry = itemList[i];
    if (entry.itemHolder == nullptr) {
        engine::SceneObject& holder = engine::CreateUiObject(world(), entry.itemTag + "Holder");
        holder.SetLayer(kInterfaceLayer);
        entry.itemHolder = holder;
    }
    engine::Transform& holder = entry.itemHolder->transform();
    // Repeated on each call, so a holder made a moment ago gets its parent and an existing one
    // moves along if a different canvas was found. The scale is set afterwards and is therefore
    // relative to the canvas.
    holder.SetParent(&canvas->transform());
    holder.SetLocalScale({1.0f, 1.0f, 1.0f});

    if (entry.item != nullptr) {
        RectOf(*entry.item).SetExtraSize(entry.uIScale);
        engine::Ref<engine::Image>(entry.item->Get<engine::Image>())->sprite = entry.itemUI;
        holder.SetSiblingIndex(static_cast<int>(entry.uIPosition.z));
        // Comes after the sibling index and on each refresh, so a changed uIPosition takes effect
        // at the next draw.
        AutoAnchor(i);
    } else if (entry.itemUI != nullptr && holder.childCount() < static_cast<int>(itemList.size())) {
        MakeIcon(entry);
    }

    // The icon is made before the number because both tests count the holder's children. With one
    // entry, the icon passes with 0 < 1 and the number then passes with 1 < 2; a number made first
    // would leave 1 < 1 and block the icon.
    if (entry.text == nullptr && holder.childCount() < static_cast<int>(itemList.size()) + 1) {
        MakeNumber(entry);
    } else if (entry.text != nullptr) {
        engine::Text& number = *engine::Ref<engine::Text>(entry.text->Get<engine::Text>());
        number.font = entry.font;
        number.fontSize = entry.fontSize;
        number.color = entry.fontColor;
        number.text = entry.itemCountPrefix + entry.itemCount + entry.itemCountSuffix;
        number.alignment = engine::TextAnchor::MiddleLeft;
        number.widthOverflow = engine::WidthOverflow::Overflow;
        number.heightOverflow = engine::HeightOverflow::Overflow;
        engine::Outline& outline =
            *engine::Ref<engine::Outline>(entry.text->Get<engine::Outline>());
        outline.color = entry.outlineColor;
        // The default outlineSize of 19 gives an offset of 1.9 canvas units in both directions.
        const float distance = static_cast<float>(entry.outlineSize) / 10.0f;
        outline.offset = {distance, distance};
        RectOf(*entry.text).SetAnchoredPosition(entry.uITextPosition);
    }
}

// Returns the object already parented to the holder, so the scale and anchored position that
// callers set next are relative to the holder.
engine::SceneObject& ItemManager::MakeDisplayObject(const std::string& name,
                                                    engine::Transform& holder) {
    engine::SceneObject& made = engine::CreateUiObject(world(), name);
    made.transform().SetPlacement(transform().position(), engine::Quaternion::Identity());
    made.SetLayer(kInterfaceLayer);
    made.transform().SetParent(&holder);
    return made;
}

void ItemManager::MakeIcon(ItemList& entry) {
    engine::SceneObject& icon =
        MakeDisplayObject(entry.itemTag + "Image", entry.itemHolder->transform());
    icon.Add<engine::Image>().sprite = entry.itemUI;
    engine::UiRect& rect = RectOf(icon);
    rect.SetExtraSize(entry.uIScale);
    rect.SetLocalScale({1.0f, 1.0f, 1.0f});
    rect.SetAnchoredPosition({0.0f, 0.0f});
    entry.item = icon;
}

// Adds both Text and Outline because ShowCounter later uses the two unchecked. The string, font
// and colours are left to that refresh.
void ItemManager::MakeNumber(ItemList& entry) {
    engine::SceneObject& number =
        MakeDisplayObject(entry.itemTag + "Text", entry.itemHolder->transform());
    number.Add<engine::Text>();
    number.Add<engine::Outline>();
    engine::UiRect& rect = RectOf(number);
    rect.SetLocalScale({1.0f, 1.0f, 1.0f});
    rect.SetAnchoredPosition(entry.uITextPosition);
    entry.text = number;
}

void ItemManager::AutoAnchor(int i) {
    // The method is public, so at() turns an index outside the list into an exception.
    ItemList& entry = itemList.at(static_cast<std::size_t>(i));
    engine::UiRect& holder = RectOf(*entry.itemHolder);
    const engine::UiRect& screen = RectOf(*canvas);

    // The old offsets and upper anchor are read before the first setter runs, so the sums below do
    // not depend on how one setter affects another value.
    const engine::Vector2 offsetMin = holder.offsetMin();
    const engine::Vector2 offsetMax = holder.offsetMax();
    if (entry.anchorMin == engine::Vector2{0.0f, 0.0f}) {
        entry.anchorMin = holder.anchorMin();
    }
    const engine::Vector2 anchorMax = holder.anchorMax();
    const float w = screen.width();
    const float h = screen.height();

    // Pixel offsets become fractions of the canvas: on a canvas 800 wide, a lower anchor of 0.5
    // with an offset of -50 becomes 0.4375. A uIPosition.x of 7 then places the holder's anchor at
    // 0.5075. The shift is added to the stored base on its way out and not saved in it, so
    // repeated calls do not pile it up.
    entry.anchorMin += engine::Vector2{offsetMin.x / w, offsetMin.y / h};
    holder.SetAnchorMin(entry.anchorMin +
                        engine::Vector2{entry.uIPosition.x / 100.0f, entry.uIPosition.y / 100.0f});
    holder.SetAnchorMax({anchorMax.x + offsetMax.x / w, anchorMax.y + offsetMax.y / h});
    // The offsets now live in the anchors; leaving them nonzero would add them again on the next
    // call.
    holder.SetOffsetMin({0.0f, 0.0f});
    holder.SetOffsetMax({0.0f, 0.0f});
    holder.SetPivot({0.5f, 0.5f});
}
