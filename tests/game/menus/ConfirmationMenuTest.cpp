/*
 * Drives a two-item Yes/No dialog with simulated keys and frames, then checks its selection, its
 * reported choices, its visibility and its closing sound. The tests get the dialog from the
 * fixture, feed keys through the session, and read the dialog's members directly. Both callbacks
 * write into one list in the fixture, so the order of choices is checked as well as their kind.
 * The whole set runs at two frame lengths.
 */
#include "game/menus/ConfirmationMenu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameState.h"
#include "engine/graphics/GraphicsComponent.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/TexturedNode.h"
#include "engine/sound/Sound.h"
#include "game/menus/MenuCommon.h"
#include "tests/support/MenuSession.h"

namespace {

using namespace ZarkinVask;
using DEVizedu2::Objects::MenuItem;
using testsupport::MenuSession;
using testsupport::MenuSessionOptions;

// Records the choices a dialog made, in order.
struct Choices {
    std::vector<std::string> made;
    void yes(MenuItem*) { made.emplace_back("yes"); }
    // Choosing No passes the menu item, while Escape reaches the same callback with null. That
    // difference is what lets a test tell "no" from "cancel".
    void no(MenuItem* item) { made.emplace_back(item ? "no" : "cancel"); }
};

class ConfirmationMenuTest : public ::testing::TestWithParam<float> {
protected:
    ConfirmationMenuTest() : session(options()) {}

    static MenuSessionOptions options()
    {
        MenuSessionOptions o;
        o.frameTime = GetParam();
        o.firstState = new DEVizedu2::DummyState;
        return o;
    }

    ConfirmationMenu* makeDialog()
    {
        ConfirmationMenu* dialog = ConfirmationMenu::create(MenuItem::Callback(&choices, &Choices::yes),
                                                            MenuItem::Callback(&choices, &Choices::no));
        // The dialog gets one frame before a test sees it, but it is still closed: callers open it
        // themselves.
        session.frames(1);
        return dialog;
    }

    [[nodiscard]] static bool noIsCurrent(const ConfirmationMenu& dialog)
    {
        // Yes is the first item and No the last, so comparing with the back item is enough.
        return dialog.menu->currentItem() == dialog.menu->items.back();
    }

    MenuSession session;
    Choices choices;
};

TEST_P(ConfirmationMenuTest, OpensOnNoAndTheEnterThatOpenedItIsNoChoice)
{
    ConfirmationMenu* dialog = makeDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->menu->currentItem(), dialog->menu->items.front()); // a fresh dialog has Yes current
    EXPECT_FALSE(dialog->isOpen);
    EXPECT_FLOAT_EQ(positionOf(dialog->menu->items.front()).x, -ConfirmationMenu::ItemSpacing * 0.5f);
    EXPECT_FLOAT_EQ(positionOf(dialog->menu->items.back()).x, ConfirmationMenu::ItemSpacing * 0.5f);

    // Opened in the update that sees Enter go down, as a menu item's delegate opens it.
    session.hold(MenuKey::Enter);
    session.frames(1);
    dialog->open();
    // Enter stays down for four frames after the opening and then goes up. Neither the hold nor
    // the release may count; only a new press is a choice, as the tap further down shows.
    session.frames(4);
    session.release(MenuKey::Enter);
    session.frames(2);
    EXPECT_TRUE(choices.made.empty());
    EXPECT_TRUE(noIsCurrent(*dialog));

    session.tap(MenuKey::Enter);
    EXPECT_EQ(choices.made, (std::vector<std::string>{"no"}));

    // Every opening selects No again, whatever was current before.
    session.tap(MenuKey::Left);
    EXPECT_FALSE(noIsCurrent(*dialog));
    // Reopened without a close in between, with Yes current, so the return to No can only come
    // from open().
    dialog->open();
    session.frames(1);
    EXPECT_TRUE(noIsCurrent(*dialog));
}

TEST_P(ConfirmationMenuTest, EveryArrowTogglesBetweenYesAndNo)
{
    ConfirmationMenu* dialog = makeDialog();
    dialog->open();
    session.frames(2);
    // With two items every direction flips the selection. Starting from No, the four taps give
    // Yes, No, Yes, No.
    for (const int key : {MenuKey::Down, MenuKey::Right, MenuKey::Up, MenuKey::Left}) {
        const bool wasNo = noIsCurrent(*dialog);
        session.tap(key);
        EXPECT_NE(noIsCurrent(*dialog), wasNo) << "key " << key;
    }
    // The cursor jumps under the current item; the box and the menu have slid in.
    session.frames(40);
    EXPECT_FLOAT_EQ(positionOf(dialog->cursor).x, positionOf(dialog->menu->currentItem()).x);
    EXPECT_FLOAT_EQ(positionOf(dialog->cursor).y, ConfirmationMenu::MenuY);
    EXPECT_NEAR(positionOf(dialog->box).y, 0.0f, 0.5f);
}

TEST_P(ConfirmationMenuTest, EnterAndEscapeInOneUpdateChooseThenCancel)
{
    ConfirmationMenu* dialog = makeDialog();
    dialog->open();
    session.frames(2);
    session.tap(MenuKey::Left); // Yes
    // Both keys go down before any frame runs, so the same update sees them. Making a choice must
    // not swallow the Escape: "yes" is recorded first, then "cancel".
    session.hold(MenuKey::Enter);
    session.hold(MenuKey::Escape);
    session.frames(2);
    session.release(MenuKey::Enter);
    session.release(MenuKey::Escape);
    session.frames(2);
    EXPECT_EQ(choices.made, (std::vector<std::string>{"yes", "cancel"}));
}

TEST_P(ConfirmationMenuTest, ClosedItTakesNoKeysAndSlidesAwayWithOneCloseSound)
{
    ConfirmationMenu* dialog = makeDialog();
    session.tap(MenuKey::Escape);
    session.tap(MenuKey::Enter);
    EXPECT_TRUE(choices.made.empty());
    // Hiding a dialog that is not open is silent.
    EXPECT_FALSE(dialog->closeSound->isPlaying());

    dialog->open();
    // Enough frames for the slide in to finish, so that the close starts from a fully shown
    // dialog.
    session.frames(40);
    EXPECT_TRUE(isVisible(dialog->box));
    dialog->close();
    EXPECT_TRUE(dialog->closeSound->isPlaying());
    EXPECT_FALSE(dialog->isOpen);
    session.frames(1);
    EXPECT_FALSE(isVisible(dialog->cursor)); // the cursor goes at once, the rest once out of sight
    EXPECT_TRUE(isVisible(dialog->box));
    session.frames(20);
    EXPECT_FALSE(isVisible(dialog->box));
    EXPECT_FLOAT_EQ(positionOf(dialog->menu).y, ConfirmationMenu::ParkedY);
}

// The names follow the order of the values. A third value would also be called "TwoSubSteps", and
// googletest rejects duplicate test names.
INSTANTIATE_TEST_SUITE_P(Clocks, ConfirmationMenuTest,
                         ::testing::Values(testsupport::OneSubStepFrame, testsupport::TwoSubStepFrame),
                         [](const auto& info) { return info.index == 0 ? "OneSubStep" : "TwoSubSteps"; });

} // namespace
