#pragma once
// The player's footsteps and the dust and notes it kicks up.

namespace ZarkinVask {

class Zarkin;

// While walking: every 0.23 s of walking a footstep at a slightly varied pitch, with dust.
void playFootstep(Zarkin* player, float dt);
// Two puffs of dust at the player's feet that follow the player.
void spawnFootstepDust(Zarkin* player);
// Two puffs of dust at the player's feet left where they are, for a landing.
void spawnTouchdownDust(Zarkin* player);
// A music note rising from the player, left where it is.
void spawnMusicNote(Zarkin* player);

} // namespace ZarkinVask
