// A crate dropped over the scenario's own map (made by the data tool from BoxSlide.recipe.json in a build
// with tests): it falls onto the slope that leads down into the pool, slides down the slope into the water
// and comes to float at the surface. Played frame by frame on the headless bundle.
//
// The map lies at the origin with cells of 64 units, rows counting down. The crate (48 × 48, no bounce,
// horizontal speed limited to 150) starts at (1190, -200) above the slope whose cells (18, 5), (17, 6) and
// (16, 7) rise to the right, their faces on the line y = x - 1536. The pool's surface row spans x from 704 to
// 1024 and y from -512 to -448.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/EventSystem.h"
#include "engine/graphics/GraphicsSystem.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/TransformComponent.h"
#include "engine/physics/CollisionEvent.h"
#include "engine/physics/KinematicsComponent.h"
#include "engine/physics/TileCollision.h"
#include "engine/tiles/LevelSystem.h"
#include "engine/tiles/TileLayer.h"
#include "engine/tiles/TileMap.h"
#include "platform/headless/RecordingDrawDevice.h"
#include "tests/support/EventProbe.h"
#include "tests/support/HeadlessCore.h"
#include "tests/support/LevelFileLoading.h"

namespace {

using DEVizedu2::GameObject;
using DEVizedu2::KinematicsComponent;
using DEVizedu2::TransformComponent;
using DEVizedu2::Vec2;

constexpr const char* LevelFile = "tests/scenarios/physics/BoxSlide.qfl";
constexpr float Frame = 1.0f / 60.0f;
constexpr float Half = 24.0f;
constexpr float WaterTop = -448.0f;
constexpr float PoolLeft = 704.0f;
constexpr float PoolRight = 1024.0f;

// How far the crate's bottom-right corner is above the slope face.
float aboveTheFace(const Vec2& centre)
{
    const Vec2 corner{centre.x + Half, centre.y - Half};
    return corner.y - (corner.x - 1536.0f);
}

class BoxSlideScenarioTest : public ::testing::Test {
protected:
    testsupport::HeadlessCore game;
    GameObject* crate = nullptr;

    void SetUp() override
    {
        game.start(); // the game's settings and debug-draw files
        ASSERT_TRUE(testsupport::loadLevelFile(game.core(), LevelFile));
        ASSERT_EQ(game.core().objectFactory.objects.size(), 1u);
        crate = game.core().objectFactory.objects.begin()->second;
    }

    Vec2 position() const { return crate->getComponent<TransformComponent>()->position; }
    KinematicsComponent& body() const { return *crate->getComponent<KinematicsComponent>(); }
};

TEST_F(BoxSlideScenarioTest, TheLevelLoadsTheDataToolsMapAndDrawsItsTiles)
{
    auto* level = static_cast<DEVizedu2::LevelSystem*>(game.core().getSystem(DEVizedu2::SystemType::Level));
    const auto map = level->getTileMap();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->width, 36u);
    EXPECT_EQ(map->height, 11u);
    ASSERT_EQ(map->layers.size(), 2u);
    EXPECT_EQ(DEVizedu2::tileCollisionIdAt(0, {1180, -350}), 5);
    EXPECT_EQ(DEVizedu2::tileCollisionIdAt(1, {900, -460}), 3);
    EXPECT_EQ(DEVizedu2::tileCollisionIdAt(1, {900, -600}), 2);

    // The camera looks at the pool; one frame draws the tiles in view with the tile shader.
    auto* graphics = static_cast<DEVizedu2::GraphicsSystem*>(game.core().getSystem(DEVizedu2::SystemType::Graphics));
    graphics->camera->x = 900.0f;
    graphics->camera->y = -400.0f;
    game.step(Frame);
    int tiles = 0;
    int others = 0;
    for (const auto& draw : game.bundle().recorder().frames().back().draws) {
        if (draw.kind != platform::headless::RecordedDraw::Kind::Mesh) {
            continue;
        }
        (draw.effectPath == "Resources/tile.fx" ? tiles : others) += 1;
    }
    EXPECT_GT(tiles, 60);
    EXPECT_EQ(others, 1); // the crate
}

TEST_F(BoxSlideScenarioTest, TheCrateFallsSlidesIntoTheWaterAndFloats)
{
    std::vector<testsupport::HeardEvent> heard;
    testsupport::EventProbe probe("crate", heard);
    probe.listen(DEVizedu2::CollisionStartEvent);
    int terrainTouches = 0;
    probe.onHear = [&](const DEVizedu2::Event* event) {
        const auto* collision = static_cast<const DEVizedu2::CollisionEvent*>(event);
        if (collision->objectIdA == static_cast<int>(crate->id) &&
            collision->objectIdB == static_cast<int>(DEVizedu2::TileMapObjectId)) {
            ++terrainTouches;
        }
    };

    // Falling: straight down under the world's gravity, 0.016 s of it each frame.
    const Vec2 start = position();
    int frame = 0;
    float speed = 0.0f;
    float expectedY = start.y;
    while (aboveTheFace(position()) > 20.0f) {
        game.step(Frame);
        ++frame;
        speed += 1860.0f * 0.016f;
        expectedY -= speed * 0.016f;
        ASSERT_FLOAT_EQ(position().x, start.x) << frame;
        ASSERT_NEAR(position().y, expectedY, 1e-3f) << frame;
    }
    EXPECT_EQ(frame, 18);
    EXPECT_EQ(terrainTouches, 0);

    // Landing on the slope and sliding down it: down and to the left at 45°, the corner on the face.
    int slidingFrames = 0;
    Vec2 previous = position();
    while (tileCollisionIdAt(1, position()) != 3) {
        game.step(Frame);
        ++frame;
        ASSERT_LT(frame, 120) << "the crate never reached the water";
        const Vec2 p = position();
        ASSERT_GT(aboveTheFace(p), -0.6f) << frame; // never into the slope beyond one step's fall
        ASSERT_LT(p.x, previous.x + 1e-3f) << frame;
        ASSERT_LT(p.y, previous.y) << frame;
        if (aboveTheFace(p) < 0.6f && aboveTheFace(previous) < 0.6f) {
            ++slidingFrames;
            EXPECT_NEAR(p.x - previous.x, p.y - previous.y, 0.6f) << frame;
        }
        previous = p;
    }
    EXPECT_GT(slidingFrames, 40);
    EXPECT_GT(terrainTouches, 40); // one new tile contact each step on the slope
    EXPECT_LT(position().x, PoolRight);

    // In the water: lifted, bobbing, then at rest in the surface row's slowing band.
    const int touchesAtEntry = terrainTouches;
    float lowest = position().y;
    for (int i = 0; i < 240; ++i) {
        game.step(Frame);
        lowest = std::min(lowest, position().y);
        ASSERT_GT(position().x - Half, PoolLeft);
    }
    EXPECT_GT(lowest - Half, -512.0f); // never sank to the deep water
    EXPECT_LT(position().y, WaterTop);
    EXPECT_GT(position().y, WaterTop - 0.15f * 64.0f);
    EXPECT_NEAR(body().velocity.x, 0.0f, 0.01f);
    EXPECT_NEAR(body().velocity.y, 0.0f, 0.01f);
    EXPECT_FLOAT_EQ(body().gravity.y, 0.0f);
    // Floating touches no terrain.
    const int touchesAfterRest = terrainTouches;
    game.steps(10, Frame);
    EXPECT_EQ(terrainTouches, touchesAfterRest);
    EXPECT_GE(touchesAfterRest, touchesAtEntry);
}

} // namespace
