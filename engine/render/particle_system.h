#pragma once

#include "common/math.h"
#include "engine/core/component.h"
#include "engine/core/random.h"

#include <vector>

namespace engine {

struct Particle {
    Vector3 position; // world
    Vector3 velocity; // world units per second
    Color color;
    float size = 1.0f;
    float age = 0.0f;      // seconds
    float lifetime = 1.0f; // seconds
};

// A simple CPU particle emitter: particles leave the object's position along directions within
// a cone around its forward axis and are drawn as camera-facing squares.
class ParticleSystem : public SwitchableComponent {
public:
    static void Describe(TypeBuilder<ParticleSystem>& t);
    static nlohmann::json DescribeState(const ParticleSystem& system, FieldWriter& writer);

    float duration = 5.0f; // seconds of emission a cycle
    bool loop = true;
    bool playOnActivate = true;
    float particleLifetime = 5.0f;
    float particleSpeed = 5.0f;
    float particleSize = 1.0f;
    Color particleColor = Color::White();
    float particlesPerSecond = 10.0f;
    float coneAngle = 25.0f; // degrees around forward
    // Shares of the colour's alpha and of the size that a particle has left when it dies; it
    // changes evenly over its life.
    float endAlpha = 1.0f;
    float endSize = 1.0f;
    int maxParticles = 1000;

    // These act on the child systems as well unless told otherwise.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true);
    void Clear(bool withChildren = true);
    bool playing() const { return playing_; }
    // Emitting, or particles still flying, here or (by default) in a child system.
    bool IsAlive(bool withChildren = true) const;
    const std::vector<Particle>& particles() const { return particles_; }
    float time() const { return time_; }

private:
    friend class RenderSystem;
    void OnLive() override;
    void OnRetire() override;
    void OnObjectChanged() override;
    void OnSwitched() override;
    // One step of game time; the render system calls it.
    void Simulate(float deltaSeconds, Random& random);
    // Neither emitting nor with particles: steps change nothing until it is played again or
    // its switches change.
    bool idle() const { return !playing_ && particles_.empty(); }
    void Wake();
    template <class F> void ForEach(bool withChildren, F&& act);
    void Emit(Random& random, const Vector3& origin, const Quaternion& facing);
    std::size_t FlyingAtOnce() const;

    std::vector<Particle> particles_;
    float time_ = 0.0f;
    float emitDebt_ = 0.0f; // particles owed by the emission rate
    bool playing_ = false;
    bool wasRunning_ = false; // active and enabled at the latest step
};

} // namespace engine
