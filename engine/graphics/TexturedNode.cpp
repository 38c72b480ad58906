/*
 * Builds a node from the text archetype, then fills in the texture and scale on the components it
 * finds there.
 */
#include "engine/graphics/TexturedNode.h"

#include "engine/graphics/GraphicsComponent.h"
#include "engine/graphics/ReadyMadeArchetypes.h"
#include "engine/graphics/Texture.h"
#include "engine/objects/Archetype.h"
#include "engine/objects/ObjectFactory.h"
#include "engine/objects/TransformComponent.h"
#include "engine/resources/ResourceManager.h"

namespace DEVizedu2::Objects {

TexturedNode* TexturedNode::create(const std::string& textureFile, float width, float height, bool managed)
{
    if (!ObjectFactory::instance) {
        return nullptr;
    }
    std::shared_ptr<Archetype> archetype = ResourceManager::getArchetypeFromText(texturedNodeArchetypeText);
    std::shared_ptr<Texture> texture = ResourceManager::get<Texture>(textureFile);
    auto* node = new TexturedNode;
    // Registration receives the archetype and comes before the component lookups, because the new
    // node has been given nothing yet. A component that is not found is skipped and the node is
    // still returned.
    ObjectFactory::instance->registerObject(archetype, node, managed);
    if (auto* graphics = node->getComponent<GraphicsComponent>()) {
        graphics->texture = texture;
    }
    if (auto* transform = node->getComponent<TransformComponent>()) {
        transform->scale = {width, height};
    }
    return node;
}

} // namespace DEVizedu2::Objects
