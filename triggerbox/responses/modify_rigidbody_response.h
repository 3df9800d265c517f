/*
 * Declares the response that edits a rigid body, with the enums for its choices and their name
 * tables. Each setting starts out as no change: the texts are empty, the enums are RemainTheSame
 * and editConstraints is false. A fresh response therefore alters nothing even when rigbody is
 * set. ExecuteAction checks the body and hands it to the two private helpers.
 */
#pragma once

#include "engine/physics/rigid_body.h"
#include "triggerbox/component/quillon_component.h"

#include <string>

namespace Quillon::Component {

// Changes a rigid body's mass, drag, gravity, kinematic flag, interpolation, collision
// detection and axis locks. Numbers are typed as text; an empty text leaves that value alone.
class ModifyRigidbodyResponse : public ResponseComponent {
public:
    // A plain bool could not express leaving the flag alone or flipping it.
    enum class ChangeBool : std::int32_t {
        RemainTheSame = 0,
        SetTrue = 1,
        SetFalse = 2,
        Toggle = 3
    };
    enum class ChangeInterpolate : std::int32_t {
        RemainTheSame = 0,
        SetInterpolate = 1,
        SetExtrapolate = 2,
    };
    enum class ChangeCollisionDetection : std::int32_t {
        RemainTheSame = 0,
        SetContinuous = 1,
        SetContinuousDynamic = 2,
        SetDiscrete = 3,
    };

    static void Describe(engine::TypeBuilder<ModifyRigidbodyResponse>& t);

    engine::Ref<engine::RigidBody> rigbody;
    std::string setMass;        // a whole number
    std::string setDrag;        // a whole number
    std::string setAngularDrag; // any number
    ChangeBool changeGravity = ChangeBool::RemainTheSame;
    ChangeBool changeKinematic = ChangeBool::RemainTheSame;
    ChangeInterpolate changeInterpolate = ChangeInterpolate::RemainTheSame;
    ChangeCollisionDetection changeCollisionDetection = ChangeCollisionDetection::RemainTheSame;
    bool editConstraints = false; // then the flags below name the axes that end up locked
    // Ignored while editConstraints is false. Once it is true, a flag left false keeps its axis
    // out of the new locks, whatever the body had before.
    bool xPos = false;
    bool yPos = false;
    bool zPos = false;
    bool xRot = false;
    bool yRot = false;
    bool zRot = false;

    bool ExecuteAction() override;
    void Validation(engine::ValidationReport& report) const override;

private:
    // Both helpers take a reference, so rigbody has to be checked for null first, as ExecuteAction
    // does.
    void SetNumbers(engine::RigidBody& body);
    void SetModes(engine::RigidBody& body) const;
};

} // namespace Quillon::Component

// The specialisation sits outside Quillon::Component because C++ requires a namespace that
// encloses the template's own, here the global one.
template <> struct engine::EnumNames<Quillon::Component::ModifyRigidbodyResponse::ChangeBool> {
    using E = Quillon::Component::ModifyRigidbodyResponse::ChangeBool;
    static constexpr std::array entries{
        EnumEntry<E>{E::RemainTheSame, "RemainTheSame"}, EnumEntry<E>{E::SetTrue, "SetTrue"},
        EnumEntry<E>{E::SetFalse, "SetFalse"}, EnumEntry<E>{E::Toggle, "Toggle"}};
};

template <>
struct engine::EnumNames<Quillon::Component::ModifyRigidbodyResponse::ChangeInterpolate> {
    using E = Quillon::Component::ModifyRigidbodyResponse::ChangeInterpolate;
    static constexpr std::array entries{EnumEntry<E>{E::RemainTheSame, "RemainTheSame"},
                                        EnumEntry<E>{E::SetInterpolate, "SetInterpolate"},
                                        EnumEntry<E>{E::SetExtrapolate, "SetExtrapolate"}};
};

// The array takes its size from the list, so a new value needs just one more entry, but nothing
// adds it automatically.
template <>
struct engine::EnumNames<Quillon::Component::ModifyRigidbodyResponse::ChangeCollisionDetection> {
    using E = Quillon::Component::ModifyRigidbodyResponse::ChangeCollisionDetection;
    static constexpr std::array entries{
        EnumEntry<E>{E::RemainTheSame, "RemainTheSame"},
        EnumEntry<E>{E::SetContinuous, "SetContinuous"},
        EnumEntry<E>{E::SetContinuousDynamic, "SetContinuousDynamic"},
        EnumEntry<E>{E::SetDiscrete, "SetDiscrete"}};
};
