#pragma once
// The state of every keyboard key, five mouse buttons with the mouse position and wheel, and 24 inputs of game
// pad 0. The user-interface system hands it the window's queues once per frame; every fixed sub-step moves
// each state one step along and posts an input event for everything that is down or changed.

#include <list>

#include "engine/core/ISystem.h"
#include "platform/GamePad.h"

namespace DEVizedu2 {

class InputSystem : public ISystem {
public:
    // The id it registers under; Core::system<InputSystem>() finds it by this.
    static constexpr SystemType Type = SystemType::Input;

    static constexpr int KeyCount = 256;
    static constexpr int ScannedKeyCount = 255; // code 255 never produces events
    static constexpr int MouseButtonCount = 5;
    static constexpr int PadInputCount = 24;
    static constexpr int PadButtonInputCount = 14; // inputs 0 to 13 are buttons; 14 to 23 analog
    static constexpr int TriggerThreshold = 30;
    static constexpr int LeftStickOn = 9849;   // a left-stick direction switches on here...
    static constexpr int LeftStickHold = 8849; // ...and stays on down to here
    static constexpr int RightStickOn = 10689;
    static constexpr int RightStickHold = 9689;

    enum : unsigned char { Up = 0, Down = 1 };

    struct KeyState {
        unsigned char previous = Up;
        unsigned char current = Up;
        unsigned char next = Up; // written from the window's queues
    };
    struct ButtonState {
        unsigned char previous = Up;
        unsigned char current = Up;
    };

    // Builds the system and starts every state up.
    InputSystem();

    void initialize() override {}
    void update(float dt) override;
    void shutdown() override {}
    void addComponent(IComponent*) override {}
    void removeComponent(IComponent*) override {}

    // Down now and up in the previous input update. Codes outside 0 to 255 are never down.
    [[nodiscard]] static bool isKeyTriggered(int code);
    // Down now and in the previous input update.
    [[nodiscard]] static bool isKeyDown(int code);

    // Downs are applied before ups, so a key pressed and released within one hand-over is never seen.
    void readKeyQueues(const std::list<unsigned char>& keysDown, const std::list<unsigned char>& keysUp);
    // Queue codes 1, 2 and 16 are buttons 0, 1 and 2.
    void readMouseQueues(const std::list<unsigned char>& buttonsDown, const std::list<unsigned char>& buttonsUp,
                         short wheelDelta, int position);
    void setPadVibration(int pad, float left, float right, float duration);

    static KeyState keyStates[KeyCount];              // by virtual-key code
    static ButtonState mouseStates[MouseButtonCount]; // 0 left, 1 right, 2 middle; 3 and 4 never set
    static short wheel;                               // the wheel delta handed over this frame
    static KeyState padStates[PadInputCount];         // by pad input number
    static platform::PadState padRecord;              // the last state read from pad 0
    static bool padConnected;
    static float vibrationTime; // seconds the motors keep running

    int mousePosition = 0;     // packed: x low 16 bits, y high 16 bits, both signed
    int lastMousePosition = 0; // the position at the last "M_MOVE"

private:
    void updatePad(float dt);
    void mapPadRecord();
    void postPadEvents();
    void updateKeys();
    void updateMouse();

    platform::GamePad* gamePad; // null when the bundle has no pad
};

} // namespace DEVizedu2
