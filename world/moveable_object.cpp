/*
 * Builds the animator parameter name from the part's number: 1 gives "isOpen_Obj_1".
 */
#include "world/moveable_object.h"

void MoveableObject::Describe(engine::TypeBuilder<MoveableObject>& t) {
    t.Extends<engine::Behaviour>();
    t.Field("objectNumber", &MoveableObject::objectNumber);
}

std::string MoveableObject::OpenParameter() const {
    return "isOpen_Obj_" + std::to_string(objectNumber);
}
