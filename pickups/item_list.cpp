/*
 * Names the fields of a collectible's record and turns its raw count into the text to show.
 * UpdateCount must run after currentValue changes, or itemCount keeps the old text.
 */
#include "pickups/item_list.h"

#include <string>

void ItemList::Describe(engine::RecordBuilder<ItemList>& r) {
    r.Field("itemTag", &ItemList::itemTag);
    r.Field("itemUI", &ItemList::itemUI);
    r.Field("uIPosition", &ItemList::uIPosition);
    r.Field("uIScale", &ItemList::uIScale);
    r.Field("font", &ItemList::font);
    r.Field("fontSize", &ItemList::fontSize);
    r.Field("outlineSize", &ItemList::outlineSize);
    r.Field("fontColor", &ItemList::fontColor);
    r.Field("outlineColor", &ItemList::outlineColor);
    r.Field("itemCountPrefix", &ItemList::itemCountPrefix);
    r.Field("itemCountSuffix", &ItemList::itemCountSuffix);
    r.Field("useItemLimit", &ItemList::useItemLimit);
    r.Field("maximumItemLimit", &ItemList::maximumItemLimit);
    r.Field("addZerosBeforeItemCount", &ItemList::addZerosBeforeItemCount);
    r.Field("uITextPosition", &ItemList::uITextPosition);
    r.Private("currentValue", &ItemList::currentValue);
    r.Private("itemCount", &ItemList::itemCount);
    r.Private("item", &ItemList::item);
    r.Private("text", &ItemList::text);
    r.Private("itemHolder", &ItemList::itemHolder);
    r.Private("anchorMin", &ItemList::anchorMin);
}

void ItemList::UpdateCount() {
    // The cap is written back, so pickups beyond it are lost: with a limit of 99, a count of 100
    // becomes 99 for good.
    if (useItemLimit && currentValue > maximumItemLimit) {
        currentValue = maximumItemLimit;
    }
    const std::string count = std::to_string(currentValue);
    const std::string cap = std::to_string(maximumItemLimit);
    // With a cap of 99, a count of 7 gets one zero and shows as 07. Without a limit the count can
    // be the longer one, such as 150, and the test keeps the unsigned subtraction from wrapping.
    const std::size_t zeros = cap.size() > count.size() ? cap.size() - count.size() : 0;
    itemCount = useItemLimit && addZerosBeforeItemCount ? std::string(zeros, '0') + count : count;
}
