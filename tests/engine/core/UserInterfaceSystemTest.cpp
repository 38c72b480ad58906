/*
 * Checks that one frame moves what the window collected into the input system, leaving the
 * window's queues and wheel empty while the mouse position stays in both.
 */
#include "engine/core/UserInterfaceSystem.h"

#include <gtest/gtest.h>

#include "engine/core/InputSystem.h"
#include "engine/core/Win32.h"
#include "tests/support/HeadlessCore.h"

namespace {

using platform::MessageKind;
using testsupport::HeadlessCore;

TEST(UserInterfaceSystemTest, HandsTheQueuesOverOnceAFrameAndEmptiesThemKeepingTheMousePosition)
{
    HeadlessCore game;
    game.start();
    const auto position = static_cast<std::int32_t>((7u << 16) | 5u);
    game.inject({MessageKind::KeyDown, 'Q'});
    game.inject({MessageKind::ButtonDown, 1});
    game.inject({MessageKind::MouseMove, 0, position});
    game.inject({MessageKind::Wheel, 120u << 16});

    game.step(0.02f);

    DEVizedu2::Win32& window = game.win32();
    EXPECT_TRUE(window.keysDown.empty() && window.keysUp.empty());
    EXPECT_TRUE(window.mouseDown.empty() && window.mouseUp.empty());
    EXPECT_EQ(window.wheel, 0);
    EXPECT_EQ(window.mousePosition, position);
    // The step runs two sub-steps: Q is triggered in the first and down from the second, so a
    // single sub-step would fail here.
    EXPECT_TRUE(DEVizedu2::InputSystem::isKeyDown('Q'));
    // Button code 1 is kept at index 0 of the mouse states.
    EXPECT_EQ(DEVizedu2::InputSystem::mouseStates[0].current, DEVizedu2::InputSystem::Down);
    auto* input = static_cast<DEVizedu2::InputSystem*>(game.core().getSystem(DEVizedu2::SystemType::Input));
    EXPECT_EQ(input->mousePosition, position);
    EXPECT_EQ(DEVizedu2::InputSystem::wheel, 120);

    game.step(0.02f);
    EXPECT_EQ(DEVizedu2::InputSystem::wheel, 0) << "the next hand-over replaces the wheel";
}

} // namespace
