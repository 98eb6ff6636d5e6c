// The counting operator new and its operator delete (malloc and free) in a
// file of their own, as the standard library keeps its own. In the file of a
// new-expression whose constructor may throw (every BENCHMARK registration),
// g++ inlines the small operator delete of the expression's clean-up and then
// sees free() given the pointer of an operator new it did not inline, which
// it takes for a mismatch (-Wmismatched-new-delete) though the replacement's
// memory is malloc's. Here the compiler sees no new-expression, and there it
// sees operator new matched by operator delete.
#include "bench/countingnew.h"

#include "core/tests/countingnew.h"

long CountedAllocations() {
    return CountingNew::allocations.load(std::memory_order_relaxed);
}
