/*
 * Draws one drawable through the draw device and releases the device objects that resources hold.
 * draw resolves the component's shader and mesh to their device handles, opens the effect, lets
 * setParameters fill it and then draws the mesh once per pass. The handles share one DX9Device,
 * and each destructor asks it whether there is still a device to release to.
 */
#include "engine/graphics/DX9Handles.h"

#include "engine/graphics/DX9Renderer.h"
#include "engine/graphics/GraphicsComponent.h"
#include "engine/graphics/GraphicsSystem.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/Shader.h"
#include "engine/graphics/Texture.h"
#include "engine/graphics/ViewMatrices.h"

namespace DEVizedu2 {

DX9Mesh::~DX9Mesh()
{
    if (device && device->device && buffers) {
        device->device->destroyMesh(buffers);
    }
}

DX9Texture::~DX9Texture()
{
    if (device && device->device && texture) {
        device->device->destroyTexture(texture);
    }
}

DX9Shader::~DX9Shader()
{
    if (device && device->device && effect) {
        device->device->destroyEffect(effect);
    }
}

// The cast is unchecked: it relies on the handle having been made by DX9Renderer::createShader, as
// the two functions below rely on createMesh and createTexture.
DX9Shader* deviceShader(const Shader* shader)
{
    return shader ? static_cast<DX9Shader*>(shader->handle.get()) : nullptr;
}

DX9Mesh* deviceMesh(const Mesh* mesh)
{
    return mesh ? static_cast<DX9Mesh*>(mesh->handle.get()) : nullptr;
}

DX9Texture* deviceTexture(const Texture* texture)
{
    return texture ? static_cast<DX9Texture*>(texture->handle.get()) : nullptr;
}

void DX9Object::draw()
{
    GraphicsComponent* drawable = component ? *component : nullptr;
    if (!drawable || !renderer) {
        return;
    }
    platform::DrawDevice* drawDevice = renderer->drawDevice();
    DX9Shader* shader = deviceShader(drawable->shader.get());
    DX9Mesh* mesh = deviceMesh(drawable->getMesh());
    if (!drawDevice || !shader || !shader->effect || !mesh || !mesh->buffers) {
        return;
    }
    const int passes = drawDevice->beginEffect(shader->effect, DX9Renderer::ObjectTechnique);
    // A count of 0 or below becomes 0: no pass is drawn, yet endEffect still closes the effect.
    shader->passCount = passes > 0 ? static_cast<unsigned>(passes) : 0u;
    // Set after beginEffect and before the first pass, so that every pass uses this drawable's
    // values even when the shader is shared.
    setParameters(*drawable, *shader);
    for (unsigned pass = 0; pass < shader->passCount; ++pass) {
        drawDevice->beginPass(static_cast<int>(pass));
        drawDevice->drawMesh(mesh->buffers);
        drawDevice->endPass();
    }
    drawDevice->endEffect();
}

void DX9Object::setParameters(GraphicsComponent& drawable, const DX9Shader& shader)
{
    platform::DrawDevice& drawDevice = *renderer->drawDevice();
    const Matrix4 world = drawable.worldMatrix();
    Matrix4 worldViewProjection;
    Color ambient = renderer->ambientLight;
    if (drawable.hud) {
        Matrix4 hudView = lookAtLeftHanded({0.0f, 0.0f, DX9Renderer::FixedViewDistance}, {0.0f, 0.0f, 0.0f},
                                           {0.0f, 1.0f, 0.0f});
        // HUD positions are in units of a 1280-wide screen whatever the viewport's width.
        const GraphicsSystem* system = renderer->graphicsSystem;
        if (system && system->keepAspect && system->viewport && system->viewport->width > 0.0f) {
            // This w divides the position. With a viewport and projection 1920 wide it is 1280 /
            // 1920, about 0.667, so a HUD x of 640 lands at 960, the right edge, as 640 does at a
            // width of 1280.
            hudView.at(3, 3) = HudScreenWidth / system->viewport->width;
        }
        worldViewProjection = world * (hudView * renderer->projection);
        ambient = {1.0f, 1.0f, 1.0f, 1.0f};
    } else {
        worldViewProjection = world * renderer->viewProjection;
    }
    const DX9Texture* texture = deviceTexture(drawable.texture.get());
    const float uv[2] = {drawable.uvOffset.x, drawable.uvOffset.y};
    const float color[4] = {drawable.color.r, drawable.color.g, drawable.color.b, drawable.color.a};
    const float ambientLight[4] = {ambient.r, ambient.g, ambient.b, ambient.a};
    drawDevice.setMatrix(shader.effect, "WorldViewProj", worldViewProjection.m);
    drawDevice.setMatrix(shader.effect, "worldMat", world.m);
    // An untextured drawable sets an empty id rather than leaving what an earlier drawable set on
    // the same effect.
    drawDevice.setTexture(shader.effect, "texture0", texture ? texture->texture : platform::TextureId{});
    drawDevice.setFloats(shader.effect, "uv", uv);
    drawDevice.setFloats(shader.effect, "color", color);
    drawDevice.setFloats(shader.effect, "ambientLight", ambientLight);
    drawDevice.commitChanges(shader.effect);
}

} // namespace DEVizedu2
