#include "tests/app/game_program.h"

namespace game_test {
namespace {

TEST_F(GameProgram, ValidatePrintsEveryTriggerBoxWarningWithItsObject) {
    const std::string scene = (folder / "Boxes.scene.json").string();
    std::ofstream(scene) << R"({"objects": [{"name": "Hall", "children": [{"name": "Box",
        "components": [
          {"type": "Quillon.Quillon", "conditionTime": 1},
          {"type": "Quillon.Component.InputCondition", "inputKey": "Jump", "triggerType": "OnReleased"},
          {"type": "Quillon.Component.PlayerPrefCondition", "playerPrefType": "String"},
          {"type": "Quillon.Component.TransformCondition", "transformConditionType": "DistanceToObject3D"},
          {"type": "Quillon.Component.CameraCondition", "componentParameter": "MeshRenderer", "raycastIntensity": "High"},
          {"type": "Quillon.Component.PlayerPrefResponse", "setPlayerPrefVal": "x"},
          {"type": "Quillon.Component.SendMessageResponse", "messageTargetName": "Door", "parameterType": "Float", "parameterValue": "high"},
          {"type": "Quillon.Component.ModifyGameobjectResponse", "modifyType": "EnableComponent", "gameObjectName": "Lamp"},
          {"type": "Quillon.Component.NewComponentExample"}]}]}]})";
    const Outcome checked = Run(GAME_PROGRAM, {"validate", scene});
    EXPECT_EQ(checked.exitCode, 0) << checked.err;
    const std::string prefix = scene + ": warning: Hall/Box (Quillon.Component.";
    for (const std::string& line : {
             prefix + "InputCondition): The input key 'Jump' is not a key name.",
             prefix + "InputCondition): Using a Condition Timer with the OnReleased trigger type "
                      "will have no effect! This is because it is impossible to release a key for "
                      "a certain duration.",
             prefix + "PlayerPrefCondition): You have set up a player pref condition but haven't "
                      "entered a player pref key!",
             prefix + "PlayerPrefCondition): You have set up a player pref condition but haven't "
                      "entered a value to be compared against the player pref!",
             prefix + "PlayerPrefCondition): You can only use the equal to Condition Type when the "
                      "parameter is a string.",
             prefix + "TransformCondition): You need to assign a transform to the Destination "
                      "Transform to calculate the distance between that and the Target Transform.",
             prefix + "CameraCondition): You have selected the Looking At camera condition but "
                      "have not specified the gameobject for the condition!",
             prefix + "CameraCondition): High raycast intensity will have no extra effect than med "
                      "when using mesh renderer.",
             prefix + "PlayerPrefResponse): You have entered a value to save to a player pref but "
                      "you haven't specified which player pref to save it to!",
             prefix + "PlayerPrefResponse): Unable to parse player pref value to a integer. Make "
                      "sure you have entered a valid integer.",
             prefix + "SendMessageResponse): You have selected a object for the message to be sent "
                      "to but haven't specified which function to call!",
             prefix +
                 "SendMessageResponse): The message value you have entered is not a valid float.",
             prefix + "ModifyGameobjectResponse): You cannot enable or disable a component on a "
                      "gameobject without supplying a gameobject reference.",
             prefix + "NewComponentExample): WARNING: You haven't assigned an object to "
                      "exampleGameobject.",
         }) {
        EXPECT_NE(checked.out.find(line), std::string::npos) << line << "\n" << checked.out;
    }
    EXPECT_NE(checked.out.find(scene + ": 14 warnings"), std::string::npos) << checked.out;
}

// The door's Open takes no argument, which validation always remarks on; nothing else.
TEST_F(GameProgram, ValidateRemarksOnlyOnTheGallerysArgumentlessMessage) {
    const std::string gallery = TRIGGERBOX_ASSETS "/scenes/TriggerBoxes.scene.json";
    const Outcome checked = Run(GAME_PROGRAM, {"validate", gallery});
    EXPECT_EQ(checked.exitCode, 0) << checked.err;
    EXPECT_NE(checked.out.find(gallery + ": 1 warnings"), std::string::npos) << checked.out;
    EXPECT_NE(checked.out.find("SendMessageStation (Quillon.Component.SendMessageResponse): You "
                               "have entered a function and gameobject to send a message to but "
                               "the message has no value!"),
              std::string::npos)
        << checked.out;
}

TEST_F(GameProgram, ListPrintsTheTriggerBoxMenus) {
    const Outcome listed = Run(GAME_PROGRAM, {"list"});
    EXPECT_EQ(listed.exitCode, 0) << listed.err;
    EXPECT_NE(
        listed.out.find("trigger-box menus:\n  conditions:\n    Select A Condition\n    Camera "
                        "Condition\n    Input Condition\n    Player Pref Condition\n    "
                        "Transform Condition\n  responses:\n    Select A Response\n    Load "
                        "Level Response\n"),
        std::string::npos)
        << listed.out;
}

} // namespace
} // namespace game_test
