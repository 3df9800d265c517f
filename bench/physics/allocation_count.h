#pragma once

#include <cstddef>

// Heap allocations through operator new since the program started.
std::size_t AllocationCount();
