// The game on its SDL bundle, from its title screen, played with the keyboard: Enter on New Game starts the
// tutorial, whose input script (the one the headless replay tests play) finishes it onto the world map with
// the first level's node open; then, on the map, Right walks to the next open node, Enter starts its level,
// the level's script finishes it, and back on the map the next node is open, up to the final level, whose
// script begins the ending and the end credits. Keys go in as SDL key events, so they take the window's own
// way in.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/Core.h"
#include "game/flow/SaveState.h"
#include "game/flow/level/Level.h"
#include "game/flow/worldmap/WorldMap.h"
#include "game/menus/EndCredits.h"
#include "game/menus/TitleScreen.h"
#include "tests/scenarios/level/sdl/SdlGameCore.h"
#include "tests/support/Replay.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr float Frame = 1.0f / 60.0f;
constexpr int KeyEnter = 13;
constexpr int KeyRight = 39;

// The SDL scancode of a virtual-key code the scripts and the map use.
SDL_Scancode scancodeOf(int virtualKey)
{
    if (virtualKey >= 'A' && virtualKey <= 'Z') {
        return static_cast<SDL_Scancode>(SDL_SCANCODE_A + (virtualKey - 'A'));
    }
    if (virtualKey >= '1' && virtualKey <= '9') {
        return static_cast<SDL_Scancode>(SDL_SCANCODE_1 + (virtualKey - '1'));
    }
    switch (virtualKey) {
    case 9: return SDL_SCANCODE_TAB;
    case 13: return SDL_SCANCODE_RETURN;
    case 32: return SDL_SCANCODE_SPACE;
    case 37: return SDL_SCANCODE_LEFT;
    case 38: return SDL_SCANCODE_UP;
    case 39: return SDL_SCANCODE_RIGHT;
    case 40: return SDL_SCANCODE_DOWN;
    default: return SDL_SCANCODE_UNKNOWN;
    }
}

void sendKey(int virtualKey, bool down)
{
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = scancodeOf(virtualKey);
    SDL_PushEvent(&event);
}

class WorldMapPlaythroughTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The progress goes to a folder of the test's own, not to the user's documents.
        setenv("HOME", home.file("").c_str(), 1);
        game = std::make_unique<testsupport::SdlGameCore>("Zarkin Vask", 640, 360, new ZarkinVask::Menu::TitleScreen);
        core = &game->core();
    }

    void frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            core->step(Frame);
        }
    }
    template <class State>
    bool framesUntil(int most)
    {
        for (int i = 0; i < most; ++i) {
            if (dynamic_cast<State*>(core->gameStateManager.currentState)) {
                return true;
            }
            core->step(Frame);
        }
        return false;
    }
    void tap(int virtualKey)
    {
        sendKey(virtualKey, true);
        frames(3);
        sendKey(virtualKey, false);
        frames(3);
    }
    // The running level played by its script until its seal breaks.
    testsupport::ReplayOutcome playLevel(const std::string& script)
    {
        const testsupport::ReplayScript replay = testsupport::loadReplay(script);
        EXPECT_TRUE(replay.error.empty()) << replay.error;
        const testsupport::ReplayTarget target{*core, [](int code) { sendKey(code, true); },
                                               [](int code) { sendKey(code, false); }, [&] { frames(1); }};
        const testsupport::ReplayOutcome outcome = testsupport::playReplay(target, replay);
        EXPECT_TRUE(outcome.sealBroken) << script << ": the hero ended at (" << outcome.lastHeroPosition.x << ", "
                                        << outcome.lastHeroPosition.y << ")";
        return outcome;
    }
    // The level finished by its script gives way to the world map, where the node after it is open.
    void finishOntoTheMap(const std::string& script, unsigned node)
    {
        ASSERT_TRUE(playLevel(script).sealBroken);
        ASSERT_TRUE(framesUntil<ZarkinVask::WorldMap>(900)) << script;
        EXPECT_TRUE(ZarkinVask::SaveState::instance->levelsComplete.at(node)) << script;
        auto* map = dynamic_cast<ZarkinVask::WorldMap*>(core->gameStateManager.currentState);
        EXPECT_TRUE(map->nodes.at(node + 1)->open) << "the node after " << node;
    }
    // From the node the map stands on: Right to the next one, Enter, and its level starts.
    void startNextLevel(unsigned node)
    {
        auto* map = dynamic_cast<ZarkinVask::WorldMap*>(core->gameStateManager.currentState);
        ASSERT_NE(map, nullptr);
        ASSERT_TRUE(map->nodes.at(node)->open) << "node " << node;
        frames(60);
        tap(KeyRight);
        frames(150);
        ASSERT_EQ(map->selectedNode, map->nodes.at(node).get()) << "node " << node;
        tap(KeyEnter);
        ASSERT_TRUE(framesUntil<ZarkinVask::Levels::Level>(600)) << "node " << node;
    }

    testsupport::TempFolder home;
    std::unique_ptr<testsupport::SdlGameCore> game; // small frames: the play is what counts here
    DEVizedu2::Core* core = nullptr;
};

TEST_F(WorldMapPlaythroughTest, ANewGameFromTheTitleStartsTheTutorialAndEachLevelFinishedOpensTheNextNode)
{
    ASSERT_TRUE(core->windowCreated());
    {
        ZarkinVask::SaveState save;
        core->start();
        ASSERT_TRUE(framesUntil<ZarkinVask::Menu::TitleScreen>(60));
        frames(60);
        // New Game, the first entry of a fresh game's title, starts the tutorial behind the loading screen.
        sendKey(KeyEnter, true);
        frames(3);
        sendKey(KeyEnter, false);
        ASSERT_TRUE(framesUntil<ZarkinVask::Levels::Level>(600));
        EXPECT_EQ(dynamic_cast<ZarkinVask::Levels::Level*>(core->gameStateManager.currentState)->levelFile,
                  ZarkinVask::Menu::TutorialLevelFile);
        finishOntoTheMap("tests/replays/tutorial.replay", 0);
        EXPECT_TRUE(ZarkinVask::SaveState::instance->tutorialComplete);

        const char* const scripts[] = {"tests/replays/level1.replay", "tests/replays/level2.replay",
                                       "tests/replays/level3.replay"};
        for (unsigned node = 1; node <= 3; ++node) {
            startNextLevel(node);
            finishOntoTheMap(scripts[node - 1], node);
        }

        // The final level's shrine begins the ending, which ends in the end credits with the game completed.
        startNextLevel(4);
        EXPECT_TRUE(playLevel("tests/replays/final.replay").endingBegan);
        EXPECT_TRUE(framesUntil<ZarkinVask::EndCredits>(1800));
        EXPECT_TRUE(ZarkinVask::SaveState::instance->gameCompleted);
        core->shutdown();
    }
}

} // namespace
