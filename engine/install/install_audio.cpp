/*
 * Registers the audio component types with the world, then adds the audio system.
 */
#include "engine/install/system_installs.h"

#include "engine/audio/audio_system.h"
#include "engine/core/world.h"

namespace engine {

void InstallAudio(World& world) {
    RegisterAudioTypes(world.types);
    world.AddSystem(std::make_unique<AudioSystem>(world));
}

} // namespace engine
