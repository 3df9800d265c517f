/*
 * Draws a column of sky buttons and puts the chosen material into the scene's lighting settings.
 * Activation and button presses both go through SetSky, so the first sky follows the same rules
 * for missing resources as a later choice.
 */
#include "world/examplescene.h"

#include "engine/core/world.h"
#include "engine/render/material.h"
#include "engine/render/render_system.h"
#include "engine/render/resource_store.h"
#include "engine/ui/gui.h"
#include "engine/ui/ui_system.h"

// Tops are 40 apart and buttons 30 high, which leaves a gap of 10: the first ends at 80 and the
// next starts at 90. Keep that spacing when adding a row, and change the array size too.
const std::array<examplescene::SkyButton, 6> examplescene::kButtons{{
    {50, "Skybox 1 - hubble deep field", "Skybox1"},
    {90, "Skybox 2 - Semi-close galaxy", "Skybox2"},
    {130, "Skybox 3 - Large blueish galaxy", "Skybox3"},
    {170, "Skybox 4 - center large blue galaxy", "Skybox4"},
    {210, "Skybox 5 - Neutral galaxies", "Skybox5"},
    {250, "Skybox 6 - red galaxy", "Skybox6"},
}};

void examplescene::Describe(engine::TypeBuilder<examplescene>& t) {
    t.Extends<engine::Behaviour>();
}

engine::Rect examplescene::ButtonRect(const SkyButton& button) {
    return {50.0f, button.top, 300.0f, 30.0f};
}

void examplescene::OnActivate() {
    SetSky(kFirstSky);
}

void examplescene::OnImmediateUi() {
    engine::Gui& gui = engine::UiSystem::Of(world()).gui();
    // Each call both draws its button and reports a press, so the whole row has to be issued on
    // every pass.
    for (const SkyButton& button : kButtons) {
        if (gui.Button(ButtonRect(button), button.label)) {
            SetSky(button.resource);
        }
    }
}

// Looked up afresh each time: a missing sky clears it, a resource of another kind leaves it.
void examplescene::SetSky(const char* resource) {
    engine::SceneLighting& lighting = engine::RenderSystem::Of(world()).settings;
    if (engine::ResourceStore::Load(world(), resource) == nullptr) {
        world().log.Warning(std::string("no sky material named ") + resource +
                            "; the sky is cleared");
        lighting.skyMaterial = nullptr;
        return;
    }
    if (engine::Material* sky = engine::ResourceStore::Load<engine::Material>(world(), resource)) {
        lighting.skyMaterial = sky;
    }
}
