#pragma once

namespace engine {

// A part of the engine that takes a turn in the frame: input, physics, animation, drawing,
// scene management. The world calls the systems in the order they were added.
class WorldSystem {
public:
    virtual ~WorldSystem() = default;

    virtual void ReadInput() {}
    // One physics step: run the simulation, then deliver its contact callbacks.
    virtual void FixedStep(float) {}
    virtual void DeliverPointerEvents() {}
    virtual void Animate(float) {}
    virtual void Draw() {}
    virtual void EndFrame() {}
};

} // namespace engine
