/*
 * Checks how a mesh gathers triangles, merges corners at equal positions into indexed vertices,
 * uploads them and passes through JSON. Triangles are the source data, from which buildIndices
 * derives the vertices and indices. Adding a triangle has an effect only while a graphics system
 * exists, so the tests create a bed before they fill a mesh, except for the one that shows the
 * opposite.
 */
#include "engine/graphics/Mesh.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "engine/graphics/DX9Handles.h"
#include "engine/graphics/GraphicsComponent.h"
#include "engine/graphics/TexturedNode.h"
#include "engine/serialization/Serializer.h"
#include "tests/support/GraphicsTestBed.h"
#include "tests/support/JsonText.h"

namespace {

using DEVizedu2::Mesh;
using DEVizedu2::Serializer;
using testsupport::GraphicsTestBed;

void readMesh(Mesh& mesh, const std::string& json)
{
    mesh.read(*testsupport::parseJson(json));
}

TEST(MeshTest, TheBuiltInQuadHasFourUniqueVerticesAndIndices012132)
{
    GraphicsTestBed bed;
    auto* node = bed.node("quad");
    const Mesh& mesh = *node->getComponent<DEVizedu2::GraphicsComponent>()->getMesh();

    ASSERT_EQ(mesh.vertices.size(), 4u);
    // The triangles share the edge between vertices 1 and 2, so six indices need just four
    // vertices. Vertex 3 is the lower right corner.
    EXPECT_EQ(mesh.indices, (std::vector<std::uint16_t>{0, 1, 2, 1, 3, 2}));
    EXPECT_EQ(mesh.indexCount, 6);

    // Looks the mesh up by its device buffers, to compare what was really uploaded with the data
    // kept in memory.
    const auto* uploaded = bed.recorder().mesh(DEVizedu2::deviceMesh(&mesh)->buffers);
    ASSERT_NE(uploaded, nullptr);
    EXPECT_EQ(uploaded->indices, mesh.indices);
    ASSERT_EQ(uploaded->vertices.size(), 4u);
    EXPECT_EQ(uploaded->vertices[3].x, 0.5f);
    EXPECT_EQ(uploaded->vertices[3].y, -0.5f);
    EXPECT_EQ(uploaded->vertices[3].u, 1.0f);
    EXPECT_EQ(uploaded->vertices[3].v, 1.0f);
    for (const auto& vertex : uploaded->vertices) {
        EXPECT_EQ(vertex.color, 0xFFFFFFFFu);
    }
}

TEST(MeshTest, CornersAtOnePositionShareTheFirstCornersTextureCoordinates)
{
    GraphicsTestBed bed;
    Mesh mesh;
    // Each corner is given as x, y, z, u, v.
    mesh.addTriangle(0, 0, 0, 0.1f, 0.2f, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1);
    mesh.addTriangle(0, 0, 0, 0.9f, 0.9f, 0, 1, 0, 0, 1, 1, 1, 0, 1, 1);
    mesh.buildIndices();

    ASSERT_EQ(mesh.vertices.size(), 4u);
    EXPECT_EQ(mesh.vertices[0].u, 0.1f);
    EXPECT_EQ(mesh.vertices[0].v, 0.2f);
    // The second triangle starts at the same origin as the first, so it reuses vertex 0 and its
    // own 0.9 coordinates are not in the vertex list. Its second corner reuses vertex 2, and only
    // (1, 1) is new.
    EXPECT_EQ(mesh.indices, (std::vector<std::uint16_t>{0, 1, 2, 0, 2, 3}));
    // The triangle itself keeps what it was given.
    EXPECT_EQ(mesh.triangles[1].corners[0].u, 0.9f);
}

TEST(MeshTest, StaysEmptyWithoutAGraphicsSystem)
{
    Mesh mesh;
    // No bed here, so the call is ignored without an error.
    mesh.addTriangle(0, 0, 0, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1);

    EXPECT_TRUE(mesh.triangles.empty());
    EXPECT_TRUE(mesh.vertices.empty());
}

TEST(MeshTest, AKeyMissingFromATriangleKeepsThePreviousTrianglesValue)
{
    GraphicsTestBed bed;
    Mesh mesh;
    readMesh(mesh, R"({"Vertices": [
        {"x1": -1, "y1": 1, "u1": 0, "v1": 0, "x2": 1, "y2": 1, "u2": 1, "v2": 0, "x3": -1, "y3": -1, "u3": 0, "v3": 1},
        {"x1": 5}
    ]})");

    ASSERT_EQ(mesh.triangles.size(), 2u);
    const auto& second = mesh.triangles[1].corners;
    // The second entry gives just x1 = 5. Its first corner becomes (5, 1), with y from the
    // triangle before, and the other two corners are repeated whole.
    EXPECT_EQ(second[0].x, 5.0f);
    EXPECT_EQ(second[0].y, 1.0f);
    EXPECT_EQ(second[1].x, 1.0f);
    EXPECT_EQ(second[2].v, 1.0f);
    // Reading also uploads the mesh, with no further call.
    EXPECT_NE(mesh.handle, nullptr);
}

TEST(MeshTest, WritesWhatItReads)
{
    // Without it both meshes would stay empty and there would be nothing to write or compare.
    GraphicsTestBed bed;
    Mesh original;
    original.addTriangle(-0.5f, 0.5f, 0, 0, 0, 0.5f, 0.5f, 0, 1, 0, -0.5f, -0.5f, 0, 0, 1);
    Serializer writing(Serializer::WriteMode);
    original.write(writing);
    std::ostringstream text;
    writing.writer->save(text);

    Mesh copy;
    // Goes through real JSON text, so the key names used for writing must match those used for
    // reading.
    readMesh(copy, text.str());

    ASSERT_EQ(copy.triangles.size(), 1u);
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(copy.triangles[0].corners[c].x, original.triangles[0].corners[c].x);
        EXPECT_EQ(copy.triangles[0].corners[c].y, original.triangles[0].corners[c].y);
        EXPECT_EQ(copy.triangles[0].corners[c].u, original.triangles[0].corners[c].u);
        EXPECT_EQ(copy.triangles[0].corners[c].v, original.triangles[0].corners[c].v);
    }
}

} // namespace
