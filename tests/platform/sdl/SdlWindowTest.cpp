/*
 * Runs SdlWindow on SDL's offscreen video driver and checks how it turns SDL events into window
 * messages, along with its size, cursor and visibility. The push helpers put events into SDL's
 * queue, drain() lets poll translate what is waiting, and expectMessages compares kind and wParam
 * in order. Which keys are held carries over from one drain to the next within a test, so the
 * order of pushes matters. The fixture opens a new window for each test.
 */
#include "platform/sdl/SdlWindow.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

namespace platform::sdl {
namespace {

class SdlWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // SDL picks its video driver when the video subsystem starts, so the hint has to be set
        // before the window is made.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        window = std::make_unique<SdlWindow>();
        ASSERT_TRUE(window->create("Zarkin Vask", false, 640, 480)) << window->lastError();
        // Opening a window can queue events of its own; they are dropped here so that a test sees
        // just what it pushes.
        drain();
    }

    std::vector<WindowMessage> drain()
    {
        std::vector<WindowMessage> messages;
        window->poll(messages);
        return messages;
    }

    // SDL_PushEvent queues the event without touching SDL's own keyboard state, so the caller
    // passes the modifiers that would be held at that moment.
    static void pushKey(Uint32 type, SDL_Scancode scancode, Uint16 modifiers = KMOD_NONE, bool repeat = false)
    {
        SDL_Event event{};
        event.key.type = type;
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.key.repeat = repeat ? 1 : 0;
        event.key.keysym.scancode = scancode;
        event.key.keysym.sym = SDL_GetKeyFromScancode(scancode);
        event.key.keysym.mod = modifiers;
        // SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a
        // negative value on error, so a filtered event fails here too.
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }

    static void pushWindowEvent(Uint8 kind)
    {
        SDL_Event event{};
        event.window.type = SDL_WINDOWEVENT;
        event.window.event = kind;
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }

    // Held by pointer so that construction can wait until SetUp has set the driver hint.
    std::unique_ptr<SdlWindow> window;
};

struct Expected {
    MessageKind kind;
    std::uint32_t wParam;
};

void expectMessages(const std::vector<WindowMessage>& actual, const std::vector<Expected>& expected)
{
    // A size mismatch leaves this helper before the loop could index past the end of actual. The
    // calling test carries on.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(actual[i].kind, expected[i].kind) << "message " << i;
        EXPECT_EQ(actual[i].wParam, expected[i].wParam) << "message " << i;
    }
}

TEST_F(SdlWindowTest, OpensWindowedAndFullScreen)
{
    EXPECT_NE(window->sdlWindow(), nullptr);
    EXPECT_TRUE(SDL_GetWindowFlags(window->sdlWindow()) & SDL_WINDOW_OPENGL);
    EXPECT_EQ(window->clientSize().width, 640);
    EXPECT_EQ(window->clientSize().height, 480);

    SdlWindow fullScreen;
    ASSERT_TRUE(fullScreen.create("Zarkin Vask", true, 1225, 720)) << fullScreen.lastError();
    const Size screen = fullScreen.screenSize();
    ASSERT_GT(screen.width, 0);
    const Rect rect = fullScreen.windowRect();
    EXPECT_EQ(rect.x, 0);
    EXPECT_EQ(rect.y, 0);
    // The 1225 x 720 asked for gives way to the screen's size.
    EXPECT_EQ(rect.width, screen.width);
    EXPECT_EQ(rect.height, screen.height);
    EXPECT_TRUE(SDL_GetWindowFlags(fullScreen.sdlWindow()) & SDL_WINDOW_BORDERLESS);
}

TEST_F(SdlWindowTest, KeysArriveAsVirtualKeyCodes)
{
    struct Case {
        SDL_Scancode scancode;
        Uint16 modifiers;
        std::uint32_t code;
    };
    // Several keys share a code: both Shift keys give 16 and both Enter keys 13. Keypad 4 depends
    // on NumLock: 100 with it, 37 without, the same as the left arrow.
    const Case cases[] = {
        {SDL_SCANCODE_A, KMOD_NONE, 65},       {SDL_SCANCODE_Z, KMOD_NONE, 90},
        {SDL_SCANCODE_0, KMOD_NONE, 48},       {SDL_SCANCODE_1, KMOD_NONE, 49},
        {SDL_SCANCODE_9, KMOD_NONE, 57},       {SDL_SCANCODE_LEFT, KMOD_NONE, 37},
        {SDL_SCANCODE_UP, KMOD_NONE, 38},      {SDL_SCANCODE_RIGHT, KMOD_NONE, 39},
        {SDL_SCANCODE_DOWN, KMOD_NONE, 40},    {SDL_SCANCODE_SPACE, KMOD_NONE, 32},
        {SDL_SCANCODE_RETURN, KMOD_NONE, 13},  {SDL_SCANCODE_KP_ENTER, KMOD_NONE, 13},
        {SDL_SCANCODE_ESCAPE, KMOD_NONE, 27},  {SDL_SCANCODE_LSHIFT, KMOD_LSHIFT, 16},
        {SDL_SCANCODE_RSHIFT, KMOD_RSHIFT, 16}, {SDL_SCANCODE_RCTRL, KMOD_RCTRL, 17},
        {SDL_SCANCODE_F1, KMOD_NONE, 112},     {SDL_SCANCODE_F12, KMOD_NONE, 123},
        {SDL_SCANCODE_SEMICOLON, KMOD_NONE, 186}, {SDL_SCANCODE_APOSTROPHE, KMOD_NONE, 222},
        {SDL_SCANCODE_KP_4, KMOD_NUM, 100},    {SDL_SCANCODE_KP_0, KMOD_NUM, 96},
        {SDL_SCANCODE_KP_4, KMOD_NONE, 37},    {SDL_SCANCODE_KP_EQUALS, KMOD_NONE, 146},
    };
    for (const Case& c : cases) {
        pushKey(SDL_KEYDOWN, c.scancode, c.modifiers);
        // The release is pushed in the same round so that no key is still held when the next case
        // starts.
        pushKey(SDL_KEYUP, c.scancode, c.modifiers);
        SCOPED_TRACE(SDL_GetScancodeName(c.scancode));
        expectMessages(drain(), {{MessageKind::KeyDown, c.code}, {MessageKind::KeyUp, c.code}});
    }
}

TEST_F(SdlWindowTest, AutoRepeatNeverReleasesTheKey)
{
    pushKey(SDL_KEYDOWN, SDL_SCANCODE_D);
    pushKey(SDL_KEYDOWN, SDL_SCANCODE_D, KMOD_NONE, true);
    pushKey(SDL_KEYDOWN, SDL_SCANCODE_D, KMOD_NONE, true);
    // Three presses and no release in between: a repeat comes through as a further KeyDown, and
    // KeyUp waits for the real release.
    expectMessages(drain(), {{MessageKind::KeyDown, 68}, {MessageKind::KeyDown, 68}, {MessageKind::KeyDown, 68}});
    pushKey(SDL_KEYUP, SDL_SCANCODE_D);
    expectMessages(drain(), {{MessageKind::KeyUp, 68}});
}

TEST_F(SdlWindowTest, SystemKeysNeverArrive)
{
    pushKey(SDL_KEYDOWN, SDL_SCANCODE_LALT, KMOD_LALT);
    pushKey(SDL_KEYDOWN, SDL_SCANCODE_TAB, KMOD_LALT);
    pushKey(SDL_KEYUP, SDL_SCANCODE_TAB, KMOD_LALT);
    pushKey(SDL_KEYUP, SDL_SCANCODE_LALT);
    // Alt is up again by now, so F10 is dropped on its own account and not because of a modifier.
    pushKey(SDL_KEYDOWN, SDL_SCANCODE_F10);
    pushKey(SDL_KEYUP, SDL_SCANCODE_F10);
    expectMessages(drain(), {});

    // Without Alt, F4 is an ordinary key with code 115.
    pushKey(SDL_KEYDOWN, SDL_SCANCODE_F4);
    pushKey(SDL_KEYUP, SDL_SCANCODE_F4);
    expectMessages(drain(), {{MessageKind::KeyDown, 115}, {MessageKind::KeyUp, 115}});

    pushKey(SDL_KEYDOWN, SDL_SCANCODE_RALT, KMOD_RALT);
    pushKey(SDL_KEYDOWN, SDL_SCANCODE_F4, KMOD_RALT);
    pushKey(SDL_KEYDOWN, SDL_SCANCODE_F4, KMOD_RALT, true);
    pushKey(SDL_KEYUP, SDL_SCANCODE_F4, KMOD_RALT);
    // Alt+F4 gives one Close in all: the repeat does not ask again, and neither F4's press nor its
    // release appears as a key.
    expectMessages(drain(), {{MessageKind::Close, 0}});
}

TEST_F(SdlWindowTest, AKeyPressedBeforeAltStillGetsItsRelease)
{
    pushKey(SDL_KEYDOWN, SDL_SCANCODE_RIGHT);
    pushKey(SDL_KEYDOWN, SDL_SCANCODE_LALT, KMOD_LALT);
    // The release arrives with Alt held, which would normally hide it. The press was delivered,
    // though, so dropping the release would leave the key down for whoever reads the messages.
    pushKey(SDL_KEYUP, SDL_SCANCODE_RIGHT, KMOD_LALT);
    pushKey(SDL_KEYUP, SDL_SCANCODE_LALT);
    expectMessages(drain(), {{MessageKind::KeyDown, 39}, {MessageKind::KeyUp, 39}});

    // Its release keeps the code its press had, though NumLock changed in between.
    pushKey(SDL_KEYDOWN, SDL_SCANCODE_KP_8, KMOD_NUM);
    // Looked up afresh without NumLock, keypad 8 would be the up arrow, 38, and 104 would never be
    // released.
    pushKey(SDL_KEYUP, SDL_SCANCODE_KP_8, KMOD_NONE);
    expectMessages(drain(), {{MessageKind::KeyDown, 104}, {MessageKind::KeyUp, 104}});
}

TEST_F(SdlWindowTest, FocusChangesInTheDesktopsOrder)
{
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    expectMessages(drain(), {{MessageKind::Activate, 1}, {MessageKind::SetFocus, 0}});

    pushKey(SDL_KEYDOWN, SDL_SCANCODE_SPACE);
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    // No SDL_KEYUP was pushed: the window itself releases the held Space, and does so before it
    // reports the loss of focus.
    expectMessages(drain(), {{MessageKind::KeyDown, 32},
                             {MessageKind::KeyUp, 32},
                             {MessageKind::Activate, 0},
                             {MessageKind::KillFocus, 0}});

    pushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    expectMessages(drain(), {{MessageKind::Close, 0}});
}

TEST_F(SdlWindowTest, MousePayloads)
{
    SDL_Event event{};
    event.motion.type = SDL_MOUSEMOTION;
    event.motion.x = 300;
    event.motion.y = 200;
    ASSERT_EQ(SDL_PushEvent(&event), 1);
    const Uint8 buttons[] = {SDL_BUTTON_LEFT, SDL_BUTTON_RIGHT, SDL_BUTTON_MIDDLE};
    for (Uint8 button : buttons) {
        event = {};
        event.button.type = SDL_MOUSEBUTTONDOWN;
        event.button.button = button;
        ASSERT_EQ(SDL_PushEvent(&event), 1);
        event.button.type = SDL_MOUSEBUTTONUP;
        ASSERT_EQ(SDL_PushEvent(&event), 1);
    }
    for (int notches : {1, -2}) {
        event = {};
        event.wheel.type = SDL_MOUSEWHEEL;
        event.wheel.y = notches;
        event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
        ASSERT_EQ(SDL_PushEvent(&event), 1);
    }

    const std::vector<WindowMessage> messages = drain();
    // One move, a press and a release for three buttons, and two wheel turns: 1 + 6 + 2.
    ASSERT_EQ(messages.size(), 9u);
    EXPECT_EQ(messages[0].kind, MessageKind::MouseMove);
    // The position is packed with x in the low 16 bits and y above them: 200 * 65536 + 300 =
    // 13107500.
    EXPECT_EQ(messages[0].lParam & 0xFFFF, 300);
    EXPECT_EQ(messages[0].lParam >> 16, 200);
    // wParam names the button by a bit value, 1, 2 or 16 for left, right and middle, where SDL
    // numbers them 1, 3 and 2.
    expectMessages({messages.begin() + 1, messages.begin() + 7},
                   {{MessageKind::ButtonDown, 1}, {MessageKind::ButtonUp, 1},
                    {MessageKind::ButtonDown, 2}, {MessageKind::ButtonUp, 2},
                    {MessageKind::ButtonDown, 16}, {MessageKind::ButtonUp, 16}});
    EXPECT_EQ(messages[7].kind, MessageKind::Wheel);
    // The upper half of wParam holds 120 per notch as a signed 16-bit number. Two notches back are
    // -240, which would read as 65296 without the cast.
    EXPECT_EQ(static_cast<std::int16_t>(messages[7].wParam >> 16), 120);
    EXPECT_EQ(static_cast<std::int16_t>(messages[8].wParam >> 16), -240);
}

TEST_F(SdlWindowTest, SetRectIsReadBackAtOnceAndCursorCounts)
{
    window->setRect(0, 0, 800, 600);
    EXPECT_EQ(window->clientSize().width, 800);
    EXPECT_EQ(window->clientSize().height, 600);
    EXPECT_EQ(window->windowRect().x, 0);
    // Events that the resize queued are handled here, and they must not undo the size already
    // reported.
    drain();
    EXPECT_EQ(window->clientSize().width, 800);

    window->showCursor(false);
    window->showCursor(false);
    // Two hides and one show leave the count at -1, so SDL's cursor stays off until the next show
    // brings it to 0.
    window->showCursor(true);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
    window->showCursor(true);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);

    window->hide();
    // Hiding keeps the SDL window alive and just sets its hidden flag.
    EXPECT_NE(window->sdlWindow(), nullptr);
    EXPECT_TRUE(SDL_GetWindowFlags(window->sdlWindow()) & SDL_WINDOW_HIDDEN);
}

} // namespace
} // namespace platform::sdl
