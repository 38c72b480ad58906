/*
 * Drives the pause menu with simulated key presses and counted frames, and checks what it does to
 * the rest of the game: the paused flag, the suspended systems, the music volume and who receives
 * the keys. The fixtures start a session, enter a level or the world map, let it settle and fetch
 * the menu from there; each test then opens the menu with Escape and walks through it. These tests
 * run at two frame lengths, so nothing may depend on how many sub-steps a frame holds. The last
 * test instead owns a bare layer and calls open, update and close itself.
 */
#include "game/menus/PauseLayer.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/GameState.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/TexturedNode.h"
#include "engine/sound/SoundSystem.h"
#include "game/flow/worldmap/WorldMap.h"
#include "game/menus/ConfirmationMenu.h"
#include "game/menus/HowToPlayScreen.h"
#include "game/menus/OptionsLayer.h"
#include "game/menus/TitleScreen.h"
#include "game/player/hero/Zarkin.h"
#include "tests/support/MenuSession.h"
#include "tests/support/PauseMenuDriver.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace ZarkinVask;
using DEVizedu2::SystemType;
using testsupport::MenuSession;
using testsupport::MenuSessionOptions;
using testsupport::PauseEntry;

constexpr const char* LevelFile = "Resources/Levels/level1.qfl";
constexpr int SettleFrames = 60;     // the level's fade-in, or a menu's slide, is over
constexpr float VolumeTolerance = 0.01f;

MenuSessionOptions withClock(float frameTime, bool tutorialComplete = false)
{
    MenuSessionOptions options;
    options.frameTime = frameTime;
    options.tutorialComplete = tutorialComplete;
    return options;
}

class PauseInLevelTest : public ::testing::TestWithParam<float> {
protected:
    // The flag has to arrive as a constructor argument: the session is built in the initializer
    // list and the level entered in this body, so a derived fixture's own body would run too late
    // to change it.
    explicit PauseInLevelTest(bool tutorialComplete = false) : session(withClock(GetParam(), tutorialComplete))
    {
        session.enterLevel(LevelFile);
        session.frames(SettleFrames);
        layer = session.find<Menu::PauseLayer>();
    }

    // This must return void, because ASSERT_TRUE leaves through a bare return. A failure ends only
    // this helper, not the test that called it.
    void openMenu()
    {
        session.tap(MenuKey::Escape);
        ASSERT_TRUE(layer->isOpen);
    }

    [[nodiscard]] bool paused() { return session.game.core().paused; }

    MenuSession session;
    // Points into the level found by the constructor and is not owned here. The tests that leave
    // the level do not touch it afterwards.
    Menu::PauseLayer* layer = nullptr;
};

TEST_P(PauseInLevelTest, EscapeFreezesTheGameAndDucksTheMusicUntilItIsPressedAgain)
{
    ASSERT_NE(layer, nullptr);
    ASSERT_NE(Zarkin::instance, nullptr);
    EXPECT_FALSE(paused());
    // Read before the menu opens, since opening lowers the volume. Both volume checks below are
    // relative to this value, so they hold for whatever volume the session starts with.
    const float setting = session.groupVolume(DEVizedu2::SoundSystem::MusicGroup);

    openMenu();
    EXPECT_TRUE(paused());
    EXPECT_TRUE(session.systemSuspended(SystemType::Physics));
    EXPECT_TRUE(session.systemSuspended(SystemType::Behavior));
    EXPECT_EQ(testsupport::currentIndex(layer->menu), static_cast<int>(PauseEntry::Resume));
    session.frames(40);
    EXPECT_NEAR(session.groupVolume(DEVizedu2::SoundSystem::MusicGroup), Menu::PauseLayer::DuckedMusic * setting,
                VolumeTolerance);

    // Held keys move no one while paused.
    const DEVizedu2::Vec2 before = positionOf(Zarkin::instance);
    // The key is down for 30 frames, and two more pass after the release, so a movement that
    // starts late would show as well.
    session.hold(MenuKey::Right);
    session.frames(30);
    session.release(MenuKey::Right);
    session.frames(2);
    EXPECT_FLOAT_EQ(positionOf(Zarkin::instance).x, before.x);
    EXPECT_FLOAT_EQ(positionOf(Zarkin::instance).y, before.y);

    session.tap(MenuKey::Escape);
    EXPECT_FALSE(layer->isOpen);
    EXPECT_FALSE(paused());
    EXPECT_FALSE(session.systemSuspended(SystemType::Physics));
    EXPECT_FALSE(session.systemSuspended(SystemType::Behavior));
    session.frames(40);
    EXPECT_NEAR(session.groupVolume(DEVizedu2::SoundSystem::MusicGroup), setting, VolumeTolerance);

    // Every opening starts on Resume.
    EXPECT_NE(testsupport::currentIndex(layer->menu), static_cast<int>(PauseEntry::Resume));
    // The Right key held earlier moved the menu off Resume, as the check above confirms. Without
    // that step, finding Resume here would not prove that opening resets the choice.
    openMenu();
    EXPECT_EQ(testsupport::currentIndex(layer->menu), static_cast<int>(PauseEntry::Resume));
}

TEST_P(PauseInLevelTest, EscapeWhileTheMenuSlidesOutOpensItAgain)
{
    openMenu();
    // Lets the opening slide finish, so the next Escape closes a menu that is fully in place.
    session.frames(SettleFrames);
    // Hold and release are spelled out so that just two frames pass, one with the key down and one
    // with it up. The scroll is then still on its way out when the second Escape arrives.
    session.hold(MenuKey::Escape);
    session.frames(1);
    session.release(MenuKey::Escape);
    session.frames(1);
    EXPECT_FALSE(layer->isOpen);
    session.tap(MenuKey::Escape, 2, 30);
    EXPECT_TRUE(layer->isOpen);
    EXPECT_TRUE(isVisible(layer->scroll));
    // A height of 0 is the scroll's open position. Checking it as well as isOpen catches a menu
    // that counts as open but carried on sliding away.
    EXPECT_NEAR(positionOf(layer->scroll).y, 0.0f, 1.0f);
}

TEST_P(PauseInLevelTest, TheHowToPlayPagesTurnWithTheArrowsAndKeepTheirPage)
{
    openMenu();
    testsupport::choose(session, PauseEntry::HowToPlay);
    Menu::HowToPlayScreen* pages = layer->howToPlay;
    ASSERT_NE(pages, nullptr);
    EXPECT_TRUE(pages->isOpen);
    EXPECT_EQ(pages->pageIndex, 0);
    EXPECT_FALSE(isVisible(pages->leftArrow));
    EXPECT_TRUE(isVisible(pages->rightArrow));
    // Left on the first page must stay at 0 and not wrap round to the last page.
    session.tap(MenuKey::Left);
    EXPECT_EQ(pages->pageIndex, 0);
    // The menu behind the pages takes no keys.
    EXPECT_EQ(testsupport::currentIndex(layer->menu), static_cast<int>(PauseEntry::HowToPlay));

    // Six presses are more than the pages need. The last index is 4, so presses one to four turn
    // pages and the other two must do nothing; pages that wrapped would end on index 1, as 6 mod 5
    // is 1.
    for (int i = 0; i < 6; ++i) {
        session.tap(MenuKey::Right, 2, 15);
    }
    EXPECT_EQ(pages->pageIndex, Menu::HowToPlayScreen::PageCount - 1);
    EXPECT_FALSE(isVisible(pages->rightArrow));
    EXPECT_TRUE(isVisible(pages->leftArrow));

    session.tap(MenuKey::Escape);
    EXPECT_FALSE(pages->isOpen);
    EXPECT_TRUE(layer->isOpen);
    EXPECT_TRUE(paused());
    // No arrow key is needed first: the menu behind still stands on HowToPlay, so Enter opens the
    // same pages again, at the page where they were left.
    session.tap(MenuKey::Enter);
    EXPECT_TRUE(pages->isOpen);
    EXPECT_EQ(pages->pageIndex, Menu::HowToPlayScreen::PageCount - 1);
    EXPECT_TRUE(isVisible(pages->pageTitles[4]));
}

TEST_P(PauseInLevelTest, CreditsShowAPictureThatEscapeTakesAwayWithTheMenuStillOpen)
{
    openMenu();
    testsupport::choose(session, PauseEntry::Credits);
    EXPECT_TRUE(layer->creditsShown());
    // While the picture is up the menu must ignore the arrows, so the entry stays on Credits.
    session.tap(MenuKey::Down);
    EXPECT_EQ(testsupport::currentIndex(layer->menu), static_cast<int>(PauseEntry::Credits));
    session.tap(MenuKey::Escape);
    EXPECT_FALSE(layer->creditsShown());
    EXPECT_TRUE(layer->isOpen);
    EXPECT_TRUE(paused());
}

TEST_P(PauseInLevelTest, ReturnToMapDoesNothingBeforeTheTutorialIsDone)
{
    openMenu();
    testsupport::choose(session, PauseEntry::ReturnToMap);
    // This fixture leaves tutorialComplete false, so the entry can be reached and chosen but opens
    // no dialog. PauseAfterTutorialTest covers the same entry with the flag set.
    EXPECT_FALSE(layer->mapConfirmation->isOpen);
    EXPECT_FALSE(layer->subScreenOpen);
    EXPECT_TRUE(layer->isOpen);
}

TEST_P(PauseInLevelTest, ReturnToTitleAsksFirstAndLeavesWithTheMusicAtItsSetting)
{
    const float setting = session.groupVolume(DEVizedu2::SoundSystem::MusicGroup);
    openMenu();
    testsupport::choose(session, PauseEntry::ReturnToTitle);
    ConfirmationMenu* dialog = layer->titleConfirmation;
    ASSERT_TRUE(dialog->isOpen);
    EXPECT_EQ(dialog->menu->currentItem(), dialog->menu->items.back()); // No
    EXPECT_FALSE(layer->isOpen);

    // Escape is the dialog's: it brings the menu back, still paused.
    session.tap(MenuKey::Escape);
    EXPECT_FALSE(dialog->isOpen);
    EXPECT_TRUE(layer->isOpen);
    EXPECT_TRUE(paused());

    // The menu came back still standing on ReturnToTitle, so Enter alone asks again.
    session.tap(MenuKey::Enter);
    ASSERT_TRUE(dialog->isOpen);
    // The dialog starts on No, its last item, so leaving takes a deliberate move to Yes.
    session.tap(MenuKey::Left);
    // Enter is held, not tapped, so that runUntil can stop as soon as the title is current. The
    // volume is read right then, which means it must be restored by the switch itself and not by a
    // slow fade afterwards.
    session.hold(MenuKey::Enter);
    EXPECT_TRUE(session.runUntil([&] { return session.current<Menu::TitleScreen>() != nullptr; }, 4));
    EXPECT_FALSE(paused());
    EXPECT_FALSE(session.systemSuspended(SystemType::Physics));
    EXPECT_NEAR(session.groupVolume(DEVizedu2::SoundSystem::MusicGroup), setting, VolumeTolerance);
    session.release(MenuKey::Enter);
}

TEST_P(PauseInLevelTest, QuitGameAndYesEndTheMainLoop)
{
    openMenu();
    session.tap(MenuKey::Up); // wraps round to Quit game
    EXPECT_EQ(testsupport::currentIndex(layer->menu), static_cast<int>(PauseEntry::QuitGame));
    session.tap(MenuKey::Enter);
    ASSERT_TRUE(layer->quitConfirmation->isOpen);
    // Opening the dialog must not stop the loop; only the Yes below may do that.
    EXPECT_TRUE(session.game.core().running);
    session.tap(MenuKey::Left);
    session.tap(MenuKey::Enter);
    EXPECT_FALSE(session.game.core().running);
}

TEST_P(PauseInLevelTest, AStateSwitchWhileTheMenuIsOpenLeavesTheGameRunning)
{
    openMenu();
    // The switch goes past the menu's own ways of closing. The paused flag and the suspended
    // systems belong to the core, not to the level, so they would stay set in the next state if
    // leaving the level did not undo them.
    session.enter(new DEVizedu2::DummyState);
    session.frames(1);
    EXPECT_FALSE(paused());
    EXPECT_FALSE(session.systemSuspended(SystemType::Physics));
    EXPECT_FALSE(session.systemSuspended(SystemType::Behavior));
}

// The same level setup with the tutorial marked as done. The tests of the base fixture do not run
// again under this name, and the suite needs its own instantiation below.
class PauseAfterTutorialTest : public PauseInLevelTest {
protected:
    PauseAfterTutorialTest() : PauseInLevelTest(true) {}
};

TEST_P(PauseAfterTutorialTest, ReturnToMapLeavesForTheMapWhoseOwnMenuUnpausesAndWorks)
{
    const float setting = session.groupVolume(DEVizedu2::SoundSystem::MusicGroup);
    openMenu();
    testsupport::choose(session, PauseEntry::ReturnToMap);
    ASSERT_TRUE(layer->mapConfirmation->isOpen);
    session.tap(MenuKey::Left);
    session.tap(MenuKey::Enter, 2, 2);
    WorldMap* map = session.current<WorldMap>();
    ASSERT_NE(map, nullptr);
    EXPECT_FALSE(paused());
    EXPECT_NEAR(session.groupVolume(DEVizedu2::SoundSystem::MusicGroup), setting, VolumeTolerance);

    // The fixture's layer belonged to the level just left, so the menu has to be fetched from the
    // map.
    Menu::PauseLayer* mapLayer = map->pauseLayer;
    ASSERT_NE(mapLayer, nullptr);
    session.tap(MenuKey::Escape);
    EXPECT_TRUE(mapLayer->isOpen);
    EXPECT_TRUE(paused());
    session.tap(MenuKey::Escape);
    EXPECT_FALSE(mapLayer->isOpen);
    EXPECT_FALSE(paused());
}

// The names go by position: index 0 is OneSubStepFrame. Reordering the values without changing the
// lambda would label the runs wrongly.
INSTANTIATE_TEST_SUITE_P(Clocks, PauseInLevelTest,
                         ::testing::Values(testsupport::OneSubStepFrame, testsupport::TwoSubStepFrame),
                         [](const auto& info) { return info.index == 0 ? "OneSubStep" : "TwoSubSteps"; });
INSTANTIATE_TEST_SUITE_P(Clocks, PauseAfterTutorialTest,
                         ::testing::Values(testsupport::OneSubStepFrame, testsupport::TwoSubStepFrame),
                         [](const auto& info) { return info.index == 0 ? "OneSubStep" : "TwoSubSteps"; });

class PauseOnMapTest : public ::testing::TestWithParam<float> {
protected:
    PauseOnMapTest() : session(withClock(GetParam(), true))
    {
        session.enter(new WorldMap);
        session.frames(SettleFrames);
        map = session.current<WorldMap>();
    }

    MenuSession session;
    WorldMap* map = nullptr;
};

// The map updates its menu before the object factory reaches the panel and the dialogs, the other way round
// from a level: the keys still go to exactly one of them.
TEST_P(PauseOnMapTest, TheMapsOwnMenuHoldsTheKeysAndItsSubScreensHandBackEscape)
{
    ASSERT_NE(map, nullptr);
    Menu::PauseLayer* layer = map->pauseLayer;
    ASSERT_NE(layer, nullptr);
    session.tap(MenuKey::Escape);
    ASSERT_TRUE(layer->isOpen);
    EXPECT_TRUE(session.game.core().paused);
    // Right is a key both the map and the menu react to. The selected node must stay the same
    // while the menu moves from Resume to Options.
    const auto* node = map->selectedNode;
    session.tap(MenuKey::Right);
    EXPECT_EQ(map->selectedNode, node);

    EXPECT_EQ(testsupport::currentIndex(layer->menu), static_cast<int>(PauseEntry::Options)); // the menu took it
    // From Options the three presses pass Resume, wrap to QuitGame and stop on ReturnToTitle.
    for (int i = 0; i < 3; ++i) {
        session.tap(MenuKey::Up); // round to Return to title
    }
    session.tap(MenuKey::Enter);
    ASSERT_TRUE(layer->titleConfirmation->isOpen);
    EXPECT_EQ(layer->titleConfirmation->menu->currentItem(), layer->titleConfirmation->menu->items.back());
    session.tap(MenuKey::Escape);
    EXPECT_FALSE(layer->titleConfirmation->isOpen);
    EXPECT_TRUE(layer->isOpen);

    // The menu still stands on ReturnToTitle. Three presses before and four now make 7, one full
    // turn through the entries, which ends on Options again.
    for (int i = 0; i < 4; ++i) {
        session.tap(MenuKey::Up); // round to Options
    }
    session.tap(MenuKey::Enter);
    ASSERT_NE(layer->options, nullptr);
    EXPECT_TRUE(layer->options->isOpen); // the Enter that opened it did not choose Return
    session.tap(MenuKey::Escape);
    EXPECT_FALSE(layer->options->isOpen);
    EXPECT_TRUE(layer->isOpen);
    session.tap(MenuKey::Escape);
    EXPECT_FALSE(layer->isOpen);
    EXPECT_FALSE(session.game.core().paused);
}

INSTANTIATE_TEST_SUITE_P(Clocks, PauseOnMapTest,
                         ::testing::Values(testsupport::OneSubStepFrame, testsupport::TwoSubStepFrame),
                         [](const auto& info) { return info.index == 0 ? "OneSubStep" : "TwoSubSteps"; });

TEST(PauseLayerTest, WithoutTheDimPictureTheMenuStillOpensAndCloses)
{
    MenuSessionOptions options;
    options.firstState = new DEVizedu2::DummyState;
    MenuSession session(options);
    testsupport::TempFolder elsewhere;
    const std::filesystem::path home = std::filesystem::current_path();
    // Changed only after the session has been built, so that just the layer below looks for its
    // pictures in a folder that has none.
    std::filesystem::current_path(elsewhere.file(""));
    {
        // The inner scope destroys the layer while the session it works on still exists and before
        // the folder is changed back.
        Menu::PauseLayer layer;
        EXPECT_EQ(layer.dim, nullptr);
        EXPECT_EQ(layer.options, nullptr);
        layer.open();
        for (int i = 0; i < 40; ++i) {
            // Nothing else updates this local layer, so the test steps it by hand, with a time
            // step of zero.
            layer.update(0.0f);
        }
        EXPECT_TRUE(session.game.core().paused);
        layer.close();
        for (int i = 0; i < 40; ++i) {
            layer.update(0.0f);
        }
        EXPECT_FALSE(session.game.core().paused);
    }
    // Must come before the end of the test, where the temporary folder goes out of scope; until
    // then that folder is the working directory.
    std::filesystem::current_path(home);
}

} // namespace
