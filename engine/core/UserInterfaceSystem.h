#pragma once
// Owns the window; once per frame, in the first fixed sub-step, pumps its messages and hands the key and
// mouse queues to the input system.

#include "engine/core/ISystem.h"

namespace DEVizedu2 {

class InputSystem;
class Win32;

class UserInterfaceSystem : public ISystem {
public:
    // The id it registers under; Core::system<UserInterfaceSystem>() finds it by this.
    static constexpr SystemType Type = SystemType::Interface;

    UserInterfaceSystem(Win32* window, InputSystem* input);
    UserInterfaceSystem(const UserInterfaceSystem&) = delete;
    UserInterfaceSystem& operator=(const UserInterfaceSystem&) = delete;
    ~UserInterfaceSystem() override;

    void initialize() override {}
    void update(float dt) override;
    void shutdown() override {}
    void addComponent(IComponent*) override {}
    void removeComponent(IComponent*) override {}

    Win32* window;      // owned
    InputSystem* input; // not owned
};

} // namespace DEVizedu2
