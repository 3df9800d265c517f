/*
 * Checks how an AnimatorGraph is read from JSON, both a good graph and bad ones. WithStates
 * completes a partial graph, the fixture reads it, and the tests look either at the resulting
 * indices or at the FieldError thrown, whose text begins with the path of the faulty value.
 */
#include "animation_fixture.h"

#include <gtest/gtest.h>

using animation_test::AnimationWorld;
using nlohmann::json;

namespace {

// Takes its own copy, so the caller's JSON stays as it was.
json WithStates(json graph) {
    graph["kind"] = "AnimatorGraph";
    // Defaults go in only when the key is absent. A case with an empty list keeps it and so
    // reaches the check for at least one state.
    if (!graph.contains("states")) {
        graph["states"] = {{{"name", "idle"}}, {{"name", "run"}}};
    }
    return graph;
}

TEST(AnimatorGraph, ReadsNamesIntoIndices) {
    AnimationWorld scene;
    const auto& graph = scene.Graph(WithStates(
        {{"parameters", {{{"name", "speed"}, {"type", "float"}, {"default", 1.5}}}},
         {"transitions",
          {{{"from", "any"},
            {"to", "run"},
            {"conditions", {{{"parameter", "speed"}, {"mode", "greater"}, {"threshold", 2}}}}}}},
         {"defaultState", "run"}}));
    // The default states are idle at 0 and run at 1, so the name \"run\" becomes index 1.
    EXPECT_EQ(graph.defaultState, 1);
    EXPECT_EQ(graph.states[1].fullPath, "Base Layer.run");
    EXPECT_EQ(graph.parameters[0].defaultFloat, 1.5f);
    ASSERT_EQ(graph.transitions.size(), 1u);
    EXPECT_EQ(graph.transitions[0].from, engine::AnimatorTransition::kAnyState);
    EXPECT_EQ(graph.transitions[0].conditions[0].mode, engine::ConditionTest::Greater);
}

TEST(AnimatorGraph, RefusesBadGraphsWithThePlace) {
    const struct {
        json graph;
        std::string message;
    } cases[] = {
        {{{"states", json::array()}}, "/states: expected at least one state"},
        {{{"colour", 1}}, "/colour: unknown key"},
        {{{"transitions", {{{"from", "idle"}, {"to", "fly"}}}}},
         "/transitions/0/to: no state named 'fly'"},
        {{{"transitions",
           {{{"from", "idle"}, {"to", "run"}, {"conditions", {{{"parameter", "jump"}}}}}}}},
         "/transitions/0/conditions/0/parameter: no parameter named 'jump'"},
        {{{"parameters", {{{"name", "on"}, {"type", "bool"}}}},
          {"transitions",
           {{{"from", "idle"},
             {"to", "run"},
             {"conditions", {{{"parameter", "on"}, {"mode", "greater"}}}}}}}},
         "/transitions/0/conditions/0/mode: does not fit the parameter 'on'"},
        {{{"parameters", {{{"name", "x"}, {"type", "colour"}}}}},
         "/parameters/0/type: expected one of bool trigger int float, not 'colour'"},
        {{{"states", {{{"name", "idle"}, {"length", 0}}}}}, "/states/0/length: expected"},
        {{{"states", {{{"name", "idle"}}, {{"name", "idle"}}}}},
         "/states/1/name: a second state named 'idle'"},
        {{{"defaultState", "sleep"}}, "/defaultState: no state named 'sleep'"},
        {{{"states", {{{"name", "idle"}, {"events", {{{"time", 0.5}}}}}}}},
         "/states/0/events/0/message: expected a string"},
    };
    for (const auto& bad : cases) {
        // A new world for each case keeps assets read by one case out of the next.
        AnimationWorld scene;
        try {
            scene.Graph(WithStates(bad.graph));
            // Records the failure without stopping, so the remaining cases still run. An exception
            // of another type is not caught and ends the test.
            ADD_FAILURE() << "accepted " << bad.graph.dump();
        } catch (const engine::FieldError& error) {
            // A substring match: the length case, for example, fixes the path and the word
            // \"expected\" but not the rest of the wording.
            EXPECT_NE(std::string(error.what()).find(bad.message), std::string::npos)
                << error.what() << " should contain " << bad.message;
        }
    }
}

} // namespace
