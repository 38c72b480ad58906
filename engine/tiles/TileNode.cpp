/*
 * Builds tile nodes from an archetype text held in the code, so no archetype file is needed for
 * them. create registers the node, sets its texture, shader and scale, and then freezes its world
 * matrix. Whoever changes the transform later, as TileLayer::placeNode does, must call
 * fixWorldMatrix again.
 */
#include "engine/tiles/TileNode.h"

#include "engine/graphics/GraphicsComponent.h"
#include "engine/objects/ObjectFactory.h"
#include "engine/objects/TransformComponent.h"
#include "engine/resources/ResourceManager.h"

namespace DEVizedu2::Objects {

// Two triangles of a unit quad, textured over the whole picture, drawn with the tile shader.
const std::string TileNode::ArchetypeText = R"({
  "Type": "TileNode",
  "Graphics": {
    "Mesh": {
      "Vertices": [
        {"x1": -0.5, "y1": 0.5, "u1": 0, "v1": 0, "x2": 0.5, "y2": 0.5, "u2": 1, "v2": 0,
         "x3": -0.5, "y3": -0.5, "u3": 0, "v3": 1},
        {"x1": 0.5, "y1": 0.5, "u1": 1, "v1": 0, "x2": 0.5, "y2": -0.5, "u2": 1, "v2": 1,
         "x3": -0.5, "y3": -0.5, "u3": 0, "v3": 1}
      ]
    },
    "Shader": "Resources/tile.fx"
  },
  "Transform": {}
})";

TileNode* TileNode::create(const std::string& texture, float width, float height)
{
    // Tested before the node is allocated, so a null result leaves nothing to delete.
    if (!ObjectFactory::instance) {
        return nullptr;
    }
    auto archetype = ResourceManager::getArchetypeFromText(ArchetypeText);
    auto* node = new TileNode;
    ObjectFactory::instance->registerObject(archetype, node, false);
    if (auto* graphics = node->getComponent<GraphicsComponent>()) {
        graphics->setTexture(texture);
        graphics->useTileShader();
    }
    if (auto* transform = node->getComponent<TransformComponent>()) {
        transform->scale = {width, height};
    }
    // Comes after the scale is set, because the matrix is taken from the transform as it stands at
    // this moment.
    node->fixWorldMatrix();
    return node;
}

void TileNode::fixWorldMatrix()
{
    auto* graphics = getComponent<GraphicsComponent>();
    auto* transform = getComponent<TransformComponent>();
    // A node lacking either component is left as it was.
    if (!graphics || !transform) {
        return;
    }
    graphics->matrix = transform->getWorldMatrix(false, false);
    graphics->useMatrix = true;
}

} // namespace DEVizedu2::Objects
