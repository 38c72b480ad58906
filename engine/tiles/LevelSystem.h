#pragma once
// The level system: holds the current level's tile map, loads a level file's objects and its "TileMap"
// section, and hands the map to the physics, to tile destruction and to game code.

#include <memory>
#include <string>

#include "engine/core/ISystem.h"

namespace DEVizedu2 {

class Serializer;
class TileMap;

class LevelSystem : public ISystem {
public:
    // The id it registers under; Core::system<LevelSystem>() finds it by this.
    static constexpr SystemType Type = SystemType::Level;

    LevelSystem();
    // Releases the map handle.
    ~LevelSystem() override;

    void initialize() override {}
    void update(float) override {}
    void shutdown() override { unloadTileMap(); }
    void addComponent(IComponent*) override {}
    void removeComponent(IComponent*) override {}

    // The level file's objects, then its tile map, placed at the section's "Position" with cells of its "Scale".
    void loadLevel(Serializer& levelFile);
    // The cached map of that file becomes current; the previous handle is released.
    void setTileMap(const std::string& file);
    [[nodiscard]] std::shared_ptr<TileMap> findTileMap(const std::string& file) const;
    // The current map; empty when none.
    [[nodiscard]] std::shared_ptr<TileMap> getTileMap() const { return tileMap; }
    // Deletes the current map's layers and tile nodes and releases the handle.
    void unloadTileMap();


    std::shared_ptr<TileMap> tileMap; // the current map; empty when none
};

} // namespace DEVizedu2
