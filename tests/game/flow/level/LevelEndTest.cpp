#include "game/flow/level/Level.h"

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
#include "engine/objects/TransformComponent.h"
#include "engine/sound/Sound.h"
#include "engine/sound/Stream.h"
#include "game/flow/level/LevelFile.h"
#include "game/flow/level/LevelHUD.h"
#include "game/player/ghosts/kinds/BombGhost.h"
#include "game/player/ghosts/kinds/StickyGhost.h"
#include "game/player/hero/Zarkin.h"
#include "tests/support/LevelSession.h"
#include "tests/support/SoundFiles.h"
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
    std::filesystem::create_directories(folder);
    testsupport::HeadlessCoreOptions options;
    options.platform.documentsFolder = folder;
    return options;
}

struct LevelEndTest : ::testing::Test {
    // A level of those object entries, and of those "LevelConstants" members when given.
    Levels::Level& play(const std::string& objects, unsigned stored, unsigned collected,
                        const std::string& constants = "")
    {
        save = std::make_unique<SaveState>();
        save->currentNode = Node;
        save->ghostsPerLevel.at(Node) = stored;
        std::string text = std::string(R"({"Objects": [)") + objects + "]";
        if (!constants.empty()) {
            text += R"(, "LevelConstants": {)" + constants + "}";
        }
        Levels::Level& level = session.enterLevel(folder.write("level.qfl", text + "}"));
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
        return !session.level();
    }

    testsupport::TempFolder folder;
    std::string documents = folder.file("Documents");
    LevelSession session{withDocuments(documents)};
    std::unique_ptr<SaveState> save;
};

TEST_F(LevelEndTest, NothingHappensUntilTheLevelIsFinished)
{
    Levels::Level& level = play(Hero, 0, 0);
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
    EXPECT_FALSE(fade->visible);
    EXPECT_FALSE(level.endFade->getComponent<ActionComponent>()->actions->isEmpty());

    int frames = 0;
    ASSERT_TRUE(playUntilLeft(400, frames));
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
    Levels::Level& level = play(Hero, 6, 3);
    level.finished = true;
    int frames = 0;
    ASSERT_TRUE(playUntilLeft(400, frames));
    EXPECT_EQ(save->ghostsPerLevel.at(Node), 6u);
    EXPECT_TRUE(save->levelsComplete.at(Node));
}

TEST_F(LevelEndTest, AHeldGhostFadesAwayAndItsDormantFormRisesFromWhereThePlayerStood)
{
    Levels::Level& level = play(std::string(Hero) + R"(, {"Type": "tests/support/objects/Crate.qfo", "Instances": [{}]})",
                                0, 0);
    auto* ghost = createFromArchetype<StickyGhost>(StickyGhost::ArchetypeFile);
    ASSERT_NE(ghost, nullptr);
    session.frames(1);
    EXPECT_EQ(level.spawnDormantGhost(session.findObject("Crate"), 0), nullptr); // no farewell for other kinds

    const auto* player = Zarkin::instance->getComponent<TransformComponent>();
    const Vec2 stood = player->position;
    GameObject* sprite = level.spawnDormantGhost(ghost, 1);
    ASSERT_NE(sprite, nullptr);
    const auto* place = sprite->getComponent<TransformComponent>();
    EXPECT_FLOAT_EQ(place->position.x, stood.x);
    EXPECT_FLOAT_EQ(place->position.y, stood.y);
    EXPECT_FLOAT_EQ(place->zOrder, player->zOrder + 0.1f);
    EXPECT_FLOAT_EQ(place->scale.x, 48.0f);
    const auto visible = [](GameObject* object) { return object->getComponent<GraphicsComponent>()->visible; };
    EXPECT_FALSE(visible(sprite));

    session.frames(105); // 1.75 s: the ghost has faded from 1 s on and is hidden
    EXPECT_FALSE(visible(ghost));
    EXPECT_FALSE(visible(sprite));
    session.frames(30); // 2.25 s: its dormant form shows from 2 s on and rises
    EXPECT_TRUE(visible(sprite));
    EXPECT_GT(place->position.y, stood.y);
}

TEST_F(LevelEndTest, ALevelWithoutAPlayerNeverEnds)
{
    Levels::Level& level = play(Grave, 0, 0);
    level.finished = true;
    session.frames(300);
    EXPECT_FALSE(level.endStarted);
    EXPECT_EQ(session.level(), &level);
}

TEST_F(LevelEndTest, TheMusicStopsTheJingleFadesOverTheLastSecondsAndBothStopAtTheEnd)
{
    testsupport::SoundDescription music;
    music.soundFile = folder.write("music.wav", testsupport::toneWavBytes(2.0));
    music.channel = "ch_MUSIC";
    music.loop = true;
    const std::string musicFile = folder.write("music.sound", testsupport::soundFileText(music));
    Levels::Level& level = play(std::string(Hero) + ", " + Grave, 0, 0, R"("LevelMusic": ")" + musicFile + "\"");
    ASSERT_TRUE(level.audio->music);
    ASSERT_TRUE(level.audio->winJingle);
    // Held here too, so both outlive the level and the resource caches' sweep at the switch.
    const std::shared_ptr<Stream> tuneHandle = level.audio->music;
    const std::shared_ptr<Sound> jingleHandle = level.audio->winJingle;
    Stream& tune = *tuneHandle;
    Sound& jingle = *jingleHandle;
    EXPECT_TRUE(tune.isPlaying());
    EXPECT_FLOAT_EQ(level.endTimer, 3.0f);

    level.finished = true;
    session.frames(1);
    EXPECT_FALSE(tune.isPlaying()) << "stopped as the sequence starts";
    EXPECT_TRUE(jingle.isPlaying());
    EXPECT_FLOAT_EQ(jingle.volume, 1.0f);

    // Full volume while more than 2.2 s are left, then a step of 0.0045 down every update.
    session.frames(47); // 48 updates: 2.2 s left
    EXPECT_FLOAT_EQ(jingle.volume, 1.0f);
    session.frames(1);
    EXPECT_NEAR(jingle.volume, 1.0f - 0.0045f, 1e-5f);
    session.frames(10);
    EXPECT_NEAR(jingle.volume, 1.0f - 11 * 0.0045f, 1e-4f);
    // It never goes below silence.
    jingle.volume = 0.002f;
    session.frames(1);
    EXPECT_FLOAT_EQ(jingle.volume, 0.0f);
    session.frames(1);
    EXPECT_FLOAT_EQ(jingle.volume, 0.0f);

    // Music started again meanwhile is stopped with the jingle at the end, and the jingle's volume is whole
    // again for its next play.
    tune.play();
    ASSERT_TRUE(tune.isPlaying());
    int frames = 0;
    ASSERT_TRUE(playUntilLeft(400, frames));
    EXPECT_FALSE(tune.isPlaying());
    EXPECT_FALSE(jingle.isPlaying());
    EXPECT_FLOAT_EQ(jingle.volume, 1.0f);
}

TEST_F(LevelEndTest, TheSequenceSendsOffTheHeldGhostsOneASecondInSlotOrder)
{
    Levels::Level& level = play(std::string(Hero) + ", " + Grave + ", " + Grave, 0, 0);
    // Slot 0 holds two sticky ghosts, slot 1 a bomb ghost picked up between them.
    auto* first = createFromArchetype<StickyGhost>(StickyGhost::ArchetypeFile);
    auto* bomb = createFromArchetype<BombGhost>(BombGhost::ArchetypeFile);
    auto* second = createFromArchetype<StickyGhost>(StickyGhost::ArchetypeFile);
    session.frames(1);
    for (BaseGhost* ghost : {static_cast<BaseGhost*>(first), static_cast<BaseGhost*>(bomb),
                             static_cast<BaseGhost*>(second)}) {
        Zarkin::instance->addGhost(ghost);
    }
    ASSERT_EQ(Zarkin::instance->slotGhosts[0].size(), 2u);
    ASSERT_EQ(Zarkin::instance->slotGhosts[1].size(), 1u);
    const auto visible = [](GameObject* object) { return object->getComponent<GraphicsComponent>()->visible; };

    level.finished = true;
    // Ghost i fades from i s on and is hidden half a second later.
    const struct {
        int frames; // since the sequence started
        bool first, second, bomb;
    } moments[] = {{15, true, true, true}, {45, false, true, true}, {105, false, false, true},
                   {165, false, false, false}};
    int played = 0;
    for (const auto& moment : moments) {
        session.frames(moment.frames - played);
        played = moment.frames;
        SCOPED_TRACE(played);
        EXPECT_EQ(visible(first), moment.first);
        EXPECT_EQ(visible(second), moment.second);
        EXPECT_EQ(visible(bomb), moment.bomb);
    }
}

} // namespace
