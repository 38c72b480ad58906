/*
 * Runs the logo screens from the start of a session and checks their timing, sounds and skipping.
 * The states follow one another from Larkmoor to Quillfen to the title screen, and each test steps
 * frames and asks which of them is current. Durations are given in seconds and converted with the
 * session's frame time, so the same expectations serve both clocks.
 */
#include "game/menus/Splash.h"

#include <gtest/gtest.h>

#include "engine/graphics/GraphicsComponent.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/TexturedNode.h"
#include "engine/graphics/particles/ParticleManager.h"
#include "engine/sound/Sound.h"
#include "game/menus/MenuCommon.h"
#include "game/menus/TitleScreen.h"
#include "tests/support/MenuSession.h"

namespace {

using namespace ZarkinVask;
using testsupport::MenuSession;
using testsupport::MenuSessionOptions;

constexpr int KeyA = 65;
constexpr float ScreenSeconds = 3.5f; // each logo screen, untouched (the switch takes one more frame)

MenuSessionOptions fromTheLogos(float frameTime)
{
    MenuSessionOptions options;
    options.frameTime = frameTime;
    options.firstState = new Splash::Larkmoor;
    return options;
}

// Frames until the state of that type is current; the seconds since the session began, or -1 when it never
// came within the limit.
template <class State>
float secondsUntil(MenuSession& session, float limit)
{
    // With a limit of 5 seconds and a frame time of 0.25 this gives 20, and the loop looks 21
    // times, because the first look comes before any frame is run. A state that is already current
    // therefore costs no time.
    const int frames = static_cast<int>(limit / session.frameTime);
    for (int i = 0; i <= frames; ++i) {
        if (session.current<State>()) {
            return static_cast<float>(session.framesRun) * session.frameTime;
        }
        session.frames(1);
    }
    return -1.0f;
}

class SplashTest : public ::testing::TestWithParam<float> {};

TEST_P(SplashTest, UntouchedEachLogoShowsForThreeAndAHalfSecondsAndTheIntroFollowsTheJingle)
{
    MenuSession session(fromTheLogos(GetParam()));
    auto* larkmoor = session.current<Splash::Larkmoor>();
    ASSERT_NE(larkmoor, nullptr);
    EXPECT_TRUE(larkmoor->jingleSound->isPlaying());
    EXPECT_FALSE(larkmoor->introSound->isPlaying());
    session.frames(static_cast<int>(0.6f / session.frameTime));
    EXPECT_FLOAT_EQ(larkmoor->noticeGraphics->color.a, 1.0f); // the notice is in after half a second

    ASSERT_TRUE(session.runUntil([&] { return !larkmoor->jingleSound->isPlaying(); }, 200));
    // The intro starts in an update that finds the jingle over, so one more frame is allowed for
    // it.
    session.frames(1);
    EXPECT_TRUE(larkmoor->introSound->isPlaying());

    const float first = secondsUntil<Splash::Quillfen>(session, 5.0f);
    // The margin is counted in frames, so it grows with the frame length and leaves room for the
    // switch between states.
    EXPECT_NEAR(first, ScreenSeconds, 4 * session.frameTime);
    auto* quillfen = session.current<Splash::Quillfen>();
    ASSERT_NE(quillfen, nullptr);
    EXPECT_FLOAT_EQ(quillfen->noticeGraphics->color.a, 1.0f);
    // At 2.8 of its 3.5 seconds the notice is well into its fade, while the screen is still
    // current and its pointer can be used.
    session.frames(static_cast<int>(2.8f / session.frameTime));
    EXPECT_LT(quillfen->noticeGraphics->color.a, 0.5f); // fading out over the hold
    const float second = secondsUntil<Menu::TitleScreen>(session, 5.0f);
    // Both times count from the start of the session, so the difference is Quillfen's own share:
    // 3.5 and 7.0 would give 3.5.
    EXPECT_NEAR(second - first, ScreenSeconds, 4 * session.frameTime);
}

TEST_P(SplashTest, AnyKeySkipsOneScreenAndStopsTheIntro)
{
    MenuSession session(fromTheLogos(GetParam()));
    auto* larkmoor = session.current<Splash::Larkmoor>();
    ASSERT_TRUE(session.runUntil([&] { return larkmoor->introSound->isPlaying(); }, 200));
    // Taken before the tap, since larkmoor is no longer the current state afterwards and should
    // not be read then.
    const auto intro = larkmoor->introSound;
    session.tap(KeyA, 2, 2);
    EXPECT_NE(session.current<Splash::Quillfen>(), nullptr);
    EXPECT_FALSE(intro->isPlaying());
    session.tap(KeyA, 2, 2);
    EXPECT_NE(session.current<Menu::TitleScreen>(), nullptr);
}

TEST_P(SplashTest, HoldingSpaceFromTheStartReachesTheTitleWithinFourFramesWithOnePetalEmitter)
{
    MenuSessionOptions options = fromTheLogos(GetParam());
    MenuSession session(options);
    session.hold(MenuKey::Space);
    session.frames(4);
    EXPECT_NE(session.current<Menu::TitleScreen>(), nullptr);
    // Entering the title adds one emitter. A second entry that kept the first one's would make
    // this 2.
    EXPECT_EQ(DEVizedu2::ParticleManager::current()->emitters.size(), 1u);
    session.release(MenuKey::Space);
}

TEST_P(SplashTest, HoldingAMouseButtonReachesTheTitle)
{
    MenuSession session(fromTheLogos(GetParam()));
    session.game.inject({platform::MessageKind::ButtonDown, 1});
    session.frames(4);
    EXPECT_NE(session.current<Menu::TitleScreen>(), nullptr);
    // The button is released and one more frame run, so that the release is handled before the
    // session ends.
    session.game.inject({platform::MessageKind::ButtonUp, 1});
    session.frames(1);
}

INSTANTIATE_TEST_SUITE_P(Clocks, SplashTest,
                         ::testing::Values(testsupport::OneSubStepFrame, testsupport::TwoSubStepFrame),
                         [](const auto& info) { return info.index == 0 ? "OneSubStep" : "TwoSubSteps"; });

} // namespace
