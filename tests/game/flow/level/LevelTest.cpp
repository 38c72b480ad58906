/*
 * Plays levels written as small JSON files, or no file at all, in a headless session and checks
 * what the level makes of them: constants, camera bounds, counters, the shrine it picks, the zoom
 * and what it gives back on leaving. The text helpers build a file, the fixture writes it to a
 * temporary folder and enters it, and frames are then stepped by hand. Timing checks count those
 * frames at sixty a second. Entering another level replaces the one before, so a reference to a
 * level holds only until the next one is entered.
 */
#include "game/flow/level/Level.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/actions/ActionList.h"
#include "engine/actions/ActionSystem.h"
#include "engine/graphics/DX9Renderer.h"
#include "engine/graphics/GraphicsSystem.h"
#include "engine/graphics/Label.h"
#include "engine/objects/ObjectFactory.h"
#include "engine/sound/Stream.h"
#include "game/flow/level/LevelFile.h"
#include "game/flow/level/LevelHUD.h"
#include "tests/support/LevelSession.h"
#include "tests/support/SoundFiles.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace DEVizedu2;
using namespace ZarkinVask;
using Levels::Level;
using testsupport::LevelSession;

constexpr const char* Hero = R"({"Type": "tests/support/levels/Hero.qfo", "Instances": [{}]})";

// A level file of the object entries and the "LevelConstants" members given.
std::string levelText(const std::string& objects, const std::string& constants = "")
{
    std::string text = R"({"Objects": [)" + objects + "]";
    // With no constants the whole member is left out, so the level meets a file without
    // "LevelConstants" and not one with an empty object.
    if (!constants.empty()) {
        text += R"(, "LevelConstants": {)" + constants + "}";
    }
    return text + "}";
}

// One object entry with count empty instances of an archetype from the test folder: a count of 3
// gives "Instances": [{}, {}, {}], and 0 gives an empty array.
std::string instances(const char* archetype, int count)
{
    std::string text = std::string(R"({"Type": "tests/support/levels/)") + archetype + R"(", "Instances": [)";
    for (int i = 0; i < count; ++i) {
        text += i ? ", {}" : "{}";
    }
    return text + "]}";
}

// The folder is declared before the session, so it is destroyed after it and the level files
// outlive the levels that were read from them.
struct LevelTest : ::testing::Test {
    Level& play(const std::string& text)
    {
        return session.enterLevel(folder.write("level.qfl", text));
    }
    ActionSystem& actions()
    {
        return *static_cast<ActionSystem*>(session.game.core().getSystem(SystemType::Action));
    }
    std::string counterText(Level& level) { return level.hud->scoreCounter.label->text; }

    testsupport::TempFolder folder;
    LevelSession session;
};

TEST_F(LevelTest, WithoutConstantsTheLevelPlaysAtTheDefaultZoomUnderWhiteLightWithoutBounds)
{
    // The light is dimmed first, because otherwise the white found at the end could simply be the
    // renderer's starting value.
    session.graphics().renderer->setAmbientLight({0.2f, 0.2f, 0.2f, 1.0f});
    session.enter(new Levels::Level("elsewhere")); // leaving a level restores white light
    Level& level = play(levelText(Hero));
    ASSERT_TRUE(level.constants && level.hud && level.audio && level.parallax);
    EXPECT_FLOAT_EQ(level.constants->zoom, DefaultLevelZoom);
    const Color ambient = session.graphics().renderer->getAmbientLight();
    EXPECT_FLOAT_EQ(ambient.r, 1.0f);
    EXPECT_FLOAT_EQ(ambient.b, 1.0f);
    EXPECT_FALSE(level.hasCameraBounds);
    EXPECT_EQ(level.collectablesNeeded, 0u);
    EXPECT_EQ(counterText(level), "0/0");
    EXPECT_TRUE(level.parallax->layers.empty());
    EXPECT_FALSE(level.audio->music);
}

TEST_F(LevelTest, CameraBoundsNeedBothCornersAndTheNeedIsRead)
{
    struct Case {
        const char* constants;
        bool bounds;
    };
    const Case cases[] = {
        {R"("CameraUpperLeft": {"x": 10, "y": 20})", false},
        {R"("CameraLowerRight": {"x": 3000, "y": -900})", false},
        {R"("CameraUpperLeft": {"x": 10, "y": 20}, "CameraLowerRight": {"x": 3000, "y": -900},
            "CollectablesNeeded": 4)",
         true},
    };
    // Each case enters a fresh level in the same session, so the one with both corners comes last
    // and cannot lend its bounds to the others.
    for (const Case& c : cases) {
        Level& level = play(levelText(Hero, c.constants));
        EXPECT_EQ(level.hasCameraBounds, c.bounds) << c.constants;
        if (c.bounds) {
            EXPECT_FLOAT_EQ(level.cameraUpperLeft.x, 10.0f);
            EXPECT_FLOAT_EQ(level.cameraUpperLeft.y, 20.0f);
            EXPECT_FLOAT_EQ(level.cameraLowerRight.x, 3000.0f);
            EXPECT_FLOAT_EQ(level.cameraLowerRight.y, -900.0f);
            EXPECT_EQ(level.collectablesNeeded, 4u);
        }
    }
}

TEST_F(LevelTest, TheCounterTotalsTheCollectablesAndTheEndTimerCountsTheGraves)
{
    Level& level = play(levelText(std::string(Hero) + ", " + instances("Collectable.qfo", 3) + ", " +
                                  instances("Grave.qfo", 3)));
    EXPECT_EQ(Level::countCollectables(), 3u); // the HUD's own collectable icon is no managed object
    ASSERT_TRUE(level.hud->collectableIcon);
    EXPECT_EQ(counterText(level), "0/3");
    EXPECT_EQ(Level::countGraves(), 3u);
    EXPECT_FLOAT_EQ(level.endTimer, 5.0f);
}

TEST_F(LevelTest, ThePointerAimsAtTheShrineWithTheSmallerId)
{
    Level& level = play(levelText(std::string(Hero) + ", " + instances("Shrine.qfo", 2)));
    ASSERT_TRUE(level.shrineFound);
    // The search starts from the largest unsigned value, so the first shrine found replaces it. If
    // none were found, the value would stay and the comparison below would fail.
    unsigned smallest = ~0u;
    for (const auto& [id, object] : session.game.core().objectFactory.objects) {
        // An object may have no archetype, so the pointer is tested before its type is read.
        if (object->archetype && object->archetype->type == "Shrine") {
            smallest = std::min(smallest, id);
        }
    }
    EXPECT_EQ(level.shrine->id, smallest);
}

TEST_F(LevelTest, ALevelFileThatDoesNotOpenOrParsePlaysEmptyWithoutAPlayer)
{
    struct Case {
        std::string file;
        std::vector<std::string> said; // besides the file's name
    };
    // A missing file and a malformed one are told apart by the message, and malformed text is also
    // located. In the garbage case the third line is four spaces and then {"Type": @}, which puts
    // the @ in column 14 counted from 1.
    const std::vector<Case> cases = {
        {folder.file("missing.qfl"), {"does not open"}},
        {folder.write("truncated.qfl", "{\n  \"Objects\": [ {\"Ty"), {"does not parse", "Line "}},
        {folder.write("garbage.qfl", "{\n  \"Objects\": [\n    {\"Type\": @}\n  ]\n}\n"),
         {"does not parse", "Line ", "Column 14"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // The capture starts before the level is entered and ends after the frames, so it holds
        // what loading says as well as what five seconds of play say.
        testing::internal::CaptureStderr();
        Level& level = session.enterLevel(c.file);
        session.frames(300);
        const std::string messages = testing::internal::GetCapturedStderr();
        EXPECT_NE(messages.find(c.file), std::string::npos) << messages;
        for (const std::string& part : c.said) {
            EXPECT_NE(messages.find(part), std::string::npos) << messages;
        }
        // A file that could not be read is reported as such, and the level must not go on to
        // complain about the missing player as well.
        EXPECT_EQ(messages.find("places no player"), std::string::npos) << messages;
        EXPECT_EQ(session.level(), &level);
        ASSERT_TRUE(level.hud);
        EXPECT_EQ(counterText(level), "0/0");
        EXPECT_FLOAT_EQ(level.constants->zoom, DefaultLevelZoom);
    }
}

TEST_F(LevelTest, ALevelWithoutAPlayerPlaysAndSaysSo)
{
    // The camera is given a recognisable x before the level is entered. Finding 123 again after
    // 300 frames shows that neither loading nor the updates moved it.
    session.graphics().camera->x = 123.0f;
    testing::internal::CaptureStderr();
    Level& level = play(levelText(instances("Collectable.qfo", 2), R"("CameraUpperLeft": {"x": 0, "y": 0},
        "CameraLowerRight": {"x": 3000, "y": -900})"));
    session.frames(300);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("no player"), std::string::npos);
    EXPECT_EQ(session.level(), &level);
    EXPECT_FLOAT_EQ(session.camera().x, 123.0f); // nothing to follow
    EXPECT_EQ(counterText(level), "0/2");
}

TEST_F(LevelTest, TheNamelessLevelLoadsNothingAndStillRunsAndLeaves)
{
    Level& level = session.enterLevel(Levels::NoLevelFile);
    session.frames(300);
    // The four parts are all null here, so the frames above have also run the level's update
    // without any of them.
    EXPECT_FALSE(level.hud || level.constants || level.audio || level.parallax);
    EXPECT_FLOAT_EQ(session.graphics().zoom, level.currentZoom);
    session.enterLevel(Levels::NoLevelFile);
    session.frames(10);
}

TEST_F(LevelTest, TheZoomNarrowsWhileThePlayerMovesAndWidensAfterThreeIdleSeconds)
{
    // No player: the test stands in for the player's states, which write playerActive.
    Level& level = play(levelText("", R"("LevelZoom": 0.6)"));
    // The level starts at the idle zoom and not at the 0.6 of its file, so there is something to
    // narrow once the player moves.
    EXPECT_FLOAT_EQ(level.currentZoom, Levels::IdleZoom);

    level.playerActive = true;
    session.frames(61); // the tween starts in the first of these updates and lasts 1 s
    EXPECT_NEAR(level.currentZoom, 0.6f, 1e-3f);
    EXPECT_FLOAT_EQ(session.graphics().zoom, level.currentZoom);
    EXPECT_FLOAT_EQ(level.idleTimer, 0.0f);

    // The player's idle state clears the flag and empties the level's actions.
    level.playerActive = false;
    // The list has to be emptied by hand as the player's state would do it, since the level leaves
    // actions that are already in it running.
    level.levelActions->clear();
    // 179 frames are 2.98 s, just short of the three idle seconds. The two after them make 181
    // frames, or 3.02 s, and by then the widening tween must be in the list.
    session.frames(179);
    EXPECT_NEAR(level.currentZoom, 0.6f, 1e-3f); // not yet 3 s
    session.frames(2);
    EXPECT_TRUE(!level.levelActions->isEmpty());
    // Two and a half seconds into the widening the zoom lies strictly between both ends, which
    // shows that it eases and does not jump.
    session.frames(150);
    const float halfway = level.currentZoom;
    EXPECT_GT(halfway, 0.6f);
    EXPECT_LT(halfway, Levels::IdleZoom);

    // A running tween is not cut when the player moves again without emptying the list: the zoom goes on
    // widening to the idle zoom, and only then narrows again.
    level.playerActive = true;
    float widest = halfway;
    // 200 frames are 3.3 s, enough for the rest of the widening and the start of the narrowing.
    // The widest value is kept from each frame because the peak is already past when the loop
    // ends.
    for (int i = 0; i < 200; ++i) {
        session.frames(1);
        widest = std::max(widest, level.currentZoom);
    }
    EXPECT_NEAR(widest, Levels::IdleZoom, 1e-3f);
    EXPECT_LT(level.currentZoom, widest);
}

TEST_F(LevelTest, FocusingTheCameraEmptiesTheLevelsActionsAndZoomsToTheOverride)
{
    Level& level = play(levelText(""));
    // The moving player starts a zoom tween, so the list has something in it for focusCamera to
    // throw away.
    level.playerActive = true;
    session.frames(5);
    ASSERT_FALSE(level.levelActions->isEmpty());
    level.focusCamera(6100.0f, -1510.0f, 0.25f);
    EXPECT_TRUE(level.levelActions->isEmpty());
    // The count and the lanes are checked beside isEmpty, so that no part of the list's
    // bookkeeping keeps a trace of the dropped tween.
    EXPECT_EQ(level.levelActions->actionCount, 0);
    EXPECT_TRUE(level.levelActions->lanes.empty());
    session.frames(61);
    EXPECT_NEAR(level.currentZoom, 0.25f, 1e-3f);
}

TEST_F(LevelTest, FreeingTheLevelStopsItsMusicAndGivesBackLightZoomAndActionList)
{
    const std::string wav = folder.write("music.wav", testsupport::toneWavBytes(2.0));
    testsupport::SoundDescription music;
    music.soundFile = wav;
    music.channel = "ch_MUSIC";
    music.loop = true;
    const std::string musicFile = folder.write("music.sound", testsupport::soundFileText(music));
    Level& level = play(levelText(Hero, R"("LevelMusic": ")" + musicFile +
                                            R"(", "LevelAmbientColor": {"x": 0.3, "y": 0.3, "z": 0.3, "w": 1})"));
    ASSERT_TRUE(level.audio->music);
    // Sharing ownership keeps the stream alive after the level is freed, so it can still be asked
    // whether it plays.
    std::shared_ptr<Stream> stream = level.audio->music;
    EXPECT_TRUE(stream->isPlaying());
    // Only the address is kept. After the level is gone it is compared with the registered lists
    // and must not be dereferenced.
    ActionList* list = level.levelActions.get();
    EXPECT_NE(std::find(actions().persistentLists.begin(), actions().persistentLists.end(), list),
              actions().persistentLists.end());
    EXPECT_FLOAT_EQ(session.graphics().renderer->getAmbientLight().r, 0.3f);

    // Entering the nameless level frees the one before it, so the reference to that level must not
    // be used from here on.
    session.enter(new Levels::Level(Levels::NoLevelFile));
    EXPECT_FALSE(stream->isPlaying());
    EXPECT_FLOAT_EQ(session.graphics().renderer->getAmbientLight().r, 1.0f);
    EXPECT_EQ(std::find(actions().persistentLists.begin(), actions().persistentLists.end(), list),
              actions().persistentLists.end());
}

TEST(LevelCurrentTest, TheRunningLevelIsFoundOnlyWhileALevelIsCurrent)
{
    // This test has no fixture, because the answer is wanted before any session exists, then with
    // a session but no level, and last with a level running.
    EXPECT_EQ(Level::current(), nullptr);
    LevelSession session;
    EXPECT_EQ(Level::current(), nullptr);
    session.enterLevel(Levels::NoLevelFile);
    EXPECT_EQ(Level::current(), session.level());
}

} // namespace
