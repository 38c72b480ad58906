// A tutorial page file: the page picture, its place and size and its extra pictures and animations, built
// into a scroll that then appears, opens, closes and fades while the core runs.

#include "fuzz/FuzzSupport.h"
#include "game/objects/tutorial/TutorialScroll.h"
#include "tests/support/HeadlessCore.h"

namespace {

constexpr float Frame = 1.0f / 60.0f;
constexpr int FramesPerStep = 40; // a little past each 0.6 s step of the scroll

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string file = fuzzing::writeScratch("page.qftut", {data, size});
    testsupport::HeadlessCore game;
    game.start();
    std::unique_ptr<ZarkinVask::TutorialScroll> scroll = ZarkinVask::TutorialScroll::load(file);
    if (scroll) {
        scroll->appear();
        game.steps(FramesPerStep, Frame);
        scroll->open();
        game.steps(FramesPerStep, Frame);
        scroll->close();
        game.steps(FramesPerStep, Frame);
        scroll->disappear();
        game.steps(FramesPerStep, Frame);
        scroll->hide();
    }
    return 0;
}
