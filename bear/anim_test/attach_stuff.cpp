/*
 * Turns the end of a prop state in the animator into one active-flag change on a prop. A fixed
 * table pairs state names with a hand prop and the flag to set, and the exit callback walks it to
 * the first match. The states come in pairs: leaving "ak_draw" shows the rifle, leaving
 * "ak_holster" hides it again.
 */
#include "bear/anim_test/attach_stuff.h"

#include "engine/animation/animator.h"
#include "engine/core/engine_error.h"
#include "engine/core/scene_object.h"

#include <array>

namespace {

// The paths start below the animator's own transform, so a renamed bone anywhere along one makes
// the lookup throw.
constexpr const char* kBottle = "root_bear/bear__pelvis/bear__spine/bear__spine1/bear__l_clavicle/"
                                "bear__l_upperarm/bear__l_forearm/bear__l_hand/InHandL_Bottle";
constexpr const char* kBalalaika =
    "root_bear/bear__pelvis/bear__spine/bear__spine1/bear__l_clavicle/bear__l_upperarm/"
    "bear__l_forearm/bear__l_hand/InHandL_Balalayka";
constexpr const char* kRifle = "root_bear/bear__pelvis/bear__spine/bear__spine1/bear__r_clavicle/"
                               "bear__r_upperarm/bear__r_forearm/bear__r_hand/InHandR_Gun";

struct PropSwitch {
    const char* state;
    const char* prop;
    bool shown;
};

// Tested in this order; the first state that matches acts.
constexpr std::array kPropSwitches{
    PropSwitch{"drink_votka", kBottle, true},  PropSwitch{"drink_votka0", kBottle, false},
    PropSwitch{"balalayka", kBalalaika, true}, PropSwitch{"balalayka2", kBalalaika, false},
    PropSwitch{"ak_draw", kRifle, true},       PropSwitch{"ak_holster", kRifle, false},
};

} // namespace

void attach_stuff::Describe(engine::TypeBuilder<attach_stuff>& t) {
    t.Extends<engine::StateBehaviour>();
}

void attach_stuff::OnStateLeave(const engine::AnimatorStateEvent& left) {
    for (const PropSwitch& entry : kPropSwitches) {
        // An entry matches by short name or by full path; leaving a state outside the table
        // changes nothing.
        if (left.stateName != entry.state && left.fullPath != entry.state) {
            continue;
        }
        // Looked up afresh each time: props may come and go with the model.
        engine::Transform* prop = left.animator.transform().FindChild(entry.prop);
        if (prop == nullptr) {
            throw engine::EngineError("'" + left.animator.object().Path() + "' has no prop at '" +
                                      entry.prop + "'");
        }
        prop->object().SetActive(entry.shown);
        return;
    }
}
