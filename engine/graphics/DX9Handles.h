#pragma once
// The renderer's device objects: the device itself, meshes, textures, effects, and the renderer object each
// drawable gets.

#include <memory>

#include "engine/graphics/VirtualRenderer.h"
#include "platform/DrawDevice.h"

namespace DEVizedu2 {

class DX9Renderer;
class GraphicsComponent;

// The draw device the renderer draws on. Shared with every device object it makes: the renderer's shutdown
// clears `device`, so device objects that outlive the renderer (resources the cache drops later) release
// nothing then.
class DX9Device : public VirtualDevice {
public:
    platform::DrawDevice* device = nullptr; // not owned (the platform bundle's); null once shut down
};

class DX9Mesh : public VirtualMesh {
public:
    explicit DX9Mesh(std::shared_ptr<DX9Device> device) : device(std::move(device)) {}
    DX9Mesh(const DX9Mesh&) = delete;
    DX9Mesh& operator=(const DX9Mesh&) = delete;
    // Releases the buffers.
    ~DX9Mesh() override;

    std::shared_ptr<DX9Device> device;
    platform::MeshId buffers; // the vertex and index buffers, made together; none when the device had none
    int vertexCount = 0;      // unique vertices
    int triangleCount = 0;
    // Whether the mesh hides what lies under it when drawn with the texture last asked about: a unit quad
    // whose texels, as far as filtering reaches, are all opaque (see OpaqueCover).
    platform::TextureId coverTexture;
    bool covers = false;
};

class DX9Texture : public VirtualTexture {
public:
    explicit DX9Texture(std::shared_ptr<DX9Device> device) : device(std::move(device)) {}
    DX9Texture(const DX9Texture&) = delete;
    DX9Texture& operator=(const DX9Texture&) = delete;
    // Releases the texture.
    ~DX9Texture() override;

    // The image's own size; 0 for an image that did not decode.
    [[nodiscard]] int getWidth() override { return width; }
    [[nodiscard]] int getHeight() override { return height; }

    std::shared_ptr<DX9Device> device;
    platform::TextureId texture; // none when the image did not decode
    int width = 0;
    int height = 0;
};

class DX9Shader : public VirtualShader {
public:
    DX9Shader(std::shared_ptr<DX9Device> device, platform::EffectId effect, unsigned passCount)
        : device(std::move(device)), effect(effect), passCount(passCount)
    {
    }
    DX9Shader(const DX9Shader&) = delete;
    DX9Shader& operator=(const DX9Shader&) = delete;
    // Releases the effect.
    ~DX9Shader() override;

    std::shared_ptr<DX9Device> device;
    platform::EffectId effect;
    unsigned passCount = 0; // rewritten by every draw with the passes of the technique
};

// A drawable's renderer object. It reaches the component through the component slot of the drawable's
// render handle, so it always draws the handle's current component.
class DX9Object : public VirtualObject {
public:
    DX9Object(GraphicsComponent** component, DX9Renderer* renderer) : component(component), renderer(renderer) {}

    // Draws the drawable with every pass of its shader. A drawable without a mesh, a mesh without device
    // buffers or a shader without an effect draws nothing.
    void draw();

    GraphicsComponent** component; // the render handle's component slot
    DX9Renderer* renderer;         // the renderer that made the object

private:
    void setParameters(GraphicsComponent& drawable, const DX9Shader& shader);
};

// The device handles of resources; null when they have none.
[[nodiscard]] DX9Shader* deviceShader(const Shader* shader);
[[nodiscard]] DX9Mesh* deviceMesh(const Mesh* mesh);
[[nodiscard]] DX9Texture* deviceTexture(const Texture* texture);

} // namespace DEVizedu2
