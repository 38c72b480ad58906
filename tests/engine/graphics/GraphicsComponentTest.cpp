/*
 * Follows the "Graphics" section of an archetype file into the prototype component, and from there
 * into the copies that created objects carry. The tests write small archetype files, create
 * objects through the factory and compare the prototype with the copy or look at what the recorder
 * saw drawn. Sharing is the central point: copies use the prototype's mesh and texture, so
 * deleting an object must not free them. The last two tests skip the factory and hand parsed JSON
 * straight to a component.
 */
#include "engine/graphics/GraphicsComponent.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/graphics/AnimationComponent.h"
#include "engine/graphics/GraphicsSystem.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/Shader.h"
#include "engine/graphics/Texture.h"
#include "engine/objects/Archetype.h"
#include "engine/objects/ObjectFactory.h"
#include "engine/resources/ResourceManager.h"
#include "engine/serialization/Serializer.h"
#include "tests/support/GraphicsTestBed.h"
#include "tests/support/JsonText.h"

namespace {

using DEVizedu2::GameObject;
using DEVizedu2::GraphicsComponent;
using DEVizedu2::ObjectFactory;
using DEVizedu2::Serializer;
using testsupport::GraphicsTestBed;

// Two triangles whose six corners lie on four positions, so the mesh ends up with four vertices.
constexpr const char* QuadMesh = R"({ "Vertices" : [
    { "x1" : -0.5, "y1" : 0.5, "u1" : 0, "v1" : 0, "x2" : 0.5, "y2" : 0.5, "u2" : 1, "v2" : 0,
      "x3" : -0.5, "y3" : -0.5, "u3" : 0, "v3" : 1 },
    { "x1" : 0.5, "y1" : 0.5, "u1" : 1, "v1" : 0, "x2" : 0.5, "y2" : -0.5, "u2" : 1, "v2" : 1,
      "x3" : -0.5, "y3" : -0.5, "u3" : 0, "v3" : 1 } ] })";

// Writes archetype files into the test bed's folder and creates objects from them. The bed has to
// exist before anything is created, because it sets up the engine that the factory instance
// belongs to.
struct Archetypes {
    GraphicsTestBed bed;

    // An archetype file with the given sections besides "Transform".
    std::string archetype(const std::string& name, const std::string& sections)
    {
        // The sections are pasted in after a comma, so they must hold at least one "Key" : value
        // pair and no trailing comma.
        return bed.files.write(name + ".qfo", R"({ "Type" : "Thing", "Transform" : {}, )" + sections + "}");
    }

    GameObject* make(const std::string& file) { return ObjectFactory::instance->create(file); }
};

TEST(GraphicsComponentTest, ReadsColourMeshTextureAndShaderFromItsSection)
{
    Archetypes test;
    // A copy under its own name can be told apart from Resources/error.png, which a component has
    // when no texture is given.
    const std::string picture = test.bed.copy("Resources/error.png", "thing.png");
    GameObject* thing = test.make(test.archetype(
        "thing", std::string(R"("Graphics" : { "Shader" : "Resources/tile.fx", "Color" : { "x" : 0.5, "w" : 0.25 },
                                 "Texture" : ")") + picture + R"(", "Mesh" : )" + QuadMesh + "}"));
    // The archetype stores its components by section name under a base type, so the cast relies on
    // the "Graphics" entry being a GraphicsComponent.
    const auto& prototype = *static_cast<GraphicsComponent*>(thing->archetype->components.at("Graphics"));

    EXPECT_EQ(prototype.shader->path, "Resources/tile.fx");
    EXPECT_EQ(prototype.color.r, 0.5f);
    // The file gives x and w, which are red and alpha. Green was left out and keeps its default of
    // 1.
    EXPECT_EQ(prototype.color.g, 1.0f);
    EXPECT_EQ(prototype.color.a, 0.25f);
    EXPECT_EQ(prototype.texture->path, picture);
    ASSERT_NE(prototype.getMesh(), nullptr);
    EXPECT_EQ(prototype.getMesh()->vertices.size(), 4u);

    // Copies share the mesh, texture and colour, but take their shader from the shader kind.
    const auto& copy = *thing->getComponent<GraphicsComponent>();
    // The pointers themselves are equal: the mesh is shared, not duplicated.
    EXPECT_EQ(copy.getMesh(), prototype.getMesh());
    EXPECT_TRUE(copy.sharesMesh());
    EXPECT_EQ(copy.texture, prototype.texture);
    EXPECT_EQ(copy.color.a, 0.25f);
    EXPECT_EQ(copy.shader->path, "Resources/default.fx");
}

TEST(GraphicsComponentTest, BesideAnAnimationOnlyTheShaderIsRead)
{
    Archetypes test;
    // Colour, texture and mesh are given on purpose, to show that they are ignored when an
    // "Animation" section is present.
    GameObject* thing = test.make(test.archetype(
        "animated", std::string(R"("Animation" : { "Looping" : false },
            "Graphics" : { "Shader" : "Resources/tile.fx", "Color" : { "x" : 0.5 }, "Texture" : "x.png",
                           "Mesh" : )") + QuadMesh + "}"));
    const auto& prototype = *static_cast<GraphicsComponent*>(thing->archetype->components.at("Graphics"));

    EXPECT_EQ(prototype.shader->path, "Resources/tile.fx");
    EXPECT_EQ(prototype.getMesh(), nullptr);
    EXPECT_EQ(prototype.texture, nullptr);
    // Still the default, not the 0.5 from the file.
    EXPECT_EQ(prototype.color.r, 1.0f);

    Serializer writing(Serializer::WriteMode);
    thing->getComponent<GraphicsComponent>()->write(writing);
    std::ostringstream text;
    writing.writer->save(text);
    // Writing follows the same split for mesh and texture, which are left out, but the colour is
    // written although it was not read.
    EXPECT_NE(text.str().find("\"Shader\""), std::string::npos);
    EXPECT_NE(text.str().find("\"Color\""), std::string::npos);
    EXPECT_EQ(text.str().find("\"Mesh\""), std::string::npos);
    EXPECT_EQ(text.str().find("\"Texture\""), std::string::npos);
}

TEST(GraphicsComponentTest, DeletingOneObjectLeavesTheArchetypesSharedMesh)
{
    Archetypes test;
    const std::string file = test.archetype("shared", std::string(R"("Graphics" : { "Mesh" : )") + QuadMesh + "}");
    GameObject* first = test.make(file);
    GameObject* second = test.make(file);
    // Taken before the deletion and read after it, so the mesh must outlive the first object.
    const DEVizedu2::Mesh* mesh = second->getComponent<GraphicsComponent>()->getMesh();

    delete first;
    test.bed.frame();

    ASSERT_EQ(test.bed.meshDraws().size(), 1u);
    EXPECT_EQ(test.bed.meshDraws()[0].meshData->vertices.size(), mesh->vertices.size());
    // Both objects used one device mesh. A count of 0 would mean the deletion freed it, 2 that
    // each copy had uploaded its own.
    EXPECT_EQ(test.bed.recorder().liveMeshes(), 1u);
}

TEST(GraphicsComponentTest, DrawablesWithoutADeviceMeshAreSkipped)
{
    Archetypes test;
    // Without a "Mesh" the component has an empty mesh that was never uploaded.
    test.make(test.archetype("meshless", R"("Graphics" : { "Color" : { "x" : 1 } })"));
    // Next to an animation the mesh pointer is null, whereas the object above has a mesh with
    // nothing in it. Drawing has to cope with both.
    GameObject* animated = test.make(test.archetype("unanimated", R"("Animation" : {}, "Graphics" : {})"));
    ASSERT_EQ(animated->getComponent<GraphicsComponent>()->getMesh(), nullptr);

    test.bed.frame();
    test.bed.frame();

    EXPECT_TRUE(test.bed.meshDraws().empty());
    // The recorder must not have noted a wrong use of the device either, for instance a draw
    // without buffers.
    EXPECT_TRUE(test.bed.recorder().misuse().empty());
}

TEST(GraphicsComponentTest, AnInstanceOverrideKeepsTheChannelsItDoesNotGive)
{
    GraphicsTestBed bed;
    GraphicsComponent component;
    component.color = {0.1f, 0.2f, 0.3f, 0.4f};
    // Only y is given, so green becomes 0.9 and the other three channels keep the values set
    // above.
    DEVizedu2::applyGraphicsOverride(component, *testsupport::parseJson(R"({ "Color" : { "y" : 0.9 } })"));

    EXPECT_EQ(component.color.r, 0.1f);
    EXPECT_EQ(component.color.g, 0.9f);
    EXPECT_EQ(component.color.b, 0.3f);
    EXPECT_EQ(component.color.a, 0.4f);
    ASSERT_NE(component.texture, nullptr);
    EXPECT_EQ(component.texture->path, "Resources/error.png");
}

TEST(GraphicsComponentTest, StaticLinesAreReadAndKept)
{
    GraphicsTestBed bed;
    GraphicsComponent component;
    component.read(*testsupport::parseJson(R"({ "StaticLines" : [
        { "p0" : { "x" : 1, "y" : 2 }, "p1" : { "x" : 3, "y" : 4 } }, { "p1" : { "x" : 5 } } ] })"));

    ASSERT_EQ(component.staticLines.size(), 2u);
    // The second line gives nothing but p1.x, and the rest carries over from the line before: it
    // runs from (1, 2) to (5, 4).
    EXPECT_EQ(component.staticLines[1].p0.y, 2.0f);
    EXPECT_EQ(component.staticLines[1].p1.x, 5.0f);
    EXPECT_EQ(component.staticLines[1].p1.y, 4.0f);
}

} // namespace
