/*
 * Finds an object by reference, name or collision and calls a method on it by name, with an
 * optional argument made from text. `ExecuteAction` settles the receiver first, then the method
 * name, then the argument, and gives up at the first one that fails. `ArgumentOf` separates "no
 * argument" from "bad argument" through its return value, and `Validation` looks for the same gaps
 * in the settings before anything runs.
 */
#include "triggerbox/responses/send_message_response.h"

#include "engine/core/world.h"

namespace Quillon::Component {

void SendMessageResponse::Describe(engine::TypeBuilder<SendMessageResponse>& t) {
    t.Extends<ResponseComponent>();
    t.Field("messageTarget", &SendMessageResponse::messageTarget);
    t.Field("messageTargetName", &SendMessageResponse::messageTargetName);
    t.Field("messageFunctionName", &SendMessageResponse::messageFunctionName);
    t.Field("parameterType", &SendMessageResponse::parameterType);
    t.Field("parameterValue", &SendMessageResponse::parameterValue);
    t.Field("referenceType", &SendMessageResponse::referenceType);
}

bool SendMessageResponse::ExecuteAction(engine::SceneObject* collidingObject) {
    engine::SceneObject* receiver =
        ResolveTarget(world(), referenceType, messageTarget, messageTargetName, collidingObject);
    // Returns true like the other early exits below, so a caller cannot tell from the result
    // whether the message was sent.
    if (receiver == nullptr) {
        world().log.Warning("Unable to execute Send Message Response. Gameobject not found!");
        return true;
    }
    if (messageFunctionName.empty()) {
        world().log.Error("'" + object().Path() +
                          "': the send message response names no method to call");
        return true;
    }
    // Stays as constructed when `parameterValue` is empty, which is how a call without an argument
    // is expressed.
    engine::MessageArg argument;
    // False means the text did not parse; `ArgumentOf` has logged that already, so the call is
    // skipped without a second message.
    if (ArgumentOf(argument)) {
        receiver->Call(messageFunctionName, argument);
    }
    return true;
}

bool SendMessageResponse::ArgumentOf(engine::MessageArg& argument) const {
    // Must come before the switch: with an Int or Float type an empty text would otherwise go to
    // the parser instead of meaning "no argument".
    if (parameterValue.empty()) {
        return true;
    }
    switch (parameterType) {
    case ParameterType::String:
        argument = parameterValue;
        return true;
    case ParameterType::Float:
        if (const auto value = ParseFloat(parameterValue)) {
            argument = *value;
            return true;
        }
        // A failed parse leaves the switch for the shared error below; with type Int, "12" returns
        // above while "abc" ends up there.
        break;
    case ParameterType::Int:
        if (const auto value = ParseInt(parameterValue)) {
            argument = *value;
            return true;
        }
        break;
    }
    world().log.Error("'" + object().Path() + "': the message value '" + parameterValue +
                      "' is not a number; '" + messageFunctionName + "' was not sent");
    return false;
}

void SendMessageResponse::Validation(engine::ValidationReport& report) const {
    // The kind is worked out from the fields as well as from `referenceType`, so the checks below
    // use this result and not the raw setting.
    const ReferenceType kind =
        ChosenReferenceType(referenceType, static_cast<bool>(messageTarget), messageTargetName);
    // For a name this tests that a text was entered, not that such an object exists. Every other
    // kind is judged by the direct reference.
    const bool receiver = kind == ReferenceType::GameObjectName ? !messageTargetName.empty()
                                                                : static_cast<bool>(messageTarget);
    if (receiver && messageFunctionName.empty()) {
        report.Warn("You have selected a object for the message to be sent to but haven't "
                    "specified which function to call!");
    }
    // With a collision the receiver is known when the response runs, so an empty reference is no
    // mistake there.
    if (!receiver && !messageFunctionName.empty() && kind != ReferenceType::CollisionGameObject) {
        report.Warn("You have entered a function to call but haven't specified the object to send "
                    "it to!");
    }
    if (receiver && !messageFunctionName.empty() && parameterValue.empty()) {
        report.Warn("You have entered a function and gameobject to send a message to but the "
                    "message has no value!");
    }
    // Tests the raw fields whatever the kind, because filling in both leaves it unclear which one
    // is meant.
    if (messageTarget && !messageTargetName.empty()) {
        report.Warn("You cannot input a gameobject reference and a gameobject name. Please remove "
                    "one or the other.");
    }
    if (parameterValue.empty()) {
        return;
    }
    if (parameterType == ParameterType::Int && !ParseInt(parameterValue)) {
        report.Warn("The message value you have entered is not a valid int. Please make sure you "
                    "enter a valid int for the message value.");
    } else if (parameterType == ParameterType::Float && !ParseFloat(parameterValue)) {
        report.Warn("The message value you have entered is not a valid float. Please make sure you "
                    "enter a valid float for the message value.");
    }
}

} // namespace Quillon::Component
