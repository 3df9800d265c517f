#pragma once

#include "engine/core/world.h"

#include <string>

// Whether a page of kind Page (a canvas controller, named by its myIndex) has this name in
// the running scenes. A page name that none has would hide every page and leave the player
// stuck, so it is refused with one line in the log naming the page kept.
template <class Page>
bool IsMenuPage(engine::World& world, const std::string& page, const std::string& kept) {
    for (const Page* candidate : world.FindComponents<Page>(true)) {
        if (candidate->myIndex == page) {
            return true;
        }
    }
    world.log.Warning("no menu page is named '" + page + "'; the menu stays on '" + kept + "'");
    return false;
}
