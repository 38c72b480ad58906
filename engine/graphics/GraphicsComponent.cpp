/*
 * Makes, copies, reads and writes the drawable part of an object, and settles which mesh, shader
 * and matrix it is drawn with. During static initialization it registers a factory and an override
 * function for the "Graphics" section. Clones point at the same mesh as their source but fetch
 * their shader from the renderer by shaderKind. ownMesh and shareMesh keep one rule: while
 * ownedMesh is set, mesh points to it.
 */
#include "engine/graphics/GraphicsComponent.h"

#include "engine/core/Core.h"
#include "engine/graphics/GraphicsSystem.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/Shader.h"
#include "engine/graphics/Texture.h"
#include "engine/objects/ArchetypeSections.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/TransformComponent.h"
#include "engine/resources/ResourceManager.h"
#include "engine/serialization/Serializer.h"
#include "engine/serialization/Vec2Json.h"

namespace DEVizedu2 {
namespace {

// Gives an empty pointer when there is no graphics system or renderer yet, so a component built
// that early has no shader until one is assigned.
std::shared_ptr<Shader> rendererShader(int kind)
{
    GraphicsSystem* graphics = Core::system<GraphicsSystem>();
    if (!graphics || !graphics->renderer) {
        return {};
    }
    switch (kind) {
    case ShaderKind::Default:
        return graphics->renderer->getDefaultShader();
    case ShaderKind::Tile:
        return graphics->renderer->getTileShader();
    default:
        return {};
    }
}

IComponent* createGraphicsComponent()
{
    return new GraphicsComponent;
}

// Only the side effect of the initializer matters: it registers the section before any lookup made
// from main onwards.
[[maybe_unused]] const bool sectionInstalled =
    ArchetypeSections::install("Graphics", {ComponentType::Graphics, &createGraphicsComponent, &applyGraphicsOverride});

} // namespace

GraphicsComponent::GraphicsComponent() : IComponent(Type), shader(rendererShader(ShaderKind::Default)) {}

// The shader is looked up again by kind, so one that read took from a file does not pass to the
// copy. The kind comes from other because this object's shaderKind is initialized after shader.
GraphicsComponent::GraphicsComponent(const GraphicsComponent& other)
    : IComponent(other),
      hud(other.hud),
      texture(other.texture),
      shader(rendererShader(other.shaderKind)),
      color(other.color),
      depth(other.depth),
      visible(other.visible),
      shaderKind(other.shaderKind),
      mesh(other.mesh)
{
    // The copy belongs to no object yet, whatever the base class copied.
    owner = nullptr;
    ownerId = 0;
}

GraphicsComponent::~GraphicsComponent() = default;

GraphicsComponent* GraphicsComponent::clone() const
{
    return new GraphicsComponent(*this);
}

bool GraphicsComponent::ownerAnimated() const
{
    return owner && owner->getComponent(ComponentType::Animation);
}

void GraphicsComponent::ownMesh(std::unique_ptr<Mesh> owned)
{
    // This deletes a mesh owned before, so no clone may still be drawing it through its raw
    // pointer.
    ownedMesh = std::move(owned);
    mesh = ownedMesh.get();
}

void GraphicsComponent::shareMesh(Mesh* shared)
{
    // Sharing the mesh already held must do nothing: if it is the owned one, the reset would
    // delete it and leave mesh dangling.
    if (shared != mesh) {
        ownedMesh.reset();
        mesh = shared;
    }
}

void GraphicsComponent::read(Serializer& serializer)
{
    VirtualReader& reader = *serializer.reader;
    std::string shaderName = DefaultShaderFile;
    reader.read("Shader", shaderName);
    shader = ResourceManager::get<Shader>(shaderName);

    if (!ownerAnimated()) {
        // A fresh mesh is made even when the section has no "Mesh", so mesh is not null in the
        // call below.
        ownMesh(std::make_unique<Mesh>());
        color = {1.0f, 1.0f, 1.0f, 1.0f};
        readColor(color, "Color", serializer);
        if (reader.enter("Mesh", VirtualReader::KindObject)) {
            mesh->read(serializer);
            reader.leave();
        }
        std::string textureName;
        reader.read("Texture", textureName);
        setTexture(textureName);
    }

    if (reader.enter("StaticLines", VirtualReader::KindArray)) {
        // Declared outside the loop, so a point missing from one entry keeps the value of the
        // entry before.
        StaticLine line;
        for (unsigned i = 0; i < reader.size(); ++i) {
            if (!reader.enterIndex(i, VirtualReader::KindObject)) {
                continue;
            }
            readVec2(reader, "p0", line.p0);
            readVec2(reader, "p1", line.p1);
            staticLines.push_back(line);
            reader.leave();
        }
        reader.leave();
    }
}

void GraphicsComponent::write(Serializer& serializer)
{
    VirtualWriter& writer = *serializer.writer;
    writer.write("Shader", shader ? shader->path : std::string());
    writer.begin(false);
    writeColor(serializer, color);
    writer.end("Color");
    if (!ownerAnimated()) {
        writer.begin(false);
        if (mesh) {
            mesh->write(serializer);
        }
        writer.end("Mesh");
        writer.write("Texture", texture ? texture->path : std::string());
    }
}

void GraphicsComponent::setTexture(const std::string& name)
{
    texture = ResourceManager::get<Texture>(name);
}

void GraphicsComponent::useTileShader()
{
    // Since shaderKind is untouched, a clone of a component of kind Default gets the default
    // shader again.
    shader = rendererShader(ShaderKind::Tile);
}

Matrix4 GraphicsComponent::worldMatrix() const
{
    // The flips are applied only on the transform path; a matrix set directly must already contain
    // any mirroring.
    if (useMatrix) {
        return matrix;
    }
    if (owner) {
        if (auto* transform = owner->getComponent<TransformComponent>()) {
            return transform->getWorldMatrix(flipX, flipY);
        }
    }
    return Matrix4::identity();
}

void applyGraphicsOverride(IComponent& component, Serializer& serializer)
{
    // The cast relies on the registration above, which pairs this function with the Graphics
    // component type.
    auto& graphics = static_cast<GraphicsComponent&>(component);
    readColor(graphics.color, "Color", serializer);
    std::string textureName;
    serializer.reader->read("Texture", textureName);
    graphics.setTexture(textureName);
}

} // namespace DEVizedu2
