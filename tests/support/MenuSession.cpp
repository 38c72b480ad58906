/*
 * Runs menus and levels on a headless core with a manual clock and a save state of its own. The
 * constructor resets what menus share across the process, creates the save state and only then
 * starts the core. From there the session passes time through frames, which entering a state and
 * tapping a key also use, so framesRun counts their frames too.
 */
#include "tests/support/MenuSession.h"

#include "engine/core/ISystem.h"
#include "engine/sound/SoundSystem.h"
#include "game/flow/SaveState.h"
#include "game/flow/level/GenericLevel.h"
#include "game/menus/MenuCommon.h"
#include "game/menus/Splash.h"

namespace testsupport {

using namespace DEVizedu2;

namespace {

HeadlessCoreOptions coreOptions(const TempFolder& documents, const MenuSessionOptions& options)
{
    HeadlessCoreOptions core;
    core.platform.documentsFolder = documents.file("");
    core.fullScreen = options.fullScreen;
    core.firstState = options.firstState;
    return core;
}

} // namespace

// The core options name the documents folder, so documents must stay declared ahead of game.
MenuSession::MenuSession(MenuSessionOptions options)
    : game(coreOptions(documents, options)), frameTime(options.frameTime)
{
    // What the menus keep for the whole run starts afresh with every session.
    ZarkinVask::menuVolumes() = {};
    ZarkinVask::forgetMenuPetals();
    ZarkinVask::Splash::larkmoorTimer() = 0.0f;
    ZarkinVask::Splash::quillfenTimer() = 0.0f;
    saveState = std::make_unique<ZarkinVask::SaveState>();
    // Set before the start, so the first state already finds them.
    saveState->tutorialComplete = options.tutorialComplete;
    saveState->gameCompleted = options.gameCompleted;
    game.start();
    if (options.firstState) {
        frames(1);
    }
}

MenuSession::~MenuSession()
{
    // Saved while the core still has its shell, as at the end of the game's main.
    saveState.reset();
}

void MenuSession::enter(GameState* state)
{
    game.core().gameStateManager.setNextState(state);
    frames(1);
}

void MenuSession::enterLevel(const std::string& levelFile)
{
    enter(new ZarkinVask::Levels::GenericLevel(levelFile));
}

void MenuSession::frames(int count)
{
    for (int i = 0; i < count; ++i) {
        // The clock moves first, so the step sees the new time; 30 frames of 1/60 s move it half a
        // second.
        game.clock().advance(frameTime);
        game.step(frameTime);
        ++framesRun;
    }
}

void MenuSession::tap(int virtualKey, int holdFrames, int gapFrames)
{
    hold(virtualKey);
    frames(holdFrames);
    release(virtualKey);
    frames(gapFrames);
}

void MenuSession::hold(int virtualKey)
{
    game.pressKey(virtualKey);
}

void MenuSession::release(int virtualKey)
{
    game.releaseKey(virtualKey);
}

// Without a sound system the answer is -1, which a silent group's 0 cannot be confused with.
float MenuSession::groupVolume(int group) const
{
    return SoundSystem::fmodSystem ? SoundSystem::fmodSystem->groupVolume(SoundSystem::channelGroups[group]) : -1.0f;
}

// Also false when the core has no such system.
bool MenuSession::systemSuspended(SystemType type)
{
    const ISystem* system = game.core().getSystem(type);
    return system && (system->flags & SystemFlags::Suspended);
}

std::string MenuSession::saveFile() const
{
    return documents.file("Larkmoor/ZarkinVask/savestate.qfsave");
}

} // namespace testsupport
