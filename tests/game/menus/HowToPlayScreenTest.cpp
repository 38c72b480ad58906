/*
 * Checks a paged help screen: which page titles can be seen, where they stand and how large they
 * are, as the page index moves. The fixture builds the screen from its archetype and runs one
 * frame, leaving it closed. Tests then call open() and close() directly and turn pages with the
 * keys.
 */
#include "game/menus/HowToPlayScreen.h"

#include <gtest/gtest.h>

#include "engine/actions/TransformActions.h"
#include "engine/core/GameState.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/TexturedNode.h"
#include "engine/objects/ObjectFactory.h"
#include "game/menus/MenuCommon.h"
#include "tests/support/MenuSession.h"

namespace {

using namespace ZarkinVask;
using testsupport::MenuSession;
using testsupport::MenuSessionOptions;

class HowToPlayScreenTest : public ::testing::Test {
protected:
    HowToPlayScreenTest() : session(options())
    {
        pages = DEVizedu2::createFromArchetype<Menu::HowToPlayScreen>("Resources/Paused.qfo");
        session.frames(1);
    }

    static MenuSessionOptions options()
    {
        MenuSessionOptions o;
        o.firstState = new DEVizedu2::DummyState;
        return o;
    }

    // Seen: visible with a size.
    [[nodiscard]] bool seen(int page) const
    {
        const DEVizedu2::GameObject* title = pages->pageTitles[page];
        const DEVizedu2::TransformComponent* transform = title->getComponent<DEVizedu2::TransformComponent>();
        // Both conditions matter: a title can still be flagged visible while shrunk to nothing,
        // and that counts as not seen.
        return isVisible(title) && transform->scale.x > 0.0f;
    }

    MenuSession session;
    Menu::HowToPlayScreen* pages = nullptr;
};

TEST_F(HowToPlayScreenTest, ClosedItIgnoresKeysAndShowsNothing)
{
    ASSERT_NE(pages, nullptr);
    session.tap(MenuKey::Right);
    EXPECT_EQ(pages->pageIndex, 0);
    for (int page = 0; page < Menu::HowToPlayScreen::PageCount; ++page) {
        EXPECT_FALSE(isVisible(pages->pageTitles[page])) << page;
    }
    EXPECT_FALSE(isVisible(pages->backdrop));
}

TEST_F(HowToPlayScreenTest, TwoQuickRightsEndWhereTheSecondMovePutsThePagesAndFarPagesAreNotSeen)
{
    pages->open();
    // No frame has run since open(), so open() itself must show the current page and its neighbour
    // and hide the page two away.
    EXPECT_TRUE(seen(0));
    EXPECT_TRUE(seen(1));
    EXPECT_FALSE(isVisible(pages->pageTitles[2]));

    session.tap(MenuKey::Right, 1, 1);
    session.tap(MenuKey::Right, 1, 1);
    // Lets the moves finish before positions are read. Titles stand 400 apart around the current
    // one: with index 2, page 1 is at (1 - 2) * 400 = -400 and page 3 at 400.
    session.frames(30);
    EXPECT_EQ(pages->pageIndex, 2);
    const auto at = [&](int page) { return positionOf(pages->pageTitles[page]); };
    EXPECT_FLOAT_EQ(at(2).x, 0.0f);
    EXPECT_FLOAT_EQ(at(1).x, -400.0f);
    EXPECT_FLOAT_EQ(at(3).x, 400.0f);
    EXPECT_FLOAT_EQ(DEVizedu2::transformOf(pages->pageTitles[2])->scale.x, 400.0f);
    EXPECT_FLOAT_EQ(DEVizedu2::transformOf(pages->pageTitles[1])->scale.x, 150.0f);
    EXPECT_FALSE(seen(0));
    EXPECT_FALSE(seen(4));

    pages->close();
    // Reopening keeps page 2 current instead of going back to page 0, so pages 1 to 3 show at once
    // and page 0 is hidden outright.
    pages->open();
    EXPECT_TRUE(seen(1));
    EXPECT_TRUE(seen(2));
    EXPECT_TRUE(seen(3));
    EXPECT_FALSE(isVisible(pages->pageTitles[0]));
}

} // namespace
