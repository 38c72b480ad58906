/*
 * Passes the map's calls on to its pause menu; each created layer needs one destroy, which calls
 * free before delete and leaves the caller's pointer unusable.
 */
#include "game/flow/worldmap/WorldMapPause.h"

#include "game/menus/PauseLayer.h"

namespace ZarkinVask {

Menu::PauseLayer* createMapPauseLayer()
{
    auto* layer = new Menu::PauseLayer;
    layer->initialize();
    return layer;
}

void updateMapPauseLayer(Menu::PauseLayer* layer, float dt)
{
    if (layer) {
        layer->update(dt);
    }
}

bool mapPauseLayerHoldsKeys(const Menu::PauseLayer* layer)
{
    return layer && layer->holdsKeys();
}

void destroyMapPauseLayer(Menu::PauseLayer* layer)
{
    if (layer) {
        layer->free();
        delete layer;
    }
}

} // namespace ZarkinVask
