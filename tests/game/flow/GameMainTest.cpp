/*
 * Runs the game's entry point and its command line handling on a headless platform. Whole runs go
 * through gameMain and are judged by exit status, standard error, the fake window's state and the
 * saved file. The narrower tests call startCommandLineLevel on a core that is set up but not run,
 * and look at which state is queued next. Each capture of standard error is finished before
 * another one starts, as only one can be active.
 */
#include "game/flow/GameMain.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "game/flow/level/GenericLevel.h"
#include "game/flow/LoadingScreen.h"
#include "game/menus/Splash.h"
#include "platform/headless/HeadlessPlatform.h"
#include "tests/support/HeadlessCore.h"
#include "tests/support/TempFolder.h"

namespace {

using platform::headless::HeadlessBundle;
using platform::headless::HeadlessOptions;

// What is left to check once gameMain has returned: its exit status and everything it wrote to
// standard error.
struct GameRun {
    int status;
    std::string errors;
};

// Runs the game's main on a headless bundle whose window is closed in the first frame.
GameRun runGame(HeadlessBundle& bundle)
{
    // A clock set by hand would otherwise stand still, and a loop waiting for time to pass could
    // not get on.
    bundle.manualClock().setAutoAdvance(1e-4);
    // The message is queued up front because gameMain returns only when the game is over, which
    // leaves no later moment to send it.
    bundle.fakeWindow().inject({platform::MessageKind::Close});
    testing::internal::CaptureStderr();
    const int status = ZarkinVask::gameMain(&bundle);
    GameRun run{status, testing::internal::GetCapturedStderr()};
    // Clears what the run left queued before another test begins.
    testsupport::dropQueuedEvents();
    return run;
}

testsupport::HeadlessCoreOptions withArguments(std::vector<std::string> arguments)
{
    testsupport::HeadlessCoreOptions options;
    options.platform.arguments = std::move(arguments);
    // This state marks the default start: the tests tell by the type of the next state whether the
    // command line has replaced it.
    options.firstState = new ZarkinVask::Splash::Larkmoor;
    return options;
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
    // The window has to cover the screen size given in the options, starting at the upper left
    // corner.
    EXPECT_EQ((std::vector<int>{rect.x, rect.y, rect.width, rect.height}), (std::vector<int>{0, 0, 1366, 768}));
    EXPECT_FALSE(window.cursorVisible());
    EXPECT_TRUE(window.hidden);
    // After the run no core may remain registered, as the tests that follow set up their own.
    EXPECT_EQ(DEVizedu2::Core::instance, nullptr);
}

TEST(GameMainTest, ALevelFileThatDoesNotOpenIsReportedAndTheGameStartsWithoutIt)
{
    HeadlessOptions options;
    // The first argument is the program's name, so the level path is the second.
    options.arguments = {"zarkinvask", "Resources/Levels/no-such-level.qfl"};
    HeadlessBundle bundle(options);

    const GameRun run = runGame(bundle);

    // A level that cannot be opened is reported but not fatal: the run still ends with status 0.
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.errors.find("\"Resources/Levels/no-such-level.qfl\""), std::string::npos) << run.errors;
}

TEST(GameMainTest, AGameQuitWhileItsCommandLineLevelIsLoadingEndsCleanly)
{
    HeadlessOptions options;
    options.arguments = {"zarkinvask", "Resources/Levels/level1.qfl"};
    HeadlessBundle bundle(options);

    const GameRun run = runGame(bundle);

    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.errors, "");
}

TEST(GameMainTest, AWindowThatCannotBeCreatedEndsTheProgramWithAReasonAndAFailureStatus)
{
    HeadlessBundle bundle;
    // The failure is armed before the run, since gameMain creates the window itself.
    bundle.fakeWindow().failNextCreate("no screen to open on");

    const GameRun run = runGame(bundle);

    // Any non-zero status will do; what matters besides is that the platform's reason reaches
    // standard error.
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.errors.find("no screen to open on"), std::string::npos) << run.errors;
}

TEST(GameMainTest, AReadableLevelFileStartsBehindALoadingScreenInPlaceOfTheFirstState)
{
    testsupport::TempFolder folder;
    // An empty JSON object is enough, because the test stops at the queued state and runs no frame
    // of it.
    const std::string file = folder.write("start.qfl", "{}");
    testsupport::HeadlessCore game(withArguments({"zarkinvask", file}));
    ZarkinVask::startCommandLineLevel(game.core());

    // The level is reached in two steps: the loading screen is queued as the next state, and the
    // level waits in its next pointer. A cast gives null when a state is missing or of another
    // type.
    auto* screen = dynamic_cast<ZarkinVask::Levels::LoadingScreen*>(game.core().gameStateManager.nextState);
    ASSERT_NE(screen, nullptr);
    auto* level = dynamic_cast<ZarkinVask::Levels::GenericLevel*>(screen->next);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->levelFile, file);
}

TEST(GameMainTest, AnArgumentThatNamesNoReadableFileIsReportedAndTheGameStartsAsWithoutOne)
{
    testsupport::TempFolder folder;
    const std::string folderPath = folder.file("");
    // Three ways to name no readable file: a path that does not exist, a path that is a folder,
    // and a bare word.
    for (const std::string& argument : {folder.file("missing.qfl"), folderPath, std::string("ERR_NOLEVEL")}) {
        // A fresh core for each argument, so no round sees a state queued by the one before.
        testsupport::HeadlessCore game(withArguments({"zarkinvask", argument}));
        testing::internal::CaptureStderr();
        ZarkinVask::startCommandLineLevel(game.core());
        const std::string message = testing::internal::GetCapturedStderr();
        EXPECT_NE(message.find("\"" + argument + "\""), std::string::npos) << message;
        EXPECT_NE(dynamic_cast<ZarkinVask::Splash::Larkmoor*>(game.core().gameStateManager.nextState), nullptr) << argument;
    }
}

TEST(GameMainTest, WithoutAnArgumentNothingChangesAndNothingIsSaid)
{
    testsupport::HeadlessCore game(withArguments({"zarkinvask"}));
    testing::internal::CaptureStderr();
    ZarkinVask::startCommandLineLevel(game.core());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_NE(dynamic_cast<ZarkinVask::Splash::Larkmoor*>(game.core().gameStateManager.nextState), nullptr);
}

TEST(GameMainTest, TheProgressIsWrittenToTheDocumentsFolderWhenTheGameEnds)
{
    testsupport::TempFolder documents;
    HeadlessOptions options;
    options.documentsFolder = documents.file("");
    HeadlessBundle bundle(options);

    const GameRun run = runGame(bundle);

    EXPECT_EQ(run.status, 0);
    // The temporary folder starts without these subfolders, so the run has to create them along
    // with the file.
    EXPECT_TRUE(std::filesystem::is_regular_file(documents.file("Larkmoor/ZarkinVask/savestate.qfsave")));
    EXPECT_TRUE(bundle.fakeWindow().messageBoxes.empty());
}

TEST(GameMainTest, TheGameOpensOnTheFirstLogoScreen)
{
    // The function returns a raw pointer that the caller has to delete, hence the unique_ptr.
    const std::unique_ptr<DEVizedu2::GameState> first(ZarkinVask::firstGameState());
    EXPECT_NE(dynamic_cast<ZarkinVask::Splash::Larkmoor*>(first.get()), nullptr);
}

} // namespace
