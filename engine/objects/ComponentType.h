#pragma once
// Component type ids: the index of a component in its object's table and the key by which systems say which
// components they are given.

#include <map>
#include <string>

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
    // 8 and 9 are free slots of the table.
    Action = 10,
    Flocking = 11,
    // 12 and 13 are free slots of the table.
};

// Entries of GameObject::components, so ids 0 to 13.
inline constexpr int ComponentTypeCount = 14;

// The start-up table of component names, from name to id; the types from Data on have no name.
[[nodiscard]] const std::map<std::string, int>& ComponentTypeNames();

} // namespace DEVizedu2
