#pragma once
// The world-map file: the graph of level nodes the world map draws and the save state sizes its tables by.

namespace ZarkinVask {

inline constexpr const char* WorldMapFile = "Resources/worldmap/worldmap.qfw";

// The collectable ghosts' archetype, as a level file's "Objects" entry names it.
inline constexpr const char* CollectableGhostArchetype = "Resources/Ghosts/CollectableGhost.qfo";

} // namespace ZarkinVask
