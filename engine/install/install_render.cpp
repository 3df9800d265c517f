/*
 * Registers the render component types with the world, then adds the render system.
 */
#include "engine/install/system_installs.h"

#include "engine/core/world.h"
#include "engine/render/render_system.h"

namespace engine {

void InstallRender(World& world) {
    RegisterRenderTypes(world.types);
    world.AddSystem(std::make_unique<RenderSystem>(world));
}

} // namespace engine
