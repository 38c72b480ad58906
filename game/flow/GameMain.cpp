#include "game/flow/GameMain.h"

#include <cstdio>
#include <string>

#include "engine/core/Core.h"
#include "engine/core/UserInterfaceSystem.h"
#include "engine/core/Win32.h"
#include "game/flow/OpeningState.h"

namespace ZarkinVask {

int gameMain(platform::Bundle* instance)
{
    using namespace DEVizedu2;

    CoreSettings settings;
    settings.instance = instance;
    settings.title = GameTitle;
    settings.fullScreen = StartFullScreen;
    settings.width = WindowedWidth;
    settings.height = WindowedHeight;
    settings.maxSoundChannels = MaxSoundChannels;
    settings.firstState = new OpeningState;

    Core core(settings);
    // Without a window there is nothing to show and no way to close the game; the window said why.
    if (!core.windowCreated()) {
        return 1;
    }

    const auto* userInterface = static_cast<UserInterfaceSystem*>(core.getSystem(SystemType::Interface));
    const std::string firstArgument = userInterface->window->getFirstArgument();
    if (firstArgument != Win32::NoArgument) {
        std::fprintf(stderr, "%s: levels cannot be played yet; starting without \"%s\".\n", GameTitle,
                     firstArgument.c_str());
    }

    core.run();
    return 0;
}

} // namespace ZarkinVask
