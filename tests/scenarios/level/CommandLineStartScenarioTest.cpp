// The game started with the first level's file as its argument: the loading screen for 1.3 s, then the level
// fading in from black with its music, the camera on the hero.

#include <gtest/gtest.h>

#include "engine/graphics/GraphicsComponent.h"
#include "engine/graphics/Label.h"
#include "engine/objects/ObjectFactory.h"
#include "engine/objects/TransformComponent.h"
#include "engine/sound/Stream.h"
#include "game/flow/GameMain.h"
#include "game/flow/level/GenericLevel.h"
#include "game/flow/level/LevelCamera.h"
#include "game/flow/LoadingScreen.h"
#include "game/menus/Splash.h"
#include "game/player/hero/Zarkin.h"
#include "tests/support/LevelSession.h"

namespace {

using namespace DEVizedu2;
using namespace ZarkinVask;

constexpr const char* FirstLevel = "Resources/Levels/level1.qfl";

testsupport::HeadlessCoreOptions startedWith(const char* argument)
{
    testsupport::HeadlessCoreOptions options;
    options.platform.arguments = {"zarkinvask", argument};
    options.firstState = new Splash::Larkmoor;
    return options;
}

// The black overlay the level fades in from: the HUD drawable above every other.
GraphicsComponent* fadeOverlay(ObjectFactory& factory)
{
    for (const auto& [id, object] : factory.objects) {
        const auto* transform = object->getComponent<TransformComponent>();
        auto* graphics = object->getComponent<GraphicsComponent>();
        if (graphics && graphics->hud && transform && transform->zOrder == 200.0f && graphics->color.r == 0.0f) {
            return graphics;
        }
    }
    return nullptr;
}

TEST(CommandLineStartScenarioTest, TheLoadingScreenShowsThenTheLevelFadesInWithItsMusic)
{
    testsupport::LevelSession session(startedWith(FirstLevel));
    startCommandLineLevel(session.game.core());

    session.frames(1);
    ASSERT_NE(dynamic_cast<Levels::LoadingScreen*>(session.state()), nullptr);
    session.frames(78);
    EXPECT_NE(dynamic_cast<Levels::LoadingScreen*>(session.state()), nullptr) << "shown for 1.3 s";
    session.frames(2);
    auto* level = dynamic_cast<Levels::GenericLevel*>(session.state());
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->levelFile, FirstLevel);

    // The camera is on the hero as far as the level's camera area lets it be.
    ASSERT_NE(Zarkin::instance, nullptr);
    ASSERT_TRUE(level->hasCameraBounds);
    const Vec2 onHero = Levels::keepCameraInBounds(session.positionOf(Zarkin::instance), level->cameraUpperLeft,
                                                   level->cameraLowerRight, level->currentZoom);
    EXPECT_NEAR(session.camera().x, onHero.x, 1.0f);
    EXPECT_NEAR(session.camera().y, onHero.y, 8.0f);
    ASSERT_TRUE(level->audio && level->audio->music);
    EXPECT_TRUE(level->audio->music->isPlaying());
    EXPECT_EQ(level->hud->scoreCounter.label->text, "0/7");

    GraphicsComponent* overlay = fadeOverlay(session.game.core().objectFactory);
    ASSERT_NE(overlay, nullptr);
    EXPECT_GT(overlay->color.a, 0.95f);
    session.frames(130);
    EXPECT_NEAR(overlay->color.a, 0.0f, 1e-3f);
    EXPECT_TRUE(level->audio->music->isPlaying());
}

} // namespace
