// The game on its SDL bundle, from its title screen, played with the keyboard: Enter on New Game starts the
// tutorial; then, on the world map, Right walks to the next open node, Enter starts its level, the level's
// input script (the one the headless replay tests play) finishes it, and back on the map the next node is
// open. Keys go in as SDL
// key events, so they take the window's own way in.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/Core.h"
#include "game/flow/SaveState.h"
#include "game/flow/level/Level.h"
#include "game/flow/worldmap/WorldMap.h"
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
    // From the node the map stands on: Right to the next one, Enter, and the level's script.
    void playNextLevel(const std::string& script, unsigned node)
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

        const testsupport::ReplayScript replay = testsupport::loadReplay(script);
        ASSERT_TRUE(replay.error.empty()) << replay.error;
        const testsupport::ReplayTarget target{*core, [](int code) { sendKey(code, true); },
                                               [](int code) { sendKey(code, false); }, [&] { frames(1); }};
        const testsupport::ReplayOutcome outcome = testsupport::playReplay(target, replay);
        ASSERT_TRUE(outcome.sealBroken) << script << ": the hero ended at (" << outcome.lastHeroPosition.x << ", "
                                        << outcome.lastHeroPosition.y << ")";
        ASSERT_TRUE(framesUntil<ZarkinVask::WorldMap>(900)) << script;
        EXPECT_TRUE(ZarkinVask::SaveState::instance->levelsComplete.at(node)) << script;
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
        // The tutorial has no shrine to finish yet: it counts as done, which opens the first level's node,
        // and the world map takes over.
        ZarkinVask::SaveState::markLevelComplete(0);
        frames(2);
        core->gameStateManager.setNextState(new ZarkinVask::WorldMap);
        ASSERT_TRUE(framesUntil<ZarkinVask::WorldMap>(10));
        frames(5);

        playNextLevel("tests/replays/level1.replay", 1);
        playNextLevel("tests/replays/level2.replay", 2);
        playNextLevel("tests/replays/level3.replay", 3);
        auto* map = dynamic_cast<ZarkinVask::WorldMap*>(core->gameStateManager.currentState);
        ASSERT_NE(map, nullptr);
        EXPECT_TRUE(map->nodes.at(4)->open) << "the final level's node";
        core->shutdown();
    }
}

} // namespace
