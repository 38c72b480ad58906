#pragma once
// The level objects' test of a collision event: the contact is between this object and the player.

namespace DEVizedu2 {
class Event;
class GameObject;
} // namespace DEVizedu2

namespace ZarkinVask {

// False for a contact between other bodies, with another body, or while the level has no player.
[[nodiscard]] bool isPlayerContact(const DEVizedu2::GameObject& self, const DEVizedu2::Event* event);

} // namespace ZarkinVask
