// Each level played from its start by an input script under tests/replays/: the script finishes the level
// (the seal breaks and the level gives way to the loading screen before the world map; on the final level
// the game's ending begins instead). The same script on the level with one grave taken away does not, so
// each obstacle on the way needs the ghost of that grave.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/flow/level/Level.h"
#include "game/flow/level/LevelHUD.h"
#include "tests/data/DataFiles.h"
#include "tests/support/LevelSession.h"
#include "tests/support/Replay.h"
#include "tests/support/TempFolder.h"

namespace {

struct ReplayCase {
    const char* name;
    const char* levelFile;
    const char* script;
    const char* withoutGrave; // the archetype file of the graves taken away, or empty
    bool finishes;
    float stopsBefore = 0.0f; // without the grave: the obstacle's x, which the hero never gets past
    bool finalLevel = false;  // its shrine asks for no collectables and begins the ending
};

const std::vector<ReplayCase>& cases()
{
    static const std::vector<ReplayCase> table = {
        {"Level1", "Resources/Levels/level1.qfl", "tests/replays/level1.replay", "", true},
        {"Level1WithoutTheStickyGhost", "Resources/Levels/level1.qfl", "tests/replays/level1.replay",
         "Resources/Objects/StickyGrave.qfo", false, 38 * 64},
        {"Level1WithoutTheBombGhost", "Resources/Levels/level1.qfl", "tests/replays/level1.replay",
         "Resources/Objects/BombGrave.qfo", false, 63 * 64},
        {"Level1WithoutTheRocketGhost", "Resources/Levels/level1.qfl", "tests/replays/level1.replay",
         "Resources/Objects/RocketGrave.qfo", false, 100 * 64},
        {"Level2", "Resources/Levels/level2.qfl", "tests/replays/level2.replay", "", true},
        {"Level2WithoutTheBalloonGhost", "Resources/Levels/level2.qfl", "tests/replays/level2.replay",
         "Resources/Objects/BalloonGrave.qfo", false, 20 * 64},
        {"Level3", "Resources/Levels/level3.qfl", "tests/replays/level3.replay", "", true},
        {"Level3WithoutTheBalloonGhost", "Resources/Levels/level3.qfl", "tests/replays/level3.replay",
         "Resources/Objects/BalloonGrave.qfo", false, 66 * 64},
        {"Tutorial", "Resources/Levels/tutorial.qfl", "tests/replays/tutorial.replay", "", true},
        {"Final", "Resources/Levels/final.qfl", "tests/replays/final.replay", "", true, 0.0f, true},
        {"FinalWithoutTheTurtleGhost", "Resources/Levels/final.qfl", "tests/replays/final.replay",
         "Resources/Objects/TurtleGrave.qfo", false, 30 * 64, true},
        // A plain swimmer jumping out at the rock's face and plunging back in never sinks below its foot.
        {"FinalSwimmerPlungingAtTheRock", "Resources/Levels/final.qfl", "tests/replays/final_plunge.replay",
         "Resources/Objects/TurtleGrave.qfo", false, 30 * 64, true},
    };
    return table;
}

// The level file with every group of objects of that archetype left out, written to the folder.
std::string levelWithout(const std::string& levelFile, const std::string& archetype,
                         const testsupport::TempFolder& folder)
{
    Json::Value level = *datacheck::readJson(levelFile);
    Json::Value kept(Json::arrayValue);
    for (const Json::Value& group : level["Objects"]) {
        if (group["Type"].asString() != archetype) {
            kept.append(group);
        }
    }
    level["Objects"] = kept;
    return folder.write("level.qfl", level.toStyledString());
}

class LevelReplayTest : public ::testing::TestWithParam<ReplayCase> {};

TEST_P(LevelReplayTest, TheScriptFinishesTheLevelOnlyWithEveryGhostItNeeds)
{
    const ReplayCase& test = GetParam();
    const testsupport::ReplayScript script = testsupport::loadReplay(test.script);
    ASSERT_TRUE(script.error.empty()) << script.error;

    testsupport::TempFolder folder;
    const std::string levelFile =
        *test.withoutGrave ? levelWithout(test.levelFile, test.withoutGrave, folder) : test.levelFile;
    testsupport::LevelSession session;
    ZarkinVask::Levels::Level& level = session.enterLevel(levelFile);
    if (!test.finalLevel) {
        ASSERT_GT(level.collectablesNeeded, 0u);
    }

    const testsupport::ReplayOutcome outcome = testsupport::playReplay(session, script);
    ASSERT_TRUE(outcome.error.empty()) << outcome.error;
    if (test.finishes) {
        EXPECT_TRUE(outcome.sealBroken) << "the hero ended at (" << outcome.lastHeroPosition.x << ", "
                                        << outcome.lastHeroPosition.y << ")";
        EXPECT_EQ(outcome.endBegan, !test.finalLevel);
        EXPECT_EQ(outcome.endingBegan, test.finalLevel);
    } else {
        EXPECT_FALSE(outcome.sealBroken);
        EXPECT_FALSE(outcome.endBegan);
        EXPECT_FALSE(outcome.endingBegan);
        EXPECT_NE(session.level(), nullptr);
        EXPECT_LT(outcome.lastHeroPosition.x, test.stopsBefore);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, LevelReplayTest, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<ReplayCase>& info) { return info.param.name; });

TEST(ReplayScriptTest, ReadsEveryCommandAndRefusesWhatItCannotRead)
{
    const testsupport::ReplayScript script =
        testsupport::parseReplay("# a comment\npress Right\nwait 30  # half a second\nrelease Right\n"
                                 "hold Jump1 12\ntap VaskLeft 4\ntap UseGhost\n\n");
    ASSERT_TRUE(script.error.empty()) << script.error;
    ASSERT_EQ(script.commands.size(), 6u);
    using Kind = testsupport::ReplayCommand::Kind;
    EXPECT_EQ(script.commands[0].kind, Kind::Press);
    EXPECT_EQ(script.commands[1].frames, 30);
    EXPECT_EQ(script.commands[3].kind, Kind::Hold);
    EXPECT_EQ(script.commands[3].frames, 12);
    EXPECT_EQ(script.commands[4].frames, 4);
    EXPECT_EQ(script.commands[5].frames, 1);
    EXPECT_EQ(script.commands[5].line, 7);

    for (const char* bad : {"jump", "wait", "wait -3", "hold Right", "press", "tap Right x", "wait 3 4"}) {
        EXPECT_FALSE(testsupport::parseReplay(bad).error.empty()) << bad;
    }
}

} // namespace
