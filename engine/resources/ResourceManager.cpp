#include "engine/resources/ResourceManager.h"

namespace DEVizedu2::ResourceManager {

std::size_t unloadAll()
{
    return 0;
}

void destroyBuckets() {}

std::size_t unloadUnused()
{
    return 0;
}

} // namespace DEVizedu2::ResourceManager
