/*
 * Exercises the options panel of the pause menu inside a loaded level: window mode and size, the
 * two volumes, and the way back to the game. The fixture enters the level and finds its pause
 * layer; tests open the panel through that layer, move to an entry and press keys. Results are
 * read from the panel, from the real window rectangle and from the sound group volumes, so a
 * change must reach the system behind the panel. Order matters with Escape: the first press closes
 * the panel, the next one resumes the game.
 */
#include "game/menus/OptionsLayer.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Win32.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/TexturedNode.h"
#include "engine/sound/SoundSystem.h"
#include "game/menus/PauseLayer.h"
#include "game/menus/TitleScreen.h"
#include "tests/support/MenuSession.h"
#include "tests/support/PauseMenuDriver.h"

namespace {

using namespace ZarkinVask;
using DEVizedu2::SoundSystem;
using testsupport::MenuSession;
using testsupport::MenuSessionOptions;
using testsupport::PauseEntry;

constexpr const char* LevelFile = "Resources/Levels/level1.qfl";
// Volumes are floats moved in steps of a tenth, which binary floats cannot hold exactly, so they
// are compared within this margin.
constexpr float Tolerance = 0.001f;

std::vector<int> rectOf(const platform::Rect& rect)
{
    // As a vector the four numbers compare in one expectation and are all printed on a mismatch.
    return {rect.x, rect.y, rect.width, rect.height};
}

class OptionsLayerTest : public ::testing::TestWithParam<float> {
protected:
    OptionsLayerTest() : session(options())
    {
        session.enterLevel(LevelFile);
        // The level runs for a while before the pause layer is looked up and the first key is
        // pressed.
        session.frames(60);
        layer = session.find<Menu::PauseLayer>();
    }

    static MenuSessionOptions options()
    {
        MenuSessionOptions o;
        o.frameTime = GetParam();
        return o;
    }

    // Opens the pause menu and its options panel.
    Menu::OptionsLayer& openPanel()
    {
        // Escape pauses the game and brings up the pause menu, so this must be called while the
        // game is running. The panel belongs to the layer that the fixture currently points at.
        session.tap(MenuKey::Escape);
        testsupport::choose(session, PauseEntry::Options);
        return *layer->options;
    }

    void select(Menu::OptionsLayer& panel, int entry)
    {
        // Goes only downwards, one full tap per entry, and returns at once if the entry is already
        // current. An entry that Down cannot reach would keep this loop running forever.
        while (testsupport::currentIndex(panel.menu) != entry) {
            session.tap(MenuKey::Down);
        }
    }

    MenuSession session;
    Menu::PauseLayer* layer = nullptr;
};

TEST_P(OptionsLayerTest, TheWindowEntriesSwitchFullScreenAndSizesKeepingTheTopLeftCorner)
{
    DEVizedu2::Win32& window = session.game.win32();
    // The steps below count on starting in full screen; started in a window, each toggle would
    // give the opposite result.
    ASSERT_TRUE(window.fullScreen);
    const platform::Rect fullScreenRect = session.game.window().windowRect();

    Menu::OptionsLayer& panel = openPanel();
    // Opened on Return by an Enter that the panel did not take: Return would have closed it.
    EXPECT_TRUE(panel.isOpen);
    EXPECT_EQ(testsupport::currentIndex(panel.menu), Menu::OptionsLayer::Return);
    EXPECT_TRUE(layer->subScreenOpen);

    select(panel, Menu::OptionsLayer::Resolution);
    session.tap(MenuKey::Right); // no window sizes in full screen
    EXPECT_EQ(rectOf(session.game.window().windowRect()), rectOf(fullScreenRect));
    EXPECT_EQ(panel.resolutionIndex, 0);
    EXPECT_FALSE(panel.noteShown);

    select(panel, Menu::OptionsLayer::Fullscreen);
    session.tap(MenuKey::Enter);
    EXPECT_FALSE(window.fullScreen);
    EXPECT_EQ(rectOf(session.game.window().windowRect()), (std::vector<int>{0, 0, 800, 600}));
    EXPECT_TRUE(session.game.window().cursorVisible());
    EXPECT_TRUE(isVisible(panel.offPicture));
    EXPECT_FALSE(isVisible(panel.onPicture));
    // Held, the toggle switches once.
    session.tap(MenuKey::Right, 20, 3);
    EXPECT_TRUE(window.fullScreen);
    EXPECT_TRUE(isVisible(panel.onPicture));
    session.tap(MenuKey::Left);
    EXPECT_FALSE(window.fullScreen);

    session.tap(MenuKey::Up);
    EXPECT_TRUE(panel.noteShown);
    // Moves the window away from the origin first; at 0, 0 a resize that reset the corner would
    // look the same as one that kept it.
    session.game.window().setRect(40, 30, 800, 600);
    session.tap(MenuKey::Right);
    EXPECT_EQ(rectOf(session.game.window().windowRect()), (std::vector<int>{40, 30, 1024, 768}));
    EXPECT_TRUE(isVisible(panel.resolutionPictures[1]));
    EXPECT_FALSE(isVisible(panel.resolutionPictures[0]));
    session.tap(MenuKey::Left);
    EXPECT_EQ(rectOf(session.game.window().windowRect()), (std::vector<int>{40, 30, 1225, 720}));

    session.tap(MenuKey::Down);
    // The note is given time to go away after the selection leaves the entry.
    session.frames(30);
    EXPECT_FALSE(panel.noteShown);
    EXPECT_FALSE(isVisible(panel.resolutionNote));
}

TEST_P(OptionsLayerTest, VolumesStepByATenthRepeatWhileHeldAndStopAtTheirLimits)
{
    Menu::OptionsLayer& panel = openPanel();
    select(panel, Menu::OptionsLayer::Music);
    ASSERT_NEAR(panel.musicVolume, 1.0f, Tolerance);

    session.tap(MenuKey::Left);
    EXPECT_NEAR(panel.musicVolume, 0.9f, Tolerance);
    EXPECT_NEAR(session.groupVolume(SoundSystem::MusicGroup), 0.9f, Tolerance);
    // The bar index is the volume in tenths: 0.9 shows bar 9, full volume bar 10 and silence bar
    // 0.
    EXPECT_EQ(panel.musicBar->visibleIndex(), 9);
    EXPECT_TRUE(isVisible(panel.musicBar->visibleBar));

    session.tap(MenuKey::Right);
    session.tap(MenuKey::Right); // at the top already
    EXPECT_NEAR(panel.musicVolume, 1.0f, Tolerance);
    EXPECT_EQ(panel.musicBar->visibleIndex(), 10);

    // Held Left: one step on the press, then nothing until the hold passes 0.4 s, then a step every update.
    // The game is paused, so every frame is one update whatever its length.
    const int updatesPerFrame = 1;
    // The panel sees the press one update after the input system does.
    session.hold(MenuKey::Left);
    session.frames(2);
    EXPECT_NEAR(panel.musicVolume, 0.9f, Tolerance);
    session.frames(18 / updatesPerFrame);
    EXPECT_NEAR(panel.musicVolume, 0.9f, Tolerance);
    session.frames(12 / updatesPerFrame);
    // The bounds lie between tenths, so rounding cannot decide the result. From 0.9 they admit
    // three to seven repeated steps, that is 0.6 down to 0.2.
    EXPECT_LT(panel.musicVolume, 0.65f);
    EXPECT_GT(panel.musicVolume, 0.15f);
    // At most 0.6 is left, which six steps use up; the remaining updates press against the lower
    // limit and must leave the volume at 0.
    session.frames(20 / updatesPerFrame);
    session.release(MenuKey::Left);
    session.frames(2);
    EXPECT_NEAR(panel.musicVolume, 0.0f, Tolerance);
    EXPECT_EQ(panel.musicBar->visibleIndex(), 0);
    EXPECT_NEAR(session.groupVolume(SoundSystem::MusicGroup), 0.0f, Tolerance);

    select(panel, Menu::OptionsLayer::SoundEffects);
    // Separate taps, each released before the hold delay, give exactly one step each: 1.0 to 0.7.
    for (int i = 0; i < 3; ++i) {
        session.tap(MenuKey::Left);
    }
    EXPECT_NEAR(panel.effectsVolume, 0.7f, Tolerance);
    EXPECT_NEAR(session.groupVolume(SoundSystem::SoundEffectsGroup), 0.7f, Tolerance);
    EXPECT_EQ(panel.effectsBar->visibleIndex(), 7);
}

TEST_P(OptionsLayerTest, EscapeClosesThePanelAndThePauseMenuComesBackThenTheMusicReturnsToThePanelVolume)
{
    Menu::OptionsLayer& panel = openPanel();
    select(panel, Menu::OptionsLayer::Music);
    for (int i = 0; i < 5; ++i) {
        session.tap(MenuKey::Left);
    }
    session.tap(MenuKey::Escape);
    EXPECT_FALSE(panel.isOpen);
    // Only the panel has closed: the pause layer is open again, and the game stays paused until
    // the second Escape.
    session.frames(2);
    EXPECT_TRUE(layer->isOpen);
    EXPECT_FALSE(layer->subScreenOpen);
    EXPECT_TRUE(session.game.core().paused);

    session.tap(MenuKey::Escape);
    EXPECT_FALSE(session.game.core().paused);
    // The music gets time to come back up from its paused level, and it must settle at the 0.5 set
    // in the panel.
    session.frames(40);
    EXPECT_NEAR(session.groupVolume(SoundSystem::MusicGroup), 0.5f, Tolerance);
}

TEST_P(OptionsLayerTest, TheVolumeKeptByThePanelSurvivesLeavingWhileTheMusicIsDucked)
{
    Menu::OptionsLayer& panel = openPanel();
    select(panel, Menu::OptionsLayer::Music);
    session.tap(MenuKey::Left);
    session.tap(MenuKey::Left);
    session.tap(MenuKey::Escape);
    session.frames(2);
    session.tap(MenuKey::Escape); // the game goes on at the new volume
    session.frames(40);
    session.tap(MenuKey::Escape); // paused again, the music ducked
    session.frames(40);
    // Makes sure the music really is ducked before leaving; otherwise the checks below would pass
    // without testing anything.
    ASSERT_NEAR(session.groupVolume(SoundSystem::MusicGroup), 0.8f * Menu::PauseLayer::DuckedMusic, 0.01f);

    testsupport::choose(session, PauseEntry::ReturnToTitle);
    // Choosing the entry does not leave at once: a Left and an Enter are needed before the title
    // screen is current.
    session.tap(MenuKey::Left);
    session.tap(MenuKey::Enter, 2, 2);
    ASSERT_NE(session.current<Menu::TitleScreen>(), nullptr);
    EXPECT_NEAR(session.groupVolume(SoundSystem::MusicGroup), 0.8f, Tolerance);

    // The next level's panel starts from the kept volume, not from what the group held while ducked.
    session.enterLevel(LevelFile);
    session.frames(60);
    // The fixture's pointer still refers to the previous level's layer, and openPanel() goes
    // through it, so it must be looked up again first.
    layer = session.find<Menu::PauseLayer>();
    Menu::OptionsLayer& next = openPanel();
    EXPECT_NEAR(next.musicVolume, 0.8f, Tolerance);
    EXPECT_EQ(next.resolutionIndex, 0);
}

INSTANTIATE_TEST_SUITE_P(Clocks, OptionsLayerTest,
                         ::testing::Values(testsupport::OneSubStepFrame, testsupport::TwoSubStepFrame),
                         [](const auto& info) { return info.index == 0 ? "OneSubStep" : "TwoSubSteps"; });

} // namespace
