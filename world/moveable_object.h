#pragma once

#include "engine/core/behaviour.h"

#include <string>

// An openable part of the scenery, known by its number to whatever opens and closes it.
class MoveableObject : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<MoveableObject>& t);

    int objectNumber = 1;

    // The animator bool that opens the part: "isOpen_Obj_" and the number.
    std::string OpenParameter() const;
};
