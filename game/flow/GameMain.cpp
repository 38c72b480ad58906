#include "game/flow/GameMain.h"

#include <cstdio>
#include <fstream>
#include <string>

#include "engine/core/Core.h"
#include "engine/core/UserInterfaceSystem.h"
#include "engine/core/Win32.h"
#include "game/flow/level/GenericLevel.h"
#include "game/flow/LoadingScreen.h"
#include "game/flow/SaveState.h"
#include "game/menus/Splash.h"

namespace ZarkinVask {

using namespace DEVizedu2;

void startCommandLineLevel(Core& core)
{
    const auto* userInterface = Core::system<UserInterfaceSystem>();
    if (!userInterface || !userInterface->window) {
        return;
    }
    const std::string firstArgument = userInterface->window->getFirstArgument();
    if (firstArgument == Win32::NoArgument) {
        return;
    }
    const bool readable = userInterface->window->fileKind(firstArgument) == platform::FileKind::File &&
                          std::ifstream(firstArgument).is_open();
    if (!readable) {
        std::fprintf(stderr, "%s: \"%s\" is not a readable level file; starting without it.\n", GameTitle,
                     firstArgument.c_str());
        return;
    }
    core.gameStateManager.setNextState(new Levels::LoadingScreen(new Levels::GenericLevel(firstArgument)));
}

GameState* firstGameState()
{
    return new Splash::Larkmoor;
}

int gameMain(platform::Bundle* instance)
{
    CoreSettings settings;
    settings.instance = instance;
    settings.title = GameTitle;
    settings.fullScreen = StartFullScreen;
    settings.width = WindowedWidth;
    settings.height = WindowedHeight;
    settings.maxSoundChannels = MaxSoundChannels;
    settings.firstState = firstGameState();

    Core core(settings);
    // Without a window there is nothing to show and no way to close the game; the window said why.
    if (!core.windowCreated()) {
        return 1;
    }
    // The progress: loaded now that the core's window and shell exist, saved when it goes after the main
    // loop, before the core.
    SaveState saveState;
    startCommandLineLevel(core);
    core.run();
    return 0;
}

} // namespace ZarkinVask
