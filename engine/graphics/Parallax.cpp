/*
 * Makes a 1 x 1 textured node, stretches and places it through its transform, and owns it until
 * destruction.
 */
#include "engine/graphics/Parallax.h"

#include "engine/core/Core.h"
#include "engine/graphics/GraphicsComponent.h"
#include "engine/graphics/GraphicsSystem.h"
#include "engine/graphics/TexturedNode.h"
#include "engine/objects/TransformComponent.h"

namespace DEVizedu2 {

Parallax::Parallax(const std::string& textureFile) : node(Objects::TexturedNode::create(textureFile, 1.0f, 1.0f, false))
{
    if (node) {
        transform = node->getComponent<TransformComponent>();
        graphics = node->getComponent<GraphicsComponent>();
    }
    if (transform) {
        transform->scale = size;
        transform->zOrder = zOrder;
        transform->position = position;
    }
    // The depth was written straight into the transform after the node was made, so the system is
    // told to sort again.
    if (GraphicsSystem* system = Core::system<GraphicsSystem>()) {
        system->sortPending = true;
    }
}

Parallax::~Parallax()
{
    delete node;
}

} // namespace DEVizedu2
