/*
 * Fades a grass patch when units of our team enter or leave it. The overlap callbacks find the
 * unit behind a collider, adjust the count and restart the fade, then tell the unit itself. Units
 * of the other team are told as well but neither count nor cause a fade.
 */
#include "arena/scene/grass_item_ctrl.h"

#include "arena/unit/unit_item_base_ctrl.h"
#include "engine/core/field_traits.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"

namespace {

constexpr int kGrassDetectingLayer = 10;
constexpr float kOccupiedOpacity = 0.5f;
constexpr float kEmptyOpacity = 1.0f;
constexpr float kFadeDuration = 0.5f; // seconds of game time

} // namespace

void GrassItemCtrl::Describe(engine::TypeBuilder<GrassItemCtrl>& t) {
    t.Extends<engine::Behaviour>();
    t.Private("_originalMaterial", &GrassItemCtrl::_originalMaterial);
    t.Private("_unitsCountInsideGrass", &GrassItemCtrl::_unitsCountInsideGrass);
    t.Private("_coroutine", &GrassItemCtrl::_coroutine);
}

engine::Renderer& GrassItemCtrl::PatchRenderer() const {
    return *engine::Ref<engine::Renderer>(Get<engine::Renderer>());
}

void GrassItemCtrl::OnCreate() {
    // Taken before any fade touches the renderer, so that _FadeTo can put this material back at
    // the end.
    _originalMaterial = PatchRenderer().sharedMaterial();
}

UnitItemBaseCtrl* GrassItemCtrl::UnitOf(engine::Collider& collider) {
    if (collider.object().layer() != kGrassDetectingLayer) {
        return nullptr;
    }
    // The collider may sit on a child of the unit, hence the search through the parents; null
    // means the overlap is ignored.
    return collider.object().GetInParents<UnitItemBaseCtrl>();
}

void GrassItemCtrl::OnOverlapEnter(engine::Collider& other) {
    UnitItemBaseCtrl* unit = UnitOf(other);
    if (unit == nullptr) {
        return;
    }
    if (unit->isOurTeam) {
        ++_unitsCountInsideGrass;
        _Refresh();
    }
    unit->OnUnitEnterGrass();
}

void GrassItemCtrl::OnOverlapLeave(engine::Collider& other) {
    UnitItemBaseCtrl* unit = UnitOf(other);
    if (unit == nullptr) {
        return;
    }
    // The count balances only if isOurTeam has the same value here as it had on entering.
    if (unit->isOurTeam) {
        --_unitsCountInsideGrass;
        _Refresh();
    }
    unit->OnUnitExitGrass();
}

void GrassItemCtrl::_Refresh() {
    FadeTo(_unitsCountInsideGrass < 1 ? kEmptyOpacity : kOccupiedOpacity, kFadeDuration);
}

void GrassItemCtrl::FadeTo(float targetOpacity, float duration) {
    // Two fades at once would both write the opacity each frame, so the earlier one is stopped
    // first.
    if (_coroutine) {
        StopRoutine(_coroutine);
    }
    engine::Ref<engine::Material> material = PatchRenderer().material();
    _coroutine = StartRoutine(_FadeTo(material, targetOpacity, duration));
}

engine::Routine GrassItemCtrl::_FadeTo(engine::Ref<engine::Material> material, float targetOpacity,
                                       float duration) {
    const engine::Color color = material->color();
    // Starting from the present opacity lets a fade that replaces an unfinished one go on without
    // a jump.
    const float startOpacity = color.a;
    float t = 0.0f;
    while (t < duration) {
        t += world().clock.frameTime();
        // Fading from 1 to 0.5 over 0.5 s, t = 0.25 gives 1 - 0.5 * 0.5 = 0.75. The clamp makes a
        // last step beyond the duration land on the target.
        const float alpha =
            startOpacity + (targetOpacity - startOpacity) * engine::Clamp01(t / duration);
        material->SetColor({color.r, color.g, color.b, alpha});
        co_await engine::NextFrame{};
    }
    // Exact comparison works because _Refresh passes this very constant. A patch left half
    // transparent keeps the faded material.
    if (targetOpacity == kEmptyOpacity) {
        PatchRenderer().SetSharedMaterial(_originalMaterial);
    }
}
