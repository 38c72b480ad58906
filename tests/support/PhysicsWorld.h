#pragma once
// A headless core whose physics system a test drives directly: objects with a transform, a body and a collider
// built in code, a tile map built from rows of characters, and the collision events the physics posted.

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vec2.h"
#include "engine/physics/KinematicsComponent.h"
#include "tests/support/HeadlessCore.h"
#include "tests/support/TempFolder.h"

namespace DEVizedu2 {
class ColliderComponent;
class CollisionManager;
class GameObject;
class LevelSystem;
class PhysicsSystem;
class TileMap;
class TransformComponent;
}

namespace testsupport {

enum class Shape { None, Box, Circle };

struct BodyPlan {
    DEVizedu2::Vec2 position;
    DEVizedu2::Vec2 scale{64.0f, 64.0f};
    Shape shape = Shape::Box;
    DEVizedu2::Vec2 offset;                  // the shape's position offset
    DEVizedu2::Vec2 boxScale{1.0f, 1.0f};    // a box's scale offset
    float circleScale = 1.0f;                // a circle's scale offset
    std::string layer = "Objects";
    bool collider = true;                    // with a collider (of no shape for Shape::None)
    bool dynamic = true;                     // with a body
    bool managed = false;                    // owned by the object factory, which can then find it by id
    DEVizedu2::KinematicsProperties body;    // the body's properties when dynamic
};

// One collision event as the physics posted it.
struct PostedCollision {
    std::string name;
    int objectIdA = 0;
    int objectIdB = 0;
    DEVizedu2::Vec2 normal;
    float penetration = 0.0f;
};

// The characters of tile-map rows: '.' empty; the tile id of each other character equals its collision id:
// '#' 1 solid, 'w' 2 water, '~' 3 water surface, 'L' 4, 'J' 5, 'F' 6, '7' 7 (the slopes whose solid half is
// lower-left, lower-right, upper-left, upper-right), 'C' 8, 'l' 9, 'j' 10, 'f' 11, 't' 12 (their breakable forms).
[[nodiscard]] int tileIdOf(char c);

// A tile set of 12 tiles (tile id = collision id) and a map of the given layers, written as the data files
// are; returns the map file's path.
std::string writeTileMap(const TempFolder& folder, const std::vector<std::vector<std::string>>& layers,
                         const std::string& name = "map");

class PhysicsWorld {
public:
    // A headless core, not started: the physics keeps its built-in settings unless a test reads the files.
    PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;
    ~PhysicsWorld();

    [[nodiscard]] DEVizedu2::PhysicsSystem& physics();
    [[nodiscard]] DEVizedu2::CollisionManager& manager();
    [[nodiscard]] DEVizedu2::LevelSystem& level();
    [[nodiscard]] HeadlessCore& game() { return core; }

    // A live object with the next id, owned by the world (or the object factory); its components reach the
    // systems.
    DEVizedu2::GameObject& add(const BodyPlan& plan);
    // Deletes an object made by add; its components leave the systems.
    void remove(DEVizedu2::GameObject& object);

    // Makes the map of those layers current in the level system, with its origin and cell size.
    DEVizedu2::TileMap& loadTiles(const std::vector<std::vector<std::string>>& layers, DEVizedu2::Vec2 origin,
                                  unsigned tileSize = 64);

    // One physics update.
    void step(float dt = 1.0f / 60.0f);
    // The collision events posted since the last call, by name in posting order; the queue is emptied.
    std::vector<PostedCollision> takeCollisions();

    TempFolder folder;

private:
    HeadlessCore core;
    std::vector<std::unique_ptr<DEVizedu2::GameObject>> objects;
    int mapsWritten = 0;
};

[[nodiscard]] DEVizedu2::TransformComponent& transformOf(DEVizedu2::GameObject& object);
[[nodiscard]] DEVizedu2::KinematicsComponent& bodyOf(DEVizedu2::GameObject& object);
[[nodiscard]] DEVizedu2::ColliderComponent& colliderOf(DEVizedu2::GameObject& object);

} // namespace testsupport
