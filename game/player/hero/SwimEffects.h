#pragma once
// The splashes, bubbles and drips of the player going into and out of water. Each effect starts at the
// player's collider centre; the bubbles and splash bubbles follow the player, the splash stays where it
// started.

namespace ZarkinVask {

class Zarkin;

// Two endless streams of bubbles rising from the player, one in front of it and one behind, swaying sideways;
// they end once the player has left the water.
void spawnWaterBubbles(Zarkin* player);
// Two bursts of bubbles, as large as the player was fast when it hit the water.
void spawnSplashBubbles(Zarkin* player);
// Drops thrown up from the water, as many as the player was fast.
void spawnWaterSplash(Zarkin* player);
// Water dripping off the live player for a while after it left the water.
void spawnWaterDrips(Zarkin* player);

} // namespace ZarkinVask
