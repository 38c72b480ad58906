#include "game/flow/LoadingScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/graphics/GraphicsComponent.h"
#include "engine/graphics/TexturedNode.h"
#include "engine/objects/TransformComponent.h"
#include "tests/support/LevelSession.h"
#include "tests/support/ProbeState.h"

namespace {

using namespace DEVizedu2;
using ZarkinVask::Levels::LoadingScreen;
using testsupport::FrameTime;
using testsupport::LevelSession;
using testsupport::ProbeState;

bool contains(const std::vector<std::string>& log, const std::string& entry)
{
    return std::find(log.begin(), log.end(), entry) != log.end();
}

TEST(LoadingScreenTest, AsksForItsStateInTheUpdateAfterTheTimerRunsOutAndAgainUntilTheSwitch)
{
    std::vector<std::string> log; // outlives the session, whose shutdown may still log
    LevelSession session;
    auto* next = new ProbeState("next", log);
    LoadingScreen screen(next);

    int updates = 0;
    while (!session.game.core().gameStateManager.nextState && updates < 200) {
        const float before = screen.timer;
        screen.update(FrameTime);
        ++updates;
        if (before > 0.0f) {
            // The step that takes the timer past 0 only counts down.
            EXPECT_EQ(session.game.core().gameStateManager.nextState, nullptr);
        }
    }
    // 1.3 s of 1/60 s steps is 78 of them, give or take the rounding of the sum.
    EXPECT_GE(updates, 79);
    EXPECT_LE(updates, 80);
    EXPECT_EQ(session.game.core().gameStateManager.nextState, next);
    screen.update(FrameTime);
    EXPECT_EQ(session.game.core().gameStateManager.nextState, next);
    EXPECT_TRUE(log.empty()); // loaded and initialised only by the manager
}

TEST(LoadingScreenTest, ATimerAtOrBelowZeroAsksAtTheFirstUpdate)
{
    std::vector<std::string> log; // outlives the session, whose shutdown may still log
    LevelSession session;
    LoadingScreen screen(new ProbeState("next", log));
    screen.timer = 0.0f;
    screen.update(FrameTime);
    EXPECT_EQ(session.game.core().gameStateManager.nextState, screen.next);
}

TEST(LoadingScreenTest, TheWrappedStateIsEnteredByTheManagerAfterTheScreen)
{
    std::vector<std::string> log; // outlives the session, whose shutdown may still log
    LevelSession session;
    session.enter(new LoadingScreen(new ProbeState("next", log)));
    int frames = 1;
    while (!contains(log, "next.initialize") && frames < 200) {
        session.frames(1);
        ++frames;
    }
    EXPECT_GE(frames, 80);
    EXPECT_LE(frames, 81);
    EXPECT_EQ(log.front(), "next.load");
    EXPECT_FALSE(dynamic_cast<LoadingScreen*>(session.state()));
}

TEST(LoadingScreenTest, AStateNeverHandedOverIsDeletedWithTheScreenAndAHandedOneOnlyOnce)
{
    std::vector<std::string> log;
    {
        // The program quits while the screen shows.
        LevelSession session;
        session.enter(new LoadingScreen(new ProbeState("early", log)));
        session.frames(10);
    }
    EXPECT_TRUE(contains(log, "early.delete"));
    EXPECT_FALSE(contains(log, "early.load"));
    {
        // The program quits between the request and the switch: the manager deletes the pending state.
        LevelSession session;
        LoadingScreen* screen = new LoadingScreen(new ProbeState("late", log));
        screen->timer = 0.0f;
        session.enter(screen);
        EXPECT_NE(session.game.core().gameStateManager.nextState, nullptr);
    }
    EXPECT_EQ(std::count(log.begin(), log.end(), "late.delete"), 1);
    EXPECT_FALSE(contains(log, "late.load"));
}

TEST(LoadingScreenTest, TheScrollUnrollsAndTheCaptionFadesInOnTheHud)
{
    std::vector<std::string> log; // outlives the session, whose shutdown may still log
    LevelSession session;
    auto* screen = new LoadingScreen(new ProbeState("next", log));
    session.enter(screen);

    auto transform = [](Objects::TexturedNode* node) { return node->getComponent<TransformComponent>(); };
    auto graphics = [](Objects::TexturedNode* node) { return node->getComponent<GraphicsComponent>(); };
    ASSERT_TRUE(screen->scrollLeft && screen->scrollRight && screen->scrollMiddle && screen->caption);
    for (Objects::TexturedNode* node : {screen->scrollLeft, screen->scrollRight, screen->scrollMiddle, screen->caption}) {
        EXPECT_TRUE(graphics(node)->hud);
        EXPECT_FLOAT_EQ(transform(node)->position.y, -300.0f);
    }
    EXPECT_FLOAT_EQ(transform(screen->scrollLeft)->zOrder, 203.0f);
    EXPECT_FLOAT_EQ(transform(screen->scrollMiddle)->zOrder, 201.0f);
    EXPECT_FLOAT_EQ(transform(screen->caption)->zOrder, 202.0f);
    EXPECT_FLOAT_EQ(graphics(screen->caption)->color.a, 0.0f);
    EXPECT_FLOAT_EQ(transform(screen->scrollMiddle)->scale.x, 8.0f);

    // At 0.4 s the rolls are on their way and the caption has not begun.
    session.frames(24);
    EXPECT_LT(transform(screen->scrollLeft)->position.x, 452.0f);
    EXPECT_GT(transform(screen->scrollLeft)->position.x, 352.0f);
    EXPECT_FLOAT_EQ(graphics(screen->caption)->color.a, 0.0f);

    // At 1.25 s the scroll is open and the caption shown.
    session.frames(51);
    ASSERT_EQ(session.state(), screen);
    EXPECT_NEAR(transform(screen->scrollLeft)->position.x, 352.0f, 1e-3f);
    EXPECT_NEAR(transform(screen->scrollRight)->position.x, 560.0f, 1e-3f);
    EXPECT_NEAR(transform(screen->scrollMiddle)->scale.x, 208.0f, 1e-3f);
    EXPECT_NEAR(transform(screen->scrollMiddle)->position.x, 456.0f, 1e-3f);
    EXPECT_NEAR(graphics(screen->caption)->color.a, 1.0f, 1e-3f);
}

} // namespace
