#pragma once
// The engine's triangle list: triangles as given, their corners de-duplicated by position into unique vertices,
// and 16-bit indices into those, uploaded to the device once.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/graphics/VirtualRenderer.h"

namespace DEVizedu2 {

class GraphicsSystem;
class Serializer;

struct MeshVertex {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float u = 0.0f;
    float v = 0.0f;
};

struct MeshTriangle {
    MeshVertex corners[3];
};

class Mesh {
public:
    // Takes the graphics system of the running core; without one the mesh stays empty.
    Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;
    ~Mesh();

    // Appends the triangle; each corner whose x, y and z equal no unique vertex yet becomes a new one, with
    // its u and v. Does nothing without a graphics system.
    void addTriangle(float x1, float y1, float z1, float u1, float v1, //
                     float x2, float y2, float z2, float u2, float v2, //
                     float x3, float y3, float z3, float u3, float v3);
    // Three indices a triangle: index n names the n-th unique vertex.
    void buildIndices();
    // The reader's current value is the "Mesh" object: its "Vertices" array, one object a triangle. Uploads
    // the mesh when it has no device mesh yet.
    void read(Serializer& serializer);
    // Writes the triangles as the "Vertices" array into the writer's open object.
    void write(Serializer& serializer);

    std::vector<MeshTriangle> triangles; // in insertion order
    std::vector<MeshVertex> vertices;    // the unique vertices, in order of first appearance
    std::vector<std::uint16_t> indices;  // built on upload
    int indexCount = 0;
    std::unique_ptr<VirtualMesh> handle; // null until uploaded
    GraphicsSystem* graphicsSystem;      // the graphics system when the mesh was made; null: the mesh stays empty
};

} // namespace DEVizedu2
