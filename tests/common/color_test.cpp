#include "common/math.h"
#include <gtest/gtest.h>
