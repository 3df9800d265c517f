#pragma once

#include "engine/core/behaviour.h"

namespace engine {
class Material;
class Renderer;
} // namespace engine

class UnitItemBaseCtrl;

// A grass patch: counts the units inside it, and turns half transparent while at least one
// unit of our team stands in it.
class GrassItemCtrl : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<GrassItemCtrl>& t);

    void OnCreate() override;
    void OnOverlapEnter(engine::Collider& other) override;
    void OnOverlapLeave(engine::Collider& other) override;

    void FadeTo(float targetOpacity, float duration);

    int unitsCountInsideGrass() const { return _unitsCountInsideGrass; }

private:
    // The unit whose grass-detecting sphere this collider is, if it is one.
    static UnitItemBaseCtrl* UnitOf(engine::Collider& collider);
    void _Refresh();
    engine::Routine _FadeTo(engine::Ref<engine::Material> material, float targetOpacity,
                            float duration);
    engine::Renderer& PatchRenderer() const;

    engine::Ref<engine::Material> _originalMaterial;
    int _unitsCountInsideGrass = 0;
    engine::RoutineHandle _coroutine;
};
