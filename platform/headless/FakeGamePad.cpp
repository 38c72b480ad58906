/*
 * Hands the test's state to a caller asking for pad 0, leaves out untouched otherwise, and counts
 * vibration requests whatever pad they name.
 */
#include "platform/headless/FakeGamePad.h"

namespace platform::headless {

int FakeGamePad::getState(int pad, PadState& out)
{
    if (pad != 0 || !connected) {
        return PadNotConnected;
    }
    out = state;
    return PadSuccess;
}

void FakeGamePad::setVibration(int, std::uint16_t leftMotor, std::uint16_t rightMotor)
{
    ++vibrationCalls;
    lastLeftMotor = leftMotor;
    lastRightMotor = rightMotor;
}

} // namespace platform::headless
