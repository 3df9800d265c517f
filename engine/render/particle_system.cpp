/*
 * Emits and moves particles on the CPU, one step at a time. The render system drives Simulate,
 * which notices when the component starts running, ages and removes particles, then emits new ones
 * from a running debt. Play and Stop switch emission only, so particles already flying live out
 * their time. An idle system can be set aside by the render system, so whatever may start it again
 * has to call Wake.
 */
#include "engine/render/particle_system.h"

#include "engine/core/world.h"
#include "engine/render/detail/render_hooks.h"
#include "engine/render/render_system.h"

#include <algorithm>
#include <cmath>

namespace engine {

void ParticleSystem::Describe(TypeBuilder<ParticleSystem>& t) {
    t.Extends<SwitchableComponent>();
    t.Field("duration", &ParticleSystem::duration);
    t.Field("loop", &ParticleSystem::loop);
    t.Field("playOnActivate", &ParticleSystem::playOnActivate);
    t.Field("particleLifetime", &ParticleSystem::particleLifetime);
    t.Field("particleSpeed", &ParticleSystem::particleSpeed);
    t.Field("particleSize", &ParticleSystem::particleSize);
    t.Field("particleColor", &ParticleSystem::particleColor);
    t.Field("particlesPerSecond", &ParticleSystem::particlesPerSecond);
    t.Field("coneAngle", &ParticleSystem::coneAngle);
    t.Field("endAlpha", &ParticleSystem::endAlpha);
    t.Field("endSize", &ParticleSystem::endSize);
    t.Field("maxParticles", &ParticleSystem::maxParticles);
    t.State(&ParticleSystem::DescribeState);
}

void ParticleSystem::OnLive() {
    detail::RenderHooks::Add(RenderSystem::Of(world()), *this);
}

void ParticleSystem::OnRetire() {
    // The world may have no render system left when the component retires.
    if (RenderSystem* system = world().GetSystem<RenderSystem>()) {
        detail::RenderHooks::Remove(*system, *this);
    }
}

void ParticleSystem::OnObjectChanged() {
    Wake();
}

void ParticleSystem::OnSwitched() {
    Wake();
}

// The running state is seen at the next step, as when it was never set aside.
void ParticleSystem::Wake() {
    if (RenderSystem* system = world().GetSystem<RenderSystem>()) {
        detail::RenderHooks::Wake(*system, *this);
    }
}

template <class F> void ParticleSystem::ForEach(bool withChildren, F&& act) {
    if (!withChildren) {
        act(*this);
        return;
    }
    for (ParticleSystem* system : object().GetAllInChildren<ParticleSystem>(true)) {
        act(*system);
    }
}

// A system already playing is left alone, so repeated calls do not restart its cycle. Particles
// left from an earlier run stay.
void ParticleSystem::Play(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& system) {
        if (!system.playing_) {
            system.playing_ = true;
            system.time_ = 0.0f;
            system.emitDebt_ = 0.0f;
            system.particles_.reserve(system.FlyingAtOnce());
            system.Wake();
        }
    });
}

// As many particles as the rate keeps flying, within the cap: room made when playing starts
// spares emission from growing the list a step at a time.
std::size_t ParticleSystem::FlyingAtOnce() const {
    // At 10 particles a second living 5 seconds, room is made for 50. A product at or above the
    // cap gives the cap, and a negative result gives 0, as it could not be converted to an
    // unsigned size.
    const float flying = particlesPerSecond * particleLifetime;
    const float cap = static_cast<float>(maxParticles);
    const float room = flying < cap ? std::ceil(flying) : cap;
    return room > 0.0f ? static_cast<std::size_t>(room) : 0;
}

void ParticleSystem::Stop(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& system) { system.playing_ = false; });
}

// Leaves playing_, the cycle time and the debt alone, so a playing system goes on emitting.
void ParticleSystem::Clear(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& system) { system.particles_.clear(); });
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    const auto alive = [](const ParticleSystem& system) {
        return system.playing_ || !system.particles_.empty();
    };
    if (!withChildren) {
        return alive(*this);
    }
    const auto systems = object().GetAllInChildren<ParticleSystem>(true);
    return std::any_of(systems.begin(), systems.end(),
                       [&](const ParticleSystem* system) { return alive(*system); });
}

void ParticleSystem::Simulate(float deltaSeconds, Random& random) {
    const bool running = enabledInTree();
    // Acts only on the step where running turns from false to true, so a system halted by Stop is
    // not restarted on the next step. Children are left out, as each system tracks its own
    // wasRunning_.
    if (running && !wasRunning_ && playOnActivate) {
        Play(false);
    }
    // Recorded before the early return below; otherwise switching back on would not be noticed.
    // While switched off, particles stay frozen in place.
    wasRunning_ = running;
    if (!running) {
        return;
    }

    for (Particle& particle : particles_) {
        particle.age += deltaSeconds;
        particle.position = particle.position + particle.velocity * deltaSeconds;
        const float life = std::min(particle.age / particle.lifetime, 1.0f);
        // Fades linearly from the full value to the end share: with endAlpha 0.5, a particle
        // halfway through its life has 0.75 of the colour's alpha. Alpha and size follow the
        // current settings, while red, green and blue stay as emitted.
        particle.color.a = particleColor.a * (1.0f + (endAlpha - 1.0f) * life);
        particle.size = particleSize * (1.0f + (endSize - 1.0f) * life);
    }
    std::erase_if(particles_,
                  [](const Particle& particle) { return particle.age >= particle.lifetime; });

    if (!playing_) {
        return;
    }
    time_ += deltaSeconds;
    // The fraction carries over between steps. At 10 a second and steps of 0.25 s the debt is 2.5,
    // so two leave and 0.5 remains; the next step reaches 3 and three leave.
    emitDebt_ += particlesPerSecond * deltaSeconds;
    if (emitDebt_ >= 1.0f) {
        // The particles of one step leave from one place: the world placement is worked out
        // once for all of them.
        const Vector3 origin = transform().position();
        const Quaternion facing = transform().rotation();
        while (emitDebt_ >= 1.0f) {
            emitDebt_ -= 1.0f;
            // The debt is paid even at the cap, so particles that found no room are dropped rather
            // than released later in a burst.
            if (static_cast<int>(particles_.size()) < maxParticles) {
                Emit(random, origin, facing);
            }
        }
    }
    if (time_ >= duration) {
        if (loop && duration > 0.0f) {
            // Keeps the overshoot so cycles do not drift: 5.3 s of a 5 s cycle becomes 0.3. A
            // duration of zero never gets here and ends emission below, even with loop set.
            time_ = std::fmod(time_, duration);
        } else {
            playing_ = false;
        }
    }
}

void ParticleSystem::Emit(Random& random, const Vector3& origin, const Quaternion& facing) {
    constexpr float kDegreesToRadians = 0.017453292f;
    const float tilt = random.Range(0.0f, coneAngle) * kDegreesToRadians;
    const float turn = random.Range(0.0f, 360.0f) * kDegreesToRadians;
    // A unit vector tilted away from the local z axis; a tilt of 0 gives (0, 0, 1). Its length of
    // 1 lets particleSpeed alone set the speed. Tilt is drawn evenly by angle, so directions are
    // denser near the axis.
    const Vector3 local{std::sin(tilt) * std::cos(turn), std::sin(tilt) * std::sin(turn),
                        std::cos(tilt)};
    Particle particle;
    particle.position = origin;
    particle.velocity = facing * local * particleSpeed;
    particle.color = particleColor;
    particle.size = particleSize;
    // Fixed at emission: a later change of particleLifetime affects new particles only.
    particle.lifetime = particleLifetime;
    particles_.push_back(particle);
}

} // namespace engine
