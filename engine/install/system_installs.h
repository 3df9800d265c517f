#pragma once

namespace engine {

class World;

// One function a system module, each in a file of its own that is built only when the module
// is: registers the module's component types and adds its system.
void InstallPhysics(World& world);
void InstallUi(World& world);
void InstallAnimation(World& world);
void InstallAudio(World& world);
void InstallRender(World& world);

} // namespace engine
