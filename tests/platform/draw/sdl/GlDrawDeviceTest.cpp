#include "platform/sdl/GlDrawDevice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "tests/platform/draw/DrawTestFiles.h"

namespace platform::sdl {
namespace {

constexpr int Side = 64;
using Matrix = std::array<float, 16>;

const Matrix Identity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

struct Pixel {
    int r = 0;
    int g = 0;
    int b = 0;
};

void expectNear(const Pixel& seen, const Pixel& expected, const char* where)
{
    constexpr int Tolerance = 2;
    EXPECT_LE(std::abs(seen.r - expected.r), Tolerance) << where << ": red " << seen.r;
    EXPECT_LE(std::abs(seen.g - expected.g), Tolerance) << where << ": green " << seen.g;
    EXPECT_LE(std::abs(seen.b - expected.b), Tolerance) << where << ": blue " << seen.b;
}

Matrix scaleAndMove(float sx, float sy, float dx, float dy)
{
    return {sx, 0, 0, 0, 0, sy, 0, 0, 0, 0, 1, 0, dx, dy, 0, 1};
}

// A real GL context on SDL's offscreen driver (Mesa's software renderer), 64 x 64 pixels.
class GlDrawDeviceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window = SDL_CreateWindow("draw test", 0, 0, Side, Side, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        device = std::make_unique<GlDrawDevice>([this] { return window; });
        ASSERT_TRUE(device->init({Side, Side, false, true})) << device->lastError();
    }

    void TearDown() override
    {
        device.reset();
        if (window)
            SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // The pixel at (x, y) from the top left of what has been drawn.
    Pixel pixel(int x, int y) const
    {
        const std::vector<std::uint8_t> rgba = device->readPixels({x, y, 1, 1});
        if (rgba.size() != 4) {
            ADD_FAILURE() << "no pixel read back at " << x << ", " << y;
            return {};
        }
        return {rgba[0], rgba[1], rgba[2]};
    }

    // The quad every textured node draws (corners at +-0.5, v = 0 at the top), indices 0, 1, 2, 1, 3, 2.
    MeshId makeQuad()
    {
        const DrawVertex corners[] = {{-0.5f, 0.5f, 0, 0xFFFFFFFF, 0, 0},
                                      {0.5f, 0.5f, 0, 0xFFFFFFFF, 1, 0},
                                      {-0.5f, -0.5f, 0, 0xFFFFFFFF, 0, 1},
                                      {0.5f, -0.5f, 0, 0xFFFFFFFF, 1, 1}};
        const std::uint16_t indices[] = {0, 1, 2, 1, 3, 2};
        return device->createMesh(corners, indices);
    }

    EffectId loadEffect(const std::string& path)
    {
        EffectLoad load = device->createEffect(path);
        EXPECT_TRUE(load.effect) << load.errors;
        return load.effect;
    }

    void drawOnePass(EffectId effect, MeshId mesh)
    {
        ASSERT_EQ(device->beginEffect(effect, "Technique0"), 1);
        device->beginPass(0);
        device->drawMesh(mesh);
        device->endPass();
        device->endEffect();
    }

    SDL_Window* window = nullptr;
    std::unique_ptr<GlDrawDevice> device;
};

// Each clear fills the current viewport, whose rectangle counts from the top left; after a present the
// next clear covers the whole back buffer again.
TEST_F(GlDrawDeviceTest, ClearsFillTheViewportCountedFromTheTop)
{
    device->clear(0xFFFF0000);
    device->setViewport({0, 0, Side / 2, Side / 4});
    device->clear(0xFF0000FF);
    expectNear(pixel(4, 4), {0, 0, 255}, "inside the viewport");
    expectNear(pixel(4, Side - 4), {255, 0, 0}, "below it");
    expectNear(pixel(Side - 4, 4), {255, 0, 0}, "right of it");

    device->present();
    device->clear(0xFF00FF00);
    expectNear(pixel(4, 4), {0, 255, 0}, "after present, top left");
    expectNear(pixel(Side - 4, Side - 4), {0, 255, 0}, "after present, bottom right");
}

// A read-back gives the area's rows from the top, four bytes a pixel; an area reaching past the back
// buffer gives nothing.
TEST_F(GlDrawDeviceTest, ReadsPixelsBackTopRowFirst)
{
    device->clear(0xFF0000FF);
    device->setViewport({0, 0, Side, 1});
    device->clear(0xFFFF0000);
    const std::vector<std::uint8_t> column = device->readPixels({3, 0, 1, 2});
    ASSERT_EQ(column.size(), 8u);
    EXPECT_EQ(std::vector<int>(column.begin(), column.end()), (std::vector<int>{255, 0, 0, 255, 0, 0, 255, 255}));

    for (const Rect& outside : {Rect{-1, 0, 2, 2}, Rect{0, Side - 1, 1, 2}, Rect{Side, 0, 1, 1}, Rect{0, 0, 0, 1}})
        EXPECT_TRUE(device->readPixels(outside).empty()) << outside.x << ", " << outside.y;
}

// The picture's top row lands at the top, half-transparent texels blend with straight alpha, and matrices
// are taken as row vectors times the matrix: a negative x scale mirrors (and is not culled), a translation
// sits in the fourth row.
TEST_F(GlDrawDeviceTest, TexturedQuadBlendsStraightAlphaUnderRowVectorMatrices)
{
    drawtest::TempFolder folder;
    // 4 x 4 texels in 2 x 2 blocks: half-transparent red, green / blue, fully transparent white.
    const drawtest::Texel halfRed{255, 0, 0, 128}, green{0, 255, 0, 255}, blue{0, 0, 255, 255}, clear{255, 255, 255, 0};
    std::vector<drawtest::Texel> texels;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            texels.push_back(row < 2 ? (column < 2 ? halfRed : green) : (column < 2 ? blue : clear));
    TextureLoad texture = device->createTexture(folder.writePng("quadrants.png", 4, 4, texels));
    ASSERT_TRUE(texture.texture);
    EXPECT_EQ(texture.width, 4);

    MeshId quad = makeQuad();
    EffectId effect = loadEffect("Resources/default.fx");
    device->setTexture(effect, "texture0", texture.texture);
    const Pixel background{0, 0, 200};
    const Pixel redOverBackground{128, 0, 100}; // 255 x 128/255 + 0, 0, 200 x 127/255
    const int near = Side / 4;
    const int far = Side - Side / 4;

    struct Case {
        const char* name;
        Matrix worldViewProj;
        Pixel topLeft, topRight, bottomLeft, bottomRight;
    };
    const Case cases[] = {
        {"filling the screen", scaleAndMove(2, 2, 0, 0), redOverBackground, {0, 255, 0}, {0, 0, 255}, background},
        {"mirrored", scaleAndMove(-2, 2, 0, 0), {0, 255, 0}, redOverBackground, background, {0, 0, 255}},
        {"moved up and right", scaleAndMove(2, 2, 1, 1), background, {0, 0, 255}, background, background},
    };
    for (const Case& c : cases) {
        device->clear(0xFF0000C8);
        device->setMatrix(effect, "WorldViewProj", c.worldViewProj);
        drawOnePass(effect, quad);
        expectNear(pixel(near, near), c.topLeft, c.name);
        expectNear(pixel(far, near), c.topRight, c.name);
        expectNear(pixel(near, far), c.bottomLeft, c.name);
        expectNear(pixel(far, far), c.bottomRight, c.name);
        device->present();
    }
}

// A clip keeps draws to its rows and columns, not clears; an area without pixels keeps out every draw, and a
// present ends the clip. The device tells which areas of a texture are wholly opaque.
TEST_F(GlDrawDeviceTest, DrawsKeepToTheClipAndOpaqueTexelsAreKnown)
{
    drawtest::TempFolder folder;
    const drawtest::Texel halfRed{255, 0, 0, 128}, green{0, 255, 0, 255};
    std::vector<drawtest::Texel> texels;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            texels.push_back(row < 2 && column < 2 ? halfRed : green);
    TextureLoad mixed = device->createTexture(folder.writePng("mixed.png", 4, 4, texels));
    TextureLoad opaque = device->createTexture(folder.writePng("green.png", 2, 2, std::vector<drawtest::Texel>(4, green)));
    ASSERT_TRUE(mixed.texture && opaque.texture);
    EXPECT_TRUE(device->opaqueTexels(mixed.texture, {2, 0, 2, 4}));
    EXPECT_TRUE(device->opaqueTexels(mixed.texture, {0, 2, 4, 2}));
    EXPECT_FALSE(device->opaqueTexels(mixed.texture, {1, 1, 2, 2}));
    EXPECT_FALSE(device->opaqueTexels(mixed.texture, {3, 3, 2, 1})); // reaches outside
    EXPECT_FALSE(device->opaqueTexels(mixed.texture, {2, 2, 0, 1}));
    EXPECT_TRUE(device->opaqueTexels(opaque.texture, {0, 0, 2, 2}));
    EXPECT_FALSE(device->opaqueTexels(TextureId{999}, {0, 0, 1, 1}));

    MeshId quad = makeQuad();
    EffectId effect = loadEffect("Resources/default.fx");
    device->setTexture(effect, "texture0", opaque.texture);
    device->setMatrix(effect, "WorldViewProj", scaleAndMove(2, 2, 0, 0));
    device->clipTo({0, 0, Side, Side / 2});
    device->clear(0xFFFF0000);
    expectNear(pixel(4, Side - 4), {255, 0, 0}, "a clear ignores the clip");
    drawOnePass(effect, quad);
    expectNear(pixel(4, 4), {0, 255, 0}, "inside the clip");
    expectNear(pixel(4, Side - 4), {255, 0, 0}, "below the clip");
    device->clipTo({0, 0, Side, 0});
    device->clear(0xFFFF0000);
    drawOnePass(effect, quad);
    expectNear(pixel(4, 4), {255, 0, 0}, "a clip without pixels");
    device->present();
    device->clear(0xFFFF0000);
    drawOnePass(effect, quad);
    expectNear(pixel(4, Side - 4), {0, 255, 0}, "after present");
}

// Pictures load at their own size; what does not open or decode gives no texture, so the caller can fall
// back to its error picture.
TEST_F(GlDrawDeviceTest, TexturesLoadAtTheirOwnSizeOrNotAtAll)
{
    drawtest::TempFolder folder;
    TextureLoad png = device->createTexture(folder.writePng("wide.png", 5, 3, std::vector<drawtest::Texel>(15)));
    TextureLoad jpg = device->createTexture(folder.writeJpg("photo.jpg", 6, 4));
    EXPECT_TRUE(png.texture);
    EXPECT_EQ(png.width, 5);
    EXPECT_EQ(png.height, 3);
    EXPECT_TRUE(jpg.texture);
    EXPECT_EQ(jpg.width, 6);
    EXPECT_EQ(jpg.height, 4);
    EXPECT_FALSE(device->createTexture(folder.writeText("text.png", "not a picture")).texture);
    EXPECT_FALSE(device->createTexture(folder.path("missing.png")).texture);
    device->destroyTexture(png.texture);
    device->destroyTexture(png.texture); // a stale id does nothing
}

// Inside a pass a changed value reaches the draws only at the commit.
TEST_F(GlDrawDeviceTest, ValuesSetInsideAPassTakeEffectAtCommit)
{
    drawtest::TempFolder folder;
    TextureLoad white = device->createTexture(folder.writePng("white.png", 1, 1, {{255, 255, 255, 255}}));
    MeshId quad = makeQuad();
    EffectId effect = loadEffect("Resources/default.fx");
    device->setTexture(effect, "texture0", white.texture);
    const float red[] = {1, 0, 0, 1};
    const float green[] = {0, 1, 0, 1};
    const Matrix left = scaleAndMove(1, 2, -0.5f, 0);
    const Matrix right = scaleAndMove(1, 2, 0.5f, 0);

    device->clear(0xFF000000);
    device->setFloats(effect, "color", red);
    device->setMatrix(effect, "WorldViewProj", left);
    ASSERT_EQ(device->beginEffect(effect, "Technique0"), 1);
    device->beginPass(0);
    device->drawMesh(quad);
    device->setFloats(effect, "color", green);
    device->setMatrix(effect, "WorldViewProj", right);
    device->drawMesh(quad); // nothing committed: red over the left half again
    expectNear(pixel(Side - 8, Side / 2), {0, 0, 0}, "right half before the commit");
    device->commitChanges(effect);
    device->drawMesh(quad);
    device->endPass();
    device->endEffect();

    expectNear(pixel(8, Side / 2), {255, 0, 0}, "left half");
    expectNear(pixel(Side - 8, Side / 2), {0, 255, 0}, "right half");
}

// Debug lines sit at z -10000 behind a camera at z -1000; with the camera zoomed in (view scale 0.25) they
// fall outside the projection's depth range, and still show.
TEST_F(GlDrawDeviceTest, LineAtTheFarDepthStaysVisible)
{
    const float s = 0.25f;
    const float zNear = -10000, zFar = 10000;
    const Matrix view = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 1000, s};
    const Matrix projection = {2.0f / Side, 0, 0, 0, 0, 2.0f / Side, 0, 0, 0, 0, 1 / (zFar - zNear), 0,
                               0, 0, zNear / (zNear - zFar), 1};
    Matrix viewProjection{};
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            for (int k = 0; k < 4; ++k)
                viewProjection[row * 4 + column] += view[row * 4 + k] * projection[k * 4 + column];

    EffectId effect = loadEffect("Resources/debug.fx");
    device->setMatrix(effect, "WorldViewProj", viewProjection);
    // World y 0.125 is pixel row 31 at this scale, x from -4 to 4 spans the middle half.
    const LineVertex line[] = {{-4, 0.125f, -10000, 0xFFFFFF00}, {4, 0.125f, -10000, 0xFFFFFF00}};
    device->clear(0xFF000000);
    ASSERT_EQ(device->beginEffect(effect, ""), 1);
    device->beginPass(0);
    device->drawLines(line);
    device->endPass();
    device->endEffect();

    expectNear(pixel(Side / 2, Side / 2 - 1), {255, 255, 0}, "on the line");
    expectNear(pixel(Side / 2, Side / 2 + 4), {0, 0, 0}, "below the line");
    expectNear(pixel(4, Side / 2 - 1), {0, 0, 0}, "left of its end");
}

TEST_F(GlDrawDeviceTest, ShippedEffectsBuildAndBrokenOnesReturnTheCompilerText)
{
    for (const char* path : {"Resources/default.fx", "Resources/tile.fx", "Resources/debug.fx"}) {
        EffectId effect = loadEffect(path);
        EXPECT_EQ(device->beginEffect(effect, "Technique0"), 1) << path;
        device->endEffect();
    }

    drawtest::TempFolder folder;
    std::string broken = folder.writeText("broken.fx", "@technique Technique0\n"          // 1
                                                       "@pass\n"                          // 2
                                                       "@vertex\n"                        // 3
                                                       "#version 330 core\n"              // 4
                                                       "void main() { gl_Position = vec4(1.0); }\n" // 5
                                                       "@fragment\n"                      // 6
                                                       "#version 330 core\n"              // 7
                                                       "out vec4 result;\n"               // 8
                                                       "void main() { result = undeclared; }\n"); // 9
    EffectLoad load = device->createEffect(broken);
    EXPECT_FALSE(load.effect);
    EXPECT_TRUE(load.fileRead);
    EXPECT_NE(load.errors.find("Technique0 pass 0 fragment stage"), std::string::npos) << load.errors;
    EXPECT_NE(load.errors.find("undeclared"), std::string::npos) << load.errors;
    EXPECT_NE(load.errors.find(":9("), std::string::npos) << "the file's line number: " << load.errors;

    EffectLoad missing = device->createEffect(folder.path("missing.fx"));
    EXPECT_FALSE(missing.fileRead);
    EXPECT_TRUE(missing.errors.empty());
}

TEST_F(GlDrawDeviceTest, SwapIntervalFollowsVsyncAcrossResets)
{
    device->reset({Side, Side, false, false});
    EXPECT_EQ(SDL_GL_GetSwapInterval(), 0);
    device->clear(0xFF00FF00);
    expectNear(pixel(8, 8), {0, 255, 0}, "drawn after turning vsync off");
    device->present();

    device->reset({Side, Side, false, true});
    EXPECT_EQ(SDL_GL_GetSwapInterval(), 1);
    device->clear(0xFFFF0000);
    expectNear(pixel(8, 8), {255, 0, 0}, "drawn after turning vsync on");
    device->present();
}

} // namespace
} // namespace platform::sdl
