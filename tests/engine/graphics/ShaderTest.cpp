/*
 * Drives shader loading through the test bed: effect files are written to the bed's file area,
 * loaded through scene nodes or straight from the resource manager, and judged by message boxes,
 * standard error and the names of the drawn nodes. A file that cannot be opened yields no shader
 * at all, while one that does not compile still yields a Shader, but with a null handle and a
 * message box. Either way the nodes naming it drop out of the frame and the others are still
 * drawn.
 */
#include "engine/graphics/Shader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/graphics/DX9Renderer.h"
#include "engine/graphics/GraphicsComponent.h"
#include "engine/serialization/Serializer.h"
#include "engine/resources/ResourceManager.h"
#include "tests/support/GraphicsTestBed.h"
#include "tests/support/JsonText.h"

namespace {

using DEVizedu2::Shader;
using testsupport::GraphicsTestBed;

std::string readFile(const std::string& path)
{
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Two drawn nodes whose graphics read a section naming the shader file, and one with the default shader.
// (Copies of an archetype take the renderer's shaders, so the section is read into the live components.)
void makeObjects(GraphicsTestBed& bed, const std::string& shaderFile)
{
    // The path is pasted between the quotes unescaped, so it must hold no quote or backslash. The
    // mesh is one triangle, the upper left half of the unit quad.
    const std::string section = R"({ "Shader" : ")" + shaderFile + R"(", "Mesh" : { "Vertices" : [
        { "x1" : -0.5, "y1" : 0.5, "x2" : 0.5, "y2" : 0.5, "x3" : -0.5, "y3" : -0.5 } ] } })";
    for (const char* name : {"shadedA", "shadedB"}) {
        bed.node(name)->getComponent<DEVizedu2::GraphicsComponent>()->read(*testsupport::parseJson(section));
    }
    bed.node("plain");
}

TEST(ShaderTest, AMissingShaderFileDrawsNothingShowsNoBoxAndIsNamedOnStandardError)
{
    GraphicsTestBed bed;
    // Capturing covers both the reading of the sections and the frame, so the message is caught
    // whichever of them loads the file.
    testing::internal::CaptureStderr();
    makeObjects(bed, bed.files.file("missing.fx"));

    bed.frame();

    EXPECT_EQ(bed.drawnNodes(), (std::vector<std::string>{"plain"}));
    EXPECT_TRUE(bed.game.window().messageBoxes.empty());
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("\"" + bed.files.file("missing.fx") + "\": does not open (No such file or directory)"), std::string::npos)
        << said;
    EXPECT_EQ(DEVizedu2::ResourceManager::get<Shader>(bed.files.file("missing.fx")), nullptr);
}

TEST(ShaderTest, AShaderThatDoesNotBuildShowsOneShaderErrorAndItsObjectsAreNotDrawn)
{
    GraphicsTestBed bed;
    const std::string broken = bed.files.write("broken.fx", "this is no effect\n");
    makeObjects(bed, broken);

    bed.frame();

    // Two nodes name the broken file, yet one box is expected: the failure is reported per file,
    // not per user.
    ASSERT_EQ(bed.game.window().messageBoxes.size(), 1u);
    // A recorded box is a pair with the text first and the title second.
    EXPECT_EQ(bed.game.window().messageBoxes[0].second, "SHADER ERROR");
    EXPECT_NE(bed.game.window().messageBoxes[0].first.find("broken.fx"), std::string::npos);
    EXPECT_EQ(bed.drawnNodes(), (std::vector<std::string>{"plain"}));
}

// Each load of a game state asks for its shaders again; the box blocks the main loop, so it comes once per
// file, and standard error carries the same text.
TEST(ShaderTest, ABrokenEffectFileShowsItsBoxOnceHoweverOftenItIsLoaded)
{
    GraphicsTestBed bed;
    const std::string broken = bed.files.write("again.fx", "technique\n");
    testing::internal::CaptureStderr();
    for (int load = 0; load < 3; ++load) {
        EXPECT_NE(DEVizedu2::ResourceManager::get<Shader>(broken), nullptr);
        // Dropping the cached shader makes the next pass load the file anew; otherwise the cache
        // could answer and the test would say nothing about repeated loads.
        DEVizedu2::ResourceManager::unloadAll();
    }
    const std::string said = testing::internal::GetCapturedStderr();

    ASSERT_EQ(bed.game.window().messageBoxes.size(), 1u);
    const std::string& text = bed.game.window().messageBoxes[0].first;
    EXPECT_NE(text.find("again.fx"), std::string::npos);
    // The whole captured output is compared, so a second message from a later pass would fail here
    // too.
    EXPECT_EQ(said, "SHADER ERROR: " + text + "\n");
}

TEST(ShaderTest, TheCompilersTextIsShown)
{
    GraphicsTestBed bed;
    const std::string effect = bed.files.write("failing.fx", readFile("Resources/default.fx"));
    // The source is a copy of the default effect, so the failure comes from the recorder alone. It
    // must be told before the shader is requested, because the request compiles at once.
    bed.recorder().failCompile(effect, "failing.fx(12): error: 'vertexPosition' undeclared");

    std::shared_ptr<Shader> shader = DEVizedu2::ResourceManager::get<Shader>(effect);

    ASSERT_NE(shader, nullptr);
    EXPECT_EQ(shader->handle, nullptr);
    ASSERT_EQ(bed.game.window().messageBoxes.size(), 1u);
    EXPECT_EQ(bed.game.window().messageBoxes[0].first, "failing.fx(12): error: 'vertexPosition' undeclared");
}

TEST(ShaderTest, TheRendererHoldsTheDefaultAndTileShaders)
{
    GraphicsTestBed bed;

    ASSERT_NE(bed.renderer().getDefaultShader(), nullptr);
    ASSERT_NE(bed.renderer().getTileShader(), nullptr);
    EXPECT_EQ(bed.renderer().getDefaultShader()->path, "Resources/default.fx");
    EXPECT_NE(bed.renderer().getTileShader()->handle, nullptr);

    DEVizedu2::GraphicsComponent component;
    component.useTileShader();
    EXPECT_EQ(component.shader, bed.renderer().getTileShader());
    // Choosing the tile shader swaps the shader pointer but leaves the kind at Default, so the
    // kind does not tell which shader is in use.
    EXPECT_EQ(component.shaderKind, DEVizedu2::ShaderKind::Default);
}

} // namespace
