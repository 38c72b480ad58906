/*
 * Checks a window that needs no display: the tests set its screen size, next failure and incoming
 * messages, then read its rectangle, flags, counters and records back. Each test builds its own
 * windows, so no state passes from one test to the next.
 */
#include "platform/headless/FakeWindow.h"

#include <gtest/gtest.h>

namespace platform::headless {
namespace {

TEST(FakeWindowTest, CursorFollowsTheDisplayCounter)
{
    FakeWindow window;
    EXPECT_TRUE(window.cursorVisible());
    window.showCursor(false);
    window.showCursor(false);
    EXPECT_FALSE(window.cursorVisible());
    // The counter goes 0, -1, -2 and now -1. The cursor shows from 0 upwards, so it is still
    // hidden here.
    window.showCursor(true);
    EXPECT_FALSE(window.cursorVisible()) << "two hides need two shows";
    window.showCursor(true);
    EXPECT_TRUE(window.cursorVisible());
    // Shows also count above zero: 1 here, back to 0 after the hide, and the cursor stays visible.
    window.showCursor(true);
    window.showCursor(false);
    EXPECT_TRUE(window.cursorVisible());
    EXPECT_EQ(window.cursorCounter, 0);
}

TEST(FakeWindowTest, CreatePlacesTheWindowByMode)
{
    FakeWindow fullScreen;
    fullScreen.setScreenSize(1280, 1024);
    ASSERT_TRUE(fullScreen.create("Zarkin Vask", true, 1225, 720));
    // Full screen takes the screen's 1280 x 1024 and ignores the 1225 x 720 asked for.
    EXPECT_EQ(fullScreen.windowRect().width, 1280);
    EXPECT_EQ(fullScreen.windowRect().height, 1024);
    EXPECT_EQ(fullScreen.windowRect().x, 0);
    EXPECT_FALSE(fullScreen.framed);

    FakeWindow windowed;
    ASSERT_TRUE(windowed.create("Zarkin Vask", false, 1225, 720));
    EXPECT_EQ(windowed.windowRect().x, FakeWindow::WindowedX);
    EXPECT_EQ(windowed.windowRect().y, FakeWindow::WindowedY);
    EXPECT_EQ(windowed.clientSize().width, 1225);
    EXPECT_EQ(windowed.clientSize().height, 720);
    EXPECT_TRUE(windowed.framed);

    windowed.setRect(0, 0, 800, 600);
    EXPECT_EQ(windowed.clientSize().width, 800);
    EXPECT_EQ(windowed.clientSize().height, 600);
    // The record holds the one explicit setRect; the placement done by create is not in it.
    ASSERT_EQ(windowed.setRectCalls.size(), 1u);
}

TEST(FakeWindowTest, FailNextCreateFailsOnlyOnce)
{
    FakeWindow window;
    window.failNextCreate("no display");
    EXPECT_FALSE(window.create("Zarkin Vask", true, 800, 600));
    EXPECT_FALSE(window.createdWindow);
    EXPECT_EQ(window.lastError(), "no display");
    EXPECT_TRUE(window.create("Zarkin Vask", true, 800, 600));
    EXPECT_TRUE(window.createdWindow);
}

TEST(FakeWindowTest, PollHandsOverInjectedMessagesOnceInOrder)
{
    FakeWindow window;
    window.inject({MessageKind::KeyDown, 65});
    window.inject({MessageKind::KeyUp, 65});
    std::vector<WindowMessage> messages;
    window.poll(messages);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].kind, MessageKind::KeyDown);
    EXPECT_EQ(messages[1].kind, MessageKind::KeyUp);
    // The vector still holds the first two messages. Delivering them again on top would make it 4,
    // and clearing it would make it 0.
    window.poll(messages);
    EXPECT_EQ(messages.size(), 2u);
}

} // namespace
} // namespace platform::headless
