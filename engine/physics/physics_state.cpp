/*
 * Reports the current motion of a rigid body or a character controller as a JSON object; vectors
 * go through StateValue with the caller's writer, while the sleeping and grounded flags are stored
 * directly.
 */
#include "engine/core/state_value.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/rigid_body.h"

namespace engine {

nlohmann::json RigidBody::DescribeState(const RigidBody& body, FieldWriter& writer) {
    return {{"velocity", StateValue(body.velocity(), writer)},
            {"angularVelocity", StateValue(body.angularVelocity(), writer)},
            {"sleeping", body.asleep()}};
}

nlohmann::json CharacterController::DescribeState(const CharacterController& controller,
                                                  FieldWriter& writer) {
    return {{"grounded", controller.grounded()},
            {"velocity", StateValue(controller.velocity(), writer)}};
}

} // namespace engine
