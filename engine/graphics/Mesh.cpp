/*
 * Collects triangles, from code through addTriangle or from a file through read, and prepares them
 * for an indexed draw. Each triangle is kept whole, while its corners also feed a list of unique
 * positions. buildIndices later numbers those positions from the triangles alone, without looking
 * at the list. Both rely on samePosition and on the same corner order, and that agreement is what
 * makes an index point at the right vertex.
 */
#include "engine/graphics/Mesh.h"

#include "engine/core/Core.h"
#include "engine/graphics/GraphicsSystem.h"
#include "engine/serialization/Serializer.h"

namespace DEVizedu2 {
namespace {

constexpr int CornersPerTriangle = 3;

// The comparison is exact, and u and v play no part: corners that meet at one position share a
// vertex, which has the texture coordinates of the first one added.
bool samePosition(const MeshVertex& a, const MeshVertex& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

// The keys of one triangle of "Vertices", corner by corner.
constexpr const char* XKeys[CornersPerTriangle] = {"x1", "x2", "x3"};
constexpr const char* YKeys[CornersPerTriangle] = {"y1", "y2", "y3"};
constexpr const char* UKeys[CornersPerTriangle] = {"u1", "u2", "u3"};
constexpr const char* VKeys[CornersPerTriangle] = {"v1", "v2", "v3"};

} // namespace

Mesh::Mesh() : graphicsSystem(Core::system<GraphicsSystem>()) {}

Mesh::~Mesh() = default;

void Mesh::addTriangle(float x1, float y1, float z1, float u1, float v1, //
                       float x2, float y2, float z2, float u2, float v2, //
                       float x3, float y3, float z3, float u3, float v3)
{
    if (!graphicsSystem) {
        return;
    }
    // The triangle keeps its own u and v for every corner, even where the unique vertex has those
    // of an earlier one.
    const MeshTriangle triangle{{{x1, y1, z1, u1, v1}, {x2, y2, z2, u2, v2}, {x3, y3, z3, u3, v3}}};
    for (const MeshVertex& corner : triangle.corners) {
        bool known = false;
        for (const MeshVertex& vertex : vertices) {
            if (samePosition(vertex, corner)) {
                known = true;
                break;
            }
        }
        if (!known) {
            vertices.push_back(corner);
        }
    }
    triangles.push_back(triangle);
}

// Compares each corner with all the corners before it, so the work grows with the square of their
// number. A square of triangles ABC and ACD has the unique vertices A, B, C, D and gets the
// indices 0, 1, 2, 0, 2, 3. Sixteen bits can name 65536 unique vertices, and a mesh has to stay
// within that.
void Mesh::buildIndices()
{
    const std::size_t cornerCount = triangles.size() * CornersPerTriangle;
    indices.assign(cornerCount, 0);
    auto cornerAt = [this](std::size_t j) -> const MeshVertex& {
        return triangles[j / CornersPerTriangle].corners[j % CornersPerTriangle];
    };
    std::uint16_t nextUnique = 0;
    for (std::size_t j = 0; j < cornerCount; ++j) {
        bool seen = false;
        for (std::size_t k = 0; k < j; ++k) {
            if (samePosition(cornerAt(k), cornerAt(j))) {
                // The earlier corner already has its final index, because corners are numbered in
                // order.
                indices[j] = indices[k];
                seen = true;
                break;
            }
        }
        if (!seen) {
            indices[j] = nextUnique++;
        }
    }
    // This counts corners, three for each triangle, not unique vertices.
    indexCount = static_cast<int>(cornerCount);
}

void Mesh::read(Serializer& serializer)
{
    VirtualReader& reader = *serializer.reader;
    if (reader.enter("Vertices", VirtualReader::KindArray)) {
        // A key missing from a triangle keeps the previous triangle's value.
        float x[CornersPerTriangle] = {};
        float y[CornersPerTriangle] = {};
        float u[CornersPerTriangle] = {};
        float v[CornersPerTriangle] = {};
        for (unsigned i = 0; i < reader.size(); ++i) {
            // An element that is not an object is passed over. It was not entered, so there is no
            // leave for it; each successful enter is paired with one.
            if (!reader.enterIndex(i, VirtualReader::KindObject)) {
                continue;
            }
            for (int c = 0; c < CornersPerTriangle; ++c) {
                reader.read(XKeys[c], x[c]);
                reader.read(YKeys[c], y[c]);
                reader.read(UKeys[c], u[c]);
                reader.read(VKeys[c], v[c]);
            }
            // The file format is flat: it has no key for z, so each corner gets 0. Triangles are
            // appended to those the mesh already holds.
            addTriangle(x[0], y[0], 0.0f, u[0], v[0], //
                        x[1], y[1], 0.0f, u[1], v[1], //
                        x[2], y[2], 0.0f, u[2], v[2]);
            reader.leave();
        }
        reader.leave();
    }
    // The upload waits until the whole array is in, and a mesh that already has a device mesh is
    // not uploaded again.
    if (graphicsSystem && graphicsSystem->renderer && !handle) {
        graphicsSystem->renderer->createMesh(*this);
    }
}

// Writes from the triangles and not from the unique vertices, so each corner keeps its own u and
// v. The z values are not written.
void Mesh::write(Serializer& serializer)
{
    VirtualWriter& writer = *serializer.writer;
    writer.begin(true);
    for (const MeshTriangle& triangle : triangles) {
        writer.begin(false);
        for (int c = 0; c < CornersPerTriangle; ++c) {
            writer.write(XKeys[c], static_cast<double>(triangle.corners[c].x));
            writer.write(YKeys[c], static_cast<double>(triangle.corners[c].y));
            writer.write(UKeys[c], static_cast<double>(triangle.corners[c].u));
            writer.write(VKeys[c], static_cast<double>(triangle.corners[c].v));
        }
        writer.end("");
    }
    // The name is given when the array is closed, not when it is begun; the triangles inside it
    // are closed with an empty one.
    writer.end("Vertices");
}

} // namespace DEVizedu2
