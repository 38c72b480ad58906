#include "game/flow/GameMain.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Core.h"
#include "platform/headless/HeadlessPlatform.h"
#include "tests/support/HeadlessCore.h"

namespace {

using platform::headless::HeadlessBundle;
using platform::headless::HeadlessOptions;

struct GameRun {
    int status;
    std::string errors;
};

// Runs the game's main on a headless bundle whose window is closed in the first frame.
GameRun runGame(HeadlessBundle& bundle)
{
    bundle.manualClock().setAutoAdvance(1e-4);
    bundle.fakeWindow().inject({platform::MessageKind::Close});
    testing::internal::CaptureStderr();
    const int status = ZarkinVask::gameMain(&bundle);
    GameRun run{status, testing::internal::GetCapturedStderr()};
    testsupport::dropQueuedEvents();
    return run;
}

TEST(GameMainTest, OpensTheTitledFullScreenWindowAndEndsWithStatusZeroWhenItCloses)
{
    HeadlessOptions options;
    options.screenWidth = 1366;
    options.screenHeight = 768;
    HeadlessBundle bundle(options);

    const GameRun run = runGame(bundle);

    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.errors, "");
    const auto& window = bundle.fakeWindow();
    EXPECT_EQ(window.title, "Zarkin Vask");
    EXPECT_TRUE(window.fullScreenAtCreate);
    const platform::Rect rect = window.windowRect();
    EXPECT_EQ((std::vector<int>{rect.x, rect.y, rect.width, rect.height}), (std::vector<int>{0, 0, 1366, 768}));
    EXPECT_FALSE(window.cursorVisible());
    EXPECT_TRUE(window.hidden);
    EXPECT_EQ(DEVizedu2::Core::instance, nullptr);
}

TEST(GameMainTest, ALevelOnTheCommandLineIsNotPlayableYetAndTheGameStartsWithoutIt)
{
    HeadlessOptions options;
    options.arguments = {"zarkinvask", "Resources/Levels/tutorial.qfl"};
    HeadlessBundle bundle(options);

    const GameRun run = runGame(bundle);

    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.errors.find("Resources/Levels/tutorial.qfl"), std::string::npos) << run.errors;
}

TEST(GameMainTest, AWindowThatCannotBeCreatedEndsTheProgramWithAReasonAndAFailureStatus)
{
    HeadlessBundle bundle;
    bundle.fakeWindow().failNextCreate("no screen to open on");

    const GameRun run = runGame(bundle);

    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.errors.find("no screen to open on"), std::string::npos) << run.errors;
}

} // namespace
