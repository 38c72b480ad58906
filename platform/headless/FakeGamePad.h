#pragma once
// A pad for tests: pad 0 reports the state the test sets while connected; vibration requests are recorded.

#include <cstdint>

#include "platform/GamePad.h"

namespace platform::headless {

class FakeGamePad : public GamePad {
public:
    bool connected = false;
    PadState state;

    int vibrationCalls = 0;
    std::uint16_t lastLeftMotor = 0;
    std::uint16_t lastRightMotor = 0;

    int getState(int pad, PadState& out) override;
    void setVibration(int pad, std::uint16_t leftMotor, std::uint16_t rightMotor) override;
};

} // namespace platform::headless
