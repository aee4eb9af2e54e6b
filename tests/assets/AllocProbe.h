// Largest single heap request made through operator new since the last Reset: lets fault tests
// check that sizes read from a file were not trusted before the bytes were there.
#pragma once

#include <cstddef>

namespace AllocProbe {
void Reset();
size_t Largest();
}  // namespace AllocProbe
