#pragma once
// What an object looks like: a mesh, a texture, a shader, a colour, a texture offset, mirroring, visibility,
// the HUD flag and the depth it is sorted by. Read from an archetype's "Graphics" section, cloned into every
// object made from it, drawn by the renderer while it is in the graphics system's drawables.

#include <memory>
#include <string>
#include <vector>

#include "engine/graphics/VirtualRenderer.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4.h"
#include "engine/math/Vec2.h"
#include "engine/objects/IComponent.h"

namespace DEVizedu2 {

class Mesh;
class Shader;
class Texture;

// Which shader a copy of a component gets.
namespace ShaderKind {
enum : int {
    Default = 0, // the renderer's default shader
    Tile = 1,    // its tile shader
    // any other value: none
};
}

struct StaticLine {
    Vec2 p0;
    Vec2 p1;
};

class GraphicsComponent : public IComponent {
public:
    static constexpr ComponentType Type = ComponentType::Graphics;

    // The defaults, with the renderer's default shader.
    GraphicsComponent();
    // Shares the mesh (the copy does not own it), the texture, the colour, the depth, the HUD and visible
    // flags; the shader follows shaderKind; offset, matrix, flips, static lines and render handle start anew.
    GraphicsComponent(const GraphicsComponent& other);
    GraphicsComponent& operator=(const GraphicsComponent&) = delete;
    // Deletes an owned mesh and the renderer object.
    ~GraphicsComponent() override;

    [[nodiscard]] GraphicsComponent* clone() const override;
    // "Shader" always; "Color", "Mesh" and "Texture" only when the owner has no animation component (the
    // animation supplies mesh, texture and offset); "StaticLines".
    void read(Serializer& serializer) override;
    void write(Serializer& serializer) override;

    // The texture becomes the cached texture of that file (the error picture for one that does not open).
    void setTexture(const std::string& name);
    [[nodiscard]] std::shared_ptr<Texture> getTexture() const { return texture; }
    // The renderer's tile shader; shaderKind stays as it is.
    void useTileShader();

    // The matrix the drawable is drawn and culled with: `matrix` when useMatrix is set, else the owner's
    // world matrix with the flips (the identity without owner or transform).
    [[nodiscard]] Matrix4 worldMatrix() const;
    // True when the owner has an animation component, which then owns the choice of mesh.
    [[nodiscard]] bool ownerAnimated() const;

    // The mesh drawn, or null. It is either this component's own or shared: another's that outlives the
    // component (the archetype's, an animation's sprite sheet's, a tile set's, a font's glyph).
    [[nodiscard]] Mesh* getMesh() const { return mesh; }
    [[nodiscard]] bool sharesMesh() const { return mesh && !ownedMesh; }
    // Takes the mesh as the component's own; the mesh held before goes (deleted when it was owned).
    void ownMesh(std::unique_ptr<Mesh> owned);
    // Draws another's mesh from now on; the mesh held before goes (deleted when it was owned).
    void shareMesh(Mesh* shared);

    bool hud = false;               // drawn after every world object, in HUD units
    std::shared_ptr<Texture> texture;
    std::shared_ptr<Shader> shader; // empty: not drawn
    std::unique_ptr<RenderHandle> renderHandle; // made when the component joins the graphics system
    Vec2 uvOffset;                  // added to the mesh's texture coordinates (the animation frame's place)
    Matrix4 matrix;                 // drawn with instead of the owner's transform when useMatrix is set
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    bool flipX = false;
    bool flipY = false;
    float depth = 1.0f;             // the owner's ZOrder at the last sort of the drawables
    bool visible = true;
    std::vector<StaticLine> staticLines; // read and kept; not drawn
    bool useMatrix = false;
    int shaderKind = ShaderKind::Default;

private:
    std::unique_ptr<Mesh> ownedMesh; // the mesh when it is the component's own
    Mesh* mesh = nullptr;            // the mesh drawn: ownedMesh's, another's, or null
};

// The instance "Graphics" override of a level file: "Color" (each channel that is missing keeps the
// component's value) and "Texture" (missing: the error picture).
void applyGraphicsOverride(IComponent& component, Serializer& serializer);

} // namespace DEVizedu2
