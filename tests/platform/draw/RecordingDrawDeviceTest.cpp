/*
 * Drives the recording device through the order a renderer uses (set values, beginEffect,
 * beginPass, draw, endPass, endEffect) and then reads back what it wrote down. Draws and clears
 * gather in currentFrame() until present() moves them to frames(), while calls that could not take
 * effect end up as text in misuse(). Each test gets its own freshly initialised device, so ids,
 * counts and logs start from nothing. Effects and pictures are read from real files, either the
 * shipped default effect or ones written to a temporary folder.
 */
#include "platform/headless/RecordingDrawDevice.h"

#include <gtest/gtest.h>

#include "tests/platform/draw/DrawTestFiles.h"

namespace platform::headless {
namespace {

constexpr const char* DefaultEffect = "Resources/default.fx";

const std::array<float, 16> Identity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

class RecordingDrawDeviceTest : public ::testing::Test {
protected:
    // The values are width, height, full screen and vsync; the frame test relies on this size and
    // on the swap interval of 1 that vsync gives. A failed assertion here keeps the test body from
    // running.
    void SetUp() override { ASSERT_TRUE(device.init({1280, 720, false, true})); }

    // The quad every textured node draws: four unique corners, two triangles.
    MeshId makeQuad()
    {
        const DrawVertex corners[] = {{-0.5f, 0.5f, 0, 0xFFFFFFFF, 0, 0},
                                      {0.5f, 0.5f, 0, 0xFFFFFFFF, 1, 0},
                                      {-0.5f, -0.5f, 0, 0xFFFFFFFF, 0, 1},
                                      {0.5f, -0.5f, 0, 0xFFFFFFFF, 1, 1}};
        // Both triangles run clockwise and share the diagonal between corners 1 (top right) and 2
        // (bottom left).
        const std::uint16_t indices[] = {0, 1, 2, 1, 3, 2};
        return device.createMesh(corners, indices);
    }

    EffectId loadDefault()
    {
        EffectLoad load = device.createEffect(DefaultEffect);
        // An ASSERT cannot be used in a function that returns a value, so a failed load is
        // reported here and the null id still goes back to the caller.
        EXPECT_TRUE(load.effect) << load.errors;
        return load.effect;
    }

    void setColor(EffectId effect, float red)
    {
        const float color[] = {red, 1, 1, 1};
        device.setFloats(effect, "color", color);
    }

    // The draw must have seen a "color" value: parameter() gives null for a name that had not
    // reached the draw.
    static float red(const RecordedDraw& draw) { return draw.parameter("color")->floats[0]; }

    RecordingDrawDevice device;
};

// Values set before a pass reach it when it begins; inside a pass only a commit passes them on; and the
// values stay on the effect for later draws (an emitter after an object sees the object's ambient light).
TEST_F(RecordingDrawDeviceTest, DrawsSeeValuesOfPassStartAndLastCommit)
{
    MeshId quad = makeQuad();
    EffectId effect = loadDefault();
    const float ambient[] = {0.5f, 0.5f, 0.5f, 1};
    device.setFloats(effect, "ambientLight", ambient);
    setColor(effect, 0.1f);

    ASSERT_EQ(device.beginEffect(effect, "Technique0"), 1);
    // Replaces the 0.1 set before beginEffect, so the first draw shows that values are taken at
    // beginPass and not at beginEffect.
    setColor(effect, 0.2f); // before the pass: seen
    device.beginPass(0);
    device.setMatrix(effect, "WorldViewProj", Identity);
    device.drawMesh(quad); // no WorldViewProj yet
    setColor(effect, 0.3f);
    device.drawMesh(quad); // not committed: still 0.2
    // Hands over everything set since beginPass at once: both the 0.3 and the matrix.
    device.commitChanges(effect);
    device.drawMesh(quad);
    device.endPass();
    device.endEffect();

    // Nothing is set again for this second run, so whatever its draw sees was kept by the effect.
    device.beginEffect(effect, "Technique0");
    device.beginPass(0);
    device.drawMesh(quad);
    device.endPass();
    device.endEffect();

    // No present() has run, so the draws of both runs are still in the current frame.
    const std::vector<RecordedDraw>& draws = device.currentFrame().draws;
    ASSERT_EQ(draws.size(), 4u);
    EXPECT_FLOAT_EQ(red(draws[0]), 0.2f);
    EXPECT_EQ(draws[0].parameter("WorldViewProj"), nullptr);
    EXPECT_FLOAT_EQ(red(draws[1]), 0.2f);
    EXPECT_FLOAT_EQ(red(draws[2]), 0.3f);
    ASSERT_NE(draws[2].parameter("WorldViewProj"), nullptr);
    EXPECT_EQ(draws[2].parameter("WorldViewProj")->kind, EffectValue::Kind::Matrix);
    EXPECT_FLOAT_EQ(red(draws[3]), 0.3f);
    EXPECT_FLOAT_EQ(draws[3].parameter("ambientLight")->floats[0], 0.5f);

    EXPECT_EQ(draws[0].effectPath, DefaultEffect);
    EXPECT_EQ(draws[0].technique, "Technique0");
    ASSERT_NE(draws[0].meshData, nullptr);
    EXPECT_EQ(draws[0].meshData->vertices.size(), 4u);
    EXPECT_EQ(draws[0].meshData->indices, (std::vector<std::uint16_t>{0, 1, 2, 1, 3, 2}));
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(device.misuse().empty()) << device.misuse().front();
}

// The debug effect keeps its current technique: an empty name begins with it.
TEST_F(RecordingDrawDeviceTest, EmptyTechniqueNameKeepsTheCurrentOne)
{
    drawtest::TempFolder folder;
    // First has one pass and Second has two, so the pass count from beginEffect tells which
    // technique was chosen.
    std::string path = folder.writeText("two.fx", "@technique First\n@pass\n@vertex\n@fragment\n"
                                                  "@technique Second\n@pass\n@vertex\n@fragment\n@pass\n@vertex\n"
                                                  "@fragment\n");
    EffectId effect = device.createEffect(path).effect;
    ASSERT_TRUE(effect);
    EXPECT_EQ(device.beginEffect(effect, ""), 1);
    device.endEffect();
    EXPECT_EQ(device.beginEffect(effect, "Second"), 2);
    device.endEffect();
    // Now 2 instead of 1: choosing Second by name made it current, and endEffect did not undo
    // that.
    EXPECT_EQ(device.beginEffect(effect, ""), 2);
    device.endEffect();
    EXPECT_EQ(device.beginEffect(effect, "Missing"), 0);
    device.endEffect();
}

TEST_F(RecordingDrawDeviceTest, EffectLoadTellsMissingFromBroken)
{
    drawtest::TempFolder folder;

    EffectLoad missing = device.createEffect(folder.path("none.fx"));
    EXPECT_FALSE(missing.effect);
    EXPECT_FALSE(missing.fileRead);
    EXPECT_TRUE(missing.errors.empty());

    EffectLoad malformed = device.createEffect(folder.writeText("bad.fx", "float x;\n"));
    EXPECT_FALSE(malformed.effect);
    EXPECT_TRUE(malformed.fileRead);
    EXPECT_NE(malformed.errors.find("bad.fx(1)"), std::string::npos) << malformed.errors;

    // Makes the compile of this path fail with the given text, which comes back unchanged;
    // fileRead stays true because the file itself was readable.
    device.failCompile(DefaultEffect, "0:3(1): error: syntax error");
    EffectLoad failing = device.createEffect(DefaultEffect);
    EXPECT_FALSE(failing.effect);
    EXPECT_TRUE(failing.fileRead);
    EXPECT_EQ(failing.errors, "0:3(1): error: syntax error");
    // None of the three failed loads left an effect behind.
    EXPECT_EQ(device.liveEffects(), 0u);
}

// Sizes come from the real file's header, so what the GL device cannot open fails here too.
TEST_F(RecordingDrawDeviceTest, TexturesTakeTheirSizeFromTheImageHeader)
{
    drawtest::TempFolder folder;
    std::string png = folder.writePng("sheet.png", 3, 5, std::vector<drawtest::Texel>(15));
    std::string jpg = folder.writeJpg("photo.jpg", 7, 2);
    // The name ends in .png but the content is text, so the refusal below comes from the content.
    std::string text = folder.writeText("notes.png", "not a picture");

    TextureLoad sheet = device.createTexture(png);
    ASSERT_TRUE(sheet.texture);
    EXPECT_EQ(sheet.width, 3);
    EXPECT_EQ(sheet.height, 5);
    TextureLoad photo = device.createTexture(jpg);
    EXPECT_EQ(photo.width, 7);
    EXPECT_EQ(photo.height, 2);
    EXPECT_FALSE(device.createTexture(text).texture);
    EXPECT_FALSE(device.createTexture(folder.path("missing.png")).texture);

    EXPECT_EQ(device.texture(sheet.texture)->path, png);
    device.destroyTexture(sheet.texture);
    // Two pictures loaded and one was destroyed; the two failed loads add nothing to the count and
    // are not noted as misuse.
    EXPECT_EQ(device.liveTextures(), 1u);
    EXPECT_TRUE(device.misuse().empty());
}

// Clears fill the current viewport; present and reset make the next clear the whole back buffer again.
TEST_F(RecordingDrawDeviceTest, FramesRecordClearsViewportsResetsAndPresents)
{
    device.clear(0xFF000000);
    device.setViewport({0, 152, 1280, 720});
    device.clear(0xFF000000);
    // Closes the frame: the two clears so far go to frames(), the next one to currentFrame().
    device.present();
    device.clear(0xFF000000);

    ASSERT_EQ(device.frames().size(), 1u);
    const std::vector<RecordedClear>& clears = device.frames().back().clears;
    ASSERT_EQ(clears.size(), 2u);
    EXPECT_EQ(clears[0].viewport.height, 720);
    EXPECT_EQ(clears[1].viewport.y, 152);
    EXPECT_EQ(device.currentFrame().clears.at(0).viewport.y, 0);

    EXPECT_EQ(device.swapInterval(), 1);
    // Switched on first so that the check after the reset can show the reset turns it off.
    device.setWireframe(true);
    device.reset({1920, 1080, true, false});
    EXPECT_EQ(device.swapInterval(), 0);
    EXPECT_FALSE(device.wireframe());
    ASSERT_EQ(device.resets().size(), 1u);
    EXPECT_TRUE(device.resets()[0].fullScreen);
    EXPECT_EQ(device.viewport().width, 1920);
    EXPECT_EQ(device.presentCount(), 1);
}

// What the real device silently ignores is not drawn, and is written down for the test to see.
TEST_F(RecordingDrawDeviceTest, MisuseIsNotDrawnButNoted)
{
    // The first mesh of a fresh device gets id 1, which the expected texts below name.
    MeshId quad = makeQuad();
    EffectId effect = loadDefault();
    device.drawMesh(quad);
    device.beginEffect(effect, "Technique0");
    device.beginPass(0);
    // Destroying a live mesh inside a pass is not noted itself; only the later uses of its id are.
    device.destroyMesh(quad);
    device.drawMesh(quad);
    device.endPass();
    device.endEffect();
    device.destroyMesh(quad);

    EXPECT_TRUE(device.currentFrame().draws.empty());
    // The whole list is compared, so the order counts and the begin and end calls must have added
    // nothing.
    const std::vector<std::string> expected = {"drawMesh outside a pass", "drawMesh: mesh 1 is not alive",
                                               "destroyMesh: mesh 1 is not alive"};
    EXPECT_EQ(device.misuse(), expected);

    // A separate device is needed because SetUp has already initialised the fixture's one, and
    // failInit must come before init.
    RecordingDrawDevice fresh;
    fresh.failInit("no window");
    EXPECT_FALSE(fresh.init({}));
    EXPECT_EQ(fresh.lastError(), "no window");
    EXPECT_FALSE(fresh.createMesh({}, {}));
}

} // namespace
} // namespace platform::headless
