/*
 * Stores the path first, then hands the shader itself to the renderer, if there is one, for its
 * device effect.
 */
#include "engine/graphics/Shader.h"

#include "engine/core/Core.h"
#include "engine/graphics/GraphicsSystem.h"

namespace DEVizedu2 {

Shader::Shader(const std::string& path) : path(path)
{
    if (GraphicsSystem* graphics = Core::system<GraphicsSystem>(); graphics && graphics->renderer) {
        graphics->renderer->createShader(*this);
    }
}

Shader::~Shader() = default;

} // namespace DEVizedu2
