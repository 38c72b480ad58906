#pragma once
// The base of every component: its type, which decides the systems that are given it.

namespace DEVizedu2 {

enum class ComponentType : int {
    Undefined = 0,
    Transform = 1,
    Graphics = 2,
    Collider = 3,
    Kinematics = 4,
    Animation = 5,
    StateMachine = 6,
    Data = 7,
    Action = 10,
    Flocking = 11,
};

class IComponent {
public:
    explicit IComponent(int type = 0) : type(type) {}
    virtual ~IComponent() = default;

    int type; // a ComponentType id
};

} // namespace DEVizedu2
