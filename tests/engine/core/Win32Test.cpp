/*
 * Checks the engine's window against a fake one: which messages become queue entries, flags, focus
 * events or a shutdown, and how mode switches, setters and start-up arguments show in it. Message
 * tests inject messages and call the window's update directly, so nothing further on empties the
 * queues before they are compared. Geometry tests read the fake window's rect back and clear the
 * resized flag before each change, because creating the window already sets it. Focus events are
 * read from the queue awaiting dispatch.
 */
#include "engine/core/Win32.h"

#include <gtest/gtest.h>

#include <ostream>

#include <functional>
#include <list>
#include <string>
#include <vector>

#include "engine/core/EventAggregator.h"
#include "engine/core/Win32Event.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/GraphicsSystem.h"
#include "tests/support/HeadlessCore.h"
#include "tests/support/TempFolder.h"

namespace {

using platform::MessageKind;
using platform::WindowMessage;
using testsupport::HeadlessCore;
using testsupport::HeadlessCoreOptions;
using Codes = std::list<unsigned char>;

// Options for a core that starts in a window; without this change the options start it in full
// screen.
HeadlessCoreOptions windowed()
{
    HeadlessCoreOptions options;
    options.fullScreen = false;
    return options;
}

// The kinds of the focus events posted and not yet dispatched, in posting order.
std::vector<int> queuedFocusKinds()
{
    // This only looks at the queue. Nothing is dispatched or removed, so asking twice gives the
    // same kinds.
    std::vector<int> kinds;
    const DEVizedu2::EventQueue& queued = DEVizedu2::EventAggregator::instance().next;
    for (const DEVizedu2::Event* event : queued.named(DEVizedu2::FocusEventName)) {
        const auto* focus = static_cast<const DEVizedu2::Win32Event*>(event);
        EXPECT_EQ(focus->sender, DEVizedu2::Core::instance);
        kinds.push_back(focus->kind);
    }
    return kinds;
}

// Puts the distance into the high half of the parameter. The step through 16 unsigned bits keeps a
// negative distance from being shifted as a signed number: -240 is 0xFF10 and gives 0xFF100000.
std::uint32_t wheelParam(short delta)
{
    return static_cast<std::uint32_t>(static_cast<std::uint16_t>(delta)) << 16;
}

// Packs y into the high 16 bits and x into the low 16. Without the unsigned 16-bit step a negative
// x would fill the high half with ones and wipe out y. For (-5, 700) the halves are 0xFFFB and
// 0x02BC, giving 0x02BCFFFB.
std::int32_t packedPosition(short x, short y)
{
    return static_cast<std::int32_t>((static_cast<std::uint32_t>(static_cast<std::uint16_t>(y)) << 16) |
                                     static_cast<std::uint16_t>(x));
}

// Messages injected in order, and the complete state expected after one update. Members that a
// case does not concern are still compared, so a message that spills into another queue or flag
// fails.
struct MessageCase {
    const char* label;
    std::vector<WindowMessage> messages;
    Codes keysDown, keysUp, mouseDown, mouseUp;
    int mousePosition;
    short wheel;
    bool resized;
    friend void PrintTo(const MessageCase& c, std::ostream* os) { *os << c.label; }
};

class WindowMessageTest : public ::testing::TestWithParam<MessageCase> {};

TEST_P(WindowMessageTest, ThePumpTurnsKeyAndMouseMessagesIntoQueuesAndFlags)
{
    const MessageCase& c = GetParam();
    HeadlessCore game;
    DEVizedu2::Win32& window = game.win32();
    window.resized = false; // the new window's own first size report
    for (const WindowMessage& message : c.messages) {
        game.inject(message);
    }

    // One update handles all the messages injected so far, in the order of their arrival.
    window.update(0.0f);

    EXPECT_EQ(window.keysDown, c.keysDown);
    EXPECT_EQ(window.keysUp, c.keysUp);
    EXPECT_EQ(window.mouseDown, c.mouseDown);
    EXPECT_EQ(window.mouseUp, c.mouseUp);
    EXPECT_EQ(window.mousePosition, c.mousePosition);
    EXPECT_EQ(window.wheel, c.wheel);
    EXPECT_EQ(window.resized, c.resized);
    // None of the message kinds in these cases may post a focus event.
    EXPECT_TRUE(queuedFocusKinds().empty());
}

// A key is stored as the low byte of its parameter, so 0x120 becomes 0x20. Buttons keep their
// message codes 1, 2 and 16 here. Wheel messages replace one another and are not added up: 120
// followed by -240 leaves -240, not -120. Both a size message and the end of a drag set the
// resized flag.
INSTANTIATE_TEST_SUITE_P(
    Messages, WindowMessageTest,
    ::testing::Values(
        MessageCase{"keysInArrivalOrderAsTheLowByte",
                    {{MessageKind::KeyDown, 'A'}, {MessageKind::KeyDown, 0x120}, {MessageKind::KeyUp, 'A'}},
                    {'A', 0x20}, {'A'}, {}, {}, 0, 0, false},
        MessageCase{"buttonsLeftRightMiddle",
                    {{MessageKind::ButtonDown, 1}, {MessageKind::ButtonDown, 2}, {MessageKind::ButtonUp, 16}},
                    {}, {}, {1, 2}, {16}, 0, 0, false},
        MessageCase{"mouseMoveKeepsThePackedPosition",
                    {{MessageKind::MouseMove, 0, packedPosition(12, 34)},
                     {MessageKind::MouseMove, 0, packedPosition(-5, 700)}},
                    {}, {}, {}, {}, packedPosition(-5, 700), 0, false},
        MessageCase{"theLastWheelOfTheFrameWins",
                    {{MessageKind::Wheel, wheelParam(120)}, {MessageKind::Wheel, wheelParam(-240)}},
                    {}, {}, {}, {}, 0, -240, false},
        MessageCase{"size", {{MessageKind::Size}}, {}, {}, {}, {}, 0, 0, true},
        MessageCase{"exitSizeMove", {{MessageKind::ExitSizeMove}}, {}, {}, {}, {}, 0, 0, true}),
    [](const auto& info) { return std::string(info.param.label); });

// One message, the start mode it meets, the kinds of focus event it should post, and how often the
// window should be minimised. An empty list of kinds means that no focus event is posted.
struct FocusCase {
    const char* label;
    bool fullScreen;
    WindowMessage message;
    std::vector<int> kinds;
    int minimizeCalls;
    friend void PrintTo(const FocusCase& c, std::ostream* os) { *os << c.label; }
};

class FocusEventTest : public ::testing::TestWithParam<FocusCase> {};

TEST_P(FocusEventTest, FocusMessagesPostTheirKindAndLosingFocusInFullScreenMinimises)
{
    const FocusCase& c = GetParam();
    HeadlessCoreOptions options;
    options.fullScreen = c.fullScreen;
    HeadlessCore game(options);

    game.inject(c.message);
    game.win32().update(0.0f);

    EXPECT_EQ(queuedFocusKinds(), c.kinds);
    EXPECT_EQ(game.window().minimizeCalls, c.minimizeCalls);
}

// Kind 2 stands for activation, 1 for deactivation or lost focus, and 0 for gained focus.
// Activation with parameter 2 posts nothing. Only a lost focus in full screen minimises:
// deactivation posts the same kind 1 but leaves the window as it is.
INSTANTIATE_TEST_SUITE_P(
    Focus, FocusEventTest,
    ::testing::Values(FocusCase{"activated", true, {MessageKind::Activate, 1}, {2}, 0},
                      FocusCase{"deactivated", true, {MessageKind::Activate, 0}, {1}, 0},
                      FocusCase{"activatedByClick", true, {MessageKind::Activate, 2}, {}, 0},
                      FocusCase{"focusGained", true, {MessageKind::SetFocus}, {0}, 0},
                      FocusCase{"focusLostFullScreen", true, {MessageKind::KillFocus}, {1}, 1},
                      FocusCase{"focusLostWindowed", false, {MessageKind::KillFocus}, {1}, 0}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(Win32Test, ATweakBarFilterSeesEveryMessageFirstAndWhatItConsumesGoesNoFurther)
{
    HeadlessCore game;
    game.start();
    std::vector<MessageKind> seen;
    bool consume = false;
    // The filter captures consume by reference, so changing the variable later switches its answer
    // without installing a new filter.
    game.bundle().tweakBarFilter = [&](const WindowMessage& message) {
        seen.push_back(message.kind);
        return consume;
    };
    const std::vector<WindowMessage> messages{{MessageKind::KeyDown, 'A'},   {MessageKind::KeyUp, 'A'},
                                              {MessageKind::ButtonDown, 1},  {MessageKind::Wheel, wheelParam(120)},
                                              {MessageKind::SetFocus},       {MessageKind::Size},
                                              {MessageKind::Close}};
    consume = true;
    game.win32().resized = false; // the new window's own first size report
    for (const auto& message : messages) {
        game.inject(message);
    }
    game.win32().update(0.0f);

    // Every message has to reach the filter even though it consumes them all. The checks that
    // follow then show no trace of the messages: a consumed Close neither hides the window nor
    // stops the core.
    EXPECT_EQ(seen.size(), messages.size());
    DEVizedu2::Win32& window = game.win32();
    EXPECT_TRUE(window.keysDown.empty() && window.keysUp.empty() && window.mouseDown.empty());
    EXPECT_EQ(window.wheel, 0);
    EXPECT_FALSE(window.resized);
    EXPECT_TRUE(queuedFocusKinds().empty());
    EXPECT_TRUE(game.core().running);
    EXPECT_FALSE(game.window().hidden);

    // Not consumed, a close is seen twice: as itself and as the destroy message it leads to.
    consume = false;
    seen.clear();
    game.inject({MessageKind::Close});
    game.win32().update(0.0f);
    EXPECT_EQ(seen, (std::vector<MessageKind>{MessageKind::Close, MessageKind::Destroy}));
    EXPECT_FALSE(game.core().running);
}

TEST(Win32Test, CloseHidesTheWindowAndADestroyClearsRunningOnlyOnce)
{
    HeadlessCore game;
    game.start();

    game.inject({MessageKind::Close});
    game.win32().update(0.0f);
    EXPECT_TRUE(game.window().hidden);
    EXPECT_FALSE(game.win32().created);
    EXPECT_FALSE(game.core().running);

    // Set back by hand, so that a second Destroy would be noticed if it cleared the flag again.
    // The first one left created false, and from then on running is no longer touched.
    game.core().running = true;
    game.inject({MessageKind::Destroy});
    game.win32().update(0.0f);
    EXPECT_TRUE(game.core().running) << "the window was already destroyed";
}

TEST(Win32Test, AFullScreenStartCoversTheScreenWithoutFrameOrCursor)
{
    HeadlessCoreOptions options;
    options.platform.screenWidth = 1280;
    options.platform.screenHeight = 720;
    HeadlessCore game(options);

    const auto& window = game.window();
    EXPECT_TRUE(window.fullScreenAtCreate);
    EXPECT_EQ(window.title, "Zarkin Vask");
    const platform::Rect rect = window.windowRect();
    EXPECT_EQ((std::vector<int>{rect.x, rect.y, rect.width, rect.height}), (std::vector<int>{0, 0, 1280, 720}));
    EXPECT_FALSE(window.framed);
    EXPECT_FALSE(window.cursorVisible());
    EXPECT_TRUE(game.win32().fullScreen);
    EXPECT_TRUE(game.win32().created);
    EXPECT_TRUE(game.win32().resized); // so the first frame fits the viewport to the new window
    EXPECT_EQ(game.win32().screenWidth, 1280);
    EXPECT_EQ(game.win32().screenHeight, 720);
}

// A start mode, the switches made from it, and the window expected at the end. With no switches,
// the case checks the start itself.
struct SwitchCase {
    const char* label;
    bool startFullScreen;
    std::vector<bool> switches; // setFullScreen arguments, in order
    platform::Rect rect;
    bool framed;
    bool cursorVisible;
    friend void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.label; }
};

class FullScreenSwitchTest : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(FullScreenSwitchTest, SwitchingModesMovesSizesFramesAndShowsTheCursor)
{
    const SwitchCase& c = GetParam();
    HeadlessCoreOptions options;
    options.fullScreen = c.startFullScreen;
    options.width = 1225;
    options.height = 720;
    HeadlessCore game(options);

    for (bool on : c.switches) {
        // Cleared before every switch, so each one has to set the flag anew and cannot pass on
        // what an earlier switch left behind.
        game.win32().resized = false;
        game.win32().setFullScreen(on);
        EXPECT_TRUE(game.win32().resized);
        EXPECT_EQ(game.win32().fullScreen, on);
    }

    const platform::Rect rect = game.window().windowRect();
    EXPECT_EQ((std::vector<int>{rect.x, rect.y, rect.width, rect.height}),
              (std::vector<int>{c.rect.x, c.rect.y, c.rect.width, c.rect.height}));
    EXPECT_EQ(game.window().framed, c.framed);
    EXPECT_EQ(game.window().cursorVisible(), c.cursorVisible);
}

// The switch tests set no screen size of their own, so full screen has to match the fake's default
// size. The placed position is where the fake puts a window that starts windowed.
constexpr int ScreenW = platform::headless::FakeWindow::DefaultScreenWidth;
constexpr int ScreenH = platform::headless::FakeWindow::DefaultScreenHeight;
constexpr int PlacedX = platform::headless::FakeWindow::WindowedX;
constexpr int PlacedY = platform::headless::FakeWindow::WindowedY;

// Leaving full screen returns to the rect the window had while it was windowed: a windowed start
// comes back to its placed position and 1225 by 720. A full-screen start has no such rect and gets
// 800 by 600 at the origin, even though the options ask for 1225 by 720.
INSTANTIATE_TEST_SUITE_P(
    Switches, FullScreenSwitchTest,
    ::testing::Values(
        SwitchCase{"fullScreenStartThenWindowed", true, {false}, {0, 0, 800, 600}, true, true},
        SwitchCase{"backToFullScreen", true, {false, true}, {0, 0, ScreenW, ScreenH}, false, false},
        SwitchCase{"windowedAgainRemembersTheWindow", true, {false, true, false}, {0, 0, 800, 600}, true, true},
        SwitchCase{"windowedStart", false, {}, {PlacedX, PlacedY, 1225, 720}, true, true},
        SwitchCase{"windowedStartToFullScreen", false, {true}, {0, 0, ScreenW, ScreenH}, false, false},
        SwitchCase{"windowedStartThereAndBack", false, {true, false}, {PlacedX, PlacedY, 1225, 720}, true, true}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(Win32Test, EachSetterChangesOneValueOfTheWindowRectAndMarksItResized)
{
    HeadlessCore game(windowed());
    DEVizedu2::Win32& window = game.win32();
    struct Step {
        std::function<void()> set;
        platform::Rect expected;
    };
    // The steps share one window, so each expected rect carries the values set before it.
    // Reordering the steps means rewriting the rects.
    const std::vector<Step> steps{
        {[&] { window.setPositionX(10); }, {10, PlacedY, 1225, 720}},
        {[&] { window.setPositionY(20); }, {10, 20, 1225, 720}},
        {[&] { window.setWidth(1024); }, {10, 20, 1024, 720}},
        {[&] { window.setHeight(768); }, {10, 20, 1024, 768}},
    };
    for (const Step& step : steps) {
        window.resized = false;
        step.set();
        const platform::Rect rect = game.window().windowRect();
        EXPECT_EQ((std::vector<int>{rect.x, rect.y, rect.width, rect.height}),
                  (std::vector<int>{step.expected.x, step.expected.y, step.expected.width, step.expected.height}));
        EXPECT_TRUE(window.resized);
    }
}

TEST(Win32Test, TheClientSizeChangesKeepingTheTopLeftCornerAndTheLetterboxIsFittedAgain)
{
    HeadlessCore game(windowed());
    game.start();
    game.step(1.0f / 60.0f);
    DEVizedu2::Win32& window = game.win32();
    window.setPositionX(40);
    window.setPositionY(30);
    const auto* graphics =
        static_cast<DEVizedu2::GraphicsSystem*>(game.core().getSystem(DEVizedu2::SystemType::Graphics));
    struct Case {
        int width;
        int height;
        float viewportWidth;
        float viewportHeight;
    };
    // The viewport keeps a 16:9 shape. Both sizes are taller than that, so the full width is used
    // and the height is fitted: 1024 * 9 / 16 = 576 and 1225 * 9 / 16 = 689.0625.
    for (const Case& c : {Case{1024, 768, 1024.0f, 576.0f}, Case{1225, 720, 1225.0f, 689.0625f}}) {
        // Lets a frame deal with earlier changes first, such as the two position setters above, so
        // that the viewport checked below follows from the new client size.
        game.step(1.0f / 60.0f);
        window.resized = false;
        window.setClientSize(c.width, c.height);
        EXPECT_TRUE(window.resized);
        // For the fake window the outer rect and the client area have the same size, so the
        // requested numbers can be compared directly.
        const platform::Rect rect = game.window().windowRect();
        EXPECT_EQ((std::vector<int>{rect.x, rect.y, rect.width, rect.height}),
                  (std::vector<int>{40, 30, c.width, c.height}));
        game.step(1.0f / 60.0f);
        EXPECT_NEAR(graphics->viewport->width, c.viewportWidth, 0.01f) << c.width;
        EXPECT_NEAR(graphics->viewport->height, c.viewportHeight, 0.01f) << c.width;
    }
}

TEST(Win32Test, TheFirstArgumentComesBackByteForByteOrAsBadArg)
{
    struct Case {
        std::vector<std::string> arguments;
        std::string expected;
    };
    // Entry 0 is the program's name, so the first argument is entry 1; without one the answer is
    // BADARG, and later entries are ignored. A hex escape in a literal runs on for as long as hex
    // digits follow, so a letter from a to f placed right after one would become part of it.
    const std::vector<Case> cases{
        {{"zarkinvask"}, "BADARG"},
        {{"zarkinvask", "Resources/Levels/tutorial.qfl"}, "Resources/Levels/tutorial.qfl"},
        {{"zarkinvask", "Niveaux/\xC3\xA9t\xC3\xA9 \xE2\x98\x83.qfl", "more"}, "Niveaux/\xC3\xA9t\xC3\xA9 \xE2\x98\x83.qfl"},
    };
    for (const Case& c : cases) {
        HeadlessCoreOptions options;
        options.platform.arguments = c.arguments;
        HeadlessCore game(options);
        EXPECT_EQ(game.win32().getFirstArgument(), c.expected);
        // argc counts the program's name too, so it is 1 when no argument was given.
        EXPECT_EQ(game.win32().argc, static_cast<int>(c.arguments.size()));
    }
}

// Game code asks the window what is at a path; the bundle's shell answers.
TEST(Win32Test, TellsTheFileKindThroughTheShell)
{
    testsupport::TempFolder folder;
    const std::string file = folder.write("level.qfl", "{}");
    HeadlessCore game;
    EXPECT_EQ(game.win32().fileKind(file), platform::FileKind::File);
    EXPECT_EQ(game.win32().fileKind(folder.file("")), platform::FileKind::Directory);
    // write creates a file, whereas file only forms a path inside the folder, so nothing exists
    // under this name.
    EXPECT_EQ(game.win32().fileKind(folder.file("none.qfl")), platform::FileKind::Missing);
}

TEST(Win32Test, AWindowThatCannotBeCreatedSaysWhyAndLeavesNoHandle)
{
    HeadlessCoreOptions options;
    options.failWindowCreation = true;
    // The window is created while the core is being constructed, so the capture has to begin
    // before that line and is read right after it.
    testing::internal::CaptureStderr();
    HeadlessCore game(options);
    const std::string said = testing::internal::GetCapturedStderr();

    EXPECT_NE(said.find("could not be created"), std::string::npos) << said;
    EXPECT_NE(said.find("no display"), std::string::npos) << said;
    EXPECT_EQ(game.win32().handle, nullptr);
    EXPECT_FALSE(game.win32().created);
    EXPECT_FALSE(game.core().windowCreated());
    // No expectation follows these two calls: the test passes if both return normally while the
    // handle is null.
    game.win32().update(0.0f);
    game.win32().setFullScreen(false);
}

} // namespace
