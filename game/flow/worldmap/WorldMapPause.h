#pragma once
// The world map's own pause menu, kept outside the object factory: made and initialised with the map,
// updated from the map's update every sub-step, freed and deleted with the map. Every call also takes a null
// layer.

namespace ZarkinVask {

namespace Menu {
class PauseLayer;
}

// A new, initialised pause menu, owned by the caller.
[[nodiscard]] Menu::PauseLayer* createMapPauseLayer();
void updateMapPauseLayer(Menu::PauseLayer* layer, float dt);
// The menu is open, or its options panel or one of its dialogs holds the keys.
[[nodiscard]] bool mapPauseLayerHoldsKeys(const Menu::PauseLayer* layer);
// Frees and deletes the layer.
void destroyMapPauseLayer(Menu::PauseLayer* layer);

} // namespace ZarkinVask
