#pragma once
// Small steps on the world map's objects that tolerate a missing object or component: the map's objects
// come from data files and caches that may fail to give one.

#include <memory>

#include "engine/math/Vec2.h"

namespace DEVizedu2 {
class Action;
class GameObject;
} // namespace DEVizedu2

namespace ZarkinVask {

// The object's position; (0, 0) without object or transform.
[[nodiscard]] DEVizedu2::Vec2 positionOf(DEVizedu2::GameObject* object);
void place(DEVizedu2::GameObject* object, DEVizedu2::Vec2 position);
void setVisible(DEVizedu2::GameObject* object, bool visible);
// Onto the lane of the object's own action list; an object without one drops the action.
void addAction(DEVizedu2::GameObject* object, DEVizedu2::Action* action, int lane);

} // namespace ZarkinVask
