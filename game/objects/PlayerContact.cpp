/*
 * Compares ids, not pointers: the other body's id, taken from the event, must equal that of the
 * current player instance.
 */
#include "game/objects/PlayerContact.h"

#include "engine/objects/Trigger.h"
#include "game/player/hero/Zarkin.h"

namespace ZarkinVask {

bool isPlayerContact(const DEVizedu2::GameObject& self, const DEVizedu2::Event* event)
{
    const std::optional<unsigned> other = DEVizedu2::Trigger::otherBody(self, event);
    return other && Zarkin::instance && *other == Zarkin::instance->id;
}

} // namespace ZarkinVask
