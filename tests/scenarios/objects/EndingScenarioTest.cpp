// The final level's shrine broken by instrument hits and the ending it plays, to the end credits and from
// them back to the title; and the credits entered on their own, untouched or skipped.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>

#include "engine/core/Core.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/GraphicsComponent.h"
#include "engine/graphics/TexturedNode.h"
#include "engine/objects/TransformComponent.h"
#include "engine/physics/KinematicsComponent.h"
#include "engine/sound/Stream.h"
#include "game/flow/SaveState.h"
#include "game/flow/level/Level.h"
#include "game/menus/EndCredits.h"
#include "game/objects/SuperShrine.h"
#include "game/player/hero/Zarkin.h"
#include "tests/support/LevelSession.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace ZarkinVask;
using DEVizedu2::Vec2;

constexpr int Second = 60; // frames
constexpr int EnterKey = 13;

struct EndingScenarioTest : ::testing::Test {
    EndingScenarioTest() : save(std::make_unique<SaveState>()) {}

    int framesUntil(int most, const std::function<bool()>& condition)
    {
        for (int frame = 0; frame <= most; ++frame) {
            if (condition()) {
                return frame;
            }
            session.frames(1);
        }
        return -1;
    }
    // The final level, the hero set down inside the final shrine.
    SuperShrine& atTheFinalShrine()
    {
        session.enterLevel("Resources/Levels/final.qfl");
        auto* shrine = dynamic_cast<SuperShrine*>(session.findObject("SuperShrine"));
        EXPECT_NE(shrine, nullptr);
        const Vec2 at = shrine->getComponent<DEVizedu2::TransformComponent>()->position;
        Zarkin::instance->getComponent<DEVizedu2::TransformComponent>()->position = {at.x, at.y - 60.0f};
        session.frames(30);
        EXPECT_TRUE(shrine->playerInside);
        return *shrine;
    }
    // An instrument hit every six frames until the seal breaks; the hits it took.
    int breakSeal(SuperShrine& shrine)
    {
        int hits = 0;
        while (!shrine.broken && hits < 20) {
            session.game.pressKey(Zarkin::controls.vaskLeft);
            session.frames(3);
            session.game.releaseKey(Zarkin::controls.vaskLeft);
            session.frames(3);
            ++hits;
        }
        return hits;
    }
    [[nodiscard]] float fastestGhost(const SuperShrine& shrine) const
    {
        float fastest = 0.0f;
        for (DEVizedu2::GameObject* ghost : shrine.spawnedGhosts) {
            const auto* body = ghost->getComponent<DEVizedu2::KinematicsComponent>();
            fastest = std::max(fastest, std::fabs(body->velocity.x));
        }
        return fastest;
    }

    testsupport::TempFolder folder;
    std::string documents = folder.file("Documents");
    testsupport::LevelSession session{testsupport::withDocumentsFolder(documents)};
    std::unique_ptr<SaveState> save;
};

TEST_F(EndingScenarioTest, TheBrokenFinalSealPlaysTheEndingIntoTheCreditsAndMarksTheGameCompleted)
{
    SuperShrine& shrine = atTheFinalShrine();
    Levels::Level& level = *session.level();
    EXPECT_LE(breakSeal(shrine), 20);
    ASSERT_TRUE(shrine.broken);
    EXPECT_TRUE(shrine.endingStarted);
    EXPECT_TRUE(Zarkin::instance->inputLocked);
    EXPECT_FALSE(level.finished);

    int elapsed = framesUntil(3 * Second, [&] { return level.paused; });
    EXPECT_NEAR(elapsed, 150, 3);
    const float cameraAtPause = session.camera().y;
    elapsed += framesUntil(9 * Second, [&] { return shrine.spawnedGhosts.size() == SuperShrine::BurstGhosts; });
    // 6.36 s of waits, each ending on a frame: 126 of one frame, 125 of two and 49 of three.
    EXPECT_NEAR(elapsed, 523, 15);
    session.frames(12 * Second + 40 - elapsed); // past the climb's end at 12.5 s
    elapsed = 12 * Second + 40;
    EXPECT_NEAR(session.camera().y - cameraAtPause, 3100.0f, 1.0f);
    EXPECT_NE(shrine.lastGhost, nullptr);
    EXPECT_TRUE(Zarkin::instance->inputLocked);

    elapsed += framesUntil(10 * Second, [&] { return dynamic_cast<EndCredits*>(session.state()) != nullptr; });
    EXPECT_NEAR(elapsed, 19.7 * Second, 0.3 * Second);
    EXPECT_TRUE(SaveState::instance->gameCompleted);
    // On the disk at once, not only at the program's end.
    save.reset();
    SaveState reread;
    EXPECT_TRUE(reread.gameCompleted);
}

// A pause mid-burst adds no pull while the physics stands still, so the ghosts fly on as before.
TEST_F(EndingScenarioTest, APauseDuringTheBurstDoesNotFlingTheGhostsAway)
{
    SuperShrine& shrine = atTheFinalShrine();
    breakSeal(shrine);
    ASSERT_TRUE(shrine.endingStarted);
    session.frames(Second);
    const float before = fastestGhost(shrine);
    session.game.core().paused = true;
    session.frames(3 * Second);
    session.game.core().paused = false;
    session.frames(2);
    EXPECT_LT(fastestGhost(shrine), before + 500.0f);
}

TEST_F(EndingScenarioTest, UntouchedCreditsReturnToTheTitleAfterTheirFiftyTwoSeconds)
{
    session.enter(new EndCredits);
    auto* credits = dynamic_cast<EndCredits*>(session.state());
    ASSERT_NE(credits, nullptr);
    const std::shared_ptr<DEVizedu2::Stream> theme = credits->music;
    ASSERT_NE(theme, nullptr);
    EXPECT_TRUE(theme->isPlaying());
    // The first picture uncovered four seconds in.
    session.frames(6 * Second);
    EXPECT_NEAR(credits->overlay->getComponent<DEVizedu2::GraphicsComponent>()->color.a, 0.3f, 0.01f);
    const int left = framesUntil(50 * Second, [&] { return dynamic_cast<EndCredits*>(session.state()) == nullptr; });
    // 51.72 s of script; its thirty-odd blocking steps each end on a frame.
    EXPECT_NEAR(6 * Second + left, 51.72 * Second, 0.6 * Second);
    EXPECT_NE(session.state(), nullptr);
    EXPECT_FALSE(theme->isPlaying());
}

TEST_F(EndingScenarioTest, ASkipKeyReturnsToTheTitleAtOnceWithTheThemeStopped)
{
    session.enter(new EndCredits);
    auto* credits = dynamic_cast<EndCredits*>(session.state());
    ASSERT_NE(credits, nullptr);
    const std::shared_ptr<DEVizedu2::Stream> theme = credits->music;
    session.frames(5 * Second);
    ASSERT_TRUE(theme->isPlaying());
    session.game.pressKey(EnterKey);
    // The state sees the key a sub-step after the input does, and the switch follows at the next update.
    EXPECT_LE(framesUntil(4, [&] { return dynamic_cast<EndCredits*>(session.state()) == nullptr; }), 3);
    session.game.releaseKey(EnterKey);
    EXPECT_FALSE(theme->isPlaying());
}

} // namespace
