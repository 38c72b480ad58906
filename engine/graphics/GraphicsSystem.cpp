#include "engine/graphics/GraphicsSystem.h"

#include "engine/graphics/DX9Renderer.h"
#include "engine/objects/IComponent.h"

namespace DEVizedu2 {

GraphicsSystem::GraphicsSystem(DX9Renderer* renderer)
    : ISystem(SystemType::Graphics, static_cast<int>(ComponentType::Animation),
              static_cast<int>(ComponentType::Graphics)),
      renderer(renderer)
{
}

GraphicsSystem::~GraphicsSystem()
{
    delete renderer;
}

} // namespace DEVizedu2
