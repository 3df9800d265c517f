/*
 * Applies a set of optional edits to one rigid body. ExecuteAction stops with a warning when
 * rigbody is unset; otherwise SetNumbers handles the values typed as text and SetModes handles the
 * flags, interpolation, collision detection and axis locks. Each edit stands alone, so one that is
 * unset or can't be parsed doesn't hold back the others. Validation makes the same parse checks
 * but only reports.
 */
#include "triggerbox/responses/modify_rigidbody_response.h"

#include "engine/core/world.h"
#include "triggerbox/component/parameter_type.h"

namespace Quillon::Component {

namespace {

using ChangeBool = ModifyRigidbodyResponse::ChangeBool;

// Works out the new state from the present one: Toggle turns true into false and the reverse,
// while RemainTheSame, or a value outside the enum, ends at the last line and gives flag back.
bool Switched(bool flag, ChangeBool change) {
    switch (change) {
    case ChangeBool::SetTrue:
        return true;
    case ChangeBool::SetFalse:
        return false;
    case ChangeBool::Toggle:
        return !flag;
    case ChangeBool::RemainTheSame:
        break;
    }
    return flag;
}

} // namespace

void ModifyRigidbodyResponse::Describe(engine::TypeBuilder<ModifyRigidbodyResponse>& t) {
    t.Extends<ResponseComponent>();
    t.Field("rigbody", &ModifyRigidbodyResponse::rigbody);
    t.Field("setMass", &ModifyRigidbodyResponse::setMass);
    t.Field("setDrag", &ModifyRigidbodyResponse::setDrag);
    t.Field("setAngularDrag", &ModifyRigidbodyResponse::setAngularDrag);
    t.Field("changeGravity", &ModifyRigidbodyResponse::changeGravity);
    t.Field("changeKinematic", &ModifyRigidbodyResponse::changeKinematic);
    t.Field("changeInterpolate", &ModifyRigidbodyResponse::changeInterpolate);
    t.Field("changeCollisionDetection", &ModifyRigidbodyResponse::changeCollisionDetection);
    t.Field("editConstraints", &ModifyRigidbodyResponse::editConstraints);
    t.Field("xPos", &ModifyRigidbodyResponse::xPos);
    t.Field("yPos", &ModifyRigidbodyResponse::yPos);
    t.Field("zPos", &ModifyRigidbodyResponse::zPos);
    t.Field("xRot", &ModifyRigidbodyResponse::xRot);
    t.Field("yRot", &ModifyRigidbodyResponse::yRot);
    t.Field("zRot", &ModifyRigidbodyResponse::zRot);
}

bool ModifyRigidbodyResponse::ExecuteAction() {
    engine::RigidBody* body = rigbody.Get();
    if (body == nullptr) {
        world().log.Warning("Unable to modify a rigidbody because the rigbody reference hasn't "
                            "been set.");
        return true;
    }
    SetNumbers(*body);
    SetModes(*body);
    return true;
}

void ModifyRigidbodyResponse::SetNumbers(engine::RigidBody& body) {
    engine::Log& log = world().log;
    if (!setMass.empty()) {
        // Mass is read as a whole number and then converted: the text "12" becomes 12.0f. On
        // failure the body keeps its present mass and the text is logged.
        if (const auto mass = ParseInt(setMass)) {
            body.SetMass(static_cast<float>(*mass));
        } else {
            log.Warning("Unable to parse setMass, " + setMass + ", to an integer.");
        }
    }
    if (!setDrag.empty()) {
        if (const auto drag = ParseInt(setDrag)) {
            body.SetDrag(static_cast<float>(*drag));
        } else {
            log.Warning("Unable to parse setDrag, " + setDrag + ", to an integer.");
        }
    }
    if (!setAngularDrag.empty()) {
        // Angular drag, unlike mass and drag, is parsed as a float, so a text such as "0.05" is
        // accepted.
        if (const auto angularDrag = ParseFloat(setAngularDrag)) {
            body.SetAngularDrag(*angularDrag);
        } else {
            log.Warning("Unable to parse setAngularDrag, " + setAngularDrag + ", to a float.");
        }
    }
}

void ModifyRigidbodyResponse::SetModes(engine::RigidBody& body) const {
    // The setter is called even for RemainTheSame, writing back the value just read.
    body.SetGravity(Switched(body.gravity(), changeGravity));
    body.SetKinematic(Switched(body.kinematic(), changeKinematic));
    // RemainTheSame matches neither test, so the body's interpolation stays as it is.
    if (changeInterpolate == ChangeInterpolate::SetInterpolate) {
        body.interpolation = engine::Interpolation::Interpolate;
    } else if (changeInterpolate == ChangeInterpolate::SetExtrapolate) {
        body.interpolation = engine::Interpolation::Extrapolate;
    }
    switch (changeCollisionDetection) {
    case ChangeCollisionDetection::SetContinuous:
        body.SetDetection(engine::Detection::Continuous);
        break;
    case ChangeCollisionDetection::SetContinuousDynamic:
        body.SetDetection(engine::Detection::ContinuousDynamic);
        break;
    case ChangeCollisionDetection::SetDiscrete:
        body.SetDetection(engine::Detection::Discrete);
        break;
    case ChangeCollisionDetection::RemainTheSame:
        break;
    }
    // The mask passed on is built from the flags alone and doesn't take in the body's present
    // locks. With xPos and zRot set it is PositionX | RotationZ; with no flag set it is
    // Locks::None.
    if (editConstraints) {
        using engine::Locks;
        const std::pair<bool, Locks> axes[] = {{xPos, Locks::PositionX}, {yPos, Locks::PositionY},
                                               {zPos, Locks::PositionZ}, {xRot, Locks::RotationX},
                                               {yRot, Locks::RotationY}, {zRot, Locks::RotationZ}};
        Locks locks = Locks::None;
        for (const auto& [locked, axis] : axes) {
            if (locked) {
                locks = locks | axis;
            }
        }
        body.SetLocks(locks);
    }
}

void ModifyRigidbodyResponse::Validation(engine::ValidationReport& report) const {
    if (!rigbody) {
        report.Warn("For the rigidbody response you need to add a rigidbody reference!");
    }
    // The checks are independent, so one call can give up to four warnings. An empty text is
    // skipped because SetNumbers ignores it too.
    if (!setMass.empty() && !ParseInt(setMass)) {
        report.Warn("You have entered a mass but it couldn't be parsed. Please make sure it is a "
                    "valid integer.");
    }
    if (!setDrag.empty() && !ParseInt(setDrag)) {
        report.Warn("You have entered a drag but it couldn't be parsed. Please make sure it is a "
                    "valid integer.");
    }
    if (!setAngularDrag.empty() && !ParseFloat(setAngularDrag)) {
        report.Warn("You have entered a angular drag but it couldn't be parsed. Please make sure "
                    "it is a valid float.");
    }
}

} // namespace Quillon::Component
