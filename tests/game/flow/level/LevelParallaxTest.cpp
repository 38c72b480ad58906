/*
 * Checks how parallax layers are read from a level's JSON and placed relative to the camera.
 * Loading builds the list of layers, and each update then sets their positions from the camera's
 * current place. The tests set the camera and call update() themselves without running frames, so
 * nothing else moves the camera in between.
 */
#include "game/flow/level/LevelParallax.h"

#include <gtest/gtest.h>

#include "engine/graphics/Camera.h"
#include "engine/graphics/GraphicsSystem.h"
#include "engine/graphics/Parallax.h"
#include "engine/objects/TransformComponent.h"
#include "engine/serialization/Serializer.h"
#include "tests/support/JsonText.h"
#include "tests/support/LevelSession.h"

namespace {

using namespace DEVizedu2;
using ZarkinVask::LevelParallax;

void load(LevelParallax& parallax, const std::string& text)
{
    parallax.load(*testsupport::parseJson(text));
}

TEST(LevelParallaxTest, EachLayerFollowsTheCameraByItsOwnFactorPerAxis)
{
    // The session supplies the graphics system and the camera that the layers follow.
    testsupport::LevelSession session;
    LevelParallax parallax;
    load(parallax, R"({"Parallax": [
        {"ParallaxObject": {"Texture": "Resources/Textures/Parallax/Sky.png", "Offset": {"x": 1, "y": 1},
                            "Position": {"x": 10, "y": 20}}},
        {"ParallaxObject": {"Texture": "Resources/Textures/Parallax/Hills.png", "Offset": {"x": 0.5, "y": 0},
                            "Scale": {"x": 1600, "y": 750}, "ZOrder": -200}},
        {"ParallaxObject": {}}
    ]})");
    // The third entry is an empty object and still counts as a layer, made entirely of defaults.
    ASSERT_EQ(parallax.layers.size(), 3u);

    Camera& camera = *session.graphics().camera;
    // The route goes back and forth vertically, and the expected positions depend only on the
    // current point, so errors that add up from update to update would show.
    const Vec2 route[] = {{0, 0}, {400, -100}, {1000, 300}};
    for (const Vec2& at : route) {
        camera.x = at.x;
        camera.y = at.y;
        parallax.update();
        // Fixed on screen: always the same offset from the camera.
        EXPECT_FLOAT_EQ(parallax.layers[0]->transform->position.x, at.x + 10);
        // With a factor of 1 and a position of (10, 20), a camera at (400, -100) puts the layer at
        // (410, -80).
        EXPECT_FLOAT_EQ(parallax.layers[0]->transform->position.y, at.y + 20);
        // Half the camera's horizontal movement, none of its vertical.
        EXPECT_FLOAT_EQ(parallax.layers[1]->transform->position.x, at.x * 0.5f);
        EXPECT_FLOAT_EQ(parallax.layers[1]->transform->position.y, 0.0f);
        // Fixed in the world.
        EXPECT_FLOAT_EQ(parallax.layers[2]->transform->position.x, 0.0f);
    }

    EXPECT_FLOAT_EQ(parallax.layers[1]->transform->scale.x, 1600.0f);
    EXPECT_FLOAT_EQ(parallax.layers[1]->transform->zOrder, -200.0f);
    // Without "Scale" and "ZOrder" a layer is screen-sized, behind the world.
    EXPECT_FLOAT_EQ(parallax.layers[2]->transform->scale.x, 1280.0f);
    EXPECT_FLOAT_EQ(parallax.layers[2]->transform->scale.y, 720.0f);
    EXPECT_FLOAT_EQ(parallax.layers[2]->transform->zOrder, -100.0f);
}

TEST(LevelParallaxTest, ASectionThatIsMissingOrMalformedGivesNoLayersAndLoadingReplacesTheOld)
{
    testsupport::LevelSession session;
    LevelParallax parallax;
    // Two layers are loaded first, so the empty list after the next load proves that the old ones
    // were dropped.
    load(parallax, R"({"Parallax": [{"ParallaxObject": {}}, {"ParallaxObject": {}}]})");
    ASSERT_EQ(parallax.layers.size(), 2u);
    // In turn: no section at all, an object where an array is expected, and an array whose
    // elements are not objects.
    for (const char* text : {R"({})", R"({"Parallax": {"ParallaxObject": {}}})", R"({"Parallax": [5, "x", []]})"}) {
        load(parallax, text);
        EXPECT_TRUE(parallax.layers.empty()) << text;
    }
    // Elements that are not layers are skipped; the others are read in order.
    load(parallax, R"({"Parallax": [3, {"Other": {}}, {"ParallaxObject": {"ZOrder": -7}}]})");
    // Of the three elements only the last holds a "ParallaxObject"; its depth of -7 identifies it.
    ASSERT_EQ(parallax.layers.size(), 1u);
    EXPECT_FLOAT_EQ(parallax.layers[0]->zOrder, -7.0f);
}

} // namespace
