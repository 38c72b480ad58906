/*
 * Gives physics tests a headless core with bodies built from plans and tile maps drawn as text.
 * Maps are written to a temporary file and loaded through the level system, and a step updates the
 * physics system alone. The collisions it posts wait in the event aggregator until takeCollisions
 * collects them, so take them after each step whose contacts must be told apart. Objects live
 * either in the object factory, when their plan says managed, or in the objects list, and both
 * removal and teardown cover the two.
 */
#include "tests/support/PhysicsWorld.h"

#include <sstream>

#include "engine/core/EventAggregator.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/ObjectFactory.h"
#include "engine/objects/TransformComponent.h"
#include "engine/physics/ColliderComponent.h"
#include "engine/physics/CollisionEvent.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Shapes.h"
#include "engine/tiles/LevelSystem.h"
#include "engine/tiles/TileLayer.h"
#include "engine/tiles/TileMap.h"

namespace testsupport {

using namespace DEVizedu2;

// The characters listed give the ids 1 to 12 that the tile set in writeTileMap declares; any
// other, '.' included, gives 0.
int tileIdOf(char c)
{
    switch (c) {
    case '#': return 1;
    case 'w': return 2;
    case '~': return 3;
    case 'L': return 4;
    case 'J': return 5;
    case 'F': return 6;
    case '7': return 7;
    case 'C': return 8;
    case 'l': return 9;
    case 'j': return 10;
    case 'f': return 11;
    case 't': return 12;
    default: return 0;
    }
}

std::string writeTileMap(const TempFolder& folder, const std::vector<std::vector<std::string>>& layers,
                         const std::string& name)
{
    const std::string tileSet = folder.write(name + "_tileset.json", R"({
  "Name": "test tiles",
  "Image": "Resources/error.png",
  "Dimensions": {"TileSize": 64, "Width": 4, "Height": 3},
  "TileCollisionIDs": [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12]
})");
    const std::size_t height = layers.empty() ? 0 : layers[0].size();
    // The first row of the first layer sets the size of the whole map. Layer data is one flat
    // list, so every row of every layer needs that length: the rows "#." and "w~" give width 2,
    // height 2 and the data 1, 0, 2, 3.
    const std::size_t width = height == 0 ? 0 : layers[0][0].size();
    std::ostringstream map;
    map << "{\n  \"Name\": \"" << name << "\",\n  \"TileSet\": \"" << tileSet << "\",\n";
    map << "  \"Dimensions\": {\"Width\": " << width << ", \"Height\": " << height
        << ", \"LayerCount\": " << layers.size() << "},\n";
    map << "  \"Data\": {\"Layers\": [";
    for (std::size_t l = 0; l < layers.size(); ++l) {
        // The index is unsigned, so it is cast before it is negated; the layers get 0, -1, -2 and
        // so on.
        map << (l ? ",\n" : "\n") << "    {\"ZOrder\": " << -static_cast<int>(l) << ", \"LayerData\": [";
        bool first = true;
        for (const std::string& row : layers[l]) {
            for (char c : row) {
                map << (first ? "" : ", ") << tileIdOf(c);
                first = false;
            }
        }
        map << "]}";
    }
    map << "\n  ]}\n}\n";
    return folder.write(name + ".json", map.str());
}

PhysicsWorld::PhysicsWorld() = default;

// The body runs before the members are destroyed, so the core that level() asks is still there.
// Objects held in the list go before those of the factory.
PhysicsWorld::~PhysicsWorld()
{
    level().unloadTileMap();
    objects.clear();
    if (ObjectFactory::instance) {
        ObjectFactory::instance->removeAllObjects();
    }
}

PhysicsSystem& PhysicsWorld::physics()
{
    return *static_cast<PhysicsSystem*>(core.core().getSystem(SystemType::Physics));
}

CollisionManager& PhysicsWorld::manager()
{
    return physics().getCollisionManager();
}

LevelSystem& PhysicsWorld::level()
{
    return *static_cast<LevelSystem*>(core.core().getSystem(SystemType::Level));
}

GameObject& PhysicsWorld::add(const BodyPlan& plan)
{
    // Ids from the object factory's counter, so they never meet the ids of objects it makes.
    ObjectFactory& factory = *ObjectFactory::instance;
    unsigned id = factory.nextId++;
    // The counter can land on the id that means no object, so that one is skipped.
    if (id == NoObjectId) {
        id = factory.nextId++;
    }
    auto object = std::make_unique<GameObject>(id);
    auto* transform = new TransformComponent;
    transform->position = plan.position;
    transform->scale = plan.scale;
    object->addComponent(transform);
    if (plan.dynamic) {
        auto* body = new KinematicsComponent;
        body->setProperties(plan.body);
        object->addComponent(body);
    }
    if (plan.collider) {
        // Shape and layer are set before the collider joins the object. A shape that is neither
        // box nor circle leaves the collider's shape as constructed.
        auto* collider = new ColliderComponent;
        if (plan.shape == Shape::Box) {
            auto* box = new Physics::Box;
            box->positionOffset = plan.offset;
            box->scaleOffset = plan.boxScale;
            collider->shape = box;
        } else if (plan.shape == Shape::Circle) {
            auto* circle = new Physics::Circle;
            circle->positionOffset = plan.offset;
            circle->scaleOffset = plan.circleScale;
            collider->shape = circle;
        }
        manager().setColliderLayer(plan.layer, *collider);
        object->addComponent(collider);
    }
    if (plan.managed) {
        // Ownership passes to the factory, so the object must not enter the objects list as well.
        GameObject& managed = *object.release();
        ObjectFactory::instance->insertObject(&managed, true);
        return managed;
    }
    objects.push_back(std::move(object));
    // The list holds pointers, so this reference stays valid when the list grows.
    return *objects.back();
}

void PhysicsWorld::remove(GameObject& object)
{
    // The id has to lead to this very object for the factory's branch; one held in the list is
    // erased there. The caller's reference is dead afterwards.
    if (ObjectFactory::instance && ObjectFactory::instance->getObject(object.id) == &object) {
        delete &object;
        return;
    }
    std::erase_if(objects, [&](const auto& held) { return held.get() == &object; });
}

TileMap& PhysicsWorld::loadTiles(const std::vector<std::vector<std::string>>& layers, Vec2 origin, unsigned tileSize)
{
    // Each map its own file, since the cache hands out a file's map once read.
    level().setTileMap(writeTileMap(folder, layers, "map" + std::to_string(mapsWritten++)));
    // The file always gives 64-unit tiles, so the wanted size is set after loading, on the map and
    // on each layer.
    TileMap& map = *level().getTileMap();
    map.origin = origin;
    map.tileWidth = tileSize;
    map.tileHeight = tileSize;
    for (TileLayer* layer : map.layers) {
        layer->setTileSize(tileSize, tileSize);
    }
    return map;
}

void PhysicsWorld::step(float dt)
{
    physics().update(dt);
}

std::vector<PostedCollision> PhysicsWorld::takeCollisions()
{
    std::vector<PostedCollision> out;
    // Events of other kinds are passed over. The fields are copied out first, because the queue is
    // dropped right after.
    EventAggregator::instance().next.forEach([&out](const std::string& name, const Event* event) {
        if (const auto* collision = dynamic_cast<const CollisionEvent*>(event)) {
            out.push_back({name, collision->objectIdA, collision->objectIdB, collision->normal,
                           collision->penetration});
        }
    });
    dropQueuedEvents();
    return out;
}

// Objects made by add always have a transform; bodyOf needs a plan that was dynamic and colliderOf
// one with a collider.
TransformComponent& transformOf(GameObject& object)
{
    return *object.getComponent<TransformComponent>();
}

KinematicsComponent& bodyOf(GameObject& object)
{
    return *object.getComponent<KinematicsComponent>();
}

ColliderComponent& colliderOf(GameObject& object)
{
    return *object.getComponent<ColliderComponent>();
}

} // namespace testsupport
