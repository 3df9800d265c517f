#pragma once

// Describing a type needs Behaviour complete, to tell which callbacks it overrides.
#include "engine/core/behaviour.h"
#include "engine/core/type_info.h"
