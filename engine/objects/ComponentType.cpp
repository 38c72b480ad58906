/*
 * Maps component names to their ids in a table built on the first call and shared by later ones.
 */
#include "engine/objects/ComponentType.h"

namespace DEVizedu2 {

const std::map<std::string, int>& ComponentTypeNames()
{
    static const std::map<std::string, int> names{
        {"Undefined", 0}, {"Transform", 1},  {"Graphics", 2},      {"Collider", 3},
        {"Kinematics", 4}, {"Animation", 5}, {"State Machine", 6},
    };
    return names;
}

} // namespace DEVizedu2
