#pragma once
// Puts an object's picture on the HUD layer: out of the world drawables, back in as a HUD drawable, sorted
// again before the next draw.

namespace DEVizedu2 {
class ActionComponent;
class GameObject;
} // namespace DEVizedu2

namespace ZarkinVask {

// Nothing happens without a graphics system or without a graphics component.
void moveToHud(DEVizedu2::GameObject* object);

// Gives the object an action component of its own and returns it; null without an object.
DEVizedu2::ActionComponent* attachActions(DEVizedu2::GameObject* object);

} // namespace ZarkinVask
