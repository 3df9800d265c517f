#pragma once

// Everything the math library offers.
#include "common/color.h"
#include "common/math_helpers.h"
#include "common/matrix4x4.h"
#include "common/quaternion.h"
#include "common/vector2.h"
#include "common/vector3.h"
#include "common/vector4.h"
