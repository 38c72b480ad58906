#pragma once
// Using a ghost from the inventory, and striking the instrument.

namespace ZarkinVask {

class Zarkin;

// Hands the first ghost of the chosen slot to its own state machine, which puts it to use, and takes it out
// of the slot. The slot is the selected one with inventory controls, otherwise the slot whose key is pressed.
// False, and nothing changed, when there is no such slot or ghost, or when the ride the player is on refuses
// the ghost's kind (no rocket or balloon on the turtle; no turtle or second balloon under a balloon).
bool tryUseGhost(Zarkin* player);
// One instrument hit: the instrument sound, the instrument states' hold time restarted, a VaskmingEvent
// posted with the player's position, and a music note.
void vaskHit(Zarkin* player);

} // namespace ZarkinVask
