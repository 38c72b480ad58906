/*
 * Checks how a running level drives the camera, the opening fade and the particle emitters. Each
 * test calls play() first, which writes a small level to the temporary folder, enters it through
 * the session and remembers the player. The tests then move the player or change the level,
 * advance the session by a number of frames and read the result from the camera, the overlay or
 * the particle manager.
 */
#include "game/flow/level/GenericLevel.h"

#include <gtest/gtest.h>

#include "engine/graphics/Camera.h"
#include "engine/graphics/GraphicsComponent.h"
#include "engine/graphics/GraphicsSystem.h"
#include "engine/graphics/particles/ParticleManager.h"
#include "engine/objects/ObjectFactory.h"
#include "engine/objects/TransformComponent.h"
#include "tests/support/LevelSession.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace DEVizedu2;
using namespace ZarkinVask;

struct GenericLevelTest : ::testing::Test {
    // A level with the player at (x, y) and the camera bounds given as "LevelConstants" members.
    Levels::Level& play(float x, float y, const std::string& constants = "")
    {
        // The constants are pasted between the braces as they are, so they must be complete JSON
        // members; an empty string leaves an empty "LevelConstants" object.
        const std::string text = R"({"Objects": [{"Type": "tests/support/levels/Hero.qfo", "Instances": [
            {"Transform": {"Position": {"x": )" + std::to_string(x) + R"(, "y": )" + std::to_string(y) +
                                 R"(}}}]}], "LevelConstants": {)" + constants + "}}";
        Levels::Level& level = session.enterLevel(folder.write("level.qfl", text));
        player = session.findObject("Zarkin");
        return level;
    }
    // Valid only after play() has found the player, since the pointer is dereferenced unchecked.
    TransformComponent& playerTransform() { return *player->getComponent<TransformComponent>(); }

    // Declared before the session so that it is destroyed after it, and the level file outlasts
    // the level.
    testsupport::TempFolder folder;
    testsupport::LevelSession session;
    GameObject* player = nullptr;
};

TEST_F(GenericLevelTest, TheCameraStartsOnThePlayerAndTheLevelFadesInFromBlack)
{
    GraphicsComponent* overlay = nullptr;
    const size_t before = session.game.core().objectFactory.objects.size();
    play(300, -200);
    ASSERT_NE(player, nullptr);
    // The first update has already followed the player, who has not moved.
    EXPECT_FLOAT_EQ(session.camera().x, 300.0f);
    EXPECT_FLOAT_EQ(session.camera().y, -200.0f);

    // The overlay is recognised by its look alone: a HUD graphic at depth 200.
    for (const auto& [id, object] : session.game.core().objectFactory.objects) {
        const auto* transform = object->getComponent<TransformComponent>();
        auto* graphics = object->getComponent<GraphicsComponent>();
        if (graphics && graphics->hud && transform->zOrder == 200.0f) {
            overlay = graphics;
        }
    }
    ASSERT_NE(overlay, nullptr);
    EXPECT_GT(session.game.core().objectFactory.objects.size(), before);
    EXPECT_FLOAT_EQ(overlay->color.r, 0.0f);
    EXPECT_FLOAT_EQ(overlay->color.a, 1.0f);
    session.frames(6); // 0.1 s of black
    EXPECT_GT(overlay->color.a, 0.95f);
    // 66 frames are 1.1 s: 0.1 s of black and about half of a two-second fade, hence an alpha near
    // 0.5.
    session.frames(60);
    EXPECT_LT(overlay->color.a, 0.6f);
    EXPECT_GT(overlay->color.a, 0.4f);
    session.frames(60);
    EXPECT_NEAR(overlay->color.a, 0.0f, 1e-3f);
}

TEST_F(GenericLevelTest, TheCameraLagsBehindThePlayerByTheSquareOfTheDistance)
{
    play(1000, -1000);
    playerTransform().position.x += 100.0f;
    session.frames(1);
    // A lag of 100 gives a step of 100 * 100 / 2048, about 4.88, so the camera stands near
    // 1004.88.
    EXPECT_NEAR(session.camera().x, 1000.0f + 100.0f * 100.0f / 2048.0f, 1e-2f);
    EXPECT_FLOAT_EQ(session.camera().y, -1000.0f);
    // The closer it gets the slower it closes in, never passing the player.
    session.frames(600);
    // The inverse of the lag grows by roughly 1/2048 a frame. After 600 frames it is about 0.01 +
    // 0.29, which leaves a lag of some 3.3 units.
    EXPECT_NEAR(session.camera().x, 1100.0f, 5.0f);
    EXPECT_LT(session.camera().x, 1100.0f);
}

TEST_F(GenericLevelTest, TheViewStaysInsideTheCameraBoundsAtTheZoomItIsDrawnWith)
{
    Levels::Level& level =
        play(50, -50, R"("CameraUpperLeft": {"x": 0, "y": 0}, "CameraLowerRight": {"x": 5000, "y": -3000})");
    session.frames(1);
    const float zoom = session.graphics().zoom;
    ASSERT_FLOAT_EQ(zoom, level.currentZoom);
    const float halfWidth = 1280.0f / zoom / 2.0f;
    const float halfHeight = 720.0f / zoom / 2.0f;
    EXPECT_NEAR(session.camera().x, halfWidth, 1e-2f);
    EXPECT_NEAR(session.camera().y, -halfHeight, 1e-2f);

    // This spot is 10 units inside the corner, closer than half a view, so the bounds and not the
    // player decide where the camera ends up.
    playerTransform().position = {4990.0f, -2990.0f};
    session.frames(600);
    EXPECT_NEAR(session.camera().x, 5000.0f - 1280.0f / session.graphics().zoom / 2.0f, 1.0f);
    EXPECT_NEAR(session.camera().y, -3000.0f + 720.0f / session.graphics().zoom / 2.0f, 1.0f);
}

TEST_F(GenericLevelTest, AFocusedCameraApproachesItsTargetAtAQuarterOfTheStepAndAPausedLevelHoldsIt)
{
    Levels::Level& level = play(0, 0);
    level.focusCamera(100.0f, 0.0f, 0.25f);
    session.frames(1);
    // The full step of 4.88 is cut to about 1.22.
    EXPECT_NEAR(session.camera().x, 100.0f * 100.0f / 2048.0f * 0.25f, 1e-3f);

    level.paused = true;
    const float held = session.camera().x;
    session.frames(30);
    EXPECT_FLOAT_EQ(session.camera().x, held);

    // Back to the player once the override ends.
    level.paused = false;
    level.cameraOverride = false;
    // The camera is still near 1.2, so a target at -200 must pull it left at once.
    playerTransform().position.x = -200.0f;
    session.frames(1);
    EXPECT_LT(session.camera().x, held);
}

TEST_F(GenericLevelTest, LeavingTheLevelTakesEveryParticleEmitterWithIt)
{
    play(0, 0);
    ParticleManager& particles = session.graphics().particles;
    // The test never deletes the emitter; it relies on the manager being emptied when the level is
    // replaced.
    particles.addEmitter(new ParticleEmitter(ParticleEffect::FootStepDust, Particle{}, 0.0f, "Resources/error.png"));
    ASSERT_FALSE(particles.emitters.empty());
    session.enter(new Levels::Level(Levels::NoLevelFile));
    EXPECT_TRUE(particles.emitters.empty());
}

} // namespace
