#pragma once
// The heap allocations of the benchmark program so far: every operator new
// is counted (core/tests/countingnew.h, built in countingnew.cpp).

long CountedAllocations();
