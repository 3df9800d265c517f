/*
 * Drives the game program through its command line and checks the text it prints about trigger
 * boxes. Two tests write a scene into the fixture's folder, hand its path to validate and look for
 * each expected warning and then for the total. A third does the same with the gallery scene from
 * the assets, and the last reads the menus that list prints. Warnings do not make validation fail,
 * so the exit code must be 0 even where many are expected. The total matters as much as the lines,
 * because it is what catches a surplus warning.
 */
#include "tests/app/game_program.h"

namespace game_test {
namespace {

// Puts eight badly set up components beside one trigger box, several of them wrong in more than
// one way, so that a single run yields 14 warnings: 2 for the input condition, 3 for the
// preference condition, 1 for the transform, 2 for the camera, 2 each for the preference and
// message responses and 1 each for the last two. The box's conditionTime of 1 belongs to the
// setup, since the OnReleased warning is about combining that timer with the key trigger.
TEST_F(GameProgram, ValidatePrintsEveryTriggerBoxWarningWithItsObject) {
    const std::string scene = (folder / "Boxes.scene.json").string();
    // The stream is a temporary that dies at the end of this statement, which flushes and closes
    // the file before the program reads it. A named stream would still be open during Run,
    // possibly with text not yet written.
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
    // A warning names its object by the path from the root, hence Hall/Box for the nested child.
    // The prefix ends inside the type name, so each expected line continues with the rest of it.
    const std::string prefix = scene + ": warning: Hall/Box (Quillon.Component.";
    // Each line is searched for on its own, so the order of the warnings is free while their
    // wording must match to the letter.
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
    // Searching for single lines cannot notice a fifteenth warning or one printed twice, but the
    // count can. It has to change together with the list above when a check is added or dropped.
    EXPECT_NE(checked.out.find(scene + ": 14 warnings"), std::string::npos) << checked.out;
}

// Covers 17 warnings: 4 audio, 3 lighting, 1 material property, 4 rigidbody, 2 teleport, 2
// animation and 1 material. The ModifyTransformResponse at the end is left at its defaults and has
// no expected line, so the total also shows that it stays silent.
TEST_F(GameProgram, ValidatePrintsTheWarningsOfTheAudioLightMaterialAndObjectResponses) {
    const std::string scene = (folder / "More.scene.json").string();
    // The values fail in different ways. Intensity 9 is a number but lies above the limit of 8,
    // while "lots" and "far" are not numbers; mass 2.5 is a number but not the integer its warning
    // asks for. Of the three audio responses the middle one, with only defaults, lacks both clip
    // and source and so gives two warnings.
    std::ofstream(scene) << R"({"objects": [{"name": "Lamp", "id": "lamp", "components": [
        {"type": "Light", "id": "light"}]}, {"name": "Box", "components": [
          {"type": "Quillon.Quillon"},
          {"type": "Quillon.Component.AudioResponse", "responseType": "SoundEffect"},
          {"type": "Quillon.Component.AudioResponse"},
          {"type": "Quillon.Component.AudioResponse", "audioSourceAction": "ChangeVolume"},
          {"type": "Quillon.Component.LightingResponse", "targetLight": {"component": "light"},
           "setIntensity": "9", "setBounceIntensity": "lots", "setRange": "far"},
          {"type": "Quillon.Component.SetMaterialProperty", "targetMaterial": {"asset": "materials/gallery/Cube"}},
          {"type": "Quillon.Component.ModifyRigidbodyResponse", "setMass": "2.5", "setDrag": "x", "setAngularDrag": "y"},
          {"type": "Quillon.Component.TeleportResponse", "referenceType": "GameObjectName", "targetGameObjectName": "Lamp"},
          {"type": "Quillon.Component.AnimationResponse", "setKinetraTrigger": "go", "stopAnim": true},
          {"type": "Quillon.Component.ModifyMaterialResponse", "targetGameObject": {"object": "lamp"}},
          {"type": "Quillon.Component.ModifyTransformResponse"}]}]})";
    // This scene refers to a material by its asset path, so the asset folder is passed as well,
    // ahead of the command word.
    const Outcome checked = Run(GAME_PROGRAM, {"--assets", TRIGGERBOX_ASSETS, "validate", scene});
    EXPECT_EQ(checked.exitCode, 0) << checked.err;
    // This box sits at the root of the scene, so its path is just its name.
    const std::string prefix = scene + ": warning: Box (Quillon.Component.";
    for (const std::string& line : {
             prefix + "AudioResponse): You have chosen to play a sound effect but haven't set a "
                      "position for it to play at!",
             prefix + "AudioResponse): You have chosen to play an audio source but haven't "
                      "specified an Audio Clip.",
             prefix + "AudioResponse): You have chosen to play an audio source but haven't "
                      "specified an Audio Source.",
             prefix + "AudioResponse): You have chosen to change the volume on an audio source "
                      "but haven't specified an Audio Source.",
             prefix + "LightingResponse): Set intensity must be between 0 and 8.",
             prefix + "LightingResponse): Set bounce intensity must be a valid float value.",
             prefix + "LightingResponse): Set range must be a valid float value.",
             prefix + "SetMaterialProperty): You need to enter the name of the property to want "
                      "to set!",
             prefix + "ModifyRigidbodyResponse): For the rigidbody response you need to add a "
                      "rigidbody reference!",
             prefix + "ModifyRigidbodyResponse): You have entered a mass but it couldn't be "
                      "parsed. Please make sure it is a valid integer.",
             prefix + "ModifyRigidbodyResponse): You have entered a drag but it couldn't be "
                      "parsed. Please make sure it is a valid integer.",
             prefix + "ModifyRigidbodyResponse): You have entered a angular drag but it couldn't "
                      "be parsed. Please make sure it is a valid float.",
             prefix + "TeleportResponse): You have added a gameobject name but haven't supplied "
                      "where to move it to.",
             prefix + "TeleportResponse): This component has been deprecated and replaced with "
                      "the ModifyTransform component. Please use that instead.",
             prefix + "AnimationResponse): You have set a Kinetra Trigger as an Animation "
                      "Response but haven't set an Animation Target to apply it to!",
             prefix + "AnimationResponse): You have set Stop Animation as an Animation Response "
                      "but haven't set an Animation Target to apply it to!",
             prefix + "ModifyMaterialResponse): You need to add a reference to a material for "
                      "the modify material response to work.",
         }) {
        EXPECT_NE(checked.out.find(line), std::string::npos) << line << "\n" << checked.out;
    }
    EXPECT_NE(checked.out.find(scene + ": 17 warnings"), std::string::npos) << checked.out;
}

// The door's Open takes no argument and the teleport is kept for old scenes, which validation
// always remarks on; nothing else.
TEST_F(GameProgram, ValidateRemarksOnlyOnTheGallerysTwoStationsThatShowAWarning) {
    // The two literals are joined by the compiler, so TRIGGERBOX_ASSETS has to expand to a string
    // literal; a variable would not compile here.
    const std::string gallery = TRIGGERBOX_ASSETS "/scenes/TriggerBoxes.scene.json";
    const Outcome checked = Run(GAME_PROGRAM, {"validate", gallery});
    EXPECT_EQ(checked.exitCode, 0) << checked.err;
    // The count is what proves that the other stations are silent: one more warning anywhere in
    // the gallery would make it 3.
    EXPECT_NE(checked.out.find(gallery + ": 2 warnings"), std::string::npos) << checked.out;
    // These fragments begin at the object's name and leave out the file path and the word
    // "warning", which the count above already ties to this scene.
    for (const char* line :
         {"SendMessageStation (Quillon.Component.SendMessageResponse): You have entered a "
          "function and gameobject to send a message to but the message has no value!",
          "TeleportStation (Quillon.Component.TeleportResponse): This component has been "
          "deprecated and replaced with the ModifyTransform component. Please use that "
          "instead."}) {
        EXPECT_NE(checked.out.find(line), std::string::npos) << line << "\n" << checked.out;
    }
}

TEST_F(GameProgram, ListPrintsTheTriggerBoxMenus) {
    const Outcome listed = Run(GAME_PROGRAM, {"list"});
    EXPECT_EQ(listed.exitCode, 0) << listed.err;
    // The block is searched for as one string, so headings, indentation and the order of the
    // entries are fixed together. The "Select" entry leads each menu and the others shown follow
    // alphabetically. The text stops after Load Level Response, so entries further down can change
    // without breaking this test.
    EXPECT_NE(
        listed.out.find("trigger-box menus:\n  conditions:\n    Select A Condition\n    Camera "
                        "Condition\n    Input Condition\n    Player Pref Condition\n    "
                        "Transform Condition\n  responses:\n    Select A Response\n    "
                        "Animation Response\n    Audio Response\n    Lighting Response\n    "
                        "Load Level Response\n"),
        std::string::npos)
        << listed.out;
}

} // namespace
} // namespace game_test
