/*
 * Holds the parts of components that need the world: the enabled switch and a behaviour's
 * routines. A changed switch reaches the component through OnSwitched, where a behaviour asks the
 * world to refresh it.
 */
#include "engine/core/component.h"

#include "engine/core/world.h"

namespace engine {

World& Component::world() const {
    return object_->world();
}

void SwitchableComponent::Describe(TypeBuilder<SwitchableComponent>& t) {
    t.Extends<Component>();
    t.Property("enabled", &SwitchableComponent::enabled, &SwitchableComponent::SetEnabled);
}

void SwitchableComponent::SetEnabled(bool enabled) {
    // Setting the same value again neither notes a screen change nor calls OnSwitched.
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    transform().NoteScreenChange();
    OnSwitched();
}

void Behaviour::Describe(TypeBuilder<Behaviour>& t) {
    t.Extends<SwitchableComponent>();
}

void StateBehaviour::Describe(TypeBuilder<StateBehaviour>& t) {
    t.Extends<Behaviour>();
}

void Behaviour::OnSwitched() {
    if (object().isLive()) {
        world().RefreshBehaviour(*this);
    }
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    // A disabled behaviour may still start a routine while its object is live and active;
    // otherwise the caller gets an empty handle.
    if (!enabledInTree() && !(object().isLive() && object().activeInTree())) {
        world().log.Error("a routine cannot start on " + type().name + " of '" + object().Path() +
                          "' while its object is inactive");
        return {};
    }
    return world().routines.Start(*this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineHandle routine) {
    world().routines.Stop(routine);
}

void Behaviour::StopAllRoutines() {
    world().routines.StopAll(*this);
}

} // namespace engine
