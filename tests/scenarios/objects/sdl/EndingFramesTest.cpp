// Frames of the tutorial's opening page, of the ending and of a credit card on the program's GL device,
// saved as pictures and read back by pixel.

#include <gtest/gtest.h>

#include <array>

#include "engine/core/GameStateManager.h"
#include "engine/objects/ObjectFactory.h"
#include "engine/objects/TransformComponent.h"
#include "game/flow/level/GenericLevel.h"
#include "game/menus/EndCredits.h"
#include "game/objects/SuperShrine.h"
#include "game/player/hero/Zarkin.h"
#include "tests/support/sdl/GlFrameCore.h"

namespace {

constexpr int Width = 1280;
constexpr int Height = 720;
constexpr int Second = 60;

bool isBright(const std::array<int, 3>& pixel)
{
    return pixel[0] + pixel[1] + pixel[2] > 450;
}

template <class T>
T* findObject(DEVizedu2::Core& core)
{
    for (const auto& [id, object] : core.objectFactory.objects) {
        if (auto* found = dynamic_cast<T*>(object)) {
            return found;
        }
    }
    return nullptr;
}

TEST(EndingFramesTest, TheTutorialOpensOnItsWalkingPage)
{
    testsupport::GlFrameCore gl(Width, Height);
    ASSERT_TRUE(gl.windowCreated());
    gl.enter(new ZarkinVask::Levels::GenericLevel("Resources/Levels/tutorial.qfl"));
    gl.frames(4 * Second);
    ASSERT_TRUE(gl.frame().savePng("build/frames/tutorial_page.png"));
    // The page's paper at its centre, the HUD's (0, 200): a pale parchment.
    const std::array<int, 3> paper = gl.frame().pixel(Width / 2 + 100, Height / 2 - 200 + 60);
    EXPECT_GT(paper[0], 150);
    EXPECT_GT(paper[0], paper[2]);
}

TEST(EndingFramesTest, TheEndingShowsTheGhostsRisingUnderTheLogo)
{
    testsupport::GlFrameCore gl(Width, Height);
    ASSERT_TRUE(gl.windowCreated());
    gl.enter(new ZarkinVask::Levels::GenericLevel("Resources/Levels/final.qfl"));
    gl.frames(10);
    auto* shrine = findObject<ZarkinVask::SuperShrine>(gl.core());
    ASSERT_NE(shrine, nullptr);
    // The hero at the shrine, as after the hits that break it; the camera has caught up.
    const DEVizedu2::Vec2 at = shrine->getComponent<DEVizedu2::TransformComponent>()->position;
    ZarkinVask::Zarkin::instance->getComponent<DEVizedu2::TransformComponent>()->position = {at.x - 40.0f, at.y - 60.0f};
    gl.frames(5 * Second);
    shrine->playEnding();
    gl.frames(3 * Second);
    ASSERT_TRUE(gl.frame().savePng("build/frames/ending_burst.png"));
    gl.frames(11 * Second);
    ASSERT_TRUE(gl.frame().savePng("build/frames/ending.png"));
    EXPECT_EQ(shrine->spawnedGhosts.size(), static_cast<std::size_t>(ZarkinVask::SuperShrine::BurstGhosts));
    // The logo over the middle of the screen, half faded in.
    int bright = 0;
    for (int x = Width / 2 - 200; x < Width / 2 + 200; x += 4) {
        bright += isBright(gl.frame().pixel(x, Height / 2)) ? 1 : 0;
    }
    EXPECT_GT(bright, 5);
}

TEST(EndingFramesTest, ACreditCardStandsOverTheVeiledPicture)
{
    testsupport::GlFrameCore gl(Width, Height);
    ASSERT_TRUE(gl.windowCreated());
    gl.enter(new ZarkinVask::EndCredits);
    // Card 2 (a name over a role) is fully in 1 + 2.33 + 1 + 1.3 s after the start.
    gl.frames(5 * Second + 40);
    ASSERT_TRUE(gl.frame().savePng("build/frames/credit_card.png"));
    int bright = 0;
    for (int x = Width / 2 - 150; x < Width / 2 + 150; x += 2) {
        bright += isBright(gl.frame().pixel(x, Height / 2 - 30)) ? 1 : 0;
    }
    EXPECT_GT(bright, 10);
}

} // namespace
