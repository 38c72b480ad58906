#pragma once
// Game pad 0: button bits, triggers 0..255, sticks -32768..32767 with y up. Backends: platform/sdl/SdlGamePad, platform/headless/FakeGamePad.

#include <cstdint>

namespace platform {

struct PadState {
    std::uint16_t buttons = 0; // PadButton bits
    std::uint8_t leftTrigger = 0;
    std::uint8_t rightTrigger = 0;
    std::int16_t leftX = 0;
    std::int16_t leftY = 0;
    std::int16_t rightX = 0;
    std::int16_t rightY = 0;
};

namespace PadButton {
enum : std::uint16_t {
    DPadUp = 0x0001, DPadDown = 0x0002, DPadLeft = 0x0004, DPadRight = 0x0008,
    Start = 0x0010, Back = 0x0020, LeftThumb = 0x0040, RightThumb = 0x0080,
    LeftShoulder = 0x0100, RightShoulder = 0x0200,
    A = 0x1000, B = 0x2000, X = 0x4000, Y = 0x8000,
};
}

constexpr int PadSuccess = 0;
constexpr int PadNotConnected = 1167;

class GamePad {
public:
    virtual ~GamePad() = default;
    // PadSuccess with the state filled, or PadNotConnected.
    virtual int getState(int pad, PadState& state) = 0;
    virtual void setVibration(int pad, std::uint16_t leftMotor, std::uint16_t rightMotor) = 0;
};

} // namespace platform
