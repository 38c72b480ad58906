/*
 * Keeps one plain pointer to the installed bundle without owning it; active() aborts while it is
 * null, so its result needs no check.
 */
#include "platform/Platform.h"

#include <cstdio>
#include <cstdlib>

namespace platform {
namespace {
Bundle* current = nullptr;
}

Bundle::~Bundle()
{
    drawDevice.reset();
}

void install(Bundle* bundle)
{
    current = bundle;
}

Bundle& active()
{
    if (!current) {
        std::fputs("platform: no backend bundle installed\n", stderr);
        std::abort();
    }
    return *current;
}

bool installed()
{
    return current != nullptr;
}

} // namespace platform
