#include "game/flow/worldmap/WorldMapPause.h"

namespace ZarkinVask {

// The pause menu is not part of the game yet, so the map runs without one: Escape only makes it skip an
// update. These are where the map meets the menu once it exists.

Menu::PauseLayer* createMapPauseLayer()
{
    return nullptr;
}

void updateMapPauseLayer(Menu::PauseLayer*, float) {}

bool mapPauseLayerHoldsKeys(const Menu::PauseLayer*)
{
    return false;
}

void destroyMapPauseLayer(Menu::PauseLayer*) {}

} // namespace ZarkinVask
