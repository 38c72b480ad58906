/*
 * Checks the title menu from a fresh save and from one with the tutorial done: which entries it
 * offers, which is selected first, and where each one leads. Entries are recognised by the file
 * names of their pictures. Starting or continuing a game goes through a loading screen that
 * carries the real destination, so the tests look inside that screen. The remaining tests cover
 * the dialogs, the arrows beside the menu and the petal emitter.
 */
#include "game/menus/TitleScreen.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/actions/ActionComponent.h"
#include "engine/actions/TransformActions.h"
#include "engine/graphics/Menu.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture.h"
#include "engine/graphics/TexturedNode.h"
#include "engine/graphics/particles/ParticleManager.h"
#include "engine/sound/Stream.h"
#include "game/flow/LoadingScreen.h"
#include "game/flow/SaveState.h"
#include "game/flow/level/GenericLevel.h"
#include "game/flow/worldmap/WorldMap.h"
#include "game/menus/ConfirmationMenu.h"
#include "game/menus/MenuCommon.h"
#include "tests/support/MenuSession.h"
#include "tests/support/PauseMenuDriver.h"

namespace {

using namespace ZarkinVask;
using testsupport::MenuSession;
using testsupport::MenuSessionOptions;

MenuSessionOptions titleSession(float frameTime, bool tutorialComplete)
{
    MenuSessionOptions options;
    options.frameTime = frameTime;
    options.tutorialComplete = tutorialComplete;
    options.firstState = new Menu::TitleScreen;
    return options;
}

// A missing item or picture gives an empty string, so a list comparison fails with a readable
// difference instead of crashing.
std::string textureOf(const DEVizedu2::Objects::MenuItem* item)
{
    return item && item->normalTexture ? item->normalTexture->path : std::string();
}

// The entries' pictures in menu order.
std::vector<std::string> entries(const Menu::TitleScreen& title)
{
    std::vector<std::string> names;
    for (const auto* item : title.menu->items) {
        // Only the bare file name is kept: a path such as a/Title_Quit.png becomes Title_Quit.
        names.push_back(std::filesystem::path(textureOf(item)).stem().string());
    }
    return names;
}

// After the key press the loading screen may still be waiting or may already be current, so both
// places are searched, the waiting one first. The result is null when there is no loading screen
// or when it leads to something other than a level.
Levels::GenericLevel* pendingLevelBehindLoadingScreen(MenuSession& session)
{
    auto* screen = session.pending<Levels::LoadingScreen>();
    if (!screen) {
        screen = session.current<Levels::LoadingScreen>();
    }
    return screen ? dynamic_cast<Levels::GenericLevel*>(screen->next) : nullptr;
}

class TitleScreenTest : public ::testing::TestWithParam<float> {};

TEST_P(TitleScreenTest, AFreshGameOffersNewGameFirstAndStartsTheTutorialAtOnce)
{
    MenuSession session(titleSession(GetParam(), false));
    auto* title = session.current<Menu::TitleScreen>();
    ASSERT_NE(title, nullptr);
    // With tutorialComplete false there is no Continue entry, so the indices are 0 for New Game, 1
    // for Credits and 2 for Quit.
    EXPECT_EQ(entries(*title), (std::vector<std::string>{"Title_NewGame", "Title_Credits", "Title_Quit"}));
    EXPECT_EQ(testsupport::currentIndex(title->menu), 0);
    EXPECT_TRUE(title->music->isPlaying());
    session.frames(30);
    EXPECT_NEAR(positionOf(title->menu->currentItem()).x, Menu::titleItemOrigin.x, 0.01f);

    // Credits before the game is completed: the still picture; only Escape is read then.
    session.tap(MenuKey::Right);
    EXPECT_EQ(testsupport::currentIndex(title->menu), 1);
    session.tap(MenuKey::Enter);
    EXPECT_TRUE(title->creditsShown);
    EXPECT_TRUE(isVisible(title->creditsPicture));
    // An arrow pressed over the picture must not move the menu behind it.
    session.tap(MenuKey::Right);
    EXPECT_EQ(testsupport::currentIndex(title->menu), 1);
    session.tap(MenuKey::Escape);
    EXPECT_FALSE(title->creditsShown);
    EXPECT_FALSE(isVisible(title->creditsHint));

    session.tap(MenuKey::Left);
    // Kept separately, because the title may already have been left when the music is checked.
    const auto music = title->music;
    // Holding the key for two frames stops the test close to the switch, while the loading screen
    // can still be found with its next state.
    session.hold(MenuKey::Enter);
    session.frames(2);
    Levels::GenericLevel* level = pendingLevelBehindLoadingScreen(session);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->levelFile, Menu::TutorialLevelFile);
    EXPECT_EQ(session.save().currentNode, 0);
    EXPECT_FALSE(music->isPlaying());
    session.release(MenuKey::Enter);
}

TEST_P(TitleScreenTest, WithProgressContinueComesFirstAndNewGameAsksBeforeResetting)
{
    MenuSession session(titleSession(GetParam(), true));
    auto* title = session.current<Menu::TitleScreen>();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(entries(*title),
              (std::vector<std::string>{"Title_NewGame", "Title_Continue", "Title_Credits", "Title_Quit"}));
    // Continue is second in the row but selected at the start, and New Game is one step to the
    // left of it.
    EXPECT_EQ(testsupport::currentIndex(title->menu), 1);
    EXPECT_FLOAT_EQ(positionOf(title->menu->currentItem()).x, Menu::titleItemOrigin.x);

    session.tap(MenuKey::Left);
    session.tap(MenuKey::Enter);
    ConfirmationMenu* dialog = title->newGameConfirmation;
    ASSERT_TRUE(dialog->isOpen);
    EXPECT_EQ(dialog->menu->currentItem(), dialog->menu->items.back());
    session.tap(MenuKey::Enter); // No
    EXPECT_FALSE(dialog->isOpen);
    EXPECT_EQ(session.current<Menu::TitleScreen>(), title);
    // Answering No must leave no state waiting, and the saved progress must be untouched.
    EXPECT_EQ(session.pending<DEVizedu2::GameState>(), nullptr);
    EXPECT_TRUE(session.save().tutorialComplete);

    session.tap(MenuKey::Enter);
    // Down leaves No for Yes, just as Left does in the quit dialog.
    session.tap(MenuKey::Down);
    session.hold(MenuKey::Enter);
    session.frames(2);
    EXPECT_NE(pendingLevelBehindLoadingScreen(session), nullptr);
    // The progress is cleared by the Yes; opening the dialog or answering No keeps it.
    EXPECT_FALSE(session.save().tutorialComplete);
    session.release(MenuKey::Enter);
}

TEST_P(TitleScreenTest, ContinueGoesToTheWorldMapBehindTheLoadingScreen)
{
    MenuSession session(titleSession(GetParam(), true));
    // No arrow is needed, since Continue is already selected when there is progress.
    session.hold(MenuKey::Enter);
    session.frames(2);
    auto* screen = session.pending<Levels::LoadingScreen>();
    if (!screen) {
        screen = session.current<Levels::LoadingScreen>();
    }
    ASSERT_NE(screen, nullptr);
    EXPECT_NE(dynamic_cast<WorldMap*>(screen->next), nullptr);
    session.release(MenuKey::Enter);
}

TEST_P(TitleScreenTest, QuitAsksAndYesEndsTheMainLoop)
{
    MenuSession session(titleSession(GetParam(), false));
    auto* title = session.current<Menu::TitleScreen>();
    session.tap(MenuKey::Up); // wraps round to Quit
    session.tap(MenuKey::Enter);
    ASSERT_TRUE(title->quitConfirmation->isOpen);
    session.tap(MenuKey::Escape);
    EXPECT_FALSE(title->quitConfirmation->isOpen);
    EXPECT_TRUE(session.game.core().running);
    // The dialog took the Escape and the arrows: the title still shows Quit.
    EXPECT_EQ(testsupport::currentIndex(title->menu), 2);

    // The menu still stands on Quit, so Enter asks again; Left then moves from No to Yes.
    session.tap(MenuKey::Enter);
    session.tap(MenuKey::Left);
    session.tap(MenuKey::Enter);
    EXPECT_FALSE(session.game.core().running);
}

TEST_P(TitleScreenTest, TheFirstPressOnAnArrowKeyEndsThatArrowsRockingAndBlinksIt)
{
    MenuSession session(titleSession(GetParam(), false));
    auto* title = session.current<Menu::TitleScreen>();
    auto* rightActions = title->rightArrow->getComponent<DEVizedu2::ActionComponent>();
    auto* leftActions = title->leftArrow->getComponent<DEVizedu2::ActionComponent>();
    ASSERT_NE(rightActions, nullptr);
    // The key is down for a single frame, so only the first press is tested and no repeat of it.
    session.hold(MenuKey::Right);
    session.frames(1);
    session.release(MenuKey::Right);
    session.frames(3);
    // 32 is the arrow's resting width. A few frames after the press it is narrower, in the middle
    // of the blink.
    EXPECT_LT(DEVizedu2::transformOf(title->rightArrow)->scale.x, 32.0f);
    session.frames(30);
    // An empty list shows that the blink has ended and that the rocking was removed, not just
    // paused.
    EXPECT_TRUE(rightActions->actions->isEmpty());
    EXPECT_FLOAT_EQ(DEVizedu2::transformOf(title->rightArrow)->scale.x, 32.0f);
    EXPECT_FALSE(leftActions->actions->isEmpty()); // the other arrow rocks on
}

TEST(TitleScreenPetalsTest, LeavingAndComingBackMakesAFreshPetalEmitter)
{
    MenuSession session(titleSession(testsupport::OneSubStepFrame, false));
    // The same manager is used across the state switches, so an emitter that the old title failed
    // to remove would still be counted in it.
    auto* particles = DEVizedu2::ParticleManager::current();
    ASSERT_NE(particles, nullptr);
    ASSERT_EQ(particles->emitters.size(), 1u);
    session.enter(new DEVizedu2::DummyState);
    // Without this check, a title that left its emitter behind and a new one that reused it would
    // also end with a count of 1.
    EXPECT_TRUE(particles->emitters.empty());
    session.enter(new Menu::TitleScreen);
    EXPECT_EQ(particles->emitters.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Clocks, TitleScreenTest,
                         ::testing::Values(testsupport::OneSubStepFrame, testsupport::TwoSubStepFrame),
                         [](const auto& info) { return info.index == 0 ? "OneSubStep" : "TwoSubSteps"; });

} // namespace
