// The hero walks into the shrine at the first level's right end. Short of the collectables the level needs,
// instrument hits do nothing; once enough are counted the pointer shows, quick hits shatter the seal, and the
// level ends on the loading screen before the world map.

#include <gtest/gtest.h>

#include "engine/graphics/GraphicsComponent.h"
#include "engine/objects/TransformComponent.h"
#include "game/flow/level/Level.h"
#include "game/flow/LoadingScreen.h"
#include "game/objects/Shrine.h"
#include "game/player/hero/Zarkin.h"
#include "game/player/hero/ZarkinControls.h"
#include "tests/support/LevelSession.h"

namespace {

using namespace DEVizedu2;
using namespace ZarkinVask;

constexpr int KeyRight = 39; // "K_RIGHT"

struct ShrineScenarioTest : ::testing::Test {
    ShrineScenarioTest() : level(session.enterLevel("Resources/Levels/level1.qfl")) {}

    // A hit: the instrument key held for two frames, then released for two.
    void strike()
    {
        session.game.pressKey(Zarkin::controls.vaskLeft);
        session.frames(2);
        session.game.releaseKey(Zarkin::controls.vaskLeft);
        session.frames(2);
    }

    testsupport::LevelSession session;
    Levels::Level& level;
};

TEST_F(ShrineScenarioTest, EnoughCollectablesAndQuickHitsInsideTheShrineEndTheLevel)
{
    auto* shrine = dynamic_cast<Shrine*>(session.findObject("Shrine"));
    ASSERT_NE(shrine, nullptr);
    ASSERT_NE(Zarkin::instance, nullptr);
    EXPECT_EQ(level.collectablesNeeded, 5u);
    EXPECT_LE(level.collectablesNeeded, level.hud->scoreCounter.total); // the level can be finished
    EXPECT_TRUE(level.shrineFound);

    // Set down on the last rise, short of the shrine, and walk in.
    Zarkin::instance->getComponent<TransformComponent>()->position = {7100.0f, -700.0f};
    session.frames(30);
    session.game.pressKey(KeyRight);
    for (int frame = 0; frame < 120 && !shrine->playerInside; ++frame) {
        session.frames(1);
    }
    session.game.releaseKey(KeyRight);
    ASSERT_TRUE(shrine->playerInside);
    session.frames(30);

    for (int i = 0; i < 4; ++i) {
        strike();
    }
    EXPECT_FALSE(shrine->magicStarted);
    EXPECT_FLOAT_EQ(shrine->progress, 0.0f);

    level.hud->scoreCounter.setCount(level.collectablesNeeded);
    session.frames(1);
    EXPECT_TRUE(shrine->magicStarted);
    EXPECT_TRUE(level.pointerShown);

    for (int i = 0; i < 20 && !shrine->broken; ++i) {
        strike();
    }
    ASSERT_TRUE(shrine->broken);
    EXPECT_TRUE(level.finished);
    EXPECT_TRUE(Zarkin::instance->inputLocked);

    int frames = 0;
    while (session.level() && frames < 600) {
        session.frames(1);
        ++frames;
    }
    EXPECT_NE(dynamic_cast<Levels::LoadingScreen*>(session.state()), nullptr);
    EXPECT_NEAR(frames, 5 * 60, 10); // three graves and two seconds
}

} // namespace
