/*
 * Plays small levels to their end and checks the closing sequence: the fade, the recorded
 * progress, the save and the switch to a loading screen. A helper sets up a save state with an
 * earlier best count, enters a level made of the given objects and sets the number collected; a
 * test then sets the level's finished flag and runs frames. Progress passes from the HUD counter
 * into the save state and on to a file in the documents folder, which one test reads back.
 */
#include "game/flow/Level.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/actions/ActionComponent.h"
#include "engine/graphics/GraphicsComponent.h"
#include "engine/graphics/GraphicsSystem.h"
#include "engine/graphics/TexturedNode.h"
#include "engine/objects/ObjectFactory.h"
#include "game/flow/LoadingScreen.h"
#include "game/flow/SaveState.h"
#include "game/player/Zarkin.h"
#include "tests/support/LevelSession.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace DEVizedu2;
using namespace ZarkinVask;
using testsupport::LevelSession;

constexpr const char* Hero = R"({"Type": "tests/support/levels/Hero.qfo", "Instances": [{}]})";
constexpr const char* Grave = R"({"Type": "tests/support/levels/Grave.qfo", "Instances": [{}]})";
constexpr int Node = 1;

testsupport::HeadlessCoreOptions withDocuments(const std::string& folder)
{
    // The folder is created first, so it exists by the time the session's core receives its path.
    std::filesystem::create_directories(folder);
    testsupport::HeadlessCoreOptions options;
    options.platform.documentsFolder = folder;
    return options;
}

struct LevelEndTest : ::testing::Test {
    Levels::Level& play(const std::string& objects, unsigned stored, unsigned collected)
    {
        // The new state is built before the assignment releases an old one. As only one may exist
        // at a time, a test can call this helper just once.
        save = std::make_unique<SaveState>();
        save->currentNode = Node;
        save->ghostsPerLevel.at(Node) = stored;
        Levels::Level& level =
            session.enterLevel(folder.write("level.qfl", std::string(R"({"Objects": [)") + objects + "]}"));
        // The counter belongs to the level's HUD, so it can be set only after the level has been
        // entered.
        level.hud->scoreCounter.setCount(collected);
        return level;
    }
    // Frames until the running state is no longer a level; false when that has not happened within the limit.
    bool playUntilLeft(int limit, int& frames)
    {
        for (frames = 0; frames < limit; ++frames) {
            if (!session.level()) {
                return true;
            }
            session.frames(1);
        }
        // Checked once more after the loop, for a level that is left in the very last frame
        // allowed.
        return !session.level();
    }

    // The order matters: documents is a path in folder, and session is built from documents.
    // Destruction runs backwards, so the save state goes first and the folder last.
    testsupport::TempFolder folder;
    std::string documents = folder.file("Documents");
    LevelSession session{withDocuments(documents)};
    std::unique_ptr<SaveState> save;
};

TEST_F(LevelEndTest, NothingHappensUntilTheLevelIsFinished)
{
    Levels::Level& level = play(Hero, 0, 0);
    // Longer than the 180 frames a whole ending takes in the next test, so an unwanted one would
    // show.
    session.frames(200);
    EXPECT_FALSE(level.endStarted);
    EXPECT_EQ(level.endFade, nullptr);
    EXPECT_FALSE(save->levelsComplete.at(Node));
}

TEST_F(LevelEndTest, AFinishedLevelFadesToBlackRecordsAndSavesItsProgressAndLeadsToTheWorldMap)
{
    Levels::Level& level = play(std::string(Hero) + ", " + Grave, 2, 5);
    EXPECT_FLOAT_EQ(level.endTimer, 3.0f); // one second per grave, two more
    level.finished = true;
    session.frames(1);
    ASSERT_TRUE(level.endStarted);
    ASSERT_NE(level.endFade, nullptr);
    const auto* fade = level.endFade->getComponent<GraphicsComponent>();
    EXPECT_TRUE(fade->hud);
    // The fade is still invisible after the first frame; the actions already queued on its node
    // are what is left to run.
    EXPECT_FALSE(fade->visible);
    EXPECT_FALSE(level.endFade->getComponent<ActionComponent>()->actions->isEmpty());

    int frames = 0;
    ASSERT_TRUE(playUntilLeft(400, frames));
    // Three seconds in 180 frames means 60 frames a second; the tolerance covers the frames around
    // the switch.
    EXPECT_NEAR(frames, 180, 3); // the three seconds of the sequence, then the switch
    EXPECT_NE(dynamic_cast<Levels::LoadingScreen*>(session.state()), nullptr);

    EXPECT_TRUE(save->levelsComplete.at(Node));
    EXPECT_TRUE(save->tutorialComplete);
    EXPECT_EQ(save->ghostsPerLevel.at(Node), 5u);

    save.reset(); // one save state at a time
    SaveState reread; // what reached the disk
    EXPECT_TRUE(reread.levelsComplete.at(Node));
    EXPECT_TRUE(reread.tutorialComplete);
    EXPECT_EQ(reread.ghostsPerLevel.at(Node), 5u);
}

TEST_F(LevelEndTest, AFewerCountKeepsTheStoredBest)
{
    // Six stored against three collected: the larger number has to survive, while the level still
    // counts as complete.
    Levels::Level& level = play(Hero, 6, 3);
    level.finished = true;
    int frames = 0;
    ASSERT_TRUE(playUntilLeft(400, frames));
    EXPECT_EQ(save->ghostsPerLevel.at(Node), 6u);
    EXPECT_TRUE(save->levelsComplete.at(Node));
}

TEST_F(LevelEndTest, ALevelWithoutAPlayerNeverEnds)
{
    Levels::Level& level = play(Grave, 0, 0);
    level.finished = true;
    // With one grave an ending would take three seconds, or 180 frames, so 300 leave ample room
    // for it to appear.
    session.frames(300);
    EXPECT_FALSE(level.endStarted);
    EXPECT_EQ(session.level(), &level);
}

} // namespace
