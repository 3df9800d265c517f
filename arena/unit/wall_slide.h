#pragma once

#include "common/vector3.h"

// A move that pushes into a contact (more than 120 degrees from its normal) is turned into
// a full-length slide along X when the contact faces along Z, and along Z otherwise.
engine::Vector3 SlideAlongContact(engine::Vector3 moveVector, engine::Vector3 contactNormal);
