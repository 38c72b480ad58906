/*
 * Checks that the file opens, reports it if not, and asks the renderer for a device texture either
 * way.
 */
#include "engine/graphics/Texture.h"

#include <cerrno>

#include "engine/core/Core.h"
#include "engine/graphics/GraphicsSystem.h"
#include "engine/resources/UnreadableFile.h"

namespace DEVizedu2 {

Texture::Texture(const std::string& path) : path(path)
{
    // Cleared so that an earlier failure's code is not left behind for the report.
    errno = 0;
    missing = !fileOpens(path);
    if (missing) {
        reportUnreadableFile(path, doesNotOpen());
    }
    if (GraphicsSystem* graphics = Core::system<GraphicsSystem>(); graphics && graphics->renderer && !handle) {
        graphics->renderer->createTexture(*this);
    }
}

Texture::~Texture() = default;

} // namespace DEVizedu2
