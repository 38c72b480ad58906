/*
 * Steps a 32-bit state modulo 2^32 and returns bits 16 to 30 of it.
 */
#include "platform/Random.h"

#include <cstdint>

namespace platform::crt {
namespace {
std::uint32_t state = 1;
}

int rand()
{
    state = state * 214013u + 2531011u;
    return static_cast<int>((state >> 16) & RandMax);
}

void srand(unsigned seed)
{
    state = seed;
}

} // namespace platform::crt
