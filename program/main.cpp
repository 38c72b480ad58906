// The program's entry: builds the real backends and hands them to the game's main.

#include "game/flow/GameMain.h"
#include "platform/sdl/SdlPlatform.h"

int main(int argc, char** argv)
{
    const auto bundle = platform::sdl::makeSdlBundle(argc, argv);
    return ZarkinVask::gameMain(bundle.get());
}
