/*
 * Drives the input system with injected window messages and a fake pad, then checks the key, mouse
 * and pad states it keeps and the events it posts. Key and mouse tests run whole frames of a
 * headless core: messages are injected, a step runs its sub-steps, and a probe or an observer in
 * the behaviour slot records the result. An event posted in one sub-step is heard in the next, so
 * the event tests step on after the last input. Pad tests instead set the fake pad's state, call
 * the input update directly, and read the static states or the queue awaiting dispatch.
 */
#include "engine/core/InputSystem.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

#include "engine/core/EventAggregator.h"
#include "engine/core/InputEvents.h"
#include "tests/support/EventProbe.h"
#include "tests/support/HeadlessCore.h"
#include "tests/support/SystemCallLog.h"

namespace {

using DEVizedu2::InputSystem;
using platform::MessageKind;
using testsupport::EventProbe;
using testsupport::HeardEvent;
using testsupport::HeadlessCore;
using Names = std::vector<std::string>;

constexpr int KeyA = 'A';
// One step of this length runs two sub-steps, so three steps update the input system six times.
constexpr float TwoSubSteps = 0.02f;

// A started core with a probe on the key events of one key.
struct KeyFixture {
    HeadlessCore game;
    std::vector<HeardEvent> heard;
    // Declared after heard because it records into that list: members are built top down and
    // destroyed bottom up, so the list outlives the probe.
    EventProbe probe{"keys", heard};

    KeyFixture()
    {
        for (const char* name : {DEVizedu2::KeyTriggeredEvent, DEVizedu2::KeyDownEvent,
                                 DEVizedu2::KeyReleasedEvent}) {
            probe.listen(name);
        }
        game.start();
    }
    // Keeps the order in which the events were heard and drops those of other keys, so a test can
    // compare the whole sequence at once.
    Names namesFor(int key) const
    {
        Names names;
        for (const HeardEvent& h : heard) {
            if (h.key == key) {
                names.push_back(h.event);
            }
        }
        return names;
    }
};

TEST(InputSystemTest, AHeldKeyIsTriggeredOnceDownInEveryLaterSubStepAndReleasedOnce)
{
    KeyFixture fixture;
    fixture.game.pressKey(KeyA);
    fixture.game.steps(3, TwoSubSteps); // held through six sub-steps
    fixture.game.releaseKey(KeyA);
    // The release is posted in sub-step 7 and heard in sub-step 8; the second extra step would
    // show a release that is repeated.
    fixture.game.steps(2, TwoSubSteps);

    EXPECT_EQ(fixture.namesFor(KeyA),
              (Names{"K_TRIGGERED", "K_DOWN", "K_DOWN", "K_DOWN", "K_DOWN", "K_DOWN", "K_RELEASED"}));
}

TEST(InputSystemTest, AutoRepeatedKeyDownsDoNotBreakAHeldKey)
{
    KeyFixture fixture;
    fixture.game.pressKey(KeyA);
    fixture.game.step(TwoSubSteps);
    // These presses arrive while the key is already held. If they counted as new ones, a second
    // K_TRIGGERED would appear; instead the four held sub-steps give one trigger and three downs.
    fixture.game.pressKey(KeyA);
    fixture.game.pressKey(KeyA);
    fixture.game.step(TwoSubSteps);
    fixture.game.releaseKey(KeyA);
    fixture.game.steps(2, TwoSubSteps);

    EXPECT_EQ(fixture.namesFor(KeyA), (Names{"K_TRIGGERED", "K_DOWN", "K_DOWN", "K_DOWN", "K_RELEASED"}));
}

TEST(InputSystemTest, AKeyIsPressedInTheFramesFirstSubStepAndHeldFromTheSecond)
{
    HeadlessCore game;
    struct Seen {
        bool triggered;
        bool down;
        bool operator==(const Seen&) const = default;
    };
    std::vector<Seen> seen;
    // The behaviour system runs after the input system in each sub-step, as the player's states do.
    testsupport::observeSystem(game.core(), testsupport::BehaviorSlot, [&](float) {
        seen.push_back({InputSystem::isKeyTriggered(KeyA), InputSystem::isKeyDown(KeyA)});
    });
    game.start();

    game.pressKey(KeyA);
    game.step(TwoSubSteps);
    game.step(TwoSubSteps);
    game.releaseKey(KeyA);
    game.step(TwoSubSteps);

    // Two entries per step. Triggered and down exclude each other, so code that wants to know
    // whether a key is pressed at all has to ask for both.
    EXPECT_EQ(seen, (std::vector<Seen>{{true, false}, {false, true}, {false, true}, {false, true}, {false, false},
                                       {false, false}}));
}

TEST(InputSystemTest, APressAndReleaseWithinOneHandOverIsLost)
{
    KeyFixture fixture;
    bool everTriggered = false;
    // Watching the state in every sub-step catches a trigger that lasts for just one of them,
    // which a check after the steps would miss.
    testsupport::observeSystem(fixture.game.core(), testsupport::BehaviorSlot,
                               [&](float) { everTriggered |= InputSystem::isKeyTriggered(KeyA); });
    fixture.game.pressKey(KeyA);
    fixture.game.releaseKey(KeyA);
    fixture.game.steps(3, TwoSubSteps);

    EXPECT_FALSE(everTriggered);
    EXPECT_TRUE(fixture.namesFor(KeyA).empty());
}

TEST(InputSystemTest, KeyCode255AndCodesOutsideTheTableAreNeverDown)
{
    KeyFixture fixture;
    fixture.game.pressKey(255);
    fixture.game.steps(2, TwoSubSteps);

    EXPECT_TRUE(fixture.namesFor(255).empty());
    // The name table returns -1 for an unknown name, so that code has to give false here and not
    // index the table; 256 and 100000 do the same for the upper end.
    for (int code : {-1, 255, 256, 100000}) {
        EXPECT_FALSE(InputSystem::isKeyTriggered(code)) << code;
        EXPECT_FALSE(InputSystem::isKeyDown(code)) << code;
    }
}

TEST(InputSystemTest, MouseButtonsAndTheWheelPostEventsWithThePositionAndButtonNumbers)
{
    HeadlessCore game;
    struct Heard {
        std::string name;
        int button;
        float x, y;
        short wheel;
        bool operator==(const Heard&) const = default;
    };
    std::vector<Heard> heard;
    std::vector<HeardEvent> log;
    EventProbe probe("mouse", log);
    for (const char* name : {DEVizedu2::MouseTriggeredEvent, DEVizedu2::MouseDownEvent,
                             DEVizedu2::MouseReleasedEvent, DEVizedu2::MouseMoveEvent, DEVizedu2::MouseWheelEvent}) {
        probe.listen(name);
    }
    probe.onHear = [&](const DEVizedu2::Event* event) {
        // The cast relies on the probe listening to mouse event names only.
        const auto* mouse = static_cast<const DEVizedu2::MouseEvent*>(event);
        heard.push_back({mouse->name, mouse->button, mouse->x, mouse->y, mouse->wheel});
    };
    game.start();

    // x takes the low 16 bits and y the high 16. 0xFFF6 is 65526, which read as a signed 16-bit
    // value is 65526 - 65536 = -10.
    const auto packed = static_cast<std::int32_t>((static_cast<std::uint32_t>(200) << 16) | 0xFFF6u); // (-10, 200)
    game.inject({MessageKind::MouseMove, 0, packed});
    // Button code 16 comes out as button 2 in the events; moves carry 3 and wheel events 4 in the
    // same field.
    game.inject({MessageKind::ButtonDown, 16});
    // The wheel distance is the high half of the parameter. Going through 16 unsigned bits turns
    // -120 into 0xFF88, so no negative number is shifted.
    game.inject({MessageKind::Wheel, static_cast<std::uint32_t>(static_cast<std::uint16_t>(-120)) << 16});
    game.step(TwoSubSteps);
    game.inject({MessageKind::ButtonUp, 16});
    game.steps(2, TwoSubSteps);

    EXPECT_EQ(heard, (std::vector<Heard>{
                         // posted in the first sub-step, heard in the second in name order
                         {"M_MOVE", 3, -10, 200, 0}, {"M_TRIGGERED", 2, -10, 200, 0}, {"M_WHEEL", 4, -10, 200, -120},
                         // sub-step 2: held, and the wheel again in every sub-step of its frame
                         {"M_DOWN", 2, -10, 200, 0}, {"M_WHEEL", 4, -10, 200, -120},
                         // next frame: the release
                         {"M_RELEASED", 2, -10, 200, 0}}));
}

// The pad: states read straight from the input system after each input update.
struct PadFixture {
    HeadlessCore game;
    // Initialised from game, which must therefore stay declared above it. The core is not started;
    // each test calls update on this reference itself, once per pad reading.
    InputSystem& input = *static_cast<InputSystem*>(game.core().getSystem(DEVizedu2::SystemType::Input));

    PadFixture() { game.pad().connected = true; }
    bool on(int padInput) const { return InputSystem::padStates[padInput].current == InputSystem::Down; }
};

// One axis fed with a series of readings. expected has one entry per value: whether pad input
// number input is down after that reading. The label becomes part of the test's name, so it must
// be unique and hold only letters, digits and underscores.
struct StickCase {
    const char* label;
    int input;
    enum Axis { LeftY, LeftX, RightY, RightX, LeftTrigger } axis;
    std::vector<int> values;
    std::vector<bool> expected;
    friend void PrintTo(const StickCase& c, std::ostream* os) { *os << c.label; }
};

class PadThresholdTest : public ::testing::TestWithParam<StickCase> {};

TEST_P(PadThresholdTest, SticksSwitchWithHysteresisAndTriggersAtThirty)
{
    const StickCase& c = GetParam();
    PadFixture fixture;
    std::vector<bool> states;
    // One fixture serves the whole series, because the result for a reading between the two
    // thresholds depends on the readings before it.
    for (int value : c.values) {
        platform::PadState& state = fixture.game.pad().state;
        switch (c.axis) {
        case StickCase::LeftY: state.leftY = static_cast<std::int16_t>(value); break;
        case StickCase::LeftX: state.leftX = static_cast<std::int16_t>(value); break;
        case StickCase::RightY: state.rightY = static_cast<std::int16_t>(value); break;
        case StickCase::RightX: state.rightX = static_cast<std::int16_t>(value); break;
        case StickCase::LeftTrigger: state.leftTrigger = static_cast<std::uint8_t>(value); break;
        }
        fixture.input.update(0.0f);
        states.push_back(fixture.on(c.input));
    }
    EXPECT_EQ(states, c.expected);
}

// The left stick switches on at 9849 and off at 8848, so 9000 is on after a push but off when
// reached from 6000. The right stick does the same with 10689 and 9688, and negative directions
// mirror these numbers. The trigger has no such band: 29 is off and 30 is on, whatever came
// before.
INSTANTIATE_TEST_SUITE_P(
    Pad, PadThresholdTest,
    ::testing::Values(
        StickCase{"leftUpHeldAt9000AfterAPush", 16, StickCase::LeftY, {9849, 9000, 8849, 8848}, {true, true, true, false}},
        StickCase{"leftUpRampedSlowlyNeverOn", 16, StickCase::LeftY, {3000, 6000, 9000, 9848}, {false, false, false, false}},
        StickCase{"leftDownMirrored", 17, StickCase::LeftY, {-9848, -9849, -8849, -8848}, {false, true, true, false}},
        StickCase{"leftRight", 18, StickCase::LeftX, {9849, 9000}, {true, true}},
        StickCase{"leftLeft", 19, StickCase::LeftX, {-9849, -9000, 0}, {true, true, false}},
        StickCase{"rightUpItsOwnThresholds", 20, StickCase::RightY, {10688, 10689, 9689, 9688}, {false, true, true, false}},
        StickCase{"rightLeftMirrored", 23, StickCase::RightX, {-10689, -9689, -9688}, {true, true, false}},
        StickCase{"triggerAtThirty", 14, StickCase::LeftTrigger, {29, 30, 29}, {false, true, false}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(InputSystemTest, PadButtonsMapToTheirInputsAndAnalogEventsCarryScaledValues)
{
    PadFixture fixture;
    fixture.game.pad().state.buttons = platform::PadButton::A | platform::PadButton::Start;
    fixture.game.pad().state.rightTrigger = 255;
    fixture.game.pad().state.leftX = -32767;
    // Empties the queue, so that the events found below come from the one update that follows.
    testsupport::dropQueuedEvents();

    fixture.input.update(0.0f);

    std::vector<std::pair<int, float>> triggered;
    const DEVizedu2::EventQueue& queued = DEVizedu2::EventAggregator::instance().next;
    for (const DEVizedu2::Event* event : queued.named(DEVizedu2::PadTriggeredEvent)) {
        const auto* pad = static_cast<const DEVizedu2::GamePadEvent*>(event);
        EXPECT_EQ(pad->pad, 0);
        triggered.emplace_back(pad->input, pad->value);
    }
    // The entries come in order of input number. Buttons carry 0, while analog inputs are scaled
    // by their full range: 255 / 255 = 1 and -32767 / 32767 = -1.
    EXPECT_EQ(triggered, (std::vector<std::pair<int, float>>{{0, 0.0f}, {12, 0.0f}, {15, 1.0f}, {19, -1.0f}}));
    EXPECT_EQ(fixture.game.pad().lastLeftMotor, 0);
    EXPECT_GE(fixture.game.pad().vibrationCalls, 1) << "the motors are kept off";
}

TEST(InputSystemTest, ADisconnectedPadKeepsItsStatesAndPostsNothing)
{
    PadFixture fixture;
    fixture.game.pad().state.buttons = platform::PadButton::B;
    fixture.input.update(0.0f);
    EXPECT_TRUE(InputSystem::padConnected);
    EXPECT_TRUE(fixture.on(1));

    fixture.game.pad().connected = false;
    // Clearing the button too proves that the reading is ignored: if it were still used, input 1
    // would no longer be down.
    fixture.game.pad().state.buttons = 0;
    testsupport::dropQueuedEvents();
    fixture.input.update(0.0f);
    fixture.input.update(0.0f);

    EXPECT_FALSE(InputSystem::padConnected);
    EXPECT_TRUE(fixture.on(1));
    DEVizedu2::EventAggregator::instance().next.forEach(
        [](const std::string& name, const DEVizedu2::Event*) { EXPECT_NE(name[0], 'G') << name; });
}

TEST(InputSystemTest, VibrationRunsOutBeforeTheMotorsAreStoppedAgain)
{
    PadFixture fixture;
    fixture.input.update(0.0f);
    // Strengths from 0 to 1 are scaled to 65535 and the fraction is cut off: 0.5 gives 32767.5,
    // which becomes 32767.
    fixture.input.setPadVibration(0, 1.0f, 0.5f, 0.03f);
    EXPECT_EQ(fixture.game.pad().lastLeftMotor, 65535);
    EXPECT_EQ(fixture.game.pad().lastRightMotor, 32767);
    // Taken after the call above, so that its own motor command is not counted.
    const int calls = fixture.game.pad().vibrationCalls;

    fixture.input.update(0.02f);
    fixture.input.update(0.02f);
    EXPECT_EQ(fixture.game.pad().vibrationCalls, calls) << "still running";
    // The time left goes from 0.03 to 0.01 to -0.01. The second update still sends nothing; the
    // stop comes from the update that begins with the time used up.
    fixture.input.update(0.02f);
    EXPECT_EQ(fixture.game.pad().vibrationCalls, calls + 1);
    EXPECT_EQ(fixture.game.pad().lastLeftMotor, 0);
}

} // namespace
