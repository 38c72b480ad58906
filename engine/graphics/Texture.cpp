#include "engine/graphics/Texture.h"

#include <cerrno>
#include <fstream>

#include "engine/graphics/GraphicsSystem.h"
#include "engine/resources/ResourceManager.h"

namespace DEVizedu2 {

Texture::Texture(const std::string& path) : path(path)
{
    missing = !std::ifstream(path).is_open();
    if (missing) {
        ResourceManager::reportMissingFile(path, errno);
    }
    if (GraphicsSystem* graphics = GraphicsSystem::current(); graphics && graphics->renderer && !handle) {
        graphics->renderer->createTexture(*this);
    }
}

Texture::~Texture() = default;

} // namespace DEVizedu2
